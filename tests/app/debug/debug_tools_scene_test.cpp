// The testers' tools where a tester meets them: in "Main" and on the battle screen of the testers'
// build, reached through the pointer alone.
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "app/debug/debug_tools.h"
#include "app/debug/debug_tools_placement.h"
#include "battle/health_components.h"
#include "platform/input.h"
#include "platform/scene_manager.h"
#include "platform/screen.h"
#include "skills/cooldown_components.h"
#include "tests/support/battle_harness.h"
#include "ui/battle/battle_screen.h"
#include "ui/battle/input/circle_input_controller.h"
#include "ui/battle/unit_frame_view_components.h"

#if !defined(BREVANE_DEBUG_TOOLS) || !BREVANE_DEBUG_TOOLS
#error "the debug tools' tests are built with BREVANE_DEBUG_TOOLS"
#endif

namespace AppTest {
namespace {

using Platform::Input;
using Platform::SceneObject;
using Platform::Vector2;
using OstrumEcs::EntityPtr;
using TestSupport::BattleHarness;

class DebugToolsSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        battle = std::make_unique<BattleHarness>(7);
        ASSERT_TRUE(battle->IsMainOpen());
    }
    void TearDown() override { battle.reset(); }

    void Tap(const SceneObject* o, int times = 1) {
        for (int i = 0; i < times; ++i) {
            Input::InjectTap(o->Rect().Position());
            battle->Step();
        }
    }
    // The object that takes the pointer at the point.
    static SceneObject* TopAt(Vector2 at) {
        const auto hits = Input::RaycastAll(at);
        return hits.empty() ? nullptr : hits.front().sceneObject;
    }
    // A point of the screen where the object is the one that takes the pointer, if there is one.
    static std::optional<Vector2> FreePointOf(const SceneObject* o) {
        for (int y = 10; y < Platform::Screen::Height(); y += 20)
            for (int x = 10; x < Platform::Screen::Width(); x += 20)
                if (TopAt({static_cast<float>(x), static_cast<float>(y)}) == o)
                    return Vector2{static_cast<float>(x), static_cast<float>(y)};
        return std::nullopt;
    }
    // "Main"'s battle screen with the tools it places on it.
    void BuildBattleScreen() {
        screen = battle->Main().battleScreen;
        tools.fastWin = battle->Main().fastWin;
        tools.testInput = battle->Main().testInput;
    }
    void Fight() {
        battle->LoadBattle();
        for (int i = 0; i < 60 * 10 && !battle->IsFighting(); ++i) battle->Step();
        ASSERT_TRUE(battle->IsFighting());
    }

    std::unique_ptr<BattleHarness> battle;
    Brevane::BattleScreen::Objects screen;
    Brevane::BattleDebugTools tools;
};

TEST_F(DebugToolsSceneTest, MainOpensTheConsoleOnTheSixthTapOfItsHiddenSpot) {
    Brevane::TestPerkItemConsole* console = battle->Main().console;
    ASSERT_NE(console, nullptr);
    ASSERT_NE(battle->Main().testLoader, nullptr);
    const SceneObject* spot = console->hiddenOpenButton.Get()->GetSceneObject();
    SceneObject* panel = console->objectToToggle.Get();
    SceneObject* fps = console->fpsUI.Get();
    EXPECT_FALSE(panel->ActiveInHierarchy());
    EXPECT_FALSE(fps->ActiveInHierarchy());

    Tap(spot, 5);
    EXPECT_FALSE(panel->ActiveInHierarchy());
    Tap(spot);
    EXPECT_TRUE(panel->ActiveInHierarchy());

    Tap(console->fpsButton.Get()->GetSceneObject());
    EXPECT_TRUE(fps->ActiveInHierarchy());
    battle->StepSeconds(1.0f);
    EXPECT_EQ(fps->GetBehaviour<Platform::Text>()->GetText().rfind("FPS :", 0), 0u) << "the display measures";
    Tap(console->fpsButton.Get()->GetSceneObject());
    EXPECT_FALSE(fps->ActiveInHierarchy());

    Tap(console->closeButton.Get()->GetSceneObject());
    EXPECT_FALSE(panel->ActiveInHierarchy());
    Tap(spot, 5);
    EXPECT_FALSE(panel->ActiveInHierarchy()) << "six taps again after closing";
    Tap(spot);
    EXPECT_TRUE(panel->ActiveInHierarchy());
}

