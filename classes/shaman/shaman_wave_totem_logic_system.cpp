/*
 * Describes and casts a skill that summons a healing totem. The description starts from the
 * totem's record, takes its first initial buff as the aura, and multiplies the heal of that aura's
 * first tick skill by the tick count. The cast summons the totem and then passes it, with the same
 * source list, to a follow-up heal around it.
 */
#include "classes/shaman/shaman_wave_totem_logic_system.h"

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "battle/spell_power_factor_component.h"
#include "buffs/buff_components.h"
#include "buffs/tick_buff_components.h"
#include "classes/priest/priest_heal_utils.h"
#include "classes/shaman/shaman_heal_utils.h"
#include "classes/shaman/totem_summon_utils.h"
#include "classes/shaman/warm_fire_wave_totem_skills.h"
#include "platform/log.h"
#include "skills/kinds/damage_road.h"

namespace Brevane {

using OstrumEcs::EntityPtr;

void ShamanWaveTotemLogicSystem::GetDescription(GetDescriptionEvent& e, SkillNode& node) {
    if (e.DescriptionType != DescriptionTypes::NARRATIVE) return;
    const EntityPtr skill = node.EntityPtr();
    const std::optional<float> power = PriestHealUtils::OwnerHeroPower(*skill);
    if (!power) return; // no hero owns the skill: the plain key answers
    const std::string purpose = "Description of wave totem " + DamageRoad::NameOf(skill);
    const EntityPtr aura =
        TotemSummonUtils::FirstInitialBuff(node.Get<ShamanWaveTotemSkillComponent>().TotemConfigPath, purpose);
    if (!aura) return;
    const auto* ticks = aura->Get<BuffTicksComponent>();
    const auto* duration = aura->Get<DurationComponent>();
    // The null test on ticks must stay ahead of the SkillsPath test, which reads through that
    // pointer.
    if (!ticks || ticks->SkillsPath.empty() || !duration) {
        Platform::Log::Error(purpose + ": its aura has no tick skill or no duration");
        return;
    }
    const EntityPtr tick = PriestHealUtils::ReadRecord(ticks->SkillsPath.front(), purpose);
    const auto* factor = tick ? tick->Get<SpellPowerFactorComponent>() : nullptr;
    if (!factor) {
        if (tick) Platform::Log::Error(purpose + ": its tick skill has no spell power factor");
        return;
    }
    // The tick count comes straight from the record, not from duration and period. A factor of
    // -0.5 at a power of 20 is 10 a tick, so 5 ticks show 50; the number of units healed plays no
    // part.
    const float all = std::fabs(factor->SpellPowerFactor * *power) * static_cast<float>(ticks->TicksCount);
    ShamanHealUtils::AnswerNarrative(e, skill, {static_cast<double>(all), static_cast<double>(duration->Duration)});
}

void ShamanWaveTotemLogicSystem::GetPotentialHeal(GetPotentialHealEvent&, SkillNode&) {}

void ShamanWaveTotemLogicSystem::UseSkill(ApplySkillEvent& e, SkillNode& node) {
    const std::string path = node.Get<ShamanWaveTotemSkillComponent>().TotemConfigPath;
    std::vector<EntityPtr> sources;
    // The follow-up heal needs the new totem as its centre, so it is skipped when Summon returns
    // none.
    const EntityPtr totem = TotemSummonUtils::Summon(e, node.EntityPtr(), node.Get<SourceComponent>(), path, sources);
    // The event's own caster only: the chain is not searched for one here.
    if (totem) TotemSummonUtils::HealWeakestNeighbour(e.Caster, totem, sources);
}

} // namespace Brevane
