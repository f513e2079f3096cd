/*
 * Describes and casts the totem skill from one record path held in the skill's component. The
 * description reads its figures from the aura that record starts with, so they follow the record
 * and not the skill. Casting passes the same path to the shared summon helper, and the aura's own
 * system does the shielding.
 */
#include "classes/shaman/shaman_earth_totem_logic_system.h"

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "battle/spell_power_factor_component.h"
#include "buffs/buff_components.h"
#include "classes/priest/priest_heal_utils.h"
#include "classes/shaman/shaman_heal_utils.h"
#include "classes/shaman/shaman_skills.h"
#include "classes/shaman/totem_buffs.h"
#include "classes/shaman/totem_summon_utils.h"
#include "platform/log.h"
#include "skills/kinds/damage_road.h"

namespace Brevane {

using OstrumEcs::EntityPtr;

void ShamanEarthTotemLogicSystem::GetDescription(GetDescriptionEvent& e, SkillNode& node) {
    if (e.DescriptionType != DescriptionTypes::NARRATIVE) return;
    const EntityPtr skill = node.EntityPtr();
    // Settled first, so a skill without a hero leaves before its totem record is looked up.
    const std::optional<float> power = PriestHealUtils::OwnerHeroPower(*skill);
    if (!power) return; // no hero owns the skill: the plain key answers
    const std::string purpose = "Description of earth totem " + DamageRoad::NameOf(skill);
    const EntityPtr aura =
        TotemSummonUtils::FirstInitialBuff(node.Get<ShamanEarthTotemSkillComponent>().TotemConfigPath, purpose);
    if (!aura) return;
    const auto* factor = aura->Get<SpellPowerFactorComponent>();
    const auto* earth = aura->Get<EarthTotemBuffComponent>();
    const auto* duration = aura->Get<DurationComponent>();
    // Each of the three parts supplies one parameter below; with one missing the request stays
    // unanswered.
    if (!factor || !earth || !duration) {
        Platform::Log::Error(purpose + ": its aura is no earth aura with a spell power factor and a duration");
        return;
    }
    // With a factor of -1.5, a hero power of 200, a reducing factor of 0.75 and a duration of 20,
    // the parameters are 300, 25 and 20: the reducing factor is the share that still counts, so
    // its complement is shown.
    ShamanHealUtils::AnswerNarrative(
        e, skill,
        {static_cast<double>(std::fabs(factor->SpellPowerFactor * *power)),
         static_cast<double>((1.0f - earth->DamageReducingFactor) * 100.0f), static_cast<double>(duration->Duration)});
}

void ShamanEarthTotemLogicSystem::GetPotentialHeal(GetPotentialHealEvent&, SkillNode&) {}

void ShamanEarthTotemLogicSystem::UseSkill(ApplySkillEvent& e, SkillNode& node) {
    const std::string path = node.Get<ShamanEarthTotemSkillComponent>().TotemConfigPath;
    std::vector<EntityPtr> sources;
    TotemSummonUtils::Summon(e, node.EntityPtr(), node.Get<SourceComponent>(), path, sources);
}

} // namespace Brevane
