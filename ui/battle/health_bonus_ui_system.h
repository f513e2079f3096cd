/*
 * Keeps a health bonus view in step with the owner of its UI group: linking draws the value and
 * subscribes to changes, each change redraws it, and unlinking ends the subscription.
 */
#pragma once
#include "battle/vitals_events.h"
#include "ecs/system.h"
#include "registry/nodes/ui_battle.h"

namespace Brevane {

// Shows the owner's health factor on its frames and follows its changes.
class HealthBonusUISystem : public OstrumEcs::EcsSystem {
public:
    using LinkableUINode = Nodes::HealthBonusUISystem_LinkableUINode;

    void LinkEntities(OstrumEcs::NodeAddedEvent& e, LinkableUINode& node);
    void UnlinkEntities(OstrumEcs::NodeRemoveEvent& e, LinkableUINode& node);
    void UpdateHealth(ChangeHealthBonusEvent& e, LinkableUINode& node);

    static void Bind(OstrumEcs::Binder<HealthBonusUISystem>& b) {
        b.On<&HealthBonusUISystem::LinkEntities>(0);
        b.On<&HealthBonusUISystem::UnlinkEntities>(0);
        b.On<&HealthBonusUISystem::UpdateHealth>(100);
    }
};

} // namespace Brevane
