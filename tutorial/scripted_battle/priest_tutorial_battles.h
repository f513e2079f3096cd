/*
 * Describes each scripted battle as a struct of types, constants and static functions, which the
 * shared frame's templates take as their parameter. The aliases and controller accessors hide
 * names that differ between battles, while the constants select variations in the frame's
 * behaviour at compile time. Script() holds the part filled at run time: one object per battle,
 * written by that battle's code and read by the frame. A new battle has to offer the same set of
 * names.
 */
#pragma once
#include <array>
#include <initializer_list>

#include "registry/nodes/tutorial.h"
#include "tutorial/scripted_battle/priest_tutorial_stages.h"
#include "tutorial/scripted_battle/tutorial_battle_controllers.h"
#include "tutorial/scripted_battle/tutorial_battle_script.h"
#include "tutorial/tutorial_scene_components.h"

namespace Brevane::Tutorial {

// Where a battle writes its "Started battle" line when the countdown ends.
enum class BattleStartLog { Engine, Injected };

// The four scripted battles as the shared frame sees them: their types, and the few ways in which
// the frame itself differs from battle to battle. Each battle's content is its `Script()`.

struct PriestFirstTutorial {
    using Stages = PriestFirstTutorialStages;
    using Controller = PriestFirstTutorialController;
    using ControllerComponent = PriestFirstTutorialControllerComponent;
    using ControllerNode = Nodes::PriestFirstTutorialInputRestrictionSystem_PriestFirstTutorialControllerNode;
    using SelfSkillNode = Nodes::PriestFirstTutorialInputRestrictionSystem_SelfSkillNode;
    using StageEvent = ChangePriestFirstTutorialStageEvent;
    static constexpr const char* NAME = "PriestFirstTutorial";
    // The component's field is named differently in each battle, so shared code reaches it through
    // this function. The result can be null and callers test it before use.
    static Controller* ControllerOf(const ControllerNode& node) {
        return node.Get<ControllerComponent>().PriestFirstTutorialController.Get();
    }
    // Writes the same field that ControllerOf reads, but takes the component itself rather than a
    // node.
    static void SetControllerOf(ControllerComponent& component, Controller* controller) {
        component.PriestFirstTutorialController = controller;
    }
    static constexpr bool LOGS_DELAYED_CHANGE = true;
    // Paired with UNBLOCKS_BOSS_INFO_AT_END below: this battle sets both, so the end of the battle
    // lifts what the countdown blocked.
    static constexpr bool BLOCKS_BOSS_INFO_AT_COUNTDOWN = true;
    static constexpr BattleStartLog START_LOG = BattleStartLog::Engine;
    // The other three battles use 0.0 here.
    static constexpr float HOLD_DELAY = 4.0f;
    // The element type and length are deduced from the list, so battles may hold different numbers
    // of stages: three here, two in the third battle. Code that reads it must not assume a fixed
    // size.
    static constexpr std::array HELD_STAGES{Stages::INITIALIZE, Stages::PLAYER_GREETINGS, Stages::BOSS_GREETINGS};
    static constexpr bool HIDES_UNIT_INFO_AT_END = false;
    static constexpr bool SHOWS_PAUSE_AT_END = false;
    static constexpr bool UNBLOCKS_BOSS_INFO_AT_END = true;
    // The script is created on the first call and lives until the program ends. It is returned by
    // reference so that rows written by one system are seen by the others; a copy would not
    // receive later changes.
    static TutorialBattleScript<PriestFirstTutorial>& Script() {
        static TutorialBattleScript<PriestFirstTutorial> script;
        return script;
    }
};

// Its constants differ from the first battle's in three places: no hold delay, unit info hidden at
// the end, and boss info not unblocked at the end.
struct PriestSecondTutorial {
    using Stages = PriestSecondTutorialStages;
    using Controller = PriestSecondTutorialController;
    using ControllerComponent = PriestSecondTutorialControllerComponent;
    using ControllerNode = Nodes::PriestSecondTutorialInputRestrictionSystem_PriestSecondTutorialControllerNode;
    using SelfSkillNode = Nodes::PriestSecondTutorialInputRestrictionSystem_SelfSkillNode;
    using StageEvent = ChangePriestSecondTutorialStageEvent;
    static constexpr const char* NAME = "PriestSecondTutorial";
    static Controller* ControllerOf(const ControllerNode& node) {
        return node.Get<ControllerComponent>().PriestSecondTutorialController.Get();
    }
    static void SetControllerOf(ControllerComponent& component, Controller* controller) {
        component.PriestSecondTutorialController = controller;
    }
    static constexpr bool LOGS_DELAYED_CHANGE = true;
    static constexpr bool BLOCKS_BOSS_INFO_AT_COUNTDOWN = true;
    static constexpr BattleStartLog START_LOG = BattleStartLog::Engine;
    static constexpr float HOLD_DELAY = 0.0f;
    static constexpr std::array HELD_STAGES{Stages::INITIALIZE, Stages::PLAYER_GREETINGS, Stages::BOSS_GREETINGS};
    static constexpr bool HIDES_UNIT_INFO_AT_END = true;
    static constexpr bool SHOWS_PAUSE_AT_END = false;
    // False although the countdown blocks the boss info: this battle's script lifts the block
    // itself when BOSS_QUEUE_HINT begins.
    static constexpr bool UNBLOCKS_BOSS_INFO_AT_END = false;
    static TutorialBattleScript<PriestSecondTutorial>& Script() {
        static TutorialBattleScript<PriestSecondTutorial> script;
        return script;
    }
};

// Unlike the first two battles, this one neither logs delayed changes nor blocks the boss info at
// the countdown, so it has no block to lift at the end.
struct PriestThirdTutorial {
    using Stages = PriestThirdTutorialStages;
    using Controller = PriestThirdTutorialController;
    using ControllerComponent = PriestThirdTutorialControllerComponent;
    using ControllerNode = Nodes::PriestThirdTutorialInputRestrictionSystem_PriestThirdTutorialControllerNode;
    using SelfSkillNode = Nodes::PriestThirdTutorialInputRestrictionSystem_SelfSkillNode;
    using StageEvent = ChangePriestThirdTutorialStageEvent;
    static constexpr const char* NAME = "PriestThirdTutorial";
    static Controller* ControllerOf(const ControllerNode& node) {
        return node.Get<ControllerComponent>().PriestThirdTutorialController.Get();
    }
    static void SetControllerOf(ControllerComponent& component, Controller* controller) {
        component.PriestThirdTutorialController = controller;
    }
    static constexpr bool LOGS_DELAYED_CHANGE = false;
    static constexpr bool BLOCKS_BOSS_INFO_AT_COUNTDOWN = false;
    // The only battle of the four that picks Injected for its start line.
    static constexpr BattleStartLog START_LOG = BattleStartLog::Injected;
    static constexpr float HOLD_DELAY = 0.0f;
    // BOSS_GREETINGS is not held here; the list ends with PLAYER_GREETINGS.
    static constexpr std::array HELD_STAGES{Stages::INITIALIZE, Stages::PLAYER_GREETINGS};
    static constexpr bool HIDES_UNIT_INFO_AT_END = true;
    static constexpr bool SHOWS_PAUSE_AT_END = false;
    static constexpr bool UNBLOCKS_BOSS_INFO_AT_END = false;
    // Four systems share this object and each assigns its own tables: the stage system automatic
    // and onTap, the dialog phrases and phraseEnds, the input restriction restrictions and
    // forbids, the custom logic actions. As no table has two writers, the order in which they fill
    // does not change the result.
    static TutorialBattleScript<PriestThirdTutorial>& Script() {
        static TutorialBattleScript<PriestThirdTutorial> script;
        return script;
    }
};

// Its constants match the third battle's except for two: the start line goes to Engine, and the
// pause is shown at the end.
struct PriestFourthTutorial {
    using Stages = PriestFourthTutorialStages;
    using Controller = PriestFourthTutorialController;
    using ControllerComponent = PriestFourthTutorialControllerComponent;
    using ControllerNode = Nodes::PriestFourthTutorialInputRestrictionSystem_PriestFourthTutorialControllerNode;
    using SelfSkillNode = Nodes::PriestFourthTutorialInputRestrictionSystem_SelfSkillNode;
    using StageEvent = ChangePriestFourthTutorialStageEvent;
    static constexpr const char* NAME = "PriestFourthTutorial";
    static Controller* ControllerOf(const ControllerNode& node) {
        return node.Get<ControllerComponent>().PriestFourthTutorialController.Get();
    }
    static void SetControllerOf(ControllerComponent& component, Controller* controller) {
        component.PriestFourthTutorialController = controller;
    }
    static constexpr bool LOGS_DELAYED_CHANGE = false;
    static constexpr bool BLOCKS_BOSS_INFO_AT_COUNTDOWN = false;
    static constexpr BattleStartLog START_LOG = BattleStartLog::Engine;
    static constexpr float HOLD_DELAY = 0.0f;
    static constexpr std::array HELD_STAGES{Stages::INITIALIZE, Stages::PLAYER_GREETINGS};
    static constexpr bool HIDES_UNIT_INFO_AT_END = true;
    // True in this battle alone.
    static constexpr bool SHOWS_PAUSE_AT_END = true;
    static constexpr bool UNBLOCKS_BOSS_INFO_AT_END = false;
    // Each struct has its own static object, so rows written for one battle never appear in
    // another's script.
    static TutorialBattleScript<PriestFourthTutorial>& Script() {
        static TutorialBattleScript<PriestFourthTutorial> script;
        return script;
    }
};

} // namespace Brevane::Tutorial
