/*
 * Builds the battle's essentials, its screen and the tutorial controllers, then checks how they
 * are wired and how long a controller can be found in the ECS. The wiring is compared while every
 * tutorial object is still switched off. After that one tutorial is activated and deactivated by
 * its id, and its node is looked up at each step.
 */
#include <gtest/gtest.h>

#include <string>

#include "ecs/ecs.h"
#include "platform/engine.h"
#include "platform/scene_manager.h"
#include "tests/support/game_registry.h"
#include "tests/support/game_state.h"
#include "tutorial/scripted_battle/priest_tutorial_battles.h"
#include "tutorial/scripted_battle/tutorial_controllers_builder.h"
#include "ui/battle/battle_essentials.h"
#include "ui/battle/input/circle_input_ui_controller.h"

namespace {

using namespace Brevane;
using namespace Brevane::Tutorial;
using OstrumEcs::Ecs;

constexpr float kDt = 1.0f / 64;

// The battle scene's four tutorial objects: stored under their ids, wired to the screen's views, and
// each an entity with its controller component while switched on, the component leaving only with
// the entity's deferred removal.
TEST(TutorialControllersTest, EachTutorialObjectHoldsItsControllerUntilItsEntityIsRemoved) {
    TestSupport::ResetGameState();
    TestSupport::StartGameRegistry();
    BattleEssentials battle;
    BattleScreen::Objects screen;
    TutorialControllers tutorial;
    {
        Platform::ScopedSceneBuild build;
        // The order follows the dependencies: the screen needs the pause dialog, and the
        // controllers need the screen, the pause button's object and the storage.
        battle = BuildBattleEssentials(nullptr);
        screen = BattleScreen::Build(BattleScreen::Layout{}, battle.pauseDialog);
        tutorial = BuildTutorialControllers(TutorialControllersLayout{}, screen,
                                            &battle.pauseDialog->pauseButton->Owner(), battle.tutorialStorage);
    }
    Platform::Engine::Step(kDt);
    // Fatal on a mismatch, because the loop below indexes four stored entries.
    ASSERT_EQ(battle.tutorialStorage->tutorials.size(), 4u);
    // Both arrays follow the storage's order, so one index ties together an id, its controller and
    // its stored entry.
    const TutorialBattleController* controllers[] = {tutorial.first, tutorial.second, tutorial.third, tutorial.fourth};
    const char* ids[] = {"priest-tutorial-1", "priest-tutorial-2", "priest-tutorial-3", "priest-tutorial-4"};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(ids[i]);
        EXPECT_EQ(battle.tutorialStorage->tutorials[i].Key, ids[i]);
        const TutorialBattleController* c = controllers[i];
        // The controllers share one set of views, so apart from the player's dialog the expected
        // objects do not depend on i.
        EXPECT_EQ(c->BossDialog.Get(), screen.bossBubble);
        // The fourth battle's box stands clear of the field's lower row it points at.
        EXPECT_EQ(c->PlayerDialog.Get(), i == 3 ? tutorial.fourthPlayerDialog : tutorial.playerDialog);
        EXPECT_EQ(c->TapToHintObject.Get(), tutorial.tapHint);
        EXPECT_EQ(c->PlayerImageForDialog.Get(), tutorial.portrait);
        EXPECT_EQ(c->InputController.Get(), screen.input.input);
        EXPECT_EQ(c->CircleInputUIController.Get(), screen.input.circle);
        EXPECT_EQ(c->UnitInfoUIController.Get(), screen.input.unitInfo);
        EXPECT_EQ(c->FingerHelper.Get(), tutorial.finger);
        EXPECT_EQ(c->TutorialFade.Get(), tutorial.fade);
        EXPECT_NE(c->PauseButton.Get(), nullptr);
        EXPECT_FALSE(battle.tutorialStorage->tutorials[i].Object->ActiveSelf());
    }
    EXPECT_EQ(tutorial.first->Hint.Get(), tutorial.hint);
    EXPECT_EQ(tutorial.first->TutorialArrow.Get(), tutorial.arrow);
    EXPECT_EQ(tutorial.third->SwipeHint.Get(), tutorial.swipeHint);

    using Node = PriestSecondTutorial::ControllerNode;
    battle.tutorialStorage->ActivateTutorial("priest-tutorial-2");
    const auto node = Ecs::FirstNode<Node>();
    ASSERT_NE(node, nullptr);
    // Activation went by id alone, so this shows that the id leads to the second battle's own
    // controller.
    EXPECT_EQ(PriestSecondTutorial::ControllerOf(*node), tutorial.second);
    battle.tutorialStorage->DeactivateTutorial("priest-tutorial-2");
    // Looked up afresh, because the node held above would stay non-null whatever happened to the
    // entity.
    EXPECT_NE(Ecs::FirstNode<Node>(), nullptr) << "the controller stays for the end's later handlers";
    // The entity's removal waits for later frames; three of them, about 0.05 s, are enough for the
    // node to be gone.
    Platform::Engine::StepFrames(3, kDt);
    EXPECT_EQ(Ecs::FirstNode<Node>(), nullptr);
    TestSupport::ResetGameState();
}

} // namespace
