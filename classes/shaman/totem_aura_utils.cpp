/*
 * Carries out the steps totem auras share: finding units on the grid, giving and ending the
 * caster's perk buffs, killing the totem and running the ticks. StartTicks works out a period and
 * hands a routine to the timers controller under the aura's key; the routine calls Tick until
 * StopTicks drops it. The two-kinds perk is judged from the list of active totems, both when an
 * aura starts and when it ends, so EndAura must do its steps in the given order.
 */
#include "classes/shaman/totem_aura_utils.h"

#include <optional>
#include <set>
#include <string>
#include <utility>

#include "battle/battle_field_util.h"
#include "battle/source_component.h"
#include "battle/unit_state_markers.h"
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
#include "ecs/ecs.h"
#include "ecs/engine/ecs_scheduler.h"
#include "platform/log.h"
#include "registry/nodes/shaman.h"
#include "skills/kinds/damage_road.h"
#include "skills/skill_events.h"

namespace Brevane {

using OstrumEcs::EntityPtr;

namespace {

// An offset so far off that adding it to a coordinate would overflow is outside every grid.
bool IsFarOff(const Coord& offset) {
    // The limit is 65536 either way: an offset of 65536 still passes, 65537 does not. Both signs
    // are compared directly because negating the smallest int32_t would overflow.
    constexpr int32_t kFar = 1 << 16;
    const auto far = [](int32_t v) { return v > kFar || v < -kFar; };
    return far(offset.X) || far(offset.Y) || far(offset.Z);
}

} // namespace

std::optional<Pellwick::OffsetCoord> TotemAuraUtils::CoordOf(const EntityPtr& totem) {
    const BattleFieldComponent* field = BattleFieldUtil::GetBattleField();
    if (!field || !field->Units || !totem) return std::nullopt;
    return field->Units->GetCoord(totem);
}

EntityPtr TotemAuraUtils::UnitAt(Pellwick::OffsetCoord centre, const Coord& offset) {
    if (IsFarOff(offset)) return nullptr;
    const BattleFieldComponent* field = BattleFieldUtil::GetBattleField();
    if (!field || !field->Units) return nullptr;
    return field->Units->GetItemWithDelta(centre, {offset.X, offset.Y, offset.Z});
}

void TotemAuraUtils::ApplySpellPowerPerk(const EntityPtr& caster, const std::vector<EntityPtr>& chain) {
    const auto* perk = caster ? caster->Get<TotemsSpellPowerBuffComponent>() : nullptr;
    if (!perk) return;
    const std::string path = perk->BuffConfig; // copied: the buff's arrival may change the caster
    BuffsUtils::ApplyBuff(caster, path, chain);
}

void TotemAuraUtils::RevertSpellPowerPerk(const EntityPtr& caster) {
    const auto* perk = caster ? caster->Get<TotemsSpellPowerBuffComponent>() : nullptr;
    if (!perk) return;
    const std::string path = perk->BuffConfig;
    BuffsUtils::EndBuff(caster, path, true);
}

bool TotemAuraUtils::IsSecondKind(const EntityPtr& totem) {
    // Kinds are told apart by config path, and each listed totem counts, whoever summoned it. With
    // one storm and one wave totem the test passes for either. With two storm totems and one wave
    // it passes for the wave alone, since the storm kind counts 2. With one kind or three it fails
    // for all.
    std::set<std::string> kinds;
    int same = 0;
    for (const auto& node : OstrumEcs::Ecs::NodesOf<Nodes::StormTotemBuffLogicSystem_TotemNode>()) {
        const EntityPtr active = node->EntityPtr();
        const std::string path = active->ConfigPath.value_or("");
        kinds.insert(path);
        if (totem && path == totem->ConfigPath.value_or("")) ++same;
    }
    return kinds.size() == 2 && same == 1;
}

void TotemAuraUtils::ApplyTwoKindsPerk(const EntityPtr& caster, const EntityPtr& totem,
                                       const std::vector<EntityPtr>& chain) {
    const auto* perk = caster ? caster->Get<TotemsAttackPerkComponent>() : nullptr;
    if (!perk || !IsSecondKind(totem)) return;
    const std::string path = perk->Buff;
    BuffsUtils::ApplyBuff(caster, path, chain);
}

void TotemAuraUtils::RevertTwoKindsPerk(const EntityPtr& caster, const EntityPtr& totem) {
    const auto* perk = caster ? caster->Get<TotemsAttackPerkComponent>() : nullptr;
    // The same test as on arrival, asked for the totem that is leaving. With one storm and one
    // wave, the end of either takes the buff away; with two storms and one wave, the end of one
    // storm leaves it, as two kinds remain.
    if (!perk || !IsSecondKind(totem)) return;
    const std::string path = perk->Buff;
    BuffsUtils::EndBuff(caster, path, true);
}

void TotemAuraUtils::MarkDead(const EntityPtr& totem) {
    if (!totem || !totem->IsRegistered()) return;
    totem->AddComponentIfAbsent(OstrumEcs::NewComponent<DeadComponent>());
}

void TotemAuraUtils::EndAura(const EntityPtr& totem, const EntityPtr& caster) {
    // Must come before MarkDead. Were the totem already off the list, a storm and wave pair would
    // count as one kind with none of the leaving totem's, the test would fail and the buff would
    // stay on the caster.
    if (caster) RevertTwoKindsPerk(caster, totem);
    MarkDead(totem);
    if (caster) RevertSpellPowerPerk(caster);
}

void TotemAuraUtils::StartTicks(const EntityPtr& aura, const EntityPtr& target, const EntityPtr& tickCaster,
                                int32_t bonusTicks) {
    auto* ticks = aura->Get<BuffTicksComponent>();
    const auto* duration = aura->Get<DurationComponent>();
    if (!ticks || !duration) return;
    const std::string name = DamageRoad::NameOf(aura);
    // The aura's own count grows; the record stays as it is.
    ticks->TicksCount += bonusTicks;
    const std::optional<float> period = Logic::PriestHotBuffLogicSystem::GetPeriod(*ticks, *duration);
    BuffsTimersControllerComponent* controller = BuffDurationTimer::TimersController();
    if (ticks->SkillsPath.empty()) {
        Platform::Log::Error("Totem aura " + name + " names no tick skill: it does not tick");
    } else if (!period) {
        Platform::Log::Error("Totem aura " + name + " has no positive finite tick period (duration " +
                             std::to_string(duration->Duration) + " s, " + std::to_string(ticks->TicksCount) +
                             " ticks, period " + std::to_string(ticks->TicksPeriod) + " s): it does not tick");
    } else if (!controller) {
        Platform::Log::Error("Totem aura " + name + " is applied with no buff timers controller: it does not tick");
    } else {
        // The aura is the key under which StopTicks finds the routine again. The period is passed
        // by value, so later changes to the aura's duration or count do not reach a running
        // routine.
        controller->TickTimers.Start(controller->Host, aura, TickApplyRoutine(aura, target, tickCaster, *period));
    }
}

void TotemAuraUtils::StopTicks(const EntityPtr& aura) {
    if (BuffsTimersControllerComponent* controller = BuffDurationTimer::TimersController())
        controller->TickTimers.Stop(controller->Host, aura);
}

// The entities are taken by value because the coroutine outlives the StartTicks call; references
// would dangle after its first suspension.
Platform::Routine TotemAuraUtils::TickApplyRoutine(EntityPtr aura, EntityPtr target, EntityPtr tickCaster,
                                                   float period) {
    TickSchedule schedule(period);
    while (true) {
        // The loop has no exit of its own and does not compare with TicksCount, so whoever ends
        // the aura must call StopTicks.
        co_await schedule.Next();
        Tick(aura, target, tickCaster);
    }
}

void TotemAuraUtils::Tick(const EntityPtr& aura, const EntityPtr& target, const EntityPtr& tickCaster) {
    // Read afresh each tick: the routine keeps the aura, never its components.
    const auto* ticks = aura->Get<BuffTicksComponent>();
    if (!ticks || ticks->SkillsPath.empty()) return;
    const std::string path = ticks->SkillsPath.front();
    // A fresh skill every tick, so no cooldown or state carries over to the next one.
    const EntityPtr skill = PriestHealUtils::CreateFromRecord(path, "Tick of totem aura " + DamageRoad::NameOf(aura));
    if (!skill) return;
    std::vector<EntityPtr> chain;
    if (const auto* source = skill->Get<SourceComponent>()) chain = source->Sources;
    // The tick caster goes last, after any sources the fresh skill brought with it. It is null
    // when the aura's chain was empty.
    chain.push_back(tickCaster);
    BuffKindUtils::SetSources(skill, std::move(chain));
    skill->SendEvent(UseSkillEvent(nullptr, target));
    // Removed with a delay rather than at once, so the skill outlives the event just sent.
    OstrumEcs::EcsScheduler::RemoveEntityWithDelay(skill);
}

} // namespace Brevane
