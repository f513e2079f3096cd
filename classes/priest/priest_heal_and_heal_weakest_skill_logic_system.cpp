#include "classes/priest/priest_heal_and_heal_weakest_skill_logic_system.h"

#include <memory>
#include <vector>

#include "battle/health_components.h"
#include "classes/priest/priest_area_heal_skills.h"
#include "ecs/ecs.h"
#include "platform/log.h"
#include "platform/random.h"
#include "registry/nodes/ai.h"
#include "skills/kinds/damage_road.h"

namespace Brevane {

using OstrumEcs::EntityPtr;

namespace {

// The living party member with the lowest health (absolute, not a share), other than the target;
// the first of equal ones. None when no other member is alive.
EntityPtr WeakestOtherMember(const EntityPtr& target) {
    EntityPtr weakest;
    float lowest = 3.4028235e38f;
    for (const auto& member : OstrumEcs::Ecs::NodesOf<Nodes::AISystem_PartyMemberWithHPNode>()) {
        const EntityPtr entity = member->EntityPtr();
        const float health = member->Get<HealthComponent>().CurrentHealth;
        if (health <= 0.0f || entity == target) continue;
        if (health < lowest) {
            lowest = health;
            weakest = entity;
        }
    }
    return weakest;
}

DamageDataPtr HealOf(int amount) { return std::make_shared<DamageData>(DamageType::HEALTH, static_cast<float>(amount)); }

} // namespace

void PriestHealAndHealWeakestSkillLogicSystem::ApplySkill(ApplySkillEvent& e, SkillNode& node) {
    const EntityPtr skill = node.EntityPtr();
    const SourceComponent& source = node.Get<SourceComponent>();
    const EntityPtr caster = DamageRoad::CasterOf(e.Caster, source);
    if (!caster || !e.Target) {
        Platform::Log::Error("Heal and heal weakest " + DamageRoad::NameOf(skill) + " has no caster or no target: no heal");
        return;
    }
    const auto& bounds = node.Get<PriestHealAndHealWeakestSkillComponent>();
    const int main = Platform::Random::Range(bounds.MainHealMin, bounds.MainHealMax);
    const int secondary = Platform::Random::Range(bounds.SecondaryHealMin, bounds.SecondaryHealMax);
    const DamageDataPtr mainData = HealOf(main);
    const DamageDataPtr secondaryData = HealOf(secondary);
    const EntityList chain = DamageRoad::ChainWithSkill(source, skill);
    // Both lists are taken before the first buff is told; the target's incoming buffs act on both
    // amounts, also on the one that goes to another unit.
    const std::vector<EntityPtr> outgoing = DamageRoad::AffectionBuffsOf(caster, false);
    const std::vector<EntityPtr> incoming = DamageRoad::AffectionBuffsOf(e.Target, true);
    for (const auto* buffs : {&outgoing, &incoming}) {
        for (const EntityPtr& buff : *buffs) {
            buff->SendEvent(DamageDataAffectEvent(mainData, chain));
            buff->SendEvent(DamageDataAffectEvent(secondaryData, chain));
        }
    }
    // Both heals carry the skill's own chain, without the skill.
    const EntityList sources = source.Sources;
    e.Target->SendEvent(DealDamageEvent(sources, mainData));
    // With nobody else alive the second amount heals nobody.
    if (const EntityPtr weakest = WeakestOtherMember(e.Target)) weakest->SendEvent(DealDamageEvent(sources, secondaryData));
}

} // namespace Brevane
