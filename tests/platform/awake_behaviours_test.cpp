#include <functional>
#include <random>
#include <string>
#include <vector>

#include "platform/awake_behaviours.h"
#include "platform_fixture.h"

using namespace Platform;
using namespace PlatformTest;

namespace {

using Log = std::vector<std::string>;
Log* gLog = nullptr;

// Logs its tag on every Update, after running what the test gave it to do there.
struct Actor : BehaviourOf<Actor> {
    std::string tag;
    std::function<void(Actor&)> onUpdate;
    std::function<void(Actor&)> onStart; // when set, Start logs "<tag> start" and runs it
    void Start() override {
        if (!onStart) return;
        gLog->push_back(tag + " start");
        const auto action = onStart;
        action(*this);
    }
    void Update() override {
        gLog->push_back(tag);
        if (onUpdate) {
            const auto action = onUpdate;
            action(*this);
        }
    }
    void Nap() { Sleep(); }
    void Rouse() { Wake(); }
    bool Napping() const { return Asleep(); }
};

class AwakeBehavioursTest : public LoggingPlatformFixture<gLog> {
protected:
    Actor* Make(const std::string& tag, SceneObject* parent = nullptr) {
        auto* a = SceneObject::Create(tag, parent)->AddBehaviour<Actor>();
        a->tag = tag;
        return a;
    }
    Log Frame() {
        log.clear();
        Engine::Step(kDt);
        return log;
    }
};

TEST_F(AwakeBehavioursTest, ASleeperLeavesTheFrameUntilWokenAndComesBackInItsPlace) {
    Actor* a = Make("a");
    Actor* b = Make("b");
    Make("c");
    b->onUpdate = [](Actor& self) { self.Nap(); };
    EXPECT_EQ(Frame(), (Log{"a", "b", "c"}));
    EXPECT_FALSE(Listed(b));
    EXPECT_EQ(Frame(), (Log{"a", "c"}));
    b->onUpdate = nullptr;
    b->Rouse();
    EXPECT_EQ(Frame(), (Log{"a", "b", "c"}));
    // Asleep and woken again between two frames, it is listed once.
    b->Nap();
    b->Rouse();
    b->Rouse();
    EXPECT_EQ(Frame(), (Log{"a", "b", "c"}));
    EXPECT_EQ(AwakeBehaviours::Count(), 3u);
    a->Nap();
    a->SetEnabled(false);
    a->SetEnabled(true);
    EXPECT_EQ(Frame(), (Log{"b", "c"})) << "enabling does not wake a sleeper";
}

TEST_F(AwakeBehavioursTest, AWakeFromAnotherUpdateRunsInThatFrameWhenItsTurnHasNotPassed) {
    struct Case {
        const char* name;
        bool wakerFirst;
        Log wakeFrame;
        Log nextFrame;
    };
    const Case cases[] = {
        {"woken before its turn", true, {"waker", "sleeper", "other"}, {"waker", "sleeper", "other"}},
        {"woken after its turn", false, {"other", "waker"}, {"sleeper", "other", "waker"}},
    };
    for (const Case& c : cases) {
        Engine::Reset();
        Actor* waker = nullptr;
        Actor* sleeper = nullptr;
        if (c.wakerFirst) {
            waker = Make("waker");
            sleeper = Make("sleeper");
        } else {
            sleeper = Make("sleeper");
        }
        Make("other");
        if (!c.wakerFirst) waker = Make("waker");
        sleeper->onUpdate = [](Actor& self) { self.Nap(); };
        Frame();
        sleeper->onUpdate = nullptr;
        waker->onUpdate = [sleeper](Actor& self) {
            sleeper->Rouse();
            self.onUpdate = nullptr;
        };
        EXPECT_EQ(Frame(), c.wakeFrame) << c.name;
        EXPECT_EQ(Frame(), c.nextFrame) << c.name;
    }
}

TEST_F(AwakeBehavioursTest, DestroyingDuringTheStageSkipsTheDestroyedAndKeepsTheRunningOneAlive) {
    struct Case {
        const char* name;
        int victim; // index of the actor whose object the first actor destroys
        Log frame;
        Log next;
    };
    const Case cases[] = {
        {"its own object", 0, {"a", "a after", "b", "b child", "c"}, {"b", "b child", "c"}},
        {"a later one", 2, {"a", "a after", "b", "b child"}, {"a", "b", "b child"}},
        {"one with children", 1, {"a", "a after", "c"}, {"a", "c"}},
    };
    for (const Case& c : cases) {
        Engine::Reset();
        std::vector<Actor*> actors{Make("a"), Make("b"), Make("c")};
        Make("b child", &actors[1]->Owner());
        Frame();
        SceneObject* victim = &actors[static_cast<std::size_t>(c.victim)]->Owner();
        actors[0]->onUpdate = [victim](Actor& self) {
            self.onUpdate = nullptr;
            SceneObject::Destroy(victim);
            gLog->push_back(self.tag + " after"); // still alive when it destroyed its own object
        };
        EXPECT_EQ(Frame(), c.frame) << c.name;
        EXPECT_EQ(Frame(), c.next) << c.name;
    }
}

TEST_F(AwakeBehavioursTest, ABehaviourMadeOrDestroyedDuringAnUpdateChangesTheNextFrame) {
    Actor* a = Make("a");
    Actor* b = Make("b");
    Frame();
    Actor* made = nullptr;
    a->onUpdate = [&](Actor& self) {
        self.onUpdate = nullptr;
        made = self.Owner().AddBehaviour<Actor>();
        made->tag = "made";
        SceneObject::Destroy(b); // the behaviour only; its object stays
    };
    EXPECT_EQ(Frame(), (Log{"a"}));
    EXPECT_EQ(Frame(), (Log{"a", "made"}));
    EXPECT_EQ(SceneObject::Roots().size(), 2u);
}

TEST_F(AwakeBehavioursTest, DeactivatingAParentFromAnotherUpdateStopsItsSubtreeAtOnce) {
    Actor* a = Make("a");
    SceneObject* parent = SceneObject::Create("parent");
    Make("child", parent);
    Make("grandchild", &Make("child 2", parent)->Owner());
    Make("z");
    const Log all{"a", "child", "child 2", "grandchild", "z"};
    a->onUpdate = [parent](Actor&) { parent->SetActive(false); };
    EXPECT_EQ(Frame(), (Log{"a", "z"}));
    EXPECT_EQ(Frame(), (Log{"a", "z"}));
    a->onUpdate = [parent](Actor& self) {
        parent->SetActive(true);
        self.onUpdate = nullptr;
    };
    EXPECT_EQ(Frame(), (Log{"a", "z"})) << "activated during the stage, it updates from the next frame on";
    EXPECT_EQ(Frame(), all);
    // Off and on again within one update: it was listed all along and keeps its turn.
    a->onUpdate = [parent](Actor& self) {
        parent->SetActive(false);
        parent->SetActive(true);
        self.onUpdate = nullptr;
    };
    EXPECT_EQ(Frame(), all);
    parent->SetActive(false);
    EXPECT_EQ(Frame(), (Log{"a", "z"}));
    EXPECT_EQ(AwakeBehaviours::Count(), 2u);
    parent->SetActive(true);
    EXPECT_EQ(Frame(), all);
}

TEST_F(AwakeBehavioursTest, MovedObjectsFollowTheirNewParentsActivityAndPlace) {
    SceneObject* active = SceneObject::Create("active");
    SceneObject* inactive = SceneObject::Create("inactive");
    inactive->SetActive(false);
    Make("first", active);
    Actor* moved = Make("moved");
    Make("last", active);
    EXPECT_EQ(Frame(), (Log{"first", "last", "moved"}));
    moved->Owner().SetParent(inactive);
    EXPECT_EQ(Frame(), (Log{"first", "last"}));
    moved->Owner().SetParent(active);
    EXPECT_EQ(Frame(), (Log{"first", "last", "moved"}));
    moved->Owner().SetSiblingIndex(0);
    EXPECT_EQ(Frame(), (Log{"moved", "first", "last"}));
    // Out of an inactive parent into an active one, asleep on the way: it stays asleep.
    moved->Owner().SetParent(inactive);
    moved->Nap();
    moved->Owner().SetParent(active);
    EXPECT_EQ(Frame(), (Log{"first", "last"}));
    moved->Rouse();
    EXPECT_EQ(Frame(), (Log{"first", "last", "moved"}));
    // A persistent root goes last whatever its place among the roots.
    Actor* kept = Make("kept");
    kept->Owner().SetSiblingIndex(0);
    SceneObject::DontDestroyOnLoad(&kept->Owner());
    Make("late");
    EXPECT_EQ(Frame(), (Log{"first", "last", "moved", "late", "kept"}));
}

TEST_F(AwakeBehavioursTest, AWakeAfterTheSceneChangedInTheStageFollowsTheNewOrder) {
    Actor* a = Make("a");
    Actor* b = Make("b");
    Actor* c = Make("c");
    c->onUpdate = [](Actor& self) { self.Nap(); };
    Frame();
    c->onUpdate = nullptr;
    // a moves b before itself, then wakes c: b's turn has passed in the new order, c's has not.
    a->onUpdate = [b, c](Actor& self) {
        self.onUpdate = nullptr;
        b->Owner().SetSiblingIndex(0);
        c->Rouse();
    };
    EXPECT_EQ(Frame(), (Log{"a", "c"}));
    EXPECT_EQ(Frame(), (Log{"b", "a", "c"}));
}

// What the frame loop must visit, read off the tree itself: every actor on an object active in
// the hierarchy, roots in order with persistent roots last, depth first.
std::vector<Behaviour*> TreeOrder() {
    std::vector<Behaviour*> out;
    for (const auto& o : SceneObject::AllObjectsSnapshot())
        if (o->ActiveInHierarchy())
            for (const auto& b : o->Behaviours())
                if (dynamic_cast<Actor*>(b.get()) && !b->IsDestroyed() && b->Enabled()) out.push_back(b.get());
    return out;
}

std::vector<Behaviour*> ListedActors() {
    std::vector<Behaviour*> out;
    for (Behaviour* b : AwakeBehaviours::Listed())
        if (dynamic_cast<Actor*>(b)) out.push_back(b);
    return out;
}

// Every way the tree changes, many times over in one scene, some in long runs at one place (a
// list sent to the back again and again, a child put first again and again): the list keeps the
// tree's order after each change, and a frame visits it in that order.
TEST_F(AwakeBehavioursTest, TheListKeepsTheTreesOrderThroughEveryKindOfChange) {
    std::mt19937 random(73);
    std::vector<Ref<SceneObject>> objects; // a destroyed one reads as none
    const auto pick = [&]() -> SceneObject* {
        std::erase_if(objects, [](const Ref<SceneObject>& o) { return !o.Get(); });
        if (objects.empty()) return nullptr;
        return objects[std::uniform_int_distribution<std::size_t>(0, objects.size() - 1)(random)].Get();
    };
    const auto make = [&](SceneObject* parent) {
        Actor* a = Make("o" + std::to_string(objects.size()), parent);
        objects.emplace_back(&a->Owner());
        if (random() % 3 == 0) a->Owner().AddBehaviour<Actor>()->tag = a->tag + "'";
    };
    for (int i = 0; i < 12; ++i) make(i < 3 ? nullptr : pick());
    for (int step = 0; step < 600; ++step) {
        SceneObject* o = pick();
        if (!o) {
            make(nullptr);
            continue;
        }
        std::string what;
        switch (random() % 9) {
        case 0:
            what = "made under " + o->Name();
            make(o);
            break;
        case 1: {
            what = "copied under " + o->Name();
            // Small subtrees only: copies of copies would double the scene.
            if (SceneObject::AllObjectsSnapshot().size() > 400 || o->ChildCount() > 3) break;
            if (SceneObject* copy = SceneObject::Instantiate(*o, pick())) objects.emplace_back(copy);
            break;
        }
        case 2: {
            SceneObject* parent = random() % 4 == 0 ? nullptr : pick();
            what = o->Name() + " moved under " + (parent ? parent->Name() : "the roots");
            o->SetParent(parent); // refused when the parent lies inside it
            break;
        }
        case 3:
            what = o->Name() + " put first";
            o->SetAsFirstSibling();
            break;
        case 4:
            what = o->Name() + " sent to the back";
            o->SetAsLastSibling();
            break;
        case 5: {
            const int index = static_cast<int>(random() % 5);
            what = o->Name() + " put at " + std::to_string(index);
            o->SetSiblingIndex(index);
            break;
        }
        case 6:
            what = o->Name() + " destroyed";
            if (objects.size() > 8) SceneObject::Destroy(o);
            break;
        case 7:
            what = o->Name() + " kept across loads";
            if (!o->Parent()) SceneObject::DontDestroyOnLoad(o);
            break;
        case 8:
            what = o->Name() + " switched";
            o->SetActive(!o->ActiveSelf());
            break;
        }
        ASSERT_EQ(ListedActors(), TreeOrder()) << "step " << step << ": " << what;
        if (step % 50 == 0) Frame();
    }
    // Long runs at one place use up the room between neighbours' keys.
    SceneObject* parent = SceneObject::Create("parent");
    std::vector<SceneObject*> children;
    for (int i = 0; i < 6; ++i) children.push_back(&Make("child" + std::to_string(i), parent)->Owner());
    for (int i = 0; i < 3000; ++i) {
        children[static_cast<std::size_t>(i) % children.size()]->SetAsLastSibling();
        if (i % 2 == 0) children[static_cast<std::size_t>(i * 7) % children.size()]->SetAsFirstSibling();
        if (i % 3 == 0) Make("late" + std::to_string(i), children[static_cast<std::size_t>(i) % children.size()]);
        if (i % 500 == 0) ASSERT_EQ(ListedActors(), TreeOrder()) << "run " << i;
    }
    ASSERT_EQ(ListedActors(), TreeOrder());
    Log expected;
    for (Behaviour* b : TreeOrder()) expected.push_back(static_cast<Actor*>(b)->tag);
    EXPECT_EQ(Frame(), expected);
}

// Changes made by an update while the stage runs: a reparent, a sibling reorder and a destroy,
// then a wake. The rest of the stage follows the new order from after the updating actor; what
// moved before it waits for the next frame.
TEST_F(AwakeBehavioursTest, ChangesInTheStageThenAWakeFollowTheNewOrder) {
    struct Case {
        const char* name;
        std::function<void(SceneObject& p, SceneObject& q, SceneObject& z)> change;
        Log frame;
        Log next;
    };
    const Case cases[] = {
        {"reparented after it", [](SceneObject& p, SceneObject& q, SceneObject&) { q.SetParent(&p); },
         {"a", "p", "p1", "p2", "q", "w", "z"}, {"a", "p", "p1", "p2", "q", "w", "z"}},
        {"siblings reordered", [](SceneObject& p, SceneObject&, SceneObject&) { p.GetChild(1)->SetAsFirstSibling(); },
         {"a", "p", "p2", "p1", "q", "w", "z"}, {"a", "p", "p2", "p1", "q", "w", "z"}},
        {"moved before it", [](SceneObject&, SceneObject& q, SceneObject&) { q.SetAsFirstSibling(); },
         {"a", "p", "p1", "p2", "w", "z"}, {"q", "a", "p", "p1", "p2", "w", "z"}},
        {"destroyed", [](SceneObject&, SceneObject&, SceneObject& z) { SceneObject::Destroy(&z); },
         {"a", "p", "p1", "p2", "q", "w"}, {"a", "p", "p1", "p2", "q", "w"}},
        {"all three",
         [](SceneObject& p, SceneObject& q, SceneObject& z) {
             q.SetParent(&p);
             q.SetAsFirstSibling();
             SceneObject::Destroy(&z);
         },
         {"a", "p", "q", "p1", "p2", "w"}, {"a", "p", "q", "p1", "p2", "w"}},
    };
    for (const Case& c : cases) {
        Engine::Reset();
        Actor* a = Make("a");
        Actor* p = Make("p");
        Make("p1", &p->Owner());
        Make("p2", &p->Owner());
        Actor* q = Make("q");
        Actor* w = Make("w");
        Actor* z = Make("z");
        w->onUpdate = [](Actor& self) { self.Nap(); };
        Frame();
        w->onUpdate = nullptr;
        const auto change = c.change;
        a->onUpdate = [&, change](Actor& self) {
            self.onUpdate = nullptr;
            change(p->Owner(), q->Owner(), z->Owner());
            w->Rouse();
        };
        EXPECT_EQ(Frame(), c.frame) << c.name;
        EXPECT_EQ(Frame(), c.next) << c.name;
        EXPECT_EQ(ListedActors(), TreeOrder()) << c.name;
    }
}

// Sleeps, wakes, switches of behaviours and of objects at every level, between frames, in long
// random runs: each frame runs exactly the actors that are enabled, active in the hierarchy and
// awake, in the tree's order, and the list holds exactly those.
TEST_F(AwakeBehavioursTest, EachFrameRunsExactlyTheAwakeEnabledActiveActorsInTreeOrder) {
    std::mt19937 random(1973);
    std::vector<Actor*> actors;
    std::vector<SceneObject*> objects;
    for (int i = 0; i < 14; ++i) {
        SceneObject* parent =
            i < 3 ? nullptr : objects[std::uniform_int_distribution<std::size_t>(0, objects.size() - 1)(random)];
        Actor* a = Make("o" + std::to_string(i), parent);
        actors.push_back(a);
        objects.push_back(&a->Owner());
        if (i % 4 == 1) {
            Actor* second = a->Owner().AddBehaviour<Actor>();
            second->tag = a->tag + "'";
            actors.push_back(second);
        }
    }
    Frame();
    const auto expected = [&] {
        Log out;
        std::vector<Behaviour*> listed;
        for (Behaviour* b : TreeOrder())
            if (auto* a = static_cast<Actor*>(b); !a->Napping()) {
                out.push_back(a->tag);
                listed.push_back(b);
            }
        return std::pair{out, listed};
    };
    const auto pickActor = [&] {
        return actors[std::uniform_int_distribution<std::size_t>(0, actors.size() - 1)(random)];
    };
    for (int step = 0; step < 500; ++step) {
        std::string what;
        // A few changes at a time, some undone again before the frame.
        const int changes = 1 + static_cast<int>(random() % 3);
        for (int k = 0; k < changes; ++k) {
            Actor* a = pickActor();
            switch (random() % 7) {
            case 0:
                a->Nap();
                what += a->tag + " naps; ";
                break;
            case 1:
                a->Rouse();
                what += a->tag + " woken; ";
                break;
            case 2:
                a->SetEnabled(false);
                what += a->tag + " disabled; ";
                break;
            case 3:
                a->SetEnabled(true);
                what += a->tag + " enabled; ";
                break;
            case 4:
                a->Owner().SetActive(false);
                what += a->Owner().Name() + " off; ";
                break;
            case 5:
                a->Owner().SetActive(true);
                what += a->Owner().Name() + " on; ";
                break;
            case 6:
                // Falls asleep in its own update of the coming frame: it runs once more.
                a->onUpdate = [](Actor& self) {
                    self.Nap();
                    self.onUpdate = nullptr;
                };
                what += a->tag + " naps after its next update; ";
                break;
            }
        }
        const auto [frame, listed] = expected();
        ASSERT_EQ(ListedActors(), listed) << "step " << step << ": " << what;
        ASSERT_EQ(Frame(), frame) << "step " << step << ": " << what;
    }
}

// Another actor's update changes the victim v in the middle of the stage, before its turn (by a)
// or after it (by z).
TEST_F(AwakeBehavioursTest, ChangesByAnotherUpdateTakeEffectByTurn) {
    struct Case {
        const char* name;
        bool byFirst;
        bool vAsleep;   // napping before the frame
        bool vDisabled; // disabled before the frame
        std::function<void(Actor& v)> change;
        Log frame;
        Log next;
    };
    const Case cases[] = {
        {"disabled before its turn", true, false, false, [](Actor& v) { v.SetEnabled(false); }, {"a", "z"}, {"a", "z"}},
        {"disabled after its turn", false, false, false, [](Actor& v) { v.SetEnabled(false); }, {"a", "v", "z"}, {"a", "z"}},
        {"its object switched off before its turn", true, false, false, [](Actor& v) { v.Owner().SetActive(false); },
         {"a", "z"}, {"a", "z"}},
        {"its parent switched off before its turn", true, false, false,
         [](Actor& v) { v.Owner().Parent()->SetActive(false); }, {"a", "z"}, {"a", "z"}},
        {"destroyed before its turn", true, false, false, [](Actor& v) { SceneObject::Destroy(&v); }, {"a", "z"}, {"a", "z"}},
        {"destroyed after its turn", false, false, false, [](Actor& v) { SceneObject::Destroy(&v); }, {"a", "v", "z"}, {"a", "z"}},
        {"disabled and enabled again before its turn", true, false, false,
         [](Actor& v) {
             v.SetEnabled(false);
             v.SetEnabled(true);
         },
         {"a", "v", "z"}, {"a", "v", "z"}},
        {"enabled before its turn", true, false, true, [](Actor& v) { v.SetEnabled(true); }, {"a", "z"}, {"a", "v", "z"}},
        {"woken before its turn", true, true, false, [](Actor& v) { v.Rouse(); }, {"a", "v", "z"}, {"a", "v", "z"}},
        {"woken after its turn", false, true, false, [](Actor& v) { v.Rouse(); }, {"a", "z"}, {"a", "v", "z"}},
        {"woken while disabled, then enabled, before its turn", true, true, true,
         [](Actor& v) {
             v.Rouse();
             v.SetEnabled(true);
         },
         {"a", "v", "z"}, {"a", "v", "z"}},
        {"enabled while asleep, then woken, before its turn", true, true, true,
         [](Actor& v) {
             v.SetEnabled(true);
             v.Rouse();
         },
         {"a", "v", "z"}, {"a", "v", "z"}},
    };
    for (const Case& c : cases) {
        Engine::Reset();
        Actor* a = Make("a");
        SceneObject* parent = SceneObject::Create("parent");
        Actor* v = Make("v", parent);
        Actor* z = Make("z");
        Frame();
        if (c.vAsleep) v->Nap();
        if (c.vDisabled) v->SetEnabled(false);
        Frame();
        const auto change = c.change;
        (c.byFirst ? a : z)->onUpdate = [v, change](Actor& self) {
            self.onUpdate = nullptr;
            change(*v);
        };
        EXPECT_EQ(Frame(), c.frame) << c.name;
        EXPECT_EQ(Frame(), c.next) << c.name;
        EXPECT_EQ(ListedActors(), TreeOrder()) << c.name;
    }
}

TEST_F(AwakeBehavioursTest, ActivatingAParentBringsBackItsSubtreeInOrderWithoutTheSleepersOrTheDisabled) {
    Make("a");
    SceneObject* parent = SceneObject::Create("parent");
    Actor* p = parent->AddBehaviour<Actor>();
    p->tag = "p";
    Actor* c1 = Make("c1", parent);
    Actor* c2 = Make("c2", parent);
    Make("g", &c1->Owner());
    Actor* g2 = Make("g2", &c2->Owner());
    Make("z");
    Frame();
    parent->SetActive(false);
    EXPECT_EQ(Frame(), (Log{"a", "z"}));
    // Changed while out of the frame: they come back as they were left.
    c2->SetEnabled(false);
    g2->Nap();
    c1->Owner().SetActive(false);
    parent->SetActive(true);
    EXPECT_EQ(Frame(), (Log{"a", "p", "z"}));
    c1->Owner().SetActive(true);
    EXPECT_EQ(Frame(), (Log{"a", "p", "c1", "g", "z"}));
    c2->SetEnabled(true);
    g2->Rouse();
    EXPECT_EQ(Frame(), (Log{"a", "p", "c1", "g", "c2", "g2", "z"}));
    EXPECT_EQ(ListedActors(), TreeOrder());
}

TEST_F(AwakeBehavioursTest, ABehaviourStartsOnTheFirstFrameItIsEnabledAndActive) {
    const auto noop = [](Actor&) {};
    Actor* a = Make("a");
    a->onStart = noop;
    Actor* x = Make("x");
    x->onStart = noop;
    // Switched off by an earlier start and on again by an update: it starts on the next frame.
    a->onStart = [x](Actor&) { x->SetEnabled(false); };
    a->onUpdate = [x](Actor& self) {
        x->SetEnabled(true);
        self.onUpdate = nullptr;
    };
    EXPECT_EQ(Frame(), (Log{"a start", "a"}));
    EXPECT_EQ(Frame(), (Log{"x start", "a", "x"}));
    // Disabled before its first frame, and on an object off at first: each starts when both hold.
    Actor* y = Make("y");
    y->onStart = noop;
    y->SetEnabled(false);
    SceneObject* off = SceneObject::Create("off");
    off->SetActive(false);
    Actor* w = Make("w", off);
    w->onStart = noop;
    EXPECT_EQ(Frame(), (Log{"a", "x"}));
    EXPECT_EQ(Frame(), (Log{"a", "x"}));
    y->SetEnabled(true);
    EXPECT_EQ(Frame(), (Log{"y start", "a", "x", "y"}));
    off->SetActive(true);
    EXPECT_EQ(Frame(), (Log{"w start", "a", "x", "y", "w"}));
    EXPECT_EQ(Frame(), (Log{"a", "x", "y", "w"}));
}

TEST_F(AwakeBehavioursTest, ABehaviourThatSleepsBeforeItStartsStaysOutOfLaterFramesUntilWoken) {
    Make("a");
    Actor* s = Make("s");
    s->Nap(); // before its first frame
    Frame();  // it starts (and, started asleep, updates once in that frame)
    EXPECT_EQ(Frame(), (Log{"a"}));
    EXPECT_EQ(Frame(), (Log{"a"}));
    EXPECT_FALSE(Listed(s));
    Actor* t = Make("t");
    t->onStart = [](Actor& self) { self.Nap(); };
    Frame();
    EXPECT_EQ(Frame(), (Log{"a"}));
    EXPECT_FALSE(Listed(t));
    t->Rouse();
    EXPECT_EQ(Frame(), (Log{"a", "t"}));
    s->Rouse();
    EXPECT_EQ(Frame(), (Log{"a", "s", "t"}));
    // One that never updates of its own leaves after its first frame, whatever it did in Start.
    auto* quiet = SceneObject::Create("quiet")->AddBehaviour<Host>();
    Frame();
    EXPECT_FALSE(Listed(quiet));
    EXPECT_EQ(Frame(), (Log{"a", "s", "t"}));
}

} // namespace