// The fixed battle's loader stands on the main menu as a button of its own size: a tester's tap
// on it starts the testers' battle.
TEST_F(DebugToolsSceneTest, TheMainMenuShowsTheFixedBattlesLoaderAndATapOnItStartsTheBattle) {
    Brevane::TESTLEVELLOADER* loader = battle->Main().testLoader;
    ASSERT_NE(loader, nullptr);
    SceneObject* button = loader->GetSceneObject();
    battle->StepSeconds(1.0f);
    ASSERT_TRUE(button->ActiveInHierarchy()) << "shown with the main menu";
    EXPECT_GT(button->Rect().sizeDelta.x, 0.0f);
    EXPECT_GT(button->Rect().sizeDelta.y, 0.0f);
    ASSERT_TRUE(button->GetBehaviour<Platform::Image>());
    const std::optional<Vector2> free = FreePointOf(button);
    ASSERT_TRUE(free) << "nothing of the loader takes the pointer";
    const int counted = battle->Record().CountedDown;
    Input::InjectTap(*free);
    for (int i = 0; i < 60 * 10 && battle->Record().CountedDown == counted; ++i) battle->Step();
    EXPECT_GT(battle->Record().CountedDown, counted) << "the tap started no battle";
}

TEST_F(DebugToolsSceneTest, TheBattleScreenWinsOnTheSixthTapOfItsHiddenSpot) {
    BuildBattleScreen();
    Fight();
    ASSERT_NE(tools.fastWin, nullptr);
    const SceneObject* spot = tools.fastWin->GetSceneObject();
    EXPECT_EQ(TopAt(spot->Rect().Position()), spot);
    // The console's hidden spot stays reachable over the battle screen.
    const SceneObject* consoleSpot = battle->Main().console->hiddenOpenButton.Get()->GetSceneObject();
    EXPECT_EQ(TopAt(consoleSpot->Rect().Position()), consoleSpot);

    Tap(spot, 5);
    EXPECT_TRUE(battle->Record().Ends.empty());
    Tap(spot);
    EXPECT_EQ(battle->Record().Ends, std::vector<bool>{true});
    EXPECT_GT(battle->Boss()->Get<Brevane::HealthComponent>()->CurrentHealth, 0.0f) << "won without the boss's death";
}

TEST_F(DebugToolsSceneTest, TheBattleScreenStartsTheSkillCircleWhereNoHexTakesTheTouch) {
    BuildBattleScreen();
    Fight();
    ASSERT_NE(tools.testInput, nullptr);
    ASSERT_EQ(tools.testInput->input.Get(), screen.input.input);
    SceneObject* area = tools.testInput->GetSceneObject();
    const auto free = FreePointOf(area);
    ASSERT_TRUE(free) << "the area lies behind the whole screen";

    // A hex still takes its own touches.
    const EntityPtr member = battle->Party().front().Unit;
    const auto hex = member->Get<Brevane::UnitUIPositionComponent>()->ScreenPosition();
    ASSERT_TRUE(hex);
    EXPECT_NE(TopAt(*hex), area);

    Input::InjectPointerDown(*free);
    battle->Step();
    EXPECT_EQ(screen.input.input->Source(), area);
    // A swipe from there is no unit's: no skill is used, and the battle goes on.
    Input::InjectPointerMove(*free + Vector2{0, 90});
    battle->Step();
    Input::InjectPointerUp(*free + Vector2{0, 90});
    battle->Step();
    EXPECT_EQ(screen.input.input->Source(), nullptr);
    const EntityPtr heal = battle->SkillInSegment(0);
    ASSERT_TRUE(heal);
    EXPECT_FALSE(heal->Has<Brevane::CooldowningComponent>());
    battle->StepSeconds(0.5f);
    EXPECT_TRUE(battle->IsFighting());
}

} // namespace
} // namespace AppTest
