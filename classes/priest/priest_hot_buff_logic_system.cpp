/*
 * Runs a heal over time from the moment its buff lands on a unit until it ends. Adding the buff
 * works out the tick period, starts a timer routine keyed by the buff and grants the armor and
 * attack perks; ending it stops that timer and takes the perks back. Each wake of the routine
 * either uses the tick skill or, for a jumping buff on a full-health unit, recreates the buff on
 * another member and ends this one. The buff's source chain links these steps: caster, originating
 * skill and perks are all found through it.
 */
#include "classes/priest/priest_hot_buff_logic_system.h"
#include "battle/health_utils.h"

#include <cmath>
#include <limits>
#include <memory>
#include <utility>

#include "battle/armor_component.h"
#include "battle/health_components.h"
#include "battle/number_utils.h"
#include "battle/source_component.h"
#include "battle/unit_kind_markers.h"
#include "battle/unit_state_markers.h"
#include "buffs/buff_duration_timer.h"
#include "buffs/buff_kind_utils.h"
#include "buffs/buff_timers_controller.h"
#include "buffs/buffs_utils.h"
#include "buffs/tick_schedule.h"
#include "classes/priest/priest_buffs.h"
#include "classes/priest/priest_heal_utils.h"
#include "classes/priest/priest_perk_components.h"
#include "ecs/ecs.h"
#include "items/equipment_components.h"
#include "platform/log.h"
#include "registry/nodes/ai.h"
#include "skills/kinds/damage_road.h"
#include "skills/skill_components.h"
#include "skills/skill_events.h"

