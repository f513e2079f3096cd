#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/settings/time_scale_channels.h"
#include "battle/battlefield_components.h"
#include "battle/battle_events.h"
#include "battle/health_components.h"
#include "battle/mana_components.h"
#include "battle/self_component.h"
#include "battle/unit_kind_markers.h"
#include "battle/unit_state_markers.h"
#include "ecs/ecs.h"
#include "ecs/engine/time_controller.h"
#include "platform/engine.h"
#include "platform/random.h"
#include "platform/scene_manager.h"
#include "platform/time.h"
#include "presentation/ui_group_components.h"
#include "skills/cast_components.h"
#include "skills/skill_components.h"
#include "tests/support/game_registry.h"
#include "tests/support/game_state.h"
#include "tutorial/scripted_battle/priest_first_tutorial_custom_logic_system.h"
#include "tutorial/scripted_battle/priest_first_tutorial_dialog_system.h"
#include "tutorial/scripted_battle/priest_first_tutorial_input_restriction_system.h"
#include "tutorial/scripted_battle/priest_first_tutorial_stage_system.h"
#include "tutorial/scripted_battle/tutorial_controller_object.h"
#include "tutorial/widgets/hint_widgets_builder.h"
#include "ui/battle/battle_screen_components.h"
#include "ui/battle/battle_skills_info_controller.h"
#include "ui/battle/input/input_events.h"

namespace {

using namespace Brevane;
using namespace Brevane::Tutorial;
using OstrumEcs::Ecs;
using OstrumEcs::EntityPtr;
using Platform::SceneObject;
using Stage = PriestFirstTutorialStages;
using Frame = ScriptedBattle<PriestFirstTutorial>;
using Script = TutorialBattleScript<PriestFirstTutorial>;

constexpr float kDt = 1.0f / 64;

// A test controller on the first battle's systems: its script is the test's own table.
class ScriptedBattleFrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        TestSupport::ResetGameState();
        TestSupport::StartGameRegistry();
        // After the registry: the battle's systems fill their script as they are made.
        PriestFirstTutorial::Script() = Script{};
        field = Ecs::CreateEntity(std::string("battlefield"));
        field->Add<BattleFieldComponent>();
        field->Add<BattleConfigComponent>();
        Platform::ScopedSceneBuild build;
        root = SceneObject::Create("Battle");
        root->AddBehaviour<Platform::Canvas>();
        object = SceneObject::Create("priest-tutorial-1", root);
        object->SetActive(false);
        controller = AddTutorialController<PriestFirstTutorial>(object, "priest-tutorial-1");
        tapHint = SceneObject::Create("TapToHint", root);
        tapHint->SetActive(false);
        controller->TapToHintObject = tapHint;
        controller->TimeBeforeSkipPhrase = 0.5f;
        controller->FingerHelper = UI::BuildFingerHelper(UI::HintWidgetsLayout{}, 0, root);
    }
    void TearDown() override {
        PriestFirstTutorial::Script() = Script{};
        TestSupport::ResetGameState();
    }

    // Switches the tutorial object on: its entity, the four systems, INITIALIZE.
    void StartRun() {
        object->SetActive(true);
        if (!Ecs::FindSystem(OstrumEcs::SystemKeyOf<PriestFirstTutorialStageSystem>())->IsActive())
            Frame::SwitchOn<PriestFirstTutorialStageSystem, PriestFirstTutorialDialogSystem,
                            PriestFirstTutorialInputRestrictionSystem, PriestFirstTutorialCustomLogicSystem>();
    }
    void EndBattle() {
        field->SendEvent(EndBattleEvent(true));
        field->AddComponentIfAbsent(OstrumEcs::NewComponent<BattleEndedComponent>());
    }
    static void Tap() { Ecs::STUB()->SendEvent(TapEvent{}); }
    static void StepSeconds(float seconds) { Platform::Engine::StepFrames(static_cast<int>(seconds / kDt) + 1, kDt); }
    static void OnEnter(Stage stage, std::function<void(PriestFirstTutorialController&)> action) {
        PriestFirstTutorial::Script().actions.push_back({stage, std::move(action)});
    }

    EntityPtr field;
    SceneObject* root = nullptr;
    SceneObject* object = nullptr;
    SceneObject* tapHint = nullptr;
    PriestFirstTutorialController* controller = nullptr;
};

