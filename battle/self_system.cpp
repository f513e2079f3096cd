#include "battle/self_system.h"

#include "battle/self_component.h"
#include "ecs/group.h"
#include "skills/skill_components.h"

namespace Brevane {

void SelfSystem::MarkGrouppedItemsAsSelf(OstrumEcs::NodeAddedEvent&, SelfUnitNode& node) {
    OstrumEcs::EntityPtr unit = node.EntityPtr();
    const SkillsGroupComponent* skills = unit->Get<SkillsGroupComponent>();
    if (!skills) return;
    // Adding a marker may start nodes whose handlers change the group: walk a snapshot.
    for (const OstrumEcs::EntityPtr& member : OstrumEcs::EcsGroupController::GetGrouppedEntities(*skills).Values()) {
        if (!member || member == unit) continue;
        member->AddComponentIfAbsent(OstrumEcs::NewComponent<SelfComponent>());
    }
}

} // namespace Brevane
