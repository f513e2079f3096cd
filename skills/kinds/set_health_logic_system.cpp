/*
 * Turns a wanted health value into a difference and sends it to the target as a HealthChangeEvent,
 * so nothing here writes health directly. UseSkill tests the target and its health for itself,
 * apart from the availability check.
 */
#include "skills/kinds/set_health_logic_system.h"

#include "battle/health_components.h"
#include "battle/source_component.h"
#include "battle/vitals_events.h"
#include "skills/kinds/health_skill_components.h"

namespace Brevane {

void SetHealthLogicSystem::UseSkill(ApplySkillEvent& e, SkillNode& node) {
    const OstrumEcs::EntityPtr target = e.Target;
    if (!target) return;
    const auto* health = target->Get<HealthComponent>();
    if (!health) return;
    const auto& kind = node.Get<SetHealthSkillComponent>();
    // With MaxHealth 250 and Health 40, percent mode aims at 100: from CurrentHealth 130 the event
    // carries -30, from 60 it carries +40.
    const float value = kind.IsPercent ? health->MaxHealth * (static_cast<float>(kind.Health) / 100.0f)
                                       : static_cast<float>(kind.Health);
    target->SendEvent(HealthChangeEvent(node.Get<SourceComponent>().Sources, value - health->CurrentHealth, 0.0f,
                                        false, true));
}

void SetHealthLogicSystem::CheckTargetAvailable(CheckTargetAvailableEvent& e, SkillNode&) {
    if (e.Target && e.Target->Has<HealthComponent>()) return;
    e.IsAvailable = false;
    e.IsCanceled = true;
}

} // namespace Brevane