// The four systems are on when INITIALIZE arrives, and a new run starts with cleared flags whatever
// the previous run left.
TEST_F(ScriptedBattleFrameTest, SwitchingOnStartsEveryRunAtInitializeWithTheSystemsOn) {
    std::vector<bool> onAtInitialize;
    OnEnter(Stage::INITIALIZE, [&](PriestFirstTutorialController&) {
        for (OstrumEcs::SystemKey key :
             {OstrumEcs::SystemKeyOf<PriestFirstTutorialStageSystem>(), OstrumEcs::SystemKeyOf<PriestFirstTutorialDialogSystem>(),
              OstrumEcs::SystemKeyOf<PriestFirstTutorialInputRestrictionSystem>(),
              OstrumEcs::SystemKeyOf<PriestFirstTutorialCustomLogicSystem>()})
            onAtInitialize.push_back(Ecs::FindSystem(key)->IsActive());
    });
    controller->CurrentStage = Stage::BATTLE;
    controller->IsStageChangeInProcess = true;
    controller->CanEndPhrase = true;
    StartRun();
    EXPECT_EQ(onAtInitialize, std::vector<bool>(4, true));
    EXPECT_EQ(controller->CurrentStage, Stage::INITIALIZE);
    EXPECT_FALSE(controller->IsStageChangeInProcess);
    EXPECT_FALSE(controller->CanEndPhrase);
}

// The tutorial object standing in the scene is what lays the script on: its controller node
// arriving switches the four systems on, once, and starts INITIALIZE; the object switched off takes
// them off again once its entity has gone.
TEST_F(ScriptedBattleFrameTest, TheTutorialObjectSwitchesItsBattlesSystemsOnAndOff) {
    auto systemsOn = [] {
        std::vector<bool> on;
        for (OstrumEcs::SystemKey key :
             {OstrumEcs::SystemKeyOf<PriestFirstTutorialStageSystem>(), OstrumEcs::SystemKeyOf<PriestFirstTutorialDialogSystem>(),
              OstrumEcs::SystemKeyOf<PriestFirstTutorialInputRestrictionSystem>(),
              OstrumEcs::SystemKeyOf<PriestFirstTutorialCustomLogicSystem>()})
            on.push_back(Ecs::FindSystem(key)->IsActive());
        return on;
    };
    int initializes = 0;
    OnEnter(Stage::INITIALIZE, [&](PriestFirstTutorialController&) { ++initializes; });
    EXPECT_EQ(systemsOn(), std::vector<bool>(4, false)) << "registered off";
    object->SetActive(true);
    EXPECT_EQ(systemsOn(), std::vector<bool>(4, true));
    EXPECT_EQ(initializes, 1);
    EXPECT_EQ(controller->CurrentStage, Stage::INITIALIZE);

    object->SetActive(false);
    StepSeconds(0.2f);
    EXPECT_EQ(systemsOn(), std::vector<bool>(4, false));
    // Switched on again for a retry: one more run from INITIALIZE.
    object->SetActive(true);
    EXPECT_EQ(systemsOn(), std::vector<bool>(4, true));
    EXPECT_EQ(initializes, 2);
}

// A pending delayed change is never replaced: the second request is dropped, and once the first has
// arrived a new one is taken.
TEST_F(ScriptedBattleFrameTest, SecondDelayedChangeIsDroppedThenAccepted) {
    StartRun();
    auto node = Frame::Node();
    ASSERT_NE(node, nullptr);
    Frame::ChangeStageWithDelayIfPossible(*node, Stage::PLAYER_GREETINGS, 0.5f, false);
    Frame::ChangeStageWithDelayIfPossible(*node, Stage::BATTLE, 0.1f, false);
    StepSeconds(0.3f);
    EXPECT_EQ(controller->CurrentStage, Stage::INITIALIZE);
    StepSeconds(0.3f);
    EXPECT_EQ(controller->CurrentStage, Stage::PLAYER_GREETINGS);
    StepSeconds(1.0f);
    EXPECT_EQ(controller->CurrentStage, Stage::PLAYER_GREETINGS) << "the dropped request never comes";
    Frame::ChangeStageWithDelayIfPossible(*node, Stage::UNIT_HEX_HINT, 0.2f, false);
    StepSeconds(0.3f);
    EXPECT_EQ(controller->CurrentStage, Stage::UNIT_HEX_HINT);
}

