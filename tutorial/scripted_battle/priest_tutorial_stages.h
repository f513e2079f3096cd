/*
 * Gives the four scripted priest battles their stage lists and the events that move them from
 * stage to stage. Each enum is described to Boost.Describe, so StageName can turn a value back
 * into its member's name. ScriptedBattle::SendStage wraps a stage in the battle's own event and
 * sends it to the controller entity, where ChangeCurrentStage logs the name and stores the stage
 * before later handlers look up their script rows by it. A new stage therefore has to be added to
 * both the enum and the describe list under it.
 */
#pragma once
#include <cstdint>
#include <string>

#include <boost/describe.hpp>
#include <boost/describe/enum_to_string.hpp>

#include "ecs/event.h"
#include "registry/event_ids.h"

namespace Brevane {

// The stages of each scripted battle, in the order its script usually walks them. Every battle
// starts at INITIALIZE; the numbers only live in memory and are compared by the scripts.
enum class PriestFirstTutorialStages : int32_t {
    // ChangeCurrentStage treats this member apart in every battle: it raises the controller's Run,
    // which cuts off steps left from the previous run, and it is the one stage accepted while the
    // battlefield is missing or holds the ended marker.
    INITIALIZE = -10,
    PLAYER_GREETINGS = 0,
    BOSS_GREETINGS = 2,
    BOSS_PLAYER_THREAT = 5,
    BOSS_FIRST_HIT = 7,
    UNIT_HEX_HINT = 10,
    USE_FIRST_HEAL = 15,
    CAST_PROCESS_HINT = 20,
    HEAL_TO_FULL = 25,
    MANA_HINT = 27,
    ALLY_APPEAR = 30,
    ALLY_DAMAGE_HINT = 35,
    BOSS_MUDA_MUDA_HIT_PLAYER_THEN_DD = 40,
    BOSS_TARGET_HINT = 43,
    HEAL_ALLIES_TO_FULL = 44,
    STRONG_HEAL_SKILL_ADDED = 45,
    CD_HINT = 52,
    USE_STRONG_HEAL_ON_SELF = 60,
    NEW_ALLIES = 65,
    PREPARE_FOR_BATTLE = 85,
    BATTLE = 90,
};
// The list is kept by hand and the compiler does not notice a member left out: without MANA_HINT
// here the log would show 27 instead of the name. The macro has to stand in the enum's own
// namespace.
BOOST_DESCRIBE_ENUM(PriestFirstTutorialStages, INITIALIZE, PLAYER_GREETINGS, BOSS_GREETINGS, BOSS_PLAYER_THREAT,
                    BOSS_FIRST_HIT, UNIT_HEX_HINT, USE_FIRST_HEAL, CAST_PROCESS_HINT, HEAL_TO_FULL, MANA_HINT,
                    ALLY_APPEAR, ALLY_DAMAGE_HINT, BOSS_MUDA_MUDA_HIT_PLAYER_THEN_DD, BOSS_TARGET_HINT,
                    HEAL_ALLIES_TO_FULL, STRONG_HEAL_SKILL_ADDED, CD_HINT, USE_STRONG_HEAL_ON_SELF, NEW_ALLIES,
                    PREPARE_FOR_BATTLE, BATTLE)

enum class PriestSecondTutorialStages : int32_t {
    INITIALIZE = -10,
    PLAYER_GREETINGS = 0,
    BOSS_GREETINGS = 5,
    NEW_HOT_SKILL = 10,
    WAIT_FOR_CAST_END_BEFORE_HOT = 12,
    USE_HOT_SKILL_2 = 20,
    HOT_HINT = 25,
    BOSS_CHANGE_STAGE = 30,
    BOSS_QUEUE_HINT = 35,
    WAIT_FOR_BOSS_AOE = 40,
    NEW_AOE_HEAL = 45,
    USE_AOE_HEAL = 50,
    USE_AOE_HEAL_2 = 55,
    USE_AOE_HEAL_3 = 57,
    PREPARE_TO_FINISH = 60,
    FINISH_BATTLE = 65,
    NO_MANA = 67,
    NO_MANA_SKIP = 69,
};
BOOST_DESCRIBE_ENUM(PriestSecondTutorialStages, INITIALIZE, PLAYER_GREETINGS, BOSS_GREETINGS, NEW_HOT_SKILL,
                    WAIT_FOR_CAST_END_BEFORE_HOT, USE_HOT_SKILL_2, HOT_HINT, BOSS_CHANGE_STAGE, BOSS_QUEUE_HINT,
                    WAIT_FOR_BOSS_AOE, NEW_AOE_HEAL, USE_AOE_HEAL, USE_AOE_HEAL_2, USE_AOE_HEAL_3, PREPARE_TO_FINISH,
                    FINISH_BATTLE, NO_MANA, NO_MANA_SKIP)

enum class PriestThirdTutorialStages : int32_t {
    INITIALIZE = -10,
    PLAYER_GREETINGS = 0,
    WAIT_FOR_STRONG_HIT = 5,
    ADD_STRONG_HEAL = 7,
    USE_STRONG_HEAL = 8,
    CD_HINT = 9,
    DEBUFF_HINT = 10,
    WAIT_FOR_DEATH = 12,
    DEATH_HINT = 13,
    WAIT_FOR_NEXT_DEBUFF = 14,
    NEW_DISPEL_SKILL = 15,
    WAIT_FOR_CAST_BEFORE_DISPEL = 17,
    USE_DISPEL_SKILL = 20,
    WAIT_FOR_BOSS_AOE = 22,
    NEW_MASS_SHIELD = 24,
    WAIT_FOR_CAST_BEFORE_MASS_SHIELD = 26,
    USE_MASS_SHIELD = 27,
    PREPARE_TO_FIGHT = 30,
    // ScriptedBattle::FightController names this member directly, so a battle that uses the free
    // fight's finger must have a stage called FIGHT; in any other stage the finger handlers do
    // nothing.
    FIGHT = 35,
};
BOOST_DESCRIBE_ENUM(PriestThirdTutorialStages, INITIALIZE, PLAYER_GREETINGS, WAIT_FOR_STRONG_HIT, ADD_STRONG_HEAL,
                    USE_STRONG_HEAL, CD_HINT, DEBUFF_HINT, WAIT_FOR_DEATH, DEATH_HINT, WAIT_FOR_NEXT_DEBUFF,
                    NEW_DISPEL_SKILL, WAIT_FOR_CAST_BEFORE_DISPEL, USE_DISPEL_SKILL, WAIT_FOR_BOSS_AOE, NEW_MASS_SHIELD,
                    WAIT_FOR_CAST_BEFORE_MASS_SHIELD, USE_MASS_SHIELD, PREPARE_TO_FIGHT, FIGHT)

enum class PriestFourthTutorialStages : int32_t {
    INITIALIZE = -10,
    PLAYER_GREETINGS = 0,
    WAIT_FOR_STRONG_HIT = 5,
    ADD_HOT = 7,
    USE_HOT = 10,
    HOT_HINT = 15,
    WAIT_FOR_STRONG_HIT_2 = 18,
    DEBUFF_HINT = 20,
    DEBUFF_STOP_TIME = 23,
    ADD_DISPEL = 25,
    USE_DISPEL = 27,
    PREPARE_TO_FIGHT = 30,
    FIGHT = 35,
};
BOOST_DESCRIBE_ENUM(PriestFourthTutorialStages, INITIALIZE, PLAYER_GREETINGS, WAIT_FOR_STRONG_HIT, ADD_HOT, USE_HOT,
                    HOT_HINT, WAIT_FOR_STRONG_HIT_2, DEBUFF_HINT, DEBUFF_STOP_TIME, ADD_DISPEL, USE_DISPEL,
                    PREPARE_TO_FIGHT, FIGHT)

// A stage's name for the log; a number no member carries shows as such.
template <class Stages>
std::string StageName(Stages stage) {
    // The nullptr is the answer for a value that is not in the describe list, and it must be
    // tested before a std::string is built from it. So -10 gives "INITIALIZE", while a value of 3
    // cast to PriestFirstTutorialStages gives "3".
    const char* name = boost::describe::enum_to_string(stage, nullptr);
    return name ? std::string(name) : std::to_string(static_cast<int32_t>(stage));
}

// The stage events, sent to the battle's controller entity: the only way a stage changes.
template <class Self, int16_t Id, class Stages>
struct ChangeTutorialStageEventOf : OstrumEcs::EventOf<Self> {
    static constexpr int16_t TYPE_ID = Id;
    Stages NewStage = Stages::INITIALIZE;
    // Declaring this constructor removes the default one, so no event is made without naming its
    // stage. Being explicit, it also keeps a bare stage from turning into an event unnoticed, and
    // the enum class type rejects a stage of another battle.
    explicit ChangeTutorialStageEventOf(Stages newStage) : NewStage(newStage) {}
};

// The struct passes itself as Self, which gives each battle a separate EventOf base and event
// type. The using line is needed because a constructor with an argument is not inherited by
// itself.
struct ChangePriestFirstTutorialStageEvent
    : ChangeTutorialStageEventOf<ChangePriestFirstTutorialStageEvent, 133, PriestFirstTutorialStages> {
    using ChangeTutorialStageEventOf::ChangeTutorialStageEventOf;
};
// The ids do not follow the order of the battles: the fourth has 134, the second 135 and the third
// 136, so an id cannot be worked out from a battle's number.
struct ChangePriestFourthTutorialStageEvent
    : ChangeTutorialStageEventOf<ChangePriestFourthTutorialStageEvent, 134, PriestFourthTutorialStages> {
    using ChangeTutorialStageEventOf::ChangeTutorialStageEventOf;
};
struct ChangePriestSecondTutorialStageEvent
    : ChangeTutorialStageEventOf<ChangePriestSecondTutorialStageEvent, 135, PriestSecondTutorialStages> {
    using ChangeTutorialStageEventOf::ChangeTutorialStageEventOf;
};
struct ChangePriestThirdTutorialStageEvent
    : ChangeTutorialStageEventOf<ChangePriestThirdTutorialStageEvent, 136, PriestThirdTutorialStages> {
    using ChangeTutorialStageEventOf::ChangeTutorialStageEventOf;
};

} // namespace Brevane
