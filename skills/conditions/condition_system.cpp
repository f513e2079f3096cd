/*
 * Answers condition checks about the health of one unit class across the battle. Each handler
 * takes the class from the condition entity, runs its own health test through the shared loop and
 * leaves the verdict in the event for the sender.
 */
#include "skills/conditions/condition_system.h"

#include "battle/health_components.h"
#include "ecs/ecs.h"
#include "meta/unit_class_components.h"
#include "skills/conditions/condition_components.h"

namespace Brevane {

namespace {

// Whether every unit of the class passes the test (true when there is none).
template <class Test>
bool AllOfClass(UnitClass unitClass, Test test) {
    for (const auto& unit : OstrumEcs::Ecs::NodesOf<ConditionSystem::UnitClassNode>()) {
        if (unit->Get<UnitClassComponent>().UnitClass != unitClass) continue;
        // One failing unit settles the answer: tanks at 0 and 5 health fail the zero-health check.
        if (!test(unit->Get<HealthComponent>())) return false;
    }
    return true;
}

} // namespace

void ConditionSystem::CheckCondition(CheckConditionEvent& e, AllClassesWithZeroHealthConditionNode& node) {
    e.IsPassed = AllOfClass(node.Get<AllClassesWithZeroHealthConditionComponent>().UnitClassFilter,
                            [](const HealthComponent& h) { return h.CurrentHealth == 0.0f; });
}

void ConditionSystem::CheckCondition(CheckConditionEvent& e, AllClassesNotFullHealthConditionNode& node) {
    // The comparison is strict: 99 of 100 passes, 100 of 100 fails.
    e.IsPassed = AllOfClass(node.Get<AllClassesNotFullHealthConditionComponent>().UnitClassFilter,
                            [](const HealthComponent& h) { return h.CurrentHealth < h.MaxHealth; });
}

} // namespace Brevane
