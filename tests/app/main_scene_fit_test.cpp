// "Main" on phones of different shapes: the top and bottom panels hold to the window's edges, and
// on a tall phone they give up the edges' cut-outs; wider than 9:16 the menus scale by height.
#include <gtest/gtest.h>

#include "platform/scene_object.h"
#include "platform/screen.h"
#include "platform/widgets.h"
#include "tests/support/battle_harness.h"

namespace {

struct Shape {
    const char* name;
    int width, height;
    float topInset, bottomInset; // in window pixels
    float match;                 // the menus' scaler: 0 by width, 1 by height
};

TEST(MainSceneFitTest, ThePanelsHoldToTheWindowsEdgesAndGiveWayToATallPhonesCutOuts) {
    TestSupport::BattleHarness battle(1);
    const Brevane::MainScene::Objects& main = battle.Main();
    ASSERT_TRUE(main.topPanel.root && main.bottomPanel.root && main.panelsArea);
    const Brevane::MainScene::Layout layout;
    // At 1080 wide the canvas unit is one pixel; the edge offsets are canvas units.
    for (const Shape& shape : {Shape{"9:16", 1080, 1920, 0, 0, 0}, Shape{"9:18", 1080, 2160, 70, 0, 0},
                               Shape{"9:20", 1080, 2400, 70, 50, 0}, Shape{"3:4", 1440, 1920, 0, 0, 1},
                               Shape{"9:16 again", 1080, 1920, 0, 0, 0}}) {
        SCOPED_TRACE(shape.name);
        Platform::Screen::SetSize(shape.width, shape.height);
        battle.Step();
        const auto* scaler = main.panelsArea->Parent()->GetBehaviour<Platform::CanvasScaler>();
        ASSERT_TRUE(scaler);
        EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight, shape.match);
        if (shape.match != 0) continue; // by height the strips keep their place on the reference canvas
        const Platform::Corners top = main.topPanel.root->Rect().WorldCorners();
        const Platform::Corners bottom = main.bottomPanel.root->Rect().WorldCorners();
        EXPECT_NEAR(top.points[1].y, static_cast<float>(shape.height) - shape.topInset, 0.5f);
        EXPECT_NEAR(bottom.points[0].y, shape.bottomInset, 0.5f);
    }
}

} // namespace
