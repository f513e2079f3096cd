#pragma once
#include <string>
#include <vector>

#include "battle/source_component.h"
#include "ecs/entity.h"
#include "presentation/description_events.h"

namespace Brevane {

struct ApplySkillEvent;

// What the four totem skills share: putting the totem on the target's hex, reading the records
// their descriptions show, and the wave totem's heal of its most wounded neighbour. Keeps no state.
class TotemSummonUtils {
public:
    // Replaces the unit on the target's hex by a totem of the record and makes it a battle unit,
    // active at once (which applies its aura). `sources` receives the chain the totem was given:
    // the skill's chain followed by the skill. None when the target is on no hex or the record
    // cannot be made into a unit (logged).
    static OstrumEcs::EntityPtr Summon(const ApplySkillEvent& e, const OstrumEcs::EntityPtr& skill,
                                       const SourceComponent& source, const std::string& totemPath,
                                       std::vector<OstrumEcs::EntityPtr>& sources);

    // The prototype of the aura a totem record names first among its initial buffs; none, with an
    // error naming `purpose`, when the record cannot be read or lists no initial buff.
    static OstrumEcs::EntityPtr FirstInitialBuff(const std::string& totemPath, const std::string& purpose);

    // The hero that owns the skill's skills group; none when nobody does.
    static OstrumEcs::EntityPtr OwnerOf(const OstrumEcs::Entity& skill);

    // With the caster's heal-weakest perk: a plain heal of the perk's factor × the caster's power,
    // without affection buffs or critical hit, to the party member around the totem (the offsets
    // of the wave tick skill's record) with the lowest share of health; the first met among equals.
    static void HealWeakestNeighbour(const OstrumEcs::EntityPtr& caster, const OstrumEcs::EntityPtr& totem,
                                     const std::vector<OstrumEcs::EntityPtr>& sources);

    // The record the neighbour heal reads its offsets from: the wave totem's tick skill.
    static constexpr const char* WAVE_TICK_SKILL_PATH = "heroes/shaman/skills/earth-totem/buff-tick-skill";
};

} // namespace Brevane
