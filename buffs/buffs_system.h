#pragma once
#include <vector>

#include "buffs/buff_events.h"
#include "ecs/event.h"
#include "ecs/system.h"
#include "registry/nodes/buffs.h"

namespace Brevane {

// The life of every buff on its owner: the application with the same-buff test, the join, the end
// of time, the end with its jump, the stack-driven restore and end, and the end on the owner's
// death. The buff kinds apply after the join and revert before the end proper.
class BuffsSystem : public OstrumEcs::EcsSystem {
public:
    using JumpableBuffNode = Nodes::BuffsSystem_JumpableBuffNode;
    using BuffNode = Nodes::BuffsSystem_BuffNode;
    using ActiveBuffNode = Nodes::BuffsSystem_ActiveBuffNode;
    using DeadBuffOwner = Nodes::BuffsSystem_DeadBuffOwner;
    using BuffsTimersControllerNode = Nodes::BuffsSystem_BuffsTimersControllerNode;
    using RestoreDurationOnNewStackNode = Nodes::BuffsSystem_RestoreDurationOnNewStackNode;
    using NoStacksEndBuffNode = Nodes::BuffsSystem_NoStacksEndBuffNode;
    using AddDurationOnSameBuffNode = Nodes::BuffsSystem_AddDurationOnSameBuffNode;

    // A new buff asks to be applied: it joins the target's group, is merged into a same buff
    // already there (more stacks, a longer time) or replaces it.
    void UseBuffOnUnit(UseBuffEvent& e, BuffNode& node);
    // The join: the equipment slot, the timer, then the group membership. Runs before every buff
    // kind's apply.
    void AddNewBuffOnUnit(AddBuffEvent& e, BuffNode& node);
    // Time has run out: a stack change for buffs that lose stacks over time, else the end.
    void EndBuff(DurationEndedEvent& e, ActiveBuffNode& node);
    // After the reverts: an ending buff may move, fresh from its record, to a target its filters choose.
    void JumpOn(EndBuffEvent& e, JumpableBuffNode& node);
    // Last of the end: the buff leaves its group, is queued for removal and its timer stops.
    void EndBuff(EndBuffEvent& e, ActiveBuffNode& node);
    // A stack change restarts the full duration (a loss only when the buff says so).
    void RestoreDuration(ChangeStackEvent& e, RestoreDurationOnNewStackNode& node);
    // No stacks left: the end, by time unless a dispel took the last one.
    void EndBuffIfStacksOff(ChangeStackEvent& e, NoStacksEndBuffNode& node);
    // The owner died: its buffs removable on death end.
    void EndBuffsOnDeath(OstrumEcs::NodeAddedEvent& e, DeadBuffOwner& node);

    static void Bind(OstrumEcs::Binder<BuffsSystem>& b) {
        b.On<&BuffsSystem::UseBuffOnUnit>(0);
        b.On<&BuffsSystem::AddNewBuffOnUnit>(0);
        b.On<DurationEndedEvent, ActiveBuffNode, &BuffsSystem::EndBuff>(3);
        b.On<&BuffsSystem::JumpOn>(2);
        b.On<EndBuffEvent, ActiveBuffNode, &BuffsSystem::EndBuff>(3);
        b.On<&BuffsSystem::RestoreDuration>(1);
        b.On<&BuffsSystem::EndBuffIfStacksOff>(1);
        b.On<&BuffsSystem::EndBuffsOnDeath>(10);
    }

private:
    // Buffs whose jump is being applied. Such a buff is on its way out: a fresh copy of it that
    // jumps back onto its own owner must not end it a second time (its kinds have already
    // reverted) nor merge into it; it joins beside it, and the end proper then takes the old one.
    std::vector<const OstrumEcs::Entity*> jumping_;
    bool IsJumping(const OstrumEcs::Entity& buff) const;
};

} // namespace Brevane