// Game-time delays stand still while time is stopped; real-time ones do not, but they and the skip
// block of a phrase wait for the skill information dialog to close, however long it stays open.
TEST_F(ScriptedBattleFrameTest, RealTimeStepsWaitForTheSkillDialog) {
    StartRun();
    SceneObject* dialogObject = SceneObject::Create("SkillDialog", root);
    auto* dialog = dialogObject->AddBehaviour<BattleSkillsInfoController>();
    auto* holder = dialogObject->AddBehaviour<BattleSkillsInfoControllerComponent>();
    holder->BattleSkillsInfoController = dialog;
    auto holderEntity = Ecs::CreateEntity(std::string("skill dialog"));
    holderEntity->AddComponent(std::shared_ptr<BattleSkillsInfoControllerComponent>(holder->shared_from_this(), holder));
    auto node = Frame::Node();
    struct Case {
        bool realTime;
        bool dialogOpen;
        bool arrivesWhileStopped;
    };
    for (const Case c : {Case{false, false, false}, Case{true, false, true}, Case{true, true, false}}) {
        SCOPED_TRACE(testing::Message() << "real " << c.realTime << " dialog " << c.dialogOpen);
        Frame::SendStage(Stage::INITIALIZE);
        dialog->IsOpen = c.dialogOpen;
        Utils::TimeController::SetTimeScale(Utils::TimeScaleChannels::TUTORIAL, 0.0f);
        Frame::ChangeStageWithDelayIfPossible(*node, Stage::PLAYER_GREETINGS, 0.5f, c.realTime);
        Frame::PlayTextWithBlock(*controller, nullptr, "none"); // no dialog box: logged, no block
        StepSeconds(3.0f);
        EXPECT_EQ(controller->CurrentStage == Stage::PLAYER_GREETINGS, c.arrivesWhileStopped);
        dialog->IsOpen = false;
        Utils::TimeController::SetTimeScale(Utils::TimeScaleChannels::TUTORIAL, 1.0f);
        StepSeconds(0.6f);
        EXPECT_EQ(controller->CurrentStage, Stage::PLAYER_GREETINGS);
    }
    holderEntity->RemoveIfPresent<BattleSkillsInfoControllerComponent>();
}

// A tap runs the script's tap action, then the stage machine's step, then ends the phrase; only
// while a phrase may be ended, and once per phrase.
TEST_F(ScriptedBattleFrameTest, TapActsInOrderOnceWhileThePhraseMayEnd) {
    std::vector<std::string> heard;
    auto& script = PriestFirstTutorial::Script();
    script.tapActions.push_back({Stage::PLAYER_GREETINGS, [&](PriestFirstTutorialController& c) {
                                     heard.push_back("script, can end " + std::to_string(c.CanEndPhrase));
                                 }});
    script.onTap.push_back({Stage::PLAYER_GREETINGS, Stage::BOSS_FIRST_HIT, 0.5f, false});
    script.onTap.push_back({Stage::UNIT_HEX_HINT, Stage::USE_FIRST_HEAL, std::nullopt, false});
    script.phraseEnds.push_back({Stage::PLAYER_GREETINGS, false, false});
    script.phraseEnds.push_back({Stage::UNIT_HEX_HINT, false, false});
    OnEnter(Stage::BOSS_FIRST_HIT, [&](PriestFirstTutorialController&) { heard.push_back("stage"); });
    StartRun();
    Frame::SendStage(Stage::PLAYER_GREETINGS);
    Tap();
    EXPECT_TRUE(heard.empty()) << "a tap before the phrase may end changes nothing";
    controller->CanEndPhrase = true;
    tapHint->SetActive(true);
    Tap();
    Tap();
    EXPECT_EQ(heard, (std::vector<std::string>{"script, can end 1"}));
    EXPECT_FALSE(controller->CanEndPhrase);
    EXPECT_FALSE(tapHint->ActiveSelf());
    StepSeconds(0.6f);
    EXPECT_EQ(heard, (std::vector<std::string>{"script, can end 1", "stage"}));

    // A step sent at once clears the flag first: the phrase's end then hides nothing.
    Frame::SendStage(Stage::UNIT_HEX_HINT);
    controller->CanEndPhrase = true;
    tapHint->SetActive(true);
    Tap();
    EXPECT_EQ(controller->CurrentStage, Stage::USE_FIRST_HEAL);
    EXPECT_TRUE(tapHint->ActiveSelf());
}

