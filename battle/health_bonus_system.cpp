/*
 * Turns health bonuses of single units, the party and the machine units into changes of current
 * and maximum health. A bonus reaches a unit as a ChangeHealthBonusEvent, whose handler updates
 * the unit's stored bonus and sends the resulting health change. Party and machine bonuses are
 * also recorded per unit as shares, so a unit can give back what it was given even when the hero's
 * bonus has changed or the hero is gone. Bonus values travel as deltas, so sending the same one
 * twice counts twice.
 */
#include "battle/health_bonus_system.h"

#include <cmath>

#include "battle/bonus_components.h"
#include "battle/finite_values.h"
#include "battle/health_components.h"
#include "battle/number_utils.h"
#include "ecs/ecs.h"
#include "meta/hero_stat_components.h"
#include "meta/progression_stat_components.h"

namespace Brevane {

void HealthBonusSystem::UpdateHealth(ChangeHealthBonusEvent& e, HealthNode& node) {
    if (e.HealthBonusDelta == 0.0f && e.HealthBonusFactorDelta == 0.0f) return;
    OstrumEcs::EntityPtr unit = node.EntityPtr();
    if (!FiniteOrIgnored({e.HealthBonusDelta, e.HealthBonusFactorDelta}, "A health bonus change", *unit)) return;
    HealthBonusComponent& bonus = node.Get<HealthBonusComponent>();
    const HealthComponent& health = node.Get<HealthComponent>();
    bonus.HealthBonus += e.HealthBonusDelta;
    bonus.HealthBonusFactor += e.HealthBonusFactorDelta;
    // With a base of 100, both factors 1 and the bonus raised from 0 to 20, a unit at 50 of 100
    // gets a new maximum of 120; it keeps its half, so the event carries +10 health and +20
    // maximum.
    const float newMax = bonus.HealthBonusFactor * ((bonus.HealthBonus + health.BaseMaxHealth) * bonus.HealthBaseBonusFactor);
    // A maximum of 0 has no ratio to keep, so such a unit comes out at full health.
    const float kept = health.MaxHealth == 0.0f ? 1.0f : health.CurrentHealth / health.MaxHealth;
    const float hpDelta = newMax * kept - health.CurrentHealth;
    const float maxDelta = newMax - health.MaxHealth;
    unit->SendEvent(HealthChangeEvent(e.Sources, hpDelta, maxDelta, false, false));
}

// The event takes the fixed part before the factor, the reverse of this parameter order. A null
// source gives an empty source list; a null unit is ignored.
void HealthBonusSystem::UpdateUnitHealth(float factorDelta, float fixedDelta, const OstrumEcs::EntityPtr& unit,
                                         const OstrumEcs::EntityPtr& source) {
    if (!unit) return;
    unit->SendEvent(ChangeHealthBonusEvent(source ? EntityList{source} : EntityList{}, fixedDelta, factorDelta));
}

// Shares add up over calls, starting from nothing for a unit not in the map yet. The record must
// match what is sent, as it is what TakeShareBack later reverses.
void HealthBonusSystem::GiveShare(Shares& shares, float factorDelta, float fixedDelta, const OstrumEcs::EntityPtr& unit,
                                  const OstrumEcs::EntityPtr& owner) {
    PartyShare& share = shares[unit->Id()];
    share.Factor += factorDelta;
    share.Fixed += fixedDelta;
    UpdateUnitHealth(factorDelta, fixedDelta, unit, owner);
}

void HealthBonusSystem::TakeShareBack(Shares& shares, const OstrumEcs::EntityPtr& unit,
                                      const OstrumEcs::EntityPtr& owner) {
    auto it = shares.find(unit->Id());
    if (it == shares.end()) return;
    // Copied and erased before the event is sent, so a second call, even from a handler of that
    // event, finds nothing to take. A share of factor 0.1 and fixed 20 is returned as -0.1 and
    // -20.
    const PartyShare share = it->second;
    shares.erase(it);
    UpdateUnitHealth(-share.Factor, -share.Fixed, unit, owner);
}

void HealthBonusSystem::UpdatePartyHealth(float factorDelta, float fixedDelta, const OstrumEcs::EntityPtr& owner) {
    for (const auto& member : OstrumEcs::Ecs::NodesOf<PartyMemberNode>()) {
        // A member skipped here gets no entry in the shares for this change.
        if (!member->IsBuilt()) continue;
        GiveShare(partyShares_, factorDelta, fixedDelta, member->EntityPtr(), owner);
    }
}

void HealthBonusSystem::UpdateMachineHealth(float factorDelta, float fixedDelta, const OstrumEcs::EntityPtr& owner) {
    for (const auto& member : OstrumEcs::Ecs::NodesOf<MachineMemberNode>()) {
        if (!member->IsBuilt()) continue;
        GiveShare(machineShares_, factorDelta, fixedDelta, member->EntityPtr(), owner);
    }
}

// Stores the new total and applies the change to the hero's own health, without entering it in the
// shares. The overload below passes the same event's change on to the party.
void HealthBonusSystem::UpdatePartyHealthBonus(ChangePartyHealthBonusEvent& e, PartyHealthBonusNode& node) {
    if (!FiniteOrIgnored({e.FactorDelta, e.FixedDelta}, "A party health bonus change", node.GetEntity())) return;
    PartyHealthBonusComponent& party = node.Get<PartyHealthBonusComponent>();
    party.BonusFactor += e.FactorDelta;
    party.FixedBonus += e.FixedDelta;
    OstrumEcs::EntityPtr hero = node.EntityPtr();
    UpdateUnitHealth(e.FactorDelta, e.FixedDelta, hero, hero);
}

void HealthBonusSystem::UpdatePartyHealthBonus(ChangePartyHealthBonusEvent& e, ActivePartyHealthBonusNode& node) {
    // The handler of the bonus itself refuses (and logs) such a change.
    if (!std::isfinite(e.FactorDelta) || !std::isfinite(e.FixedDelta)) return;
    UpdatePartyHealth(e.FactorDelta, e.FixedDelta, node.EntityPtr());
}

void HealthBonusSystem::UpdateUnitHealth(OstrumEcs::NodeAddedEvent&, PartyMemberNode& node) {
    const auto hero = OstrumEcs::Ecs::FirstNode<ActivePartyHealthBonusNode>();
    if (!hero) return;
    const PartyHealthBonusComponent& party = hero->Get<PartyHealthBonusComponent>();
    // A member that joins late gets the whole bonus in one step, not just later changes.
    GiveShare(partyShares_, party.BonusFactor, party.FixedBonus, node.EntityPtr(), hero->EntityPtr());
}

void HealthBonusSystem::UpdateUnitHealth(OstrumEcs::NodeRemoveEvent&, PartyMemberNode& node) {
    // The hero that gave the share may have left the field already; the member still gives back
    // what it holds.
    const auto hero = OstrumEcs::Ecs::FirstNode<ActivePartyHealthBonusNode>();
    TakeShareBack(partyShares_, node.EntityPtr(), hero ? hero->EntityPtr() : nullptr);
}

void HealthBonusSystem::SetValueFromStat(OstrumEcs::NodeAddedEvent&, InitializedPartyHealthAndStatNode& node) {
    PartyHealthBonusComponent& party = node.Get<PartyHealthBonusComponent>();
    // The stat replaces the fixed bonus, which is then sent whole as a delta, so the hero must not
    // hold it yet.
    party.FixedBonus = static_cast<float>(node.Get<PartyHealthStatComponent>().PartyHealthStat);
    OstrumEcs::EntityPtr hero = node.EntityPtr();
    UpdateUnitHealth(party.BonusFactor, party.FixedBonus, hero, hero);
}

void HealthBonusSystem::SetValueFromStat(OstrumEcs::NodeAddedEvent&, InitializedHeroHealthAndStatNode& node) {
    OstrumEcs::EntityPtr hero = node.EntityPtr();
    UpdateUnitHealth(0.0f, static_cast<float>(node.Get<HeroHealthStatComponent>().HeroHealthStat), hero, hero);
}

void HealthBonusSystem::SetValueFromStat(OstrumEcs::NodeAddedEvent&, InitializedMachineHealthAndStatNode& node) {
    // Just stores the value: machine units receive it when the bonus becomes active or when they
    // join while it is active.
    node.Get<MachineBonusHealthComponent>().FixedBonus = node.Get<MachineHealthStatComponent>().MachineHealthBonus;
}

void HealthBonusSystem::UpdateMachineHealthBonus(ChangeMachineHealthBonusEvent& e, MachineHealthBonusNode& node) {
    if (!FiniteOrIgnored({e.FactorDelta}, "A machine health bonus change", node.GetEntity())) return;
    MachineBonusHealthComponent& machine = node.Get<MachineBonusHealthComponent>();
    machine.BonusFactor += e.FactorDelta;
    machine.FixedBonus = AddSaturated(machine.FixedBonus, e.FixedDelta);
    // Reaches the built machine units without testing for an active hero node, so a unit may
    // already hold a share when the hero returns.
    UpdateMachineHealth(e.FactorDelta, static_cast<float>(e.FixedDelta), node.EntityPtr());
}

void HealthBonusSystem::UpdateMachineHealth(OstrumEcs::NodeAddedEvent&, ActiveMachineHealthBonusNode& node) {
    // Each machine unit is brought up to the whole bonus: what changed while the hero was away has
    // reached it already.
    const MachineBonusHealthComponent& machine = node.Get<MachineBonusHealthComponent>();
    OstrumEcs::EntityPtr hero = node.EntityPtr();
    for (const auto& member : OstrumEcs::Ecs::NodesOf<MachineMemberNode>()) {
        if (!member->IsBuilt()) continue;
        OstrumEcs::EntityPtr unit = member->EntityPtr();
        const auto it = machineShares_.find(unit->Id());
        const PartyShare held = it == machineShares_.end() ? PartyShare{} : it->second;
        // Sends the difference alone: with a fixed bonus of 50 and 30 already held, 20 is added;
        // when nothing is missing, UpdateHealth drops the zero change.
        GiveShare(machineShares_, machine.BonusFactor - held.Factor,
                  static_cast<float>(machine.FixedBonus) - held.Fixed, unit, hero);
    }
}

void HealthBonusSystem::UpdateMachineHealth(OstrumEcs::NodeRemoveEvent&, ActiveMachineHealthBonusNode& node) {
    OstrumEcs::EntityPtr hero = node.EntityPtr();
    for (const auto& member : OstrumEcs::Ecs::NodesOf<MachineMemberNode>()) {
        if (!member->IsBuilt()) continue;
        TakeShareBack(machineShares_, member->EntityPtr(), hero);
    }
}

void HealthBonusSystem::UpdateMachineHealth(OstrumEcs::NodeAddedEvent&, MachineMemberNode& node) {
    const auto hero = OstrumEcs::Ecs::FirstNode<ActiveMachineHealthBonusNode>();
    if (!hero) return;
    const MachineBonusHealthComponent& machine = hero->Get<MachineBonusHealthComponent>();
    GiveShare(machineShares_, machine.BonusFactor, static_cast<float>(machine.FixedBonus), node.EntityPtr(),
              hero->EntityPtr());
}

void HealthBonusSystem::UpdateMachineHealth(OstrumEcs::NodeRemoveEvent&, MachineMemberNode& node) {
    const auto hero = OstrumEcs::Ecs::FirstNode<ActiveMachineHealthBonusNode>();
    TakeShareBack(machineShares_, node.EntityPtr(), hero ? hero->EntityPtr() : nullptr);
}

} // namespace Brevane