namespace Brevane::Logic {

using OstrumEcs::EntityPtr;

namespace {

// The first skill of the buff's chain: the skill the heal over time came from.
EntityPtr SkillOfHot(const std::vector<EntityPtr>& chain) {
    // The chain may hold null entries. A jumped buff gets the same chain, so it finds the same
    // skill and keeps that skill's perks.
    for (const EntityPtr& entity : chain)
        if (entity && entity->Has<SkillComponent>()) return entity;
    return nullptr;
}

// Exact comparison: 99.9 of 100 is not full.
bool IsAtFullHealth(const HealthComponent& health) { return health.CurrentHealth == health.MaxHealth; }

} // namespace

std::optional<float> PriestHotBuffLogicSystem::GetPeriod(const BuffTicksComponent& ticks,
                                                        const DurationComponent& duration) {
    float period = 0.0f;
    if (duration.Duration == 0.0f) {
        period = ticks.TicksPeriod;
    } else if (ticks.TicksCount != 0) {
        // With 12 s and 4 ticks the period is 11.85 / 4 = 2.9625 s, so the fourth period closes at
        // 11.85 s, just before the buff runs out.
        period = (duration.Duration - 0.15f) / static_cast<float>(ticks.TicksCount);
    } else {
        // Written as a negation so that NaN is refused along with zero and negative periods,
        // before the division below.
        if (!(ticks.TicksPeriod > 0.0f)) return std::nullopt;
        const int32_t count = TruncateToInt(duration.Duration / ticks.TicksPeriod);
        // A 2 s duration with a 3 s period holds no whole period; leaving here avoids dividing by
        // zero. With 10 s and 3 s the count is 3 and the period 9.85 / 3, about 3.28 s.
        if (count == 0) return std::nullopt;
        period = (duration.Duration - 0.15f) / static_cast<float>(count);
    }
    // Catches what the branches let through, such as 0.1 s with one tick, which gives -0.05, or an
    // endless buff whose period is zero.
    if (!std::isfinite(period) || !(period > 0.0f)) return std::nullopt;
    return period;
}

void PriestHotBuffLogicSystem::AddTickBuff(OstrumEcs::NodeAddedEvent&, NewHotBuffNode& node) {
    const EntityPtr buff = node.EntityPtr();
    const EntityPtr target = BuffKindUtils::FirstUnitOfGroup(node.Get<BuffGroupComponent>());
    if (!target) {
        Platform::Log::Error("Heal over time " + DamageRoad::NameOf(buff) + " is on no unit: it does nothing");
        return;
    }
    const std::vector<EntityPtr>& chain = node.Get<SourceComponent>().Sources;
    const EntityPtr skill = SkillOfHot(chain);
    // Read once, when the buff is added: the routine keeps this value for its whole run.
    const bool isJumping = skill && skill->Has<HotJumpBuffComponent>();
    const EntityPtr caster = chain.empty() ? nullptr : chain.front();

    const std::optional<float> period = GetPeriod(node.Get<BuffTicksComponent>(), node.Get<DurationComponent>());
    BuffsTimersControllerComponent* controller = BuffDurationTimer::TimersController();
    // Each failure in this chain costs the ticks alone; the perks below are still applied.
    if (!period) {
        Platform::Log::Error("Heal over time " + DamageRoad::NameOf(buff) +
                             " has no positive finite tick period (duration " +
                             std::to_string(node.Get<DurationComponent>().Duration) + " s, " +
                             std::to_string(node.Get<BuffTicksComponent>().TicksCount) + " ticks, period " +
                             std::to_string(node.Get<BuffTicksComponent>().TicksPeriod) + " s): it does not tick");
    } else if (node.Get<BuffTicksComponent>().SkillsPath.empty()) {
        Platform::Log::Error("Heal over time " + DamageRoad::NameOf(buff) + " names no tick skill: it does not tick");
    } else if (!controller) {
        Platform::Log::Error("Heal over time " + DamageRoad::NameOf(buff) +
                             " is applied with no buff timers controller: it does not tick");
    } else {
        controller->TickTimers.Start(controller->Host, buff, TickApplyRoutine(buff, target, caster, isJumping, *period));
    }
    ApplyHotArmorPerk(node, target);
    ApplyHotAttackPerk(skill, target);
}

void PriestHotBuffLogicSystem::EndTickBuff(EndBuffEvent&, NewHotBuffNode& node) {
    const EntityPtr buff = node.EntityPtr();
    const EntityPtr unit = BuffKindUtils::FirstUnitOfGroup(node.Get<BuffGroupComponent>());
    // Stopped before the unit is checked, so a buff that no longer has a unit does not leave its
    // routine running.
    if (BuffsTimersControllerComponent* controller = BuffDurationTimer::TimersController())
        controller->TickTimers.Stop(controller->Host, buff);
    if (!unit) return;
    UnapplyHotArmorPerk(node, unit);
    UnapplyHotAttackPerk(SkillOfHot(node.Get<SourceComponent>().Sources), unit);
}

// The entities are taken by value because the routine outlives the call that starts it: its frame
// must own them across each wait.
Platform::Routine PriestHotBuffLogicSystem::TickApplyRoutine(EntityPtr buff, EntityPtr target, EntityPtr caster,
                                                            bool isJumping, float period) {
    // Components are held by shared pointer: a unit removed meanwhile leaves them readable.
    const std::shared_ptr<HealthComponent> health = target->GetShared<HealthComponent>();
    const std::shared_ptr<BuffTicksComponent> ticks = buff->GetShared<BuffTicksComponent>();
    TickSchedule schedule(period);
    while (true) {
        co_await schedule.Next();
        // Checked after the wait and before the tick. A successful jump has already healed the new
        // unit, so this routine ends without a tick of its own; when nobody qualifies, the
        // full-health unit is ticked as usual.
        if (isJumping && health && IsAtFullHealth(*health) && TryToJumpToAnotherUnit(buff)) co_return;
        if (ticks->SkillsPath.empty()) co_return;
        Tick(ticks->SkillsPath.front(), caster ? std::vector<EntityPtr>{caster} : std::vector<EntityPtr>{}, target);
    }
}

void PriestHotBuffLogicSystem::Tick(const std::string& tickPath, const std::vector<EntityPtr>& sources,
                                    const EntityPtr& target) {
    const EntityPtr skill = BuffKindUtils::FetchFromCache(tickPath, "Heal-over-time tick");
    if (!skill) return;
    // A tick skill the cache keeps serves every tick: its chain is lent for this use only, whether
    // or not the use gate lets it apply.
    std::vector<EntityPtr> before;
    if (const auto* source = skill->Get<SourceComponent>()) before = source->Sources;
    std::vector<EntityPtr> lent = before;
    lent.insert(lent.end(), sources.begin(), sources.end());
    BuffKindUtils::SetSources(skill, std::move(lent));
    // No caster is passed in the event; the lent chain is what carries it. A skill with chain [A]
    // used for caster C sees [A, C] here.
    skill->SendEvent(UseSkillEvent(nullptr, target));
    // The old chain must be back before the skill is released, or the next use would start with
    // this caster already in it and the chain would grow with every tick.
    BuffKindUtils::SetSources(skill, std::move(before));
    BuffKindUtils::ReleaseAfterUse(skill, tickPath);
}

bool PriestHotBuffLogicSystem::TryToJumpToAnotherUnit(const EntityPtr& buff) {
    const std::string path = buff->ConfigPath.value_or(std::string());
    EntityPtr kept;
    float lowest = std::numeric_limits<float>::max();
    for (const auto& member : OstrumEcs::Ecs::NodesOf<Nodes::AISystem_PartyMemberNode>()) {
        const EntityPtr unit = member->EntityPtr();
        const auto* health = unit->Get<HealthComponent>();
        if (!health || unit->Has<DeadComponent>() || IsAtFullHealth(*health)) continue;
        // The match is by record path, not by caster: a member who has the same heal over time
        // from someone else is passed over too.
        bool hasSame = false;
        for (const EntityPtr& other : BuffsUtils::GetBuffs(unit))
            if (other->ConfigPath && *other->ConfigPath == path) hasSame = true;
        if (hasSame) continue;
        const std::optional<float> ratio = HealthUtils::ShareOf(*health);
        // Ranked by ratio, not raw health: 0.3 beats 0.5 even if the latter unit has fewer points.
        // Strictly less, so the first of equal members stays.
        if (ratio && *ratio < lowest) {
            lowest = *ratio;
            kept = unit;
        }
    }
    if (!kept) return false;

    const auto* equipped = buff->Get<EquippedComponent>();
    const std::optional<Slot> slot = equipped ? std::optional<Slot>(equipped->Slot) : std::nullopt;
    const auto* duration = buff->Get<DurationComponent>();
    const float remaining = duration ? duration->CurrentDuration : 0.0f;
    const auto* source = buff->Get<SourceComponent>();
    const std::vector<EntityPtr> oldChain = source ? source->Sources : std::vector<EntityPtr>{};
    const EntityPtr moved = PriestHealUtils::CreateFromRecord(path, "Jump of heal over time " + DamageRoad::NameOf(buff));
    // Nothing has been changed yet, so on failure the old buff stays where it is and goes on
    // ticking.
    if (!moved) return false;
    // Must precede the use: AddTickBuff reads caster, skill and perks from the chain when the new
    // buff is added.
    BuffKindUtils::SetSources(moved, oldChain);

    moved->SendEvent(UseBuffEvent(kept, slot));
    // EndTickBuff answers this by stopping the timer of the routine that is making this call and
    // by taking the perks off the old unit, so the caller has to finish at once on true.
    buff->SendEvent(EndBuffEvent(false, false));
    // The new buff gets the time left, not a fresh run: jumping with 5 s left of 12 leaves 5 s.
    // The tick period is unaffected, since GetPeriod works from Duration.
    if (auto* movedDuration = moved->Get<DurationComponent>()) movedDuration->CurrentDuration = remaining;
    // The new buff's own routine waits a full period first, so this tick replaces the one the old
    // unit gave up.
    if (const auto* ticks = moved->Get<BuffTicksComponent>(); ticks && !ticks->SkillsPath.empty())
        Tick(ticks->SkillsPath.front(), oldChain, kept);
    return true;
}

void PriestHotBuffLogicSystem::ApplyHotArmorPerk(NewHotBuffNode& node, const EntityPtr& target) {
    if (!target->Has<PartyMemberComponent>()) return;
    auto* armor = target->Get<ArmorComponent>();
    const EntityPtr casterUnit = BuffKindUtils::FirstUnit(node.Get<SourceComponent>().Sources);
    if (!armor || !casterUnit) return;
    const auto* perk = PriestHealUtils::FindPerk<HotArmorPerkBuffComponent>(BuffsUtils::GetBuffs(casterUnit));
    if (!perk) return;
    armor->ArmorPercent += perk->ArmorPercentBonus;
    // The amount is noted on the buff itself so that the end can undo it exactly: armor 10 with
    // bonus 5 becomes 15, then 10 again.
    node.Get<PriestHotBuffComponent>().GivenArmorPercent += perk->ArmorPercentBonus;
}

void PriestHotBuffLogicSystem::UnapplyHotArmorPerk(NewHotBuffNode& node, const EntityPtr& unit) {
    // Exactly what this heal over time gave, whether or not its caster holds the perk now.
    float& given = node.Get<PriestHotBuffComponent>().GivenArmorPercent;
    // Zero means nothing was given or it was already taken back, so a second end subtracts
    // nothing.
    if (given == 0.0f) return;
    if (auto* armor = unit->Get<ArmorComponent>()) armor->ArmorPercent -= given;
    given = 0.0f;
}

void PriestHotBuffLogicSystem::ApplyHotAttackPerk(const EntityPtr& skill, const EntityPtr& target) {
    if (!skill || !target->Has<PartyMemberComponent>()) return;
    // This perk sits on the skill, unlike the armor perk, which is looked up among the caster's
    // buffs.
    const auto* perk = skill->Get<HotAttackPerkBuffComponent>();
    if (!perk) return;
    BuffsUtils::ApplyBuff(target, perk->BuffConfigPath, BuffKindUtils::ChainOf(skill));
}

void PriestHotBuffLogicSystem::UnapplyHotAttackPerk(const EntityPtr& skill, const EntityPtr& unit) {
    if (!skill || !unit->Has<PartyMemberComponent>()) return;
    // Nothing was noted at the start: the path is read from the skill again, so the buff ended is
    // the one the skill names now.
    const auto* perk = skill->Get<HotAttackPerkBuffComponent>();
    if (!perk) return;
    BuffsUtils::EndBuff(unit, perk->BuffConfigPath, false);
}

} // namespace Brevane::Logic
