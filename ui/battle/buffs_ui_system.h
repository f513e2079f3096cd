#pragma once
#include "buffs/buff_events.h"
#include "ecs/system.h"
#include "registry/nodes/buffs.h"

namespace Brevane {

// Tells the buff displays of a buff's owner when the buff joins, changes its stacks and leaves, and
// fills a display that has just been connected with the buffs its unit already has.
class BuffsUISystem : public OstrumEcs::EcsSystem {
public:
    using BuffNode = Nodes::BuffsUISystem_BuffNode;
    using ConnectedBuffUINode = Nodes::BuffsUISystem_ConnectedBuffUINode;

    void StartBuffUIDuration(OstrumEcs::NodeAddedEvent& e, BuffNode& buff);
    void UpdateBuffUIStacks(ChangeStackEvent& e, BuffNode& buff);
    void EndBuffUIDuration(OstrumEcs::NodeRemoveEvent& e, BuffNode& buff);
    void UpdateAllBuffs(OstrumEcs::NodeAddedEvent& e, ConnectedBuffUINode& display);

    static void Bind(OstrumEcs::Binder<BuffsUISystem>& b) {
        b.On<&BuffsUISystem::StartBuffUIDuration>(0);
        b.On<&BuffsUISystem::UpdateBuffUIStacks>(3);
        b.On<&BuffsUISystem::EndBuffUIDuration>(0);
        b.On<&BuffsUISystem::UpdateAllBuffs>(0);
    }
};

} // namespace Brevane
