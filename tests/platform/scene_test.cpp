/*
 * Checks activation, references, copying, scene loading and rectangle layout on small trees of
 * scene objects. Test behaviours write each callback to the vector behind gLog, which the fixture
 * takes as its template argument, so a test can compare whole call sequences and clear the log
 * between phases. The layout tests compare sizes and positions worked out by hand, and mostly read
 * them back at once without stepping a frame.
 */
#include <string>
#include <vector>

#include "platform/scene_manager.h"
#include "platform/screen.h"
#include "platform/widgets.h"
#include "platform_fixture.h"

using namespace Platform;
using namespace PlatformTest;

namespace {

// The callbacks use this without a check, so it must point at a vector before a behaviour is
// added: on an active object AddBehaviour runs Awake before it returns.
std::vector<std::string>* gLog = nullptr;

struct Lifecycle : BehaviourOf<Lifecycle> {
    std::string tag = "x";
    void Awake() override { gLog->push_back(tag + ":Awake"); }
    void OnEnable() override { gLog->push_back(tag + ":OnEnable"); }
    void Start() override { gLog->push_back(tag + ":Start"); }
    void Update() override { gLog->push_back(tag + ":Update"); }
    void OnDisable() override { gLog->push_back(tag + ":OnDisable"); }
    void OnDestroy() override { gLog->push_back(tag + ":OnDestroy"); }
};

// Has work at its start only.
struct StartOnly : BehaviourOf<StartOnly> {
    void Start() override { gLog->push_back("s:Start"); }
};

// A view template whose field points at its own child, as item views do.
struct View : BehaviourOf<View> {
    Ref<Text> label;
    Ref<SceneObject> outside;
};

class SceneTest : public LoggingPlatformFixture<gLog> {};

TEST_F(SceneTest, BehaviourLifecycleFollowsActivationAndFrames) {
    SceneObject* o = SceneObject::Create("o");
    o->AddBehaviour<Lifecycle>();
    EXPECT_EQ(log, (std::vector<std::string>{"x:Awake", "x:OnEnable"}));
    log.clear();
    Engine::StepFrames(2, kDt);
    // Start is held back to the first frame and runs once, ahead of that frame's Update.
    EXPECT_EQ(log, (std::vector<std::string>{"x:Start", "x:Update", "x:Update"}));
    log.clear();
    o->SetActive(false);
    Engine::Step(kDt);
    o->SetActive(true);
    SceneObject::Destroy(o);
    // The frame spent inactive brings no Update, and coming back brings OnEnable but no second
    // Awake. Destroying an active object disables it first.
    EXPECT_EQ(log, (std::vector<std::string>{"x:OnDisable", "x:OnEnable", "x:OnDisable", "x:OnDestroy"}));
}

TEST_F(SceneTest, ABehaviourAddedBesideStartedOnesWithoutUpdatesStartsAndUpdatesInSceneOrder) {
    SceneObject* first = SceneObject::Create("first");
    SceneObject* second = SceneObject::Create("second");
    first->AddBehaviour<StartOnly>();
    // Awake and OnEnable have already been logged under the default tag when this one is set,
    // hence the clearing below.
    second->AddBehaviour<Lifecycle>()->tag = "b";
    log.clear();
    Engine::StepFrames(3, kDt);
    EXPECT_EQ(log, (std::vector<std::string>{"s:Start", "b:Start", "b:Update", "b:Update", "b:Update"}));
    first->AddBehaviour<Lifecycle>()->tag = "a";
    log.clear();
    Engine::StepFrames(2, kDt);
    // The new behaviour is the last one added but sits on the first object, so it goes ahead of
    // "b". Only it gets a Start, as "b" has had its own.
    EXPECT_EQ(log, (std::vector<std::string>{"a:Start", "a:Update", "b:Update", "a:Update", "b:Update"}));
}

TEST_F(SceneTest, ActiveInHierarchyFollowsParentsAndAnInactiveObjectSleeps) {
    SceneObject* root = SceneObject::Create("root");
    SceneObject* child = SceneObject::Create("child", root);
    root->SetActive(false);
    EXPECT_TRUE(child->ActiveSelf());
    EXPECT_FALSE(child->ActiveInHierarchy());
    // The object is inactive, so Awake is still to come and will already see this tag.
    child->AddBehaviour<Lifecycle>()->tag = "c";
    EXPECT_TRUE(log.empty()) << "no Awake on an object that is not active";
    root->SetActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"c:Awake", "c:OnEnable"}));
}

