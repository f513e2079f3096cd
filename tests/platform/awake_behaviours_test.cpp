#include <functional>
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
    void Update() override {
        gLog->push_back(tag);
        if (onUpdate) {
            const auto action = onUpdate;
            action(*this);
        }
    }
    void Nap() { Sleep(); }
    void Rouse() { Wake(); }
};

class AwakeBehavioursTest : public PlatformFixture {
protected:
    void SetUp() override {
        PlatformFixture::SetUp();
        gLog = &log;
    }
    void TearDown() override {
        PlatformFixture::TearDown();
        gLog = nullptr;
    }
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
    static bool Listed(const Behaviour* b) {
        for (const Behaviour* listed : AwakeBehaviours::Listed())
            if (listed == b) return true;
        return false;
    }
    Log log;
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

} // namespace
