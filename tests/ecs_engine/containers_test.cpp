/*
 * Fills lists and selectors with small item views and checks which view is handed out, which key
 * finds it, and which events are raised in what order. Make builds a root with a layout and a
 * template, sets the container's fields and initialises it, which has to happen before AddItem.
 * Listen turns selector events into text lines in the fixture's events vector, reached through
 * gEvents, so a test can compare a whole sequence at once.
 */
#include <string>
#include <vector>

#include "ecs/engine/abstract_container.h"
#include "ecs_engine_fixture.h"

using namespace EcsEngineTest;
using Platform::Ref;
using Platform::SceneObject;

namespace {

// Listen points this at the running test's events, and the listeners read it at the moment of an
// event, so they need no capture.
std::vector<std::string>* gEvents = nullptr;

// Keeps the flag it was last given, so a test can compare what the view was told with what the
// selector reports.
struct ItemView : Platform::BehaviourOf<ItemView>, Pellwick::ISelectableItem<ItemView> {
    bool selected = false;
    void SetSelection(bool s) override { selected = s; }
    void Click() { OnClick.Invoke(this); }
};

struct List : Platform::BehaviourOf<List, Pellwick::AbstractContainer<int, ItemView>> {};
struct Single : Platform::BehaviourOf<Single, Pellwick::AbstractSingleTargetSelector<int, ItemView>> {};
struct Multi : Platform::BehaviourOf<Multi, Pellwick::AbstractMultiTargetSelector<int, ItemView>> {};

class ContainerTest : public EcsEngineFixture {
protected:
    template <class C>
    C* Make(int initialPool = 0) {
        SceneObject* root = SceneObject::Create("list");
        SceneObject* layout = SceneObject::Create("layout", root);
        // The template hangs under the root, not the layout, so it doesn't count among the
        // layout's children whose order is checked.
        SceneObject* tmplObject = SceneObject::Create("template", root);
        auto* tmpl = tmplObject->AddBehaviour<ItemView>();
        tmplObject->SetActive(false);
        C* c = root->AddBehaviour<C>();
        c->itemViewTemplate = tmpl;
        c->container = layout;
        c->initialPoolCount = initialPool;
        // The fields must be set by now, since initialisation builds the pool from them: a count
        // of 2 gives two free views.
        c->InitIfNeed();
        return c;
    }
    template <class S>
    void Listen(S* s) {
        gEvents = &events;
        s->OnSelect.AddListener([](ItemView* v) { gEvents->push_back("select " + Name(v)); });
        s->OnSelectSame.AddListener([](ItemView* v) { gEvents->push_back("same " + Name(v)); });
        // The full flag is true when the deselection leaves nothing selected, and false when
        // another view, or the same one again, remains.
        s->OnDeselect.AddListener([](ItemView* v, bool full) {
            gEvents->push_back("deselect " + Name(v) + (full ? " full" : ""));
        });
    }
    static std::string Name(ItemView* v) { return v ? v->Owner().Name() : "none"; }
    std::vector<std::string> events;
};

TEST_F(ContainerTest, NewestViewLeadsAndAKeyTakenOverLeavesTheOldViewShown) {
    List* list = Make<List>(2);
    EXPECT_EQ(list->GetPool()->FreeCount(), 2u);
    ItemView* v1 = list->AddItem(1);
    ItemView* v2 = list->AddItem(2);
    // The pool held two views, so this third one has to be created on top of it.
    ItemView* v3 = list->AddItem(3);
    SceneObject* layout = list->container.Get();
    EXPECT_EQ(layout->Children().front(), v3->GetSceneObject());
    EXPECT_EQ(layout->Children().back(), v1->GetSceneObject());
    EXPECT_TRUE(v1->GetSceneObject()->ActiveSelf());

    ItemView* again = list->AddItem(2);
    EXPECT_EQ(list->GetItem(2), again);
    EXPECT_NE(again, v2);
    EXPECT_TRUE(v2->GetSceneObject()->ActiveSelf()) << "still shown and in use, only no longer filed";
    EXPECT_THROW(list->GetKey(v2), std::out_of_range);

    // Filing v1 under key 5 takes it off key 1, because a view has one key at a time.
    list->RegisterItem(5, v1);
    EXPECT_FALSE(list->HasKey(1));
    EXPECT_EQ(list->GetKey(v1), 5);
    // Keys 2, 3 and 5 are on file here; the predicate keeps 3 and 5.
    auto above = list->GetItems([](int k) { return k > 2; });
    EXPECT_EQ(above.size(), 2u);
}

TEST_F(ContainerTest, MarkForReuseKeepsViewsShownForTheNextFill) {
    List* list = Make<List>();
    ItemView* a = list->AddItem(1);
    ItemView* b = list->AddItem(2);
    ItemView* c = list->AddItem(3);
    // Two of the three views stay shown and c is hidden as surplus. The Clear below empties the
    // keys without forgetting which views were kept.
    list->MarkForReuse(2);
    EXPECT_TRUE(a->GetSceneObject()->ActiveSelf());
    EXPECT_TRUE(b->GetSceneObject()->ActiveSelf());
    EXPECT_FALSE(c->GetSceneObject()->ActiveSelf());
    list->Clear();
    EXPECT_EQ(list->GetItems().size(), 0u);
    EXPECT_EQ(list->AddItem(10), a) << "kept views come back first, in the order they were kept";
    EXPECT_EQ(list->AddItem(11), b);
    // With both kept views used up, the hidden c is taken before a new view is made.
    EXPECT_EQ(list->AddItem(12), c);
}

TEST_F(ContainerTest, InitialItemsActiveAreFiledInactiveAreFree) {
    List* list = Make<List>();
    SceneObject* layout = list->container.Get();
    auto* shown = SceneObject::Create("shown", layout)->AddBehaviour<ItemView>();
    auto* hidden = SceneObject::Create("hidden", layout)->AddBehaviour<ItemView>();
    hidden->Owner().SetActive(false);
    // The active flag decides, not the list: the inactive view's key 2 is dropped, and the view
    // waits to be handed out by AddItem(3).
    list->RegisterInitialItems({{1, Ref<ItemView>(shown)}, {2, Ref<ItemView>(hidden)}});
    EXPECT_EQ(list->GetItem(1), shown);
    EXPECT_FALSE(list->HasKey(2));
    EXPECT_EQ(list->AddItem(3), hidden);
}

TEST_F(ContainerTest, SingleSelectorEventsTable) {
    struct Step {
        enum { Select, Toggle, FullDeselect } op;
        int view; // index into a, b; -1 none
    };
    struct Case {
        const char* name;
        bool deselectable;
        std::vector<Step> steps;
        std::vector<std::string> events;
        const char* selected;
    };
    // Selecting a twice shows what IsDeselectable changes. When it is false, the second call
    // raises deselect without full, then same, and a ends up selected. When it is true, deselect
    // carries full and nothing is left selected. Toggling a twice raises no same event, and
    // toggling none in a deselectable selector drops b.
    const Case cases[] = {
        {"a then b", false, {{Step::Select, 0}, {Step::Select, 1}}, {"select a", "deselect a", "select b"}, "b"},
        {"a twice, not deselectable", false, {{Step::Select, 0}, {Step::Select, 0}},
         {"select a", "deselect a", "same a"}, "a"},
        {"a twice, deselectable", true, {{Step::Select, 0}, {Step::Select, 0}},
         {"select a", "deselect a full", "same a"}, "none"},
        {"toggle a twice", true, {{Step::Toggle, 0}, {Step::Toggle, 0}}, {"select a", "deselect a full"}, "none"},
        {"toggle none", true, {{Step::Select, 1}, {Step::Toggle, -1}}, {"select b", "deselect b full"}, "none"},
        {"toggle none, not deselectable", false, {{Step::Toggle, -1}}, {}, "none"},
        {"full deselect of nothing", true, {{Step::FullDeselect, -1}}, {}, "none"},
    };
    for (const auto& c : cases) {
        // Each case gets its own selector, so no selection carries over. The events vector belongs
        // to the fixture and is cleared below for the same reason.
        Single* s = Make<Single>();
        s->IsDeselectable = c.deselectable;
        ItemView* views[] = {s->AddItem(1), s->AddItem(2)};
        views[0]->Owner().SetName("a");
        views[1]->Owner().SetName("b");
        events.clear();
        Listen(s);
        for (const auto& st : c.steps) {
            ItemView* v = st.view < 0 ? nullptr : views[st.view];
            if (st.op == Step::Select) s->SelectItem(v);
            if (st.op == Step::Toggle) s->SelectOrDeselectItem(v);
            if (st.op == Step::FullDeselect) s->FullDeselect();
        }
        EXPECT_EQ(events, c.events) << c.name;
        EXPECT_EQ(Name(s->LastSelectedItem()), c.selected) << c.name;
        // The view's own flag must agree with the final selection, even in the case where a is
        // deselected and still ends up selected.
        EXPECT_EQ(views[0]->selected, std::string(c.selected) == "a") << c.name;
        SceneObject::Destroy(s->GetSceneObject());
    }
}

TEST_F(ContainerTest, SingleSelectorDeselectHandlerStillFindsTheView) {
    Single* s = Make<Single>();
    ItemView* a = s->AddItem(1);
    a->Owner().SetName("a");
    ItemView* b = s->AddItem(2);
    std::vector<std::string> seen;
    // The selection may be replaced or cleared only after the handlers have run: the first call
    // sees a while b is being selected, the second sees b during the full deselect.
    s->OnDeselect.AddListener([&](ItemView*, bool) { seen.push_back(Name(s->LastSelectedItem())); });
    s->SelectItem(a);
    s->SelectItem(b);
    s->IsDeselectable = true;
    s->FullDeselect();
    EXPECT_EQ(seen, (std::vector<std::string>{"a", Name(b)}));
    EXPECT_EQ(s->LastSelectedItem(), nullptr);
}

TEST_F(ContainerTest, MultiSelectorDeselectsOneOrAll) {
    Multi* m = Make<Multi>();
    m->IsDeselectable = true;
    ItemView* a = m->AddItem(1);
    ItemView* b = m->AddItem(2);
    a->Owner().SetName("a");
    b->Owner().SetName("b");
    Listen(m);
    m->SelectItem(a);
    m->SelectItem(b);
    // A second select of a takes it out; b remains, so full is false.
    m->SelectItem(a);
    EXPECT_EQ(events, (std::vector<std::string>{"select a", "select b", "deselect a", "same a"}));
    EXPECT_EQ(m->SelectedItems(), (std::vector<ItemView*>{b}));
    events.clear();
    // Now b is the last one left, so removing it empties the selection and full is true.
    m->SelectItem(b);
    EXPECT_EQ(events, (std::vector<std::string>{"deselect b full", "same b"}));
    EXPECT_TRUE(m->SelectedItems().empty());
    EXPECT_FALSE(b->selected);

    m->IsDeselectable = false;
    m->SelectItem(a);
    events.clear();
    // Only same is raised here, unlike the single selector, which raises a deselect first even
    // when it is not deselectable.
    m->SelectItem(a);
    EXPECT_EQ(events, (std::vector<std::string>{"same a"}));
}

TEST_F(ContainerTest, AViewFiledTwiceRaisesOneClick) {
    Single* s = Make<Single>();
    ItemView* v = s->AddItem(1);
    // Filing the view again, under the same key and then under another, must not add a further
    // click listener, or one click would be counted more than once.
    s->RegisterItem(1, v);
    s->RegisterItem(2, v);
    int clicks = 0;
    s->OnClick.AddListener([&](ItemView* clicked) { clicks += clicked == v; });
    v->Click();
    EXPECT_EQ(clicks, 1);
}

TEST_F(ContainerTest, UseBeforeInitFails) {
    SceneObject* root = SceneObject::Create("list");
    // Make is bypassed here, so neither the fields nor InitIfNeed have been dealt with and AddItem
    // has to throw.
    List* list = root->AddBehaviour<List>();
    EXPECT_THROW(list->AddItem(1), std::logic_error);
}

} // namespace
