#pragma once
#include "buffs/buff_events.h"
#include "ecs/system.h"
#include "registry/nodes/buffs.h"
#include "presentation/description_events.h"

namespace Brevane {

// A buff naming a unit: applying it changes nothing; its end takes that unit out of the running
// campaign's party.
class AddPartyMemberBuffLogicSystem : public OstrumEcs::EcsSystem {
public:
    using BuffNode = Nodes::AddPartyMemberBuffLogicSystem_BuffNode;
    using AppliedBuffNode = Nodes::AddPartyMemberBuffLogicSystem_AppliedBuffNode;

    void ApplyBuff(AddBuffEvent& e, AppliedBuffNode& node);
    void CancelBuff(EndBuffEvent& e, AppliedBuffNode& node);
    void GetDescription(GetDescriptionEvent& e, BuffNode& node);

    static void Bind(OstrumEcs::Binder<AddPartyMemberBuffLogicSystem>& b) {
        b.On<&AddPartyMemberBuffLogicSystem::ApplyBuff>(0);
        b.On<&AddPartyMemberBuffLogicSystem::CancelBuff>(0);
        b.On<&AddPartyMemberBuffLogicSystem::GetDescription>(0);
    }
};

} // namespace Brevane
