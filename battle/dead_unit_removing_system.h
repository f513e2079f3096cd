#pragma once
#include "ecs/system.h"
#include "registry/nodes/battle.h"

namespace Brevane {

// Takes a dead unit that cannot be resurrected off the battlefield: while the battle runs an
// empty-hex unit takes its hex; once the battle has ended its hex is shown empty.
class DeadUnitRemovingSystem : public OstrumEcs::EcsSystem {
public:
    using RemovableDeadUnitNode = Nodes::DeadUnitRemovingSystem_RemovableDeadUnitNode;
    static constexpr const char* EMPTY_UNIT_PATH = "units/empty-unit";

    void ReplaceUnitWithEmpty(OstrumEcs::NodeAddedEvent& e, RemovableDeadUnitNode& node);

    static void Bind(OstrumEcs::Binder<DeadUnitRemovingSystem>& b) {
        b.On<&DeadUnitRemovingSystem::ReplaceUnitWithEmpty>(100);
    }
};

} // namespace Brevane
