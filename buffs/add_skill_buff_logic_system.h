#pragma once
#include <cstdint>
#include <set>

#include "buffs/buff_events.h"
#include "ecs/system.h"
#include "registry/nodes/buffs.h"
#include "presentation/description_events.h"

namespace Brevane {

// A buff that gives its owner an extra skill, equipped, for as long as it lasts.
class AddSkillBuffLogicSystem : public OstrumEcs::EcsSystem {
public:
    using BuffNode = Nodes::AddSkillBuffLogicSystem_BuffNode;
    using AppliedBuffNode = Nodes::AddSkillBuffLogicSystem_AppliedBuffNode;

    void ApplyBuff(AddBuffEvent& e, AppliedBuffNode& node);
    // Every granted skill of the path goes; a skill the owner has from its own record stays, since
    // nothing would ever give it back.
    void CancelBuff(EndBuffEvent& e, AppliedBuffNode& node);
    void GetDescription(GetDescriptionEvent& e, BuffNode& node);

    static void Bind(OstrumEcs::Binder<AddSkillBuffLogicSystem>& b) {
        b.On<&AddSkillBuffLogicSystem::ApplyBuff>(0);
        b.On<&AddSkillBuffLogicSystem::CancelBuff>(0);
        b.On<&AddSkillBuffLogicSystem::GetDescription>(0);
    }

private:
    std::set<uint64_t> granted_; // ids of the skill entities these buffs gave
};

} // namespace Brevane
