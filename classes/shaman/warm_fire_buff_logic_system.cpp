/*
 * Keeps a periodic skill running on a unit for as long as a heat buff is applied to it. When the
 * buff's node appears, a routine is started on the shared buff timers controller with the heat
 * entity as its key; each period it builds a one-use skill from the heat's first tick path and
 * fires it at the unit. When the node goes, the same key stops the routine. Both ends also look
 * for the cast speed perk on the unit itself, not on the caster.
 */
#include "classes/shaman/warm_fire_buff_logic_system.h"

#include <optional>
#include <string>
#include <vector>

#include "battle/source_component.h"
#include "buffs/buff_components.h"
#include "buffs/buff_duration_timer.h"
#include "buffs/buff_kind_utils.h"
#include "buffs/buff_timers_controller.h"
#include "buffs/buffs_utils.h"
#include "buffs/tick_buff_components.h"
#include "buffs/tick_schedule.h"
#include "classes/priest/priest_heal_utils.h"
#include "classes/priest/priest_hot_buff_logic_system.h"
#include "classes/shaman/shaman_perk_markers.h"
#include "ecs/engine/ecs_scheduler.h"
#include "platform/log.h"
#include "skills/kinds/damage_road.h"
#include "skills/skill_events.h"

namespace Brevane::Logic {

using OstrumEcs::EntityPtr;

void WarmFireBuffLogicSystem::Buff(OstrumEcs::NodeAddedEvent&, AppliedBuffNode& node) {
    const EntityPtr heat = node.EntityPtr();
    const EntityPtr unit = BuffKindUtils::FirstUnitOfGroup(node.Get<BuffGroupComponent>());
    if (!unit) {
        Platform::Log::Error("Heat " + DamageRoad::NameOf(heat) + " is on no unit: it does nothing");
        return;
    }
    // The first source counts as the caster. An empty chain gives a null caster, which Tick
    // accepts by adding no source.
    const std::vector<EntityPtr> chain = node.Get<SourceComponent>().Sources;
    const EntityPtr caster = chain.empty() ? nullptr : chain.front();

    const auto& ticks = node.Get<BuffTicksComponent>();
    const auto& duration = node.Get<DurationComponent>();
    const std::optional<float> period = PriestHotBuffLogicSystem::GetPeriod(ticks, duration);
    BuffsTimersControllerComponent* controller = BuffDurationTimer::TimersController();
    // A heat that cannot tick is logged but does not return here, so the perk below still gives
    // its buff.
    if (!period) {
        Platform::Log::Error("Heat " + DamageRoad::NameOf(heat) + " has no positive finite tick period (duration " +
                             std::to_string(duration.Duration) + " s, " + std::to_string(ticks.TicksCount) +
                             " ticks, period " + std::to_string(ticks.TicksPeriod) + " s): it does not tick");
    } else if (ticks.SkillsPath.empty()) {
        Platform::Log::Error("Heat " + DamageRoad::NameOf(heat) + " names no tick skill: it does not tick");
    } else if (!controller) {
        Platform::Log::Error("Heat " + DamageRoad::NameOf(heat) + " is applied with no buff timers controller: it does not tick");
    } else {
        // The period is handed over by value, so a running routine keeps it even if the tick or
        // duration data change later.
        controller->TickTimers.Start(controller->Host, heat, TickRoutine(heat, unit, caster, *period));
    }

    if (const auto* perk = unit->Get<HeatCastSpeedPerkComponent>()) {
        const std::string path = perk->Buff;
        BuffsUtils::ApplyBuff(unit, path, chain);
    }
}

void WarmFireBuffLogicSystem::RevertBuff(OstrumEcs::NodeRemoveEvent&, AppliedBuffNode& node) {
    const EntityPtr heat = node.EntityPtr();
    // The ticks stop before the unit is looked up, so a heat whose group no longer has a unit does
    // not go on ticking.
    if (BuffsTimersControllerComponent* controller = BuffDurationTimer::TimersController())
        controller->TickTimers.Stop(controller->Host, heat);
    const EntityPtr unit = BuffKindUtils::FirstUnitOfGroup(node.Get<BuffGroupComponent>());
    if (!unit) return;
    if (const auto* perk = unit->Get<HeatCastSpeedPerkComponent>()) {
        const std::string path = perk->Buff;
        BuffsUtils::EndBuff(unit, path, true);
    }
}

// The entities are taken by value because the coroutine outlives the call in Buff, and references
// to its locals would dangle after the first wait. The loop has no exit of its own and runs until
// the routine is stopped from outside.
Platform::Routine WarmFireBuffLogicSystem::TickRoutine(EntityPtr heat, EntityPtr unit, EntityPtr caster, float period) {
    TickSchedule schedule(period);
    while (true) {
        co_await schedule.Next();
        Tick(heat, unit, caster);
    }
}

void WarmFireBuffLogicSystem::Tick(const EntityPtr& heat, const EntityPtr& unit, const EntityPtr& caster) {
    // Read afresh each tick: the routine keeps the heat, never its components.
    const auto* ticks = heat->Get<BuffTicksComponent>();
    if (!ticks || ticks->SkillsPath.empty()) return;
    const std::string path = ticks->SkillsPath.front();
    const EntityPtr skill = PriestHealUtils::CreateFromRecord(path, "Tick of heat " + DamageRoad::NameOf(heat));
    if (!skill) return;
    std::vector<EntityPtr> chain;
    if (const auto* source = skill->Get<SourceComponent>()) chain = source->Sources;
    // The caster goes behind any sources the new skill already has; with none, the chain is the
    // caster alone.
    if (caster) chain.push_back(caster);
    BuffKindUtils::SetSources(skill, std::move(chain));
    skill->SendEvent(UseSkillEvent(nullptr, unit));
    // Each tick makes its own skill entity, so without this removal one more would be left behind
    // every period.
    OstrumEcs::EcsScheduler::RemoveEntityWithDelay(skill);
}

} // namespace Brevane::Logic
