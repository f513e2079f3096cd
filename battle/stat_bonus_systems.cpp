/*
 * Keeps the auto-attack and damage bonuses as running sums changed by deltas. The party bonus is
 * stored on one holder, and its effect is sent as ChangeAutoAttackFactorEvent to the active party
 * members and to the holder itself. Joining members receive the stored totals and leaving ones the
 * same totals negated, so the stored totals and the amounts sent out must stay in step. Damage
 * bonuses are changed directly on their own nodes.
 */
#include <cmath>

#include "battle/auto_attack_bonus_system.h"
#include "battle/bonus_components.h"
#include "battle/damage_bonus_system.h"
#include "battle/number_utils.h"
#include "ecs/ecs.h"
#include "meta/progression_stat_components.h"
#include "skills/unit_skill_components.h"

namespace Brevane {

// Both parts are plain additions, which is what lets a later event with negated values take a
// bonus back.
void AutoAttackBonusSystem::ChangeAutoAttack(ChangeAutoAttackFactorEvent& e, ProvocableUnitNode& node) {
    AutoAttackComponent& autoAttack = node.Get<AutoAttackComponent>();
    autoAttack.DamageFactor += e.FactorDelta;
    autoAttack.DamageBonus += e.FixedDelta;
}

void AutoAttackBonusSystem::ChangePartyAutoAttack(ChangePartyAutoAttackEvent& e, PartyAutoAttackNode& node) {
    PartyAutoAttackBonusComponent& party = node.Get<PartyAutoAttackBonusComponent>();
    party.BonusFactor += e.FactorDelta;
    party.FixedBonus += e.FixedDelta;
}

// Sends one change to each built member node and then to the owner, which is addressed apart from
// the walk.
void AutoAttackBonusSystem::UpdateStat(float bonusFactor, float fixedBonus, const OstrumEcs::EntityPtr& owner) {
    for (const auto& member : OstrumEcs::Ecs::NodesOf<ActivePartyMemberNode>()) {
        if (!member->IsBuilt()) continue;
        member->EntityPtr()->SendEvent(ChangeAutoAttackFactorEvent(bonusFactor, fixedBonus));
    }
    if (owner) owner->SendEvent(ChangeAutoAttackFactorEvent(bonusFactor, fixedBonus));
}

// Passes on only the delta, since the members already hold the rest: a fixed bonus going from 15
// to 20 sends 5.
void AutoAttackBonusSystem::UpdateStat(ChangePartyAutoAttackEvent& e, ActivePartyAutoAttackNode& node) {
    UpdateStat(e.FactorDelta, e.FixedDelta, node.EntityPtr());
}

void AutoAttackBonusSystem::UpdateStat(OstrumEcs::NodeAddedEvent&, ActivePartyAutoAttackNode& node) {
    const PartyAutoAttackBonusComponent& party = node.Get<PartyAutoAttackBonusComponent>();
    UpdateStat(party.BonusFactor, party.FixedBonus, node.EntityPtr());
}

// Takes back what activation and later changes gave: totals of 0.2 and 15 go out as -0.2 and -15.
void AutoAttackBonusSystem::UpdateStat(OstrumEcs::NodeRemoveEvent&, ActivePartyAutoAttackNode& node) {
    const PartyAutoAttackBonusComponent& party = node.Get<PartyAutoAttackBonusComponent>();
    UpdateStat(-party.BonusFactor, -party.FixedBonus, node.EntityPtr());
}

void AutoAttackBonusSystem::ApplyInitialStats(OstrumEcs::NodeAddedEvent&, InitializedPartyAutoAttackAndStatNode& node) {
    // Assigned, not added, and no event is sent: units get this value when the totals are next
    // read for a node that becomes active.
    node.Get<PartyAutoAttackBonusComponent>().FixedBonus = node.Get<PartyDamageStatComponent>().PartyDamageStat;
}

void AutoAttackBonusSystem::UpdateStat(OstrumEcs::NodeAddedEvent&, ActivePartyMemberNode& node) {
    const auto hero = OstrumEcs::Ecs::FirstNode<ActivePartyAutoAttackNode>();
    // Without an active holder there is nothing to give yet; a holder activated later reaches this
    // member through its own walk.
    if (!hero) return;
    const PartyAutoAttackBonusComponent& party = hero->Get<PartyAutoAttackBonusComponent>();
    node.EntityPtr()->SendEvent(ChangeAutoAttackFactorEvent(party.BonusFactor, party.FixedBonus));
}

void AutoAttackBonusSystem::UpdateStat(OstrumEcs::NodeRemoveEvent&, ActivePartyMemberNode& node) {
    const auto hero = OstrumEcs::Ecs::FirstNode<ActivePartyAutoAttackNode>();
    if (!hero) return;
    const PartyAutoAttackBonusComponent& party = hero->Get<PartyAutoAttackBonusComponent>();
    node.EntityPtr()->SendEvent(ChangeAutoAttackFactorEvent(-party.BonusFactor, -party.FixedBonus));
}

void DamageBonusSystem::UpdateDamageBonus(ChangeDamageBonusEvent& e, DamageBonusNode& node) {
    DamageBonusComponent& bonus = node.Get<DamageBonusComponent>();
    // The whole-number bonus stops at the ends of the 32-bit range instead of wrapping round.
    bonus.Bonus = AddSaturated(bonus.Bonus, e.BonusDelta);
    bonus.BonusFactor += e.BonusFactorDelta;
}

// Rounds the new factor to four decimals so that float errors do not build up over many changes.
// The price is that a tiny delta can vanish: 0.5 + 0.00004 scales to 5000.4, rounds to 5000 and
// gives 0.5 again.
float DamageBonusSystem::RoundedSpellFactor(float factor, float delta) {
    const float sum = factor + delta;
    // std::nearbyint rounds to even under the default rounding mode.
    return static_cast<float>(std::nearbyint(static_cast<double>(sum) * 10000.0) / 10000.0);
}

void DamageBonusSystem::UpdateDamageBonus(ChangeSpellDamageBonusEvent& e, SpellDamageBonusNode& node) {
    SpellDamageBonusComponent& spell = node.Get<SpellDamageBonusComponent>();
    spell.Factor = RoundedSpellFactor(spell.Factor, e.FactorDelta);
}

} // namespace Brevane
