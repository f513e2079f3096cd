/*
 * Works out how much damage the surviving attackers make up for the dead ones and applies it to
 * each auto-attack. Node events trigger a full recount of all attackers, so the sums cannot drift.
 * UseSkill only reads the cached bonus, which means a changed BaseDamageFactor scales the
 * attacker's own hits at once but reaches the party bonus only with the next recount.
 */
#include "skills/kinds/auto_attack_skill_system.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "battle/damage_data_component.h"
#include "battle/unit_state_markers.h"
#include "ecs/ecs.h"
#include "skills/kinds/damage_road.h"
#include "skills/unit_skill_components.h"

namespace Brevane {

using OstrumEcs::EntityPtr;

AutoAttackPartyCacheComponent& AutoAttackSkillSystem::GetPartyDamageCache() {
    if (auto node = OstrumEcs::Ecs::FirstNode<PartyDamageCacheNode>())
        return node->Get<AutoAttackPartyCacheComponent>();
    // Made on first use, so a hit or a recount may come first.
    auto cache = OstrumEcs::Ecs::CreateEntity(std::string("PartyDamageCache"));
    return *cache->Add<AutoAttackPartyCacheComponent>();
}

float AutoAttackSkillSystem::GetPartyAliveDamageBonus() { return 1.0f + GetPartyDamageCache().DamageBonusFactor; }

void AutoAttackSkillSystem::GetAlivePartyDamageFactor(float& aliveFactor, float& totalFactor) {
    aliveFactor = 0.0f;
    totalFactor = 0.0f;
    for (const auto& node : OstrumEcs::Ecs::NodesOf<EveryProvocableUnitNode>()) {
        const float share = node->Get<AutoAttackComponent>().BaseDamageFactor;
        // The dead still count in the total; the gap between the two sums is the lost damage.
        totalFactor += share;
        if (!node->EntityPtr()->Has<DeadComponent>()) aliveFactor += share;
    }
}

void AutoAttackSkillSystem::UpdatePartyDamageCache() {
    float alive = 0.0f;
    float total = 0.0f;
    GetAlivePartyDamageFactor(alive, total);
    auto& cache = GetPartyDamageCache();
    cache.TotalBaseDamageFactor = total;
    cache.AliveBaseDamageFactor = alive;
    // Everyone alive: nothing to make up (a lone attacker would divide 0 by 0). Nobody alive:
    // nobody to share it. A bonus that is no finite number would poison every later hit, also
    // of an attacker that comes back to life, so it is never stored.
    if (alive == total || alive <= 0.0f) {
        cache.DamageBonusFactor = 0.0f;
        return;
    }
    // The curve sets a floor for the party's summed share, between half the total and the total.
    // With a total of 4: 3 alive give a floor of about 2.87, below what they deal, so bonus 0; 2
    // alive give about 2.32, so bonus 0.16; 1 alive gives about 2, so bonus 1.
    const float t = 1.0f / (1.61803f - (alive - 1.0f) / (total - 1.0f)) + (-0.61803f);
    const float c = std::clamp(t, 0.0f, 1.0f);
    const float half = total * 0.5f;
    const float lowest = half + (total - half) * c;
    // Taking the larger value keeps the bonus from going negative.
    const float effective = alive > lowest ? alive : lowest;
    // Divided by the living share because the bonus multiplies each survivor's hit.
    const float bonus = (effective - alive) / alive;
    cache.DamageBonusFactor = std::isfinite(bonus) ? bonus : 0.0f;
}

void AutoAttackSkillSystem::UpdatePartyDamageCache(OstrumEcs::NodeAddedEvent&, EveryProvocableUnitNode&) {
    UpdatePartyDamageCache();
}
void AutoAttackSkillSystem::UpdatePartyDamageCache(OstrumEcs::NodeRemoveEvent&, EveryProvocableUnitNode&) {
    UpdatePartyDamageCache();
}
void AutoAttackSkillSystem::UpdatePartyDamageCache(OstrumEcs::NodeAddedEvent&, DeadAutoAttackerNode&) {
    UpdatePartyDamageCache();
}

void AutoAttackSkillSystem::UseSkill(ApplySkillEvent& e, SkillNode& node) {
    const EntityPtr target = e.Target;
    if (!target) return;
    const EntityPtr skill = node.EntityPtr();
    const auto& source = node.Get<SourceComponent>();
    const EntityPtr caster = DamageRoad::CasterOf(e.Caster, source);
    const auto outgoing = DamageRoad::AffectionBuffsOf(caster, false);
    const auto incoming = DamageRoad::AffectionBuffsOf(target, true);
    const float party = GetPartyAliveDamageBonus();
    // The skill keeps its record for later hits; scaling it in place would compound from hit to
    // hit.
    auto record = node.Get<DamageDataComponent>().DamageData.Clone();
    // Without a caster or its AutoAttackComponent the record is scaled by the party bonus alone.
    const auto* attack = caster ? caster->Get<AutoAttackComponent>() : nullptr;
    const float damageFactor = attack ? attack->DamageFactor : 1.0f;
    const float baseFactor = attack ? attack->BaseDamageFactor : 1.0f;
    const float bonus = attack ? attack->DamageBonus : 0.0f;
    const float factors = damageFactor * baseFactor;
    // The flat bonus is added before the factors: value 100, bonus 20, factors 1.5 and 0.5, party
    // 1.16 give 120 * 0.75 * 1.16 = 104.4.
    for (auto& entry : record->Damages) entry.Value = party * (factors * (bonus + entry.Value));
    DamageRoad::Deliver(outgoing, incoming, record, source, skill, target);
}

} // namespace Brevane