// A handler that changes the stage at once nests the change: the outer event's later handlers act on
// their own stage while the controller already stands in the newer one.
TEST_F(ScriptedBattleFrameTest, NestedChangeRunsInsideTheOuterOne) {
    std::vector<std::string> heard;
    auto& script = PriestFirstTutorial::Script();
    OnEnter(Stage::PLAYER_GREETINGS, [&](PriestFirstTutorialController&) { Frame::SendStage(Stage::BOSS_FIRST_HIT); });
    OnEnter(Stage::BOSS_FIRST_HIT, [&](PriestFirstTutorialController& c) {
        heard.push_back("entered 7, current " + StageName(c.CurrentStage));
    });
    script.restrictions.push_back({Stage::PLAYER_GREETINGS, {0, 1}});
    script.automatic.push_back({Stage::PLAYER_GREETINGS, Stage::UNIT_HEX_HINT, std::nullopt, false});
    OnEnter(Stage::UNIT_HEX_HINT, [&](PriestFirstTutorialController& c) {
        heard.push_back("entered 10, current " + StageName(c.CurrentStage));
    });
    StartRun();
    Frame::SendStage(Stage::PLAYER_GREETINGS);
    EXPECT_EQ(heard, (std::vector<std::string>{"entered 7, current BOSS_FIRST_HIT", "entered 10, current UNIT_HEX_HINT"}));
    EXPECT_EQ(controller->CurrentStage, Stage::UNIT_HEX_HINT);
}

// Delayed steps, routines, stage events and taps belong to their run: after the battle's end, or
// once a later run has begun, they change nothing; the end's own handlers still act.
TEST_F(ScriptedBattleFrameTest, LateStepsOfAnEndedOrEarlierRunChangeNothing) {
    StartRun();
    Frame::AfterGameDelay(*controller, 1.0f, [](PriestFirstTutorialController&) {
        Utils::TimeController::SetTimeScale(Utils::TimeScaleChannels::TUTORIAL, 0.0f);
    });
    auto node = Frame::Node();
    Frame::ChangeStageWithDelayIfPossible(*node, Stage::BATTLE, 1.0f, true);
    SceneObject* dialogObject = SceneObject::Create("PlayerDialog", root);
    auto* dialog = dialogObject->AddBehaviour<UI::DialogController>();
    Frame::PlayTextWithBlock(*controller, dialog, "tutorial.hint.title");
    controller->FingerHelper->PlayTapHint();
    PriestFirstTutorial::Script().onTap.push_back({Stage::INITIALIZE, Stage::MANA_HINT, std::nullopt, false});
    controller->CanEndPhrase = true;

    EndBattle();
    EXPECT_FALSE(controller->FingerHelper->IsActive()) << "the end clears the finger";
    Utils::TimeController::RestoreTimeScale();
    Tap();
    Frame::SendStage(Stage::HEAL_TO_FULL);
    StepSeconds(2.0f);
    EXPECT_FLOAT_EQ(Platform::Time::TimeScale(), 1.0f) << "no freeze after the end";
    EXPECT_FALSE(tapHint->ActiveSelf()) << "no tap indicator after the end";
    EXPECT_EQ(controller->CurrentStage, Stage::INITIALIZE) << "no stage moves after the end";

    // The next run, on the same controller: the previous run's steps stay dead in it.
    object->SetActive(false);
    StepSeconds(0.1f);
    Frame::SwitchOff<PriestFirstTutorialStageSystem, PriestFirstTutorialDialogSystem,
                     PriestFirstTutorialInputRestrictionSystem, PriestFirstTutorialCustomLogicSystem>();
    field->RemoveIfPresent<BattleEndedComponent>();
    Frame::AfterGameDelay(*controller, 1.0f, [](PriestFirstTutorialController&) {
        Utils::TimeController::SetTimeScale(Utils::TimeScaleChannels::TUTORIAL, 0.0f);
    });
    StartRun();
    StepSeconds(2.0f);
    EXPECT_FLOAT_EQ(Platform::Time::TimeScale(), 1.0f) << "a step of the earlier run does nothing in the next";
    Frame::AfterGameDelay(*controller, 0.5f, [](PriestFirstTutorialController& c) { c.CurrentStage = Stage::BATTLE; });
    StepSeconds(0.6f);
    EXPECT_EQ(controller->CurrentStage, Stage::BATTLE) << "the run's own steps still act";
}

} // namespace
