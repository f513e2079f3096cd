#pragma once
#include "ecs/system.h"
#include "registry/nodes/ui_battle.h"

namespace Brevane {

// The boss panel's picture: made when the panel joins the active boss, destroyed when it leaves.
class BossImageUISystem : public OstrumEcs::EcsSystem {
public:
    using BossImageUINode = Nodes::BossImageUISystem_BossImageUINode;
    void SetNameUI(OstrumEcs::NodeAddedEvent& e, BossImageUINode& node);
    void SetNameUI(OstrumEcs::NodeRemoveEvent& e, BossImageUINode& node);
    static void Bind(OstrumEcs::Binder<BossImageUISystem>& b) {
        using S = BossImageUISystem;
        b.On<OstrumEcs::NodeAddedEvent, BossImageUINode, &S::SetNameUI>(0);
        b.On<OstrumEcs::NodeRemoveEvent, BossImageUINode, &S::SetNameUI>(0);
    }
};

} // namespace Brevane
