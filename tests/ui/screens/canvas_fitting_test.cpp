/*
 * Checks two ways a canvas is adjusted at run time: fitting its layout to the window's shape, and
 * giving it a sorting order. The fitting test builds a small scene, sets the window size and
 * compares edge offsets, shown panels and scaler match with a table, first on a new scene for each
 * size and then on one scene that is resized. The sorting tests set orders by layer or by number,
 * and follow temporary canvases as switchers add and remove them. Engine, screen and scene objects
 * are reached through static calls, so the fixture resets the engine around each test.
 */
#include <gtest/gtest.h>

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/scene_object.h"
#include "platform/screen.h"
#include "platform/widgets.h"
#include "ui/screens/canvas_enum_orderer.h"
#include "ui/screens/canvas_order_switcher.h"
#include "ui/screens/canvas_ratio_controller.h"
#include "ui/screens/wide_screen_fixer.h"

namespace {

using Brevane::CanvasEnumOrderer;
using Brevane::CanvasOrder;
using Brevane::CanvasOrderSwitcher;
using Brevane::CanvasRatioController;
using Brevane::WideScreenFixer;
using Platform::SceneObject;
using Platform::Vector2;

// 1/64 is exact in binary floating point, so repeated steps add no rounding error.
constexpr float kDt = 1.0f / 64.0f;

class CanvasFittingTest : public ::testing::Test {
protected:
    void SetUp() override { Platform::Engine::Reset(); }
    void TearDown() override { Platform::Engine::Reset(); }

