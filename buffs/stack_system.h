#pragma once
#include "buffs/buff_events.h"
#include "ecs/system.h"
#include "registry/nodes/buffs.h"

namespace Brevane {

// The count rule of every stacking entity: a requested stack change is clamped to 0..MaxCount and
// the change actually made is written back into the event for the handlers that follow.
class StackSystem : public OstrumEcs::EcsSystem {
public:
    using StackNode = Nodes::StackSystem_StackNode;

    void ChangeStack(ChangeStackEvent& e, StackNode& node);

    static void Bind(OstrumEcs::Binder<StackSystem>& b) { b.On<&StackSystem::ChangeStack>(0); }
};

} // namespace Brevane
