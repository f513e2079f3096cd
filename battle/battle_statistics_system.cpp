/*
 * Turns battle events into healing figures kept on two ECS records, one for the current battle and
 * one for the campaign. The countdown event zeroes the battle record, starts a periodic refresh
 * and stamps the start time. Health, shield, debuff and death handlers then add to that record.
 * The end event stamps the end, stops the refresh and folds the record into the campaign totals.
 * Handlers look the record up on each call, so the only state held by the system object is the
 * refresh routine's handle.
 */
#include "battle/battle_statistics_system.h"

#include <cmath>

#include "battle/health_components.h"
#include "battle/number_utils.h"
#include "battle/shield_components.h"
#include "battle/unit_kind_markers.h"
#include "buffs/buff_components.h"
#include "classes/necro/necro_perk_components.h"
#include "skills/unit_skill_components.h"
#include "ecs/ecs.h"
#include "ecs/engine/main_thread_dispatcher.h"
#include "ecs/group.h"
#include "platform/time.h"

namespace Brevane {
namespace {

using OstrumEcs::Ecs;

// A finite figure, or 0: infinite or NaN figures are never stored.
float Finite(float value) { return std::isfinite(value) ? value : 0.0f; }

} // namespace

// Refresh loops forever, so a system destroyed in mid-battle has to stop it here.
BattleStatisticsSystem::~BattleStatisticsSystem() { StopRefresh(); }

BattleStatisticsComponent& BattleStatisticsSystem::BattleStats() {
    // The record lives in the ECS, and the first matching node wins; an entity is created only
    // when there is none, so a handler can run before any countdown.
    if (const auto node = Ecs::FirstNode<Nodes::BattleStatisticsSystem_BattleStatisticsNode>())
        return node->Get<BattleStatisticsComponent>();
    auto entity = Ecs::CreateEntity(std::string("BattleStatistics"));
    return *entity->Add<BattleStatisticsComponent>();
}

CampaignStatisticsComponent& BattleStatisticsSystem::CampaignStats() {
    if (const auto node = Ecs::FirstNode<Nodes::BattleStatisticsSystem_CampaignStatisticsNode>())
        return node->Get<CampaignStatisticsComponent>();
    auto entity = Ecs::CreateEntity(std::string("CampaignStats"));
    entity->Add<BattleStatisticsComponent>();
    return *entity->Add<CampaignStatisticsComponent>();
}

void BattleStatisticsSystem::UpdateHps(BattleStatisticsComponent& stats) {
    // 300 healed over 20 seconds gives 15. At the very start elapsed is 0, and the test below
    // avoids the division.
    const float elapsed = Platform::Time::GameTime() - stats.StartTime;
    stats.HealthPerSecond = elapsed > 0.0f ? Finite(stats.TotalHeal / elapsed) : 0.0f;
}

// Assigning a default-built value resets every field, StartTime included, and will also cover
// fields added to the struct later.
void BattleStatisticsSystem::Clear(BattleStatisticsComponent& s) { s = BattleStatisticsComponent{}; }
void BattleStatisticsSystem::Clear(CampaignStatisticsComponent& s) { s = CampaignStatisticsComponent{}; }

void BattleStatisticsSystem::AddToCampaignStats(const BattleStatisticsComponent& b) {
    auto& c = CampaignStats();
    // Needs EndTime already stamped, which is why SetEndTime writes it before calling here.
    const float d = b.EndTime - b.StartTime;
    const float total = d + c.Time;
    // The old mean times the old time gives back the earlier healing. With 10 per second over 60
    // seconds and a battle of 600 healed in 40 seconds, this is (600 + 600) / 100 = 12. It must
    // run before c.Time is overwritten below.
    c.HealthPerSecond = total > 0.0f ? Finite((c.HealthPerSecond * c.Time + b.TotalHeal) / total) : 0.0f;
    c.Time = total;
    c.TotalHeal += b.TotalHeal;
    c.Overheal = AddSaturated(c.Overheal, b.Overheal);
    c.TotalDebuffsCount = AddSaturated(c.TotalDebuffsCount, b.TotalDebuffsCount);
    c.DispelledDebuffsCount = AddSaturated(c.DispelledDebuffsCount, b.DispelledDebuffsCount);
    c.DeadUnitsCount = AddSaturated(c.DeadUnitsCount, b.DeadUnitsCount);
}

// Lets the rate fall while nobody is healed, since the other callers of UpdateHps run only on a
// heal or a removed shield. The record is fetched anew after each wait instead of being held
// across it.
Platform::Routine BattleStatisticsSystem::Refresh() {
    for (;;) {
        co_await Platform::WaitGameSeconds{REFRESH_PERIOD};
        UpdateHps(BattleStats());
    }
}

void BattleStatisticsSystem::StopRefresh() {
    // The handle may be empty here, as on the first countdown or after a battle that ended
    // normally.
    Utils::MainThreadDispatcher::StopRoutine(refresh_);
    refresh_.reset();
}

void BattleStatisticsSystem::ClearAndSetStartTime(BattleCountedDownEvent&, OstrumEcs::EntityStubNode&) {
    Clear(BattleStats());
    // A battle left without its end keeps its routine running; it must not outlive this start.
    StopRefresh();
    refresh_ = Utils::MainThreadDispatcher::StartRoutine(Refresh());
    // Has to follow Clear, which would reset it to 0. Refresh waits before its first update, so
    // starting it earlier does not expose the cleared start time.
    BattleStats().StartTime = Platform::Time::GameTime();
}

void BattleStatisticsSystem::SetEndTime(EndBattleEvent&, ReadyNode&) {
    auto& stats = BattleStats();
    stats.EndTime = Platform::Time::GameTime();
    // With no boss, or a boss without health, both boss figures keep the zeros set at the
    // countdown.
    if (const auto boss = Ecs::FirstNode<Nodes::BattleLoadingSystem_BossNode>()) {
        if (const auto* health = boss->GetEntity().Get<HealthComponent>()) {
            stats.BossHealth = TruncateToInt(health->MaxHealth);
            stats.BossHealthLeft = TruncateToInt(health->CurrentHealth);
        }
    }
    StopRefresh();
    // Adds the whole battle record on each call, so the campaign totals rely on one end event per
    // battle.
    AddToCampaignStats(stats);
}

void BattleStatisticsSystem::ClearCampaignStat(CreateCampaignEvent&, OstrumEcs::EntityStubNode&) { Clear(CampaignStats()); }

void BattleStatisticsSystem::UpdateHealthStat(HealthChangeEvent& e, PartyMemberHealthNode& node) {
    // Written as a negated comparison so that NaN is turned away along with damage and zero
    // changes.
    if (!(e.HPDelta > 0.0f)) return;
    auto& stats = BattleStats();
    stats.TotalHeal += e.HPDelta;
    const auto& health = node.Get<HealthComponent>();
    // Treats CurrentHealth as the health before this heal. At 90 of 100 a heal of 30 adds 30 to
    // TotalHeal and 20 to Overheal, so TotalHeal includes the wasted part.
    const float excess = health.CurrentHealth + e.HPDelta - health.MaxHealth;
    if (excess > 0.0f) stats.Overheal = AddSaturated(stats.Overheal, TruncateToInt(excess));
    UpdateHps(stats);
}

void BattleStatisticsSystem::UpdateShields(RemoveShieldEvent& e, Nodes::ShieldSystem_ShieldNode& node) {
    // Only shields from a matching source count; this test also stands ahead of the unchecked
    // InitialShieldValueComponent read below.
    if (!e.Source || !Ecs::NodeOfEntity<Nodes::BattleStatisticsSystem_ShieldSourceNode>(*e.Source)) return;
    // Depends on the source's entry still being in the map when the removal event is handled;
    // without one nothing is counted.
    const float* left = node.Get<ShieldComponent>().ShieldsValue.Find(e.Source);
    if (!left) return;
    auto& stats = BattleStats();
    stats.Overheal = AddSaturated(stats.Overheal, TruncateToInt(*left));
    // A shield is credited at removal with its full initial value, its unused rest counting as
    // overheal: 50 with 20 left adds 50 and 20.
    stats.TotalHeal += e.Source->Get<InitialShieldValueComponent>()->Shield;
    UpdateHps(stats);
}

void BattleStatisticsSystem::UpdateDebuffs(OstrumEcs::NodeAddedEvent&, DebuffNode& node) {
    // The same dispelable and party-owner conditions as in JumpOn, so the dispelled count and the
    // total cover the same kind of debuff.
    if (!node.GetEntity().Has<DispelableComponent>()) return;
    const auto owner = OstrumEcs::EcsGroupController::GetGroupOwner(node.Get<BuffGroupComponent>());
    if (owner && owner->Has<PartyMemberComponent>()) {
        auto& stats = BattleStats();
        stats.TotalDebuffsCount = AddSaturated(stats.TotalDebuffsCount, 1);
    }
}

void BattleStatisticsSystem::JumpOn(EndBuffEvent& e, DebuffNode& node) {
    // "Debuffs dispelled" out of the debuffs the party took: only a dispel counts, and only off a
    // party member; a curse that jumps, ends with its bearer or with the battle was not dispelled.
    if (!e.IsDispelled || !node.GetEntity().Has<DispelableComponent>()) return;
    const auto owner = OstrumEcs::EcsGroupController::GetGroupOwner(node.Get<BuffGroupComponent>());
    if (!owner || !owner->Has<PartyMemberComponent>()) return;
    auto& stats = BattleStats();
    stats.DispelledDebuffsCount = AddSaturated(stats.DispelledDebuffsCount, 1);
}

// Dispels are counted where the dispelled debuff ends (JumpOn); a dispel skill's application
// itself adds nothing.
void BattleStatisticsSystem::DispelDebuff(ApplySkillEvent&, Nodes::DispelSkillSystem_DispelSkillNode&) {}
void BattleStatisticsSystem::DispelDebuff(ApplySkillEvent&, Nodes::PriestDispelSkillSystem_SkillNode&) {}

void BattleStatisticsSystem::CountDeadUnit(OstrumEcs::NodeAddedEvent&, Nodes::BattleStatisticsSystem_DeadPartyMemberNode& node) {
    // "Units lost" are the party's own: a totem that runs out or a skeleton given to the blood
    // pool was raised to go.
    const auto& unit = node.GetEntity();
    if (unit.Has<SummonedUnitComponent>() || unit.Has<SkeletonComponent>()) return;
    auto& stats = BattleStats();
    stats.DeadUnitsCount = AddSaturated(stats.DeadUnitsCount, 1);
}

} // namespace Brevane