    // A stretched area with the scene's own edge offsets, one tall-screen and one wide-screen
    // panel (both shown in the scene), and a canvas scaler fitted beside it.
    struct Scene {
        SceneObject* area = nullptr;
        SceneObject* longPanel = nullptr;
        SceneObject* widePanel = nullptr;
        Platform::CanvasScaler* scaler = nullptr;
        WideScreenFixer* fixer = nullptr;
    };
    // The window size has to be set before this is called, because the fitters wake inside it. The
    // returned pointers are borrowed: Scene deletes nothing.
    static Scene Build() {
        Scene s;
        SceneObject* root = SceneObject::Create("Canvas");
        // Filled while inactive, as a scene is built: the fitters wake with their fields set.
        root->SetActive(false);
        root->AddBehaviour<Platform::Canvas>();
        s.scaler = root->AddBehaviour<Platform::CanvasScaler>();
        // Starts halfway, a value no row of the table expects, so a match of 0 or 1 proves that
        // the controller wrote it.
        s.scaler->matchWidthOrHeight = 0.5f;
        s.area = SceneObject::Create("Area", root);
        s.area->Rect().anchorMin = {0, 0};
        s.area->Rect().anchorMax = {1, 1};
        s.area->Rect().SetOffsetMin({10, 20});
        s.area->Rect().SetOffsetMax({-10, -30});
        s.longPanel = SceneObject::Create("LongPanel", root);
        s.widePanel = SceneObject::Create("WidePanel", root);
        // The fixer and the ratio controller sit on the root itself, so destroying the fixer's
        // object takes the whole canvas and both fitters with it.
        s.fixer = root->AddBehaviour<WideScreenFixer>();
        s.fixer->rect = s.area;
        // When applied, this replaces the y of the area's max offset, -30 becoming -150, and
        // bottomOffset replaces the y of the min offset, 20 becoming 90. The x offsets of 10 and
        // -10 stay as they are.
        s.fixer->topOffset = -150;
        s.fixer->bottomOffset = 90;
        s.fixer->longScreenPanels = {s.longPanel};
        s.fixer->wideScreenPanels = {s.widePanel};
        root->AddBehaviour<CanvasRatioController>()->canvas = s.scaler;
        root->SetActive(true);
        return s;
    }
};

// One row of the table: a window size and the layout expected for it.
struct Fit {
    int width, height;
    Vector2 offsetMin, offsetMax;
    bool longShown, wideShown;
    float match;
};

TEST_F(CanvasFittingTest, EachPhoneShapeGetsItsLayoutAndAResizeFitsAgain) {
    // The two offsets come in separately as the screen gets taller: 9:18 moves just the top edge,
    // to -150, while 9:20 also raises the bottom edge to 90. The 3:4 row is the one that hides the
    // long panel and matches by 1.
    const Fit fits[] = {
        {1080, 1920, {10, 20}, {-10, -30}, true, true, 0.0f},  // 9:16: the scene's layout
        {1536, 2048, {10, 20}, {-10, -30}, false, true, 1.0f}, // 3:4
        {1080, 2160, {10, 20}, {-10, -150}, true, false, 0.0f}, // 9:18
        {1080, 2400, {10, 90}, {-10, -150}, true, false, 0.0f}, // 9:20
    };
    for (const Fit& f : fits) {
        SCOPED_TRACE(std::to_string(f.width) + "x" + std::to_string(f.height));
        Platform::Engine::Reset();
        // Comes after the reset and before Build, so the fitters wake to this size.
        Platform::Screen::SetSize(f.width, f.height);
        Scene s = Build();
        Platform::Engine::Step(kDt);
        EXPECT_EQ(s.area->Rect().OffsetMin(), f.offsetMin);
        EXPECT_EQ(s.area->Rect().OffsetMax(), f.offsetMax);
        EXPECT_EQ(s.longPanel->ActiveSelf(), f.longShown);
        EXPECT_EQ(s.widePanel->ActiveSelf(), f.wideShown);
        EXPECT_EQ(s.scaler->matchWidthOrHeight, f.match);
    }
    // One window resized through every shape and back: each fit starts from the scene's layout.
    Platform::Engine::Reset();
    Platform::Screen::SetSize(1080, 2400);
    Scene s = Build();
    Platform::Engine::Step(kDt);
    // The order makes leftovers visible. Going from 9:20 to 3:4 must bring the offsets back from
    // 90 and -150 to 20 and -30, and each return to 9:16 must show the wide panel that the taller
    // shape before it had hidden.
    for (const Fit& f : {fits[1], fits[2], fits[0], fits[3], fits[0]}) {
        SCOPED_TRACE("resized to " + std::to_string(f.width) + "x" + std::to_string(f.height));
        // No engine step follows, so the fit has to happen within the resize call itself.
        Platform::Screen::SetSize(f.width, f.height);
        EXPECT_EQ(s.area->Rect().OffsetMin(), f.offsetMin);
        EXPECT_EQ(s.area->Rect().OffsetMax(), f.offsetMax);
        EXPECT_EQ(s.longPanel->ActiveSelf(), f.longShown);
        EXPECT_EQ(s.widePanel->ActiveSelf(), f.wideShown);
        EXPECT_EQ(s.scaler->matchWidthOrHeight, f.match);
    }
    // A destroyed fitter no longer listens.
    SceneObject::Destroy(s.fixer->GetSceneObject());
    EXPECT_EQ(Platform::Screen::Resized().ListenerCount(), 0u);
    // One more resize after the destruction, which must run without reaching the destroyed
    // fitters.
    Platform::Screen::SetSize(1080, 1920);
}

TEST_F(CanvasFittingTest, EveryLayerHasItsOrderAndNoneChangesNothing) {
    // Adding or removing a layer changes this count, so the test has to be updated with the table.
    EXPECT_EQ(CanvasEnumOrderer::Orders().size(), 37u);
    EXPECT_EQ(CanvasEnumOrderer::OrderOf(CanvasOrder::HEX), 2);
    EXPECT_EQ(CanvasEnumOrderer::OrderOf(CanvasOrder::LOADER), 150);
    EXPECT_EQ(CanvasEnumOrderer::OrderOf(CanvasOrder::BATTLE_PAUSE), 160);
    EXPECT_EQ(CanvasEnumOrderer::OrderOf(CanvasOrder::ERRORS), 250);
    EXPECT_EQ(CanvasEnumOrderer::OrderOf(CanvasOrder::BOSS_HEALTH), 0);

    SceneObject* o = SceneObject::Create("Dialog");
    auto* canvas = o->AddBehaviour<Platform::Canvas>();
    // An arbitrary order that must survive the step: NONE logs an error and leaves the canvas
    // alone.
    canvas->sortingOrder = 7;
    auto* orderer = o->AddBehaviour<CanvasEnumOrderer>();
    orderer->canvas = canvas;
    orderer->order = CanvasOrder::NONE;
    // Capture has to begin before the step, since that is when the orderer logs.
    Platform::ScopedLogCapture log;
    Platform::Engine::Step(kDt);
    EXPECT_EQ(canvas->sortingOrder, 7);
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "no sorting order"));

    SceneObject* d = SceneObject::Create("Dialog2");
    auto* c2 = d->AddBehaviour<Platform::Canvas>();
    auto* o2 = d->AddBehaviour<CanvasEnumOrderer>();
    o2->canvas = c2;
    o2->order = CanvasOrder::DIALOG;
    Platform::Engine::Step(kDt);
    EXPECT_EQ(c2->sortingOrder, 100);
}

