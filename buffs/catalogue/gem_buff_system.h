#pragma once
#include "ecs/system.h"
#include "registry/nodes/buffs_catalogue.h"

namespace Brevane {

// A gem buff carries its gem count as data and has no effect of its own; the system declares the
// node through which gem buffs are tracked.
class GemBuffSystem : public OstrumEcs::EcsSystem {
public:
    using GemBuffNode = Nodes::GemBuffSystem_GemBuffNode;
};

} // namespace Brevane