TEST_F(SceneTest, DestroyedObjectsReadAsNone) {
    SceneObject* parent = SceneObject::Create("parent");
    SceneObject* child = SceneObject::Create("child", parent);
    Ref<SceneObject> refParent(parent), refChild(child);
    auto* b = child->AddBehaviour<Lifecycle>();
    Ref<Lifecycle> refB(b);
    // Takes the child and the child's behaviour along, so all three references read as none
    // although only the parent was named.
    SceneObject::Destroy(parent);
    EXPECT_FALSE(refParent);
    EXPECT_FALSE(refChild);
    EXPECT_FALSE(refB);
    EXPECT_TRUE(SceneObject::Roots().empty());
}

TEST_F(SceneTest, InstantiatePointsInternalReferencesAtTheCopy) {
    SceneObject* outside = SceneObject::Create("outside");
    SceneObject* tmpl = SceneObject::Create("template");
    Text* text = SceneObject::Create("label", tmpl)->AddBehaviour<Text>();
    text->SetText("hello");
    View* view = tmpl->AddBehaviour<View>();
    view->label = text;
    view->outside = outside;
    tmpl->SetActive(false);
    SceneObject* parent = SceneObject::Create("parent");

    // Given one behaviour, this copies its whole object with the children and returns the matching
    // behaviour on the copy.
    View* copy = SceneObject::Instantiate(*view, parent);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetSceneObject()->Parent(), parent);
    EXPECT_FALSE(copy->GetSceneObject()->ActiveSelf()) << "the copy keeps the template's own active flag";
    ASSERT_TRUE(copy->label);
    EXPECT_NE(copy->label.Get(), text);
    EXPECT_EQ(copy->label->GetSceneObject()->Parent(), copy->GetSceneObject());
    EXPECT_EQ(copy->label->GetText(), "hello");
    EXPECT_EQ(copy->outside.Get(), outside) << "references out of the template stay";
}

TEST_F(SceneTest, SiblingOrderMoves) {
    SceneObject* p = SceneObject::Create("p");
    SceneObject* a = SceneObject::Create("a", p);
    SceneObject* b = SceneObject::Create("b", p);
    SceneObject* c = SceneObject::Create("c", p);
    c->SetAsFirstSibling();
    a->SetAsLastSibling();
    // From a, b, c the first move gives c, a, b and the second c, b, a.
    EXPECT_EQ(p->Children(), (std::vector<SceneObject*>{c, b, a}));
    b->SetSiblingIndex(99);
    // An index past the end is brought back to the last place, 2 among three children.
    EXPECT_EQ(b->SiblingIndex(), 2);
}

TEST_F(SceneTest, SceneLoadIsSingleModeDeferredAndKeepsPersistentObjects) {
    std::vector<std::string> loaded;
    SceneManager::RegisterScene("Main", [] {
        SceneObject* o = SceneObject::Create("main-root");
        auto* l = o->AddBehaviour<Lifecycle>();
        l->tag = "main"; // set after adding: the builder's values are there before Awake
    });
    SceneManager::SceneLoaded().AddListener([&](const std::string& n) { loaded.push_back(n); });
    SceneObject* keep = SceneObject::Create("keep");
    SceneObject::DontDestroyOnLoad(keep);
    Ref<SceneObject> old(SceneObject::Create("old"));

    SceneManager::LoadScene("Main");
    EXPECT_TRUE(old) << "a load happens at the start of the next frame";
    Engine::Step(kDt);
    EXPECT_FALSE(old);
    EXPECT_FALSE(keep->IsDestroyed());
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Main");
    EXPECT_EQ(loaded, (std::vector<std::string>{"Main"}));
    // One step does it all: the load, then Awake, OnEnable, Start and Update of what the builder
    // made.
    EXPECT_EQ(log, (std::vector<std::string>{"main:Awake", "main:OnEnable", "main:Start", "main:Update"}));
}

