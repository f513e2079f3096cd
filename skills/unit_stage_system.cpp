#include "skills/unit_stage_system.h"

#include <vector>

#include "ecs/ecs.h"
#include "skills/skill_events.h"

namespace Brevane {

void UnitStageSystem::ActivateFirstStageOnBattleStart(BattleCountedDownEvent&, OstrumEcs::EntityStubNode&) {
    // A snapshot: starting a stage creates skills and may change who holds the node.
    std::vector<OstrumEcs::EntityPtr> units;
    for (const auto& node : OstrumEcs::Ecs::NodesOf<UnitStagesNode>()) units.push_back(node->EntityPtr());
    for (const OstrumEcs::EntityPtr& unit : units)
        if (unit->IsRegistered()) unit->SendEvent(ActivateUnitStageEvent(0));
}

void UnitStageSystem::ActivateStage(OstrumEcs::NodeAddedEvent&, AutoActivatableStageNode& node) {
    node.EntityPtr()->SendEvent(ActivateUnitStageEvent(0));
}

} // namespace Brevane
