#pragma once
#include <cstdint>
#include <map>
#include <vector>

#include "buffs/buff_events.h"
#include "ecs/system.h"
#include "registry/nodes/buffs.h"

namespace Brevane {

// A buff that copies the components of a record onto its owner while it lasts. Only types the
// owner lacks are granted, and the end takes back only those, so the owner's own components stay.
class AddComponentsBuffLogicSystem : public OstrumEcs::EcsSystem {
public:
    using AppliedBuffNode = Nodes::AddComponentsBuffLogicSystem_AppliedBuffNode;

    void ChangeStat(AddBuffEvent& e, AppliedBuffNode& node);
    void RevertBuff(EndBuffEvent& e, AppliedBuffNode& node);

    static void Bind(OstrumEcs::Binder<AddComponentsBuffLogicSystem>& b) {
        b.On<&AddComponentsBuffLogicSystem::ChangeStat>(0);
        b.On<&AddComponentsBuffLogicSystem::RevertBuff>(0);
    }

private:
    std::map<uint64_t, std::vector<int16_t>> added_; // per buff id, the component types it added
};

} // namespace Brevane