TEST_F(SceneTest, RectTransformCornersUnderAScaledCanvas) {
    Screen::SetSize(1000, 2000);
    SceneObject* root = SceneObject::Create("canvas");
    root->AddBehaviour<Canvas>()->scaleFactor = 2.0f;
    EXPECT_EQ(root->Rect().Size(), (Vector2{500, 1000}));

    SceneObject* panel = SceneObject::Create("panel", root);
    panel->Rect().anchorMin = {0, 0};
    panel->Rect().anchorMax = {1, 0};
    panel->Rect().pivot = {0.5f, 0};
    panel->Rect().sizeDelta = {-100, 200}; // 50 units in from each side, 200 high, at the bottom
    // The anchors span the canvas's 500 units, and 100 less is 400. Vertically they coincide, so
    // the height is sizeDelta's 200 alone.
    EXPECT_EQ(panel->Rect().Size(), (Vector2{400, 200}));
    const Corners c = panel->Rect().WorldCorners();
    // Corners are in screen units, twice the canvas's: the lower left at (50, 0) gives (100, 0),
    // the upper right at (450, 200) gives (900, 400).
    EXPECT_EQ(c.points[0], (Vector2{100, 0}));
    EXPECT_EQ(c.points[2], (Vector2{900, 400}));

    SceneObject* dot = SceneObject::Create("dot", panel);
    dot->Rect().sizeDelta = {10, 10};
    dot->Rect().anchoredPosition = {20, 0};
    // The panel's centre is at (250, 100) in canvas units; 20 to the right gives (270, 100),
    // doubled (540, 200).
    EXPECT_EQ(dot->Rect().Position(), (Vector2{540, 200}));
    dot->Rect().SetPosition({500, 300});
    // (500, 300) is (250, 150) in canvas units, which is 50 above the panel's centre.
    EXPECT_EQ(dot->Rect().anchoredPosition, (Vector2{0, 50}));

    panel->Rect().rotation = 90.0f;
    const Vector2 p = dot->Rect().Position();
    EXPECT_NEAR(p.x, 200, 1e-3); // (0, 150) turned a quarter left, doubled, from (500, 0)
    EXPECT_NEAR(p.y, 0, 1e-3);
}

// Each level stretches over its parent less 10 units and sits 1 unit right of its centre, so a view
// n levels down is 1000 - 10n wide at (n, 0); 40 levels run past the room the walk keeps on the stack.
TEST_F(SceneTest, ADeepChainsCornersCarryEveryLevelsSizeAndPlace) {
    SceneObject* level = SceneObject::Create("root");
    level->Rect().sizeDelta = {1000, 1000};
    for (int n = 1; n <= 40; ++n) {
        level = SceneObject::Create("level", level);
        level->Rect().anchorMin = {0, 0};
        level->Rect().anchorMax = {1, 1};
        level->Rect().sizeDelta = {-10, -10};
        level->Rect().anchoredPosition = {1, 0};
        // Two levels down the side is 980, so the corners are (-488, -490) and (492, 490). The
        // half sides are whole numbers at every level, so exact comparison of floats holds.
        const float side = 1000.0f - 10.0f * static_cast<float>(n);
        const Corners c = level->Rect().WorldCorners();
        ASSERT_EQ(c.points[0], (Vector2{static_cast<float>(n) - side / 2, -side / 2})) << n << " levels down";
        ASSERT_EQ(c.points[2], (Vector2{static_cast<float>(n) + side / 2, side / 2})) << n << " levels down";
    }
}

TEST_F(SceneTest, EdgeOffsetsMoveOneEdgeOnly) {
    SceneObject* root = SceneObject::Create("root");
    root->Rect().sizeDelta = {200, 200};
    SceneObject* r = SceneObject::Create("r", root);
    r->Rect().anchorMin = {0, 0};
    r->Rect().anchorMax = {1, 1};
    r->Rect().sizeDelta = {0, 0};
    r->Rect().SetOffsetMax({0, -30});
    r->Rect().SetOffsetMin({0, 10});
    // The top edge comes down by 30 and leaves 170, then the bottom edge goes up by 10 and leaves
    // 160. The second call must not shift the edge set by the first.
    EXPECT_EQ(r->Rect().Size(), (Vector2{200, 160}));
    EXPECT_EQ(r->Rect().OffsetMin(), (Vector2{0, 10}));
    EXPECT_EQ(r->Rect().OffsetMax(), (Vector2{0, -30}));
}

} // namespace
