#pragma once
#include "ecs/system.h"
#include "registry/nodes/skills.h"
#include "skills/conditions/condition_events.h"

namespace Brevane {

// Answers the conditions about the units of one class, whatever their side, the dead included
// while they are registered: all at zero health, or all below their maximum. With no unit of the
// class the condition holds.
class ConditionSystem : public OstrumEcs::EcsSystem {
public:
    using AllClassesWithZeroHealthConditionNode = Nodes::ConditionSystem_AllClassesWithZeroHealthConditionNode;
    using AllClassesNotFullHealthConditionNode = Nodes::ConditionSystem_AllClassesNotFullHealthConditionNode;
    using UnitClassNode = Nodes::ConditionSystem_UnitClassNode;

    void CheckCondition(CheckConditionEvent& e, AllClassesWithZeroHealthConditionNode& node);
    void CheckCondition(CheckConditionEvent& e, AllClassesNotFullHealthConditionNode& node);

    static void Bind(OstrumEcs::Binder<ConditionSystem>& b) {
        b.On<CheckConditionEvent, AllClassesWithZeroHealthConditionNode, &ConditionSystem::CheckCondition>(0);
        b.On<CheckConditionEvent, AllClassesNotFullHealthConditionNode, &ConditionSystem::CheckCondition>(0);
    }
};

} // namespace Brevane
