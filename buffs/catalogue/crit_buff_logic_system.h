#pragma once
#include "buffs/buff_events.h"
#include "ecs/system.h"
#include "registry/nodes/buffs_catalogue.h"
#include "presentation/description_events.h"

namespace Brevane::Logic {

// Raises the critical chance and power of the entity that owns the buff group (a unit or a skill),
// and describes the buff by its chance (or, without one, its power in percent).
class CritBuffLogicSystem : public OstrumEcs::EcsSystem {
public:
    using BuffNode = Nodes::CritBuffLogicSystem_BuffNode;
    using AppliedBuffNode = Nodes::CritBuffLogicSystem_AppliedBuffNode;

    void Buff(AddBuffEvent& e, AppliedBuffNode& node);
    void RevertBuff(EndBuffEvent& e, AppliedBuffNode& node);
    // Answers bonus and narrative requests; any other kind is left to other answers.
    void GetDescription(GetDescriptionEvent& e, BuffNode& node);

    static void Bind(OstrumEcs::Binder<CritBuffLogicSystem>& b) {
        b.On<&CritBuffLogicSystem::Buff>(0);
        b.On<&CritBuffLogicSystem::RevertBuff>(0);
        b.On<&CritBuffLogicSystem::GetDescription>(0);
    }

private:
    static void Change(AppliedBuffNode& node, bool isRevert);
};

} // namespace Brevane::Logic