TEST_F(CanvasFittingTest, ACanvaslessSwitcherOwnsATemporaryCanvasOnlyWhileSwitched) {
    SceneObject* root = SceneObject::Create("Screen");
    root->AddBehaviour<Platform::Canvas>()->sortingOrder = 2;
    SceneObject* hex = SceneObject::Create("Hex", root);
    auto* switcher = hex->AddBehaviour<CanvasOrderSwitcher>();
    switcher->isNeedToUseEnums = true;
    switcher->defaultOrderEnum = CanvasOrder::HEX;
    switcher->switchedOrderEnum = CanvasOrder::CIRCLE_HINT_HEX;
    // One sub-switcher with a canvas of its own, numbers for orders; one without, by layers.
    SceneObject* label = SceneObject::Create("Label", hex);
    auto* labelCanvas = label->AddBehaviour<Platform::Canvas>();
    auto* labelSwitcher = label->AddBehaviour<CanvasOrderSwitcher>();
    labelSwitcher->canvas = labelCanvas;
    labelSwitcher->defaultOrder = 3;
    labelSwitcher->switchedOrder = 26;
    SceneObject* mark = SceneObject::Create("Mark", root);
    auto* markSwitcher = mark->AddBehaviour<CanvasOrderSwitcher>();
    markSwitcher->isNeedToUseEnums = true;
    markSwitcher->defaultOrderEnum = CanvasOrder::HEX;
    markSwitcher->switchedOrderEnum = CanvasOrder::CIRCLE_HINT_HEX_UNITS_HEALTH;
    // Switching the parent passes the change on to both, though mark is its sibling in the scene
    // and not its child.
    switcher->subSwitchers = {labelSwitcher, markSwitcher};
    Platform::Engine::Step(kDt);

    // The second round shows that a temporary canvas can be made again after it was removed.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        switcher->SwitchOrder(false);
        switcher->SwitchOrder(false); // twice in a row: still the one temporary canvas
        for (SceneObject* o : {hex, mark}) {
            int canvases = 0, raycasters = 0;
            // Counts the behaviours one by one, because GetBehaviour returns a single match and
            // would hide a duplicate left by the second switch.
            for (const auto& b : o->Behaviours()) {
                canvases += dynamic_cast<Platform::Canvas*>(b.get()) != nullptr;
                raycasters += dynamic_cast<Platform::GraphicRaycaster*>(b.get()) != nullptr;
            }
            EXPECT_EQ(canvases, 1) << o->Name();
            EXPECT_EQ(raycasters, 1) << o->Name();
        }
        ASSERT_NE(switcher->Canvas(), nullptr);
        EXPECT_TRUE(switcher->Canvas()->overrideSorting);
        EXPECT_EQ(switcher->Canvas()->sortingOrder, 25);
        EXPECT_EQ(labelCanvas->sortingOrder, 26);
        ASSERT_NE(markSwitcher->Canvas(), nullptr);
        EXPECT_EQ(markSwitcher->Canvas()->sortingOrder, 26);

        // Removal is expected at once, with no step in between.
        switcher->SwitchOrder(true);
        EXPECT_EQ(switcher->Canvas(), nullptr);
        EXPECT_EQ(hex->GetBehaviour<Platform::Canvas>(), nullptr);
        EXPECT_EQ(hex->GetBehaviour<Platform::GraphicRaycaster>(), nullptr);
        EXPECT_EQ(mark->GetBehaviour<Platform::Canvas>(), nullptr);
        EXPECT_FALSE(markSwitcher->IsNeedToRemoveCanvas());
        // The sub-switcher's own canvas stays, back on its default.
        EXPECT_EQ(label->GetBehaviour<Platform::Canvas>(), labelCanvas);
        EXPECT_EQ(labelCanvas->sortingOrder, 3);
        EXPECT_TRUE(switcher->IsDefault());
    }
}

TEST_F(CanvasFittingTest, ASwitcherListedUnderItselfStopsAndLogs) {
    SceneObject* a = SceneObject::Create("A");
    auto* first = a->AddBehaviour<CanvasOrderSwitcher>();
    auto* second = SceneObject::Create("B", a)->AddBehaviour<CanvasOrderSwitcher>();
    // The two switchers form a ring, first to second and back to first, so a switch that simply
    // followed the lists would never return.
    first->subSwitchers = {second};
    second->subSwitchers = {first};
    Platform::ScopedLogCapture log;
    first->SwitchOrder(false);
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "lists itself"));
    // Switching back must also end despite the ring, and still remove the temporary canvas from A.
    first->SwitchOrder(true);
    EXPECT_EQ(a->GetBehaviour<Platform::Canvas>(), nullptr);
}

} // namespace
