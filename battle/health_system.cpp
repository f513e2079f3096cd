#include "battle/health_system.h"

#include <algorithm>
#include <cmath>

#include "battle/finite_values.h"
#include "battle/health_components.h"
#include "battle/unit_kind_markers.h"
#include "battle/unit_state_markers.h"
#include "config/entity_cache/entity_cache_system.h"
#include "ecs/ecs.h"
#include "ecs/engine/ecs_scheduler.h"
#include "platform/log.h"
#include "skills/skill_events.h"
#include "skills/skills_utils.h"

namespace Brevane {

void HealthSystem::UpdateHealth(HealthChangeEvent& e, HealthNode& node) {
    OstrumEcs::EntityPtr unit = node.EntityPtr();
    if (unit->Has<DeadComponent>() || !FiniteOrIgnored({e.HPDelta, e.MaxHPDelta}, "A health change", *unit)) {
        e.Ignored = true;
        return;
    }
    // Held by pointer to the shared component: handlers below may remove it from the unit.
    std::shared_ptr<HealthComponent> health = unit->GetShared<HealthComponent>();
    health->MaxHealth += e.MaxHPDelta;
    const float previous = health->CurrentHealth;
    const float wanted = previous + e.HPDelta;
    health->CurrentHealth = std::clamp(wanted, 0.0f, std::max(0.0f, health->MaxHealth));
    if (health->CurrentHealth == 0.0f && health->MaxHealth > 0.0f && unit->Has<LivingComponent>() &&
        !unit->Has<DeadComponent>())
        unit->Add<DeadComponent>();
    const float overheal = wanted - health->MaxHealth;
    if (overheal > 0.0f) unit->SendEvent(OverhealEvent(e.Sources, overheal, e.HPDelta));
    e.RealHPDelta = health->CurrentHealth - previous;
}

std::optional<HealthSystem::Percentages> HealthSystem::PercentagesOf(float currentHealth, float maxHealth,
                                                                    float realHPDelta, float maxHPDelta) {
    const float maxBefore = maxHealth - maxHPDelta;
    if (!(maxBefore > 0.0f) || !(maxHealth > 0.0f)) return std::nullopt;
    Percentages p;
    p.Before = std::max(0.0f, currentHealth - realHPDelta) * 100.0f / maxBefore;
    p.Now = currentHealth * 100.0f / maxHealth;
    return p;
}

std::vector<HealthSystem::Crossing> HealthSystem::SelectTriggers(HealthTriggerComponent& triggers, Percentages p) {
    std::vector<Crossing> out;
    const float top = std::max(p.Before, p.Now);
    const float bottom = std::min(p.Before, p.Now);
    if (std::ceil(top) == std::ceil(bottom)) return out;
    for (auto& [percent, data] : triggers.HealthTriggers) {
        const float k = static_cast<float>(percent);
        if (bottom <= k && k <= top) out.push_back(Crossing{percent, &data});
    }
    if (!(p.Before < p.Now)) std::reverse(out.begin(), out.end());
    return out;
}

const std::string* HealthSystem::SkillToFire(const HealthTriggerData& trigger, bool isUp) {
    const std::string& path = isUp ? trigger.HealthUpSkillPath : trigger.HealthDownSkillPath;
    if (path.empty() || (trigger.IsOneOff && trigger.IsUsed)) return nullptr;
    return &path;
}

void HealthSystem::UpdateHealth(HealthChangeEvent& e, HealthTriggerNode& node) {
    // A dead unit's triggers stay quiet; the crossings of the hit that killed it still fire.
    if (e.Ignored) return;
    OstrumEcs::EntityPtr unit = node.EntityPtr();
    const HealthComponent& health = node.Get<HealthComponent>();
    const auto p = PercentagesOf(health.CurrentHealth, health.MaxHealth, e.RealHPDelta, e.MaxHPDelta);
    if (!p) return;
    // Held by pointer: a fired skill may change the unit's components meanwhile.
    std::shared_ptr<HealthTriggerComponent> triggers = unit->GetShared<HealthTriggerComponent>();
    const bool isUp = p->Before < p->Now;
    for (const Crossing& c : SelectTriggers(*triggers, *p)) {
        const std::string* path = SkillToFire(*c.Trigger, isUp);
        if (!path) break;
        const std::string skillPath = *path;
        FireTrigger(unit, *c.Trigger, skillPath);
    }
}

OstrumEcs::EntityPtr HealthSystem::TriggerSkill(const std::string& skillPath) {
    return OstrumEcs::EntityCacheSystem::GetFromCacheOrCreate(skillPath);
}

void HealthSystem::FireTrigger(const OstrumEcs::EntityPtr& unit, HealthTriggerData& trigger,
                               const std::string& skillPath) {
    OstrumEcs::EntityPtr skill;
    try {
        skill = TriggerSkill(skillPath);
    } catch (const std::exception& error) {
        // A broken trigger record must not stop the health change that crossed it.
        Platform::Log::Error("Health trigger of " + unit->ToString() + ": no skill \"" + skillPath + "\": " + error.what());
        return;
    }
    if (!skill) return;
    trigger.IsUsed = true;
    GetTargetByAIEvent query(unit->Has<PartyMemberComponent>(), unit);
    skill->SendEvent(query);
    OstrumEcs::EntityPtr target = query.FirstResult();
    if (trigger.Delay == 0.0f) {
        UseTriggerSkill(skill, unit, target);
        return;
    }
    // The target is the one chosen now, at the crossing.
    OstrumEcs::EcsScheduler::DoActionAfterGameDelay(trigger.Delay, [skill, unit, target] {
        UseTriggerSkill(skill, unit, target);
    });
}

void HealthSystem::UseTriggerSkill(const OstrumEcs::EntityPtr& skill, const OstrumEcs::EntityPtr& unit,
                                   const OstrumEcs::EntityPtr& target) {
    skill->SendEvent(UseSkillEvent(unit, target));
    // A skill made for this one use is released, once its cast (if it has one) is over: removed
    // while casting, its cast would end on a removed skill and apply nothing. A cached one is
    // shared and stays.
    if (!skill->Has<CachableEntityComponent>() && skill->IsRegistered() &&
        !OstrumEcs::SkillsUtils::RemoveAfterItsCast(skill))
        OstrumEcs::Ecs::RemoveEntity(skill);
}

} // namespace Brevane
