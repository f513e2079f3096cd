/*
 * Describes and casts a direct heal followed by a heal-over-time buff built from a config record.
 * The description follows a chain of records, from the skill to its buff and on to the buff's
 * first tick skill, and gives up without an answer if a link is missing. The cast deals the direct
 * heal first, then creates the buff, prepares it, asks whether the target can take it, and either
 * applies or removes it. The buff's sources and perk component must be set before it is applied.
 */
#include "classes/shaman/shaman_warm_fire_logic_system.h"

#include <cfenv>
#include <cmath>
#include <exception>
#include <optional>
#include <string>

#include "battle/self_component.h"
#include "battle/spell_power_factor_component.h"
#include "buffs/buff_components.h"
#include "buffs/buff_events.h"
#include "buffs/buff_kind_utils.h"
#include "buffs/buff_rule_components.h"
#include "buffs/tick_buff_components.h"
#include "classes/priest/priest_heal_utils.h"
#include "classes/shaman/shaman_heal_utils.h"
#include "classes/shaman/shaman_perk_markers.h"
#include "classes/shaman/warm_fire_wave_totem_skills.h"
#include "config/service/ecs_config_service.h"
#include "ecs/ecs.h"
#include "platform/log.h"
#include "skills/kinds/damage_road.h"

namespace Brevane {

using OstrumEcs::EntityPtr;

namespace {

// Whole ticks as the description shows them: the nearest whole number, halves to the even one.
float ShownTicks(float duration, float period) {
    // nearbyint follows the current rounding mode, which is shared by the whole thread, so the
    // mode is saved, set and put back. A duration of 10 with a period of 4 gives 2.5 and shows 2
    // ticks; 14 with 4 gives 3.5 and shows 4.
    const int mode = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const float ticks = std::nearbyint(duration / period);
    std::fesetround(mode);
    return ticks;
}

} // namespace

void ShamanWarmFireLogicSystem::GetDescription(GetDescriptionEvent& e, SkillNode& node) {
    if (e.DescriptionType != DescriptionTypes::NARRATIVE) return;
    const EntityPtr skill = node.EntityPtr();
    const std::optional<float> power = PriestHealUtils::OwnerHeroPower(*skill);
    if (!power) return; // no hero owns the skill: the plain key answers
    const std::string purpose = "Description of warm fire " + DamageRoad::NameOf(skill);
    const EntityPtr heat = PriestHealUtils::ReadRecord(node.Get<ShamanWarmFireSkillComponent>().BuffConfigPath, purpose);
    const auto* ticks = heat ? heat->Get<BuffTicksComponent>() : nullptr;
    const auto* duration = heat ? heat->Get<DurationComponent>() : nullptr;
    if (!ticks || !duration || ticks->SkillsPath.empty()) {
        // With no heat at all this stays silent here; the log line is for a record that was read
        // but lacks a part.
        if (heat) Platform::Log::Error(purpose + ": the heat record has no duration, ticks or tick skill");
        return;
    }
    // Only the first tick skill is described, even if the record lists more.
    const EntityPtr tick = PriestHealUtils::ReadRecord(ticks->SkillsPath.front(), purpose);
    const auto* tickFactor = tick ? tick->Get<SpellPowerFactorComponent>() : nullptr;
    if (!tickFactor) {
        if (tick) Platform::Log::Error(purpose + ": the tick skill has no spell power factor");
        return;
    }
    // Written as a negation so that a NaN period is refused along with zero and negative ones.
    if (!(ticks->TicksPeriod > 0.0f)) {
        // No period to count ticks by: the text would show a number that is not one.
        Platform::Log::Error(purpose + ": the heat record's tick period is not positive");
        return;
    }
    // The sign is dropped because heals are negative inside the battle code. With a power of 20, a
    // direct factor of -1.5 shows 30, and a tick factor of -0.5 over 2 shown ticks gives 10 × 2 =
    // 20.
    const float direct = std::fabs(node.Get<SpellPowerFactorComponent>().SpellPowerFactor * *power);
    const float overTime =
        std::fabs(tickFactor->SpellPowerFactor * *power) * ShownTicks(duration->Duration, ticks->TicksPeriod);
    ShamanHealUtils::AnswerNarrative(e, skill,
                                     {static_cast<double>(direct), static_cast<double>(overTime),
                                      static_cast<double>(duration->Duration)});
}

void ShamanWarmFireLogicSystem::GetPotentialHeal(GetPotentialHealEvent&, SkillNode&) {}

void ShamanWarmFireLogicSystem::UseSkill(ApplySkillEvent& e, SkillNode& node) {
    const EntityPtr skill = node.EntityPtr();
    const std::optional<ShamanHeal> heal = ShamanHealUtils::Run(
        e, skill, node.Get<SourceComponent>(), node.Get<SpellPowerFactorComponent>().SpellPowerFactor);
    if (!heal) return;

    const std::string path = node.Get<ShamanWarmFireSkillComponent>().BuffConfigPath;
    const EntityPtr heat = PriestHealUtils::CreateFromRecord(path, "Heat of warm fire " + DamageRoad::NameOf(skill));
    if (!heat) return;
    BuffKindUtils::SetSources(heat, heal->Sources);
    const std::optional<Slot> slot =
        skill->Has<SelfComponent>() ? PriestHealUtils::SlotOf(*skill) : std::optional<Slot>();
    // The component goes on this one heat, not on its record, so casters without the perk are
    // unaffected. A record that already brings it is left as it is.
    if (heal->Caster->Has<HeatDurationStacksPerkComponent>() && !heat->Has<AddDurationOnSameBuffComponent>())
        heat->Add<AddDurationOnSameBuffComponent>();

    // The event is a named variable because the answer is read back from it after sending. A
    // refusal stops the heat alone: the direct heal has already gone out.
    CheckTargetAvailableEvent check(heal->Caster, heal->Target);
    heat->SendEvent(check);
    if (!check.IsAvailable) {
        // Never applied, the new heat would stay registered with nothing to remove it.
        Platform::Log::Info("Warm fire " + DamageRoad::NameOf(skill) + ": the heat is refused on " +
                            DamageRoad::NameOf(heal->Target) + " and removed");
        OstrumEcs::Ecs::RemoveEntity(heat);
        return;
    }
    heat->SendEvent(UseBuffEvent(heal->Target, slot));
}

} // namespace Brevane
