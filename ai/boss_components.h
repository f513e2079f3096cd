#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <boost/describe.hpp>

#include "ecs/component.h"
#include "platform/scene_object.h"
#include "registry/component_ids.h"
#include "skills/targeting/target_restriction_types.h"

namespace Brevane {

// The boss: its phrases and its regeneration on party deaths.
struct BossComponent : OstrumEcs::Component<BossComponent> {
    static constexpr int16_t TYPE_ID = 410;
    std::string MainTargetSkillPathOnMainTargetDead; // applied when the boss's main target dies
    std::vector<std::string> BossDeathPhrases;        // text keys; one is shown after a win
    std::vector<std::string> BossWinPhrases;          // text keys; one is shown after a loss
    float RegenPercentOnUnitFirstDeath = 0.0f;        // percent of maximum health
    float RegenPercentOnUnitOtherDeath = 0.0f;
};
BOOST_DESCRIBE_STRUCT(BossComponent, (),
                      (MainTargetSkillPathOnMainTargetDead, BossDeathPhrases, BossWinPhrases,
                       RegenPercentOnUnitFirstDeath, RegenPercentOnUnitOtherDeath))

// What the boss says when a skill use of the player is refused, by reason (text keys).
struct BossSkillRestrictionPhrasesComponent : OstrumEcs::Component<BossSkillRestrictionPhrasesComponent> {
    static constexpr int16_t TYPE_ID = 412;
    std::map<TargetRestrictionTypes, std::string> RestrictionPhrases;
};
BOOST_DESCRIBE_STRUCT(BossSkillRestrictionPhrasesComponent, (), (RestrictionPhrases))

// Put on the boss by its first regeneration on a party death.
struct BossAlreadyRestoredHealthByUnitDeathComponent
    : OstrumEcs::Component<BossAlreadyRestoredHealthByUnitDeathComponent> {
    static constexpr int16_t TYPE_ID = 409;
};
BOOST_DESCRIBE_STRUCT(BossAlreadyRestoredHealthByUnitDeathComponent, (), ())

// The boss's view object in the battle scene; its frame, icons, texts and dialog bind through it.
struct BossBehaviourComponent : Platform::BehaviourOf<BossBehaviourComponent>,
                                OstrumEcs::SceneComponent<BossBehaviourComponent> {
    static constexpr int16_t TYPE_ID = 455;
};
BOOST_DESCRIBE_STRUCT(BossBehaviourComponent, (), ())

} // namespace Brevane
