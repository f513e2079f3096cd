#pragma once
#include "ecs/system.h"
#include "registry/nodes/necro.h"

namespace Brevane {

// The perks of the selected Necro hero that follow skeletons and golems in and out of play: with
// skeleton mages every active skeleton makes the hero cast faster and heal stronger, taken back
// when it leaves; with golem death a golem leaving play heals every other unit on the field.
class SkeletonPerkLogicSystem : public OstrumEcs::EcsSystem {
public:
    using ActiveSkeletonNode = Nodes::SkeletonPerkLogicSystem_ActiveSkeletonNode;
    using GolemNode = Nodes::NecroSimpleSkillLogicSystem_GolemNode;

    void AddSkeletonBonuses(OstrumEcs::NodeAddedEvent& e, ActiveSkeletonNode& node);
    void RemoveSkeletonBonuses(OstrumEcs::NodeRemoveEvent& e, ActiveSkeletonNode& node);
    void RemoveSkeletonBonuses(OstrumEcs::NodeRemoveEvent& e, GolemNode& node);

    static void Bind(OstrumEcs::Binder<SkeletonPerkLogicSystem>& b) {
        using S = SkeletonPerkLogicSystem;
        b.On<&S::AddSkeletonBonuses>(0);
        b.On<OstrumEcs::NodeRemoveEvent, ActiveSkeletonNode, &S::RemoveSkeletonBonuses>(0);
        b.On<OstrumEcs::NodeRemoveEvent, GolemNode, &S::RemoveSkeletonBonuses>(0);
    }
};

} // namespace Brevane
