/*
 * Runs the ticks of a heal-over-time buff. When the buff joins a group, its period is worked out
 * and a routine is started on the shared timers controller under that buff; the buff's end stops
 * the routine through the same pair of host and buff. On each tick the routine fetches the tick
 * skill, lends it the caster through its source chain, uses it on the target and puts the chain
 * back. The routine has no end of its own, so start and stop must stay paired.
 */
#include "classes/necro/necro_hot_buff_logic_system.h"

#include <string>
#include <utility>
#include <vector>

#include "battle/source_component.h"
#include "buffs/buff_duration_timer.h"
#include "buffs/buff_kind_utils.h"
#include "buffs/buff_timers_controller.h"
#include "buffs/tick_schedule.h"
#include "classes/priest/priest_hot_buff_logic_system.h"
#include "platform/log.h"
#include "skills/kinds/damage_road.h"
#include "skills/skill_events.h"

namespace Brevane::Logic {

using OstrumEcs::EntityPtr;

std::optional<float> NecroHotBuffLogicSystem::GetPeriod(const DurationComponent& duration,
                                                        const BuffTicksComponent& ticks) {
    return PriestHotBuffLogicSystem::GetPeriod(ticks, duration);
}

void NecroHotBuffLogicSystem::AddTickBuff(OstrumEcs::NodeAddedEvent&, NewHotBuffNode& node) {
    const EntityPtr buff = node.EntityPtr();
    const EntityPtr target = BuffKindUtils::FirstUnitOfGroup(node.Get<BuffGroupComponent>());
    if (!target) {
        Platform::Log::Error("Heal over time " + DamageRoad::NameOf(buff) + " is on no unit: it does nothing");
        return;
    }
    const std::vector<EntityPtr>& chain = node.Get<SourceComponent>().Sources;
    // The first source counts as the caster; with an empty chain the buff still ticks, but lends
    // no caster.
    const EntityPtr caster = chain.empty() ? nullptr : chain.front();
    const BuffTicksComponent& ticks = node.Get<BuffTicksComponent>();
    const DurationComponent& duration = node.Get<DurationComponent>();
    const std::optional<float> period = GetPeriod(duration, ticks);
    BuffsTimersControllerComponent* controller = BuffDurationTimer::TimersController();
    // Only the first path is used. The checks run in order and the first that fails is the one
    // logged.
    if (ticks.SkillsPath.empty() || ticks.SkillsPath.front().empty()) {
        Platform::Log::Error("Heal over time " + DamageRoad::NameOf(buff) + " names no tick skill: it does not tick");
    } else if (!period) {
        Platform::Log::Error("Heal over time " + DamageRoad::NameOf(buff) +
                             " has no positive finite tick period (duration " + std::to_string(duration.Duration) +
                             " s, " + std::to_string(ticks.TicksCount) + " ticks, period " +
                             std::to_string(ticks.TicksPeriod) + " s): it does not tick");
    } else if (!controller) {
        Platform::Log::Error("Heal over time " + DamageRoad::NameOf(buff) +
                             " is applied with no buff timers controller: it does not tick");
    } else {
        // The routine holds the unit and the caster weakly, so a running buff does not keep either
        // alive.
        controller->TickTimers.Start(controller->Host, buff,
                                     TickApplyRoutine(ticks.SkillsPath.front(), target, caster, *period));
    }
}

void NecroHotBuffLogicSystem::EndTickBuff(EndBuffEvent&, NewHotBuffNode& node) {
    if (BuffsTimersControllerComponent* controller = BuffDurationTimer::TimersController())
        controller->TickTimers.Stop(controller->Host, node.EntityPtr());
}

// The path is taken by value because the routine outlives the call that starts it. With a period
// of 3 seconds it ticks 3, 6 and 9 seconds after its start, and so on until it is stopped.
Platform::Routine NecroHotBuffLogicSystem::TickApplyRoutine(std::string tickPath,
                                                            OstrumEcs::EntityWeak target,
                                                            OstrumEcs::EntityWeak caster, float period) {
    TickSchedule schedule(period);
    while (true) {
        co_await schedule.Next();
        // A unit removed meanwhile is healed no more; its buffs end with it.
        if (const EntityPtr unit = target.lock()) Tick(tickPath, caster.lock(), unit);
    }
}

void NecroHotBuffLogicSystem::Tick(const std::string& tickPath, const EntityPtr& caster, const EntityPtr& target) {
    const EntityPtr skill = BuffKindUtils::FetchFromCache(tickPath, "Heal-over-time tick");
    // Without a skill this tick is lost, but the routine goes on and tries again at the next one.
    if (!skill) return;
    // A tick skill the cache keeps serves every tick of every caster: the caster is lent to its
    // chain for this use only, whether or not the use gate lets it apply, so a refused tick leaves
    // no caster behind to be credited with the next one.
    std::vector<EntityPtr> before;
    if (const auto* source = skill->Get<SourceComponent>()) before = source->Sources;
    std::vector<EntityPtr> lent = before;
    // On a tick skill with an empty chain the caster becomes the first source, which is where the
    // heal looks when the event names no caster.
    if (caster) lent.push_back(caster);
    BuffKindUtils::SetSources(skill, std::move(lent));
    // Whatever needs the caster has to read it within this call, as the chain is put back right
    // after it.
    skill->SendEvent(UseSkillEvent(nullptr, target));
    BuffKindUtils::SetSources(skill, std::move(before));
    // One made for this tick alone goes once its use is over.
    BuffKindUtils::ReleaseAfterUse(skill, tickPath);
}

} // namespace Brevane::Logic
