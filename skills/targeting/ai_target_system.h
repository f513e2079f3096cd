#pragma once
#include <string>
#include <vector>

#include "ecs/event.h"
#include "ecs/system.h"
#include "registry/nodes/skills.h"
#include "skills/skill_events.h"
#include "skills/targeting/filter_targets_event.h"

namespace Brevane {

// The one target-selection service: answers a skill's, buff's or target-rule record's query with
// the units taking part in the battle that the queried entity may act on, narrowed by the first of
// its filter chains that leaves anything; and runs the filters those chains name. Keeps no state.
class AITargetSystem : public OstrumEcs::EcsSystem {
public:
    using AITargetNode = Nodes::AITargetSystem_AITargetNode;
    using RandomNode = Nodes::AITargetSystem_RandomTargetAIFilterNode;
    using EmptyHexNode = Nodes::AITargetSystem_EmptyHexTargetAIFilterNode;
    using CounterTriggerUnitNode = Nodes::AITargetSystem_CounterTriggerUnitAIFilterNode;
    using ClosestNode = Nodes::AITargetSystem_ClosestAIFilterNode;
    using HPNode = Nodes::AITargetSystem_HPFilterNode;
    using BuffedTargetNode = Nodes::AITargetSystem_BuffedTargetAIFilterNode;
    using SummonNode = Nodes::AITargetSystem_SummonFilterNode;
    using TotemNode = Nodes::AITargetSystem_TotemFilterNode;
    using AggroNode = Nodes::AITargetSystem_AggroTargetAIFilterNode;
    using BossTargetNode = Nodes::AITargetSystem_BossTargetAIFilterNode;
    using MaxHPNode = Nodes::AITargetSystem_MaxHPTargetAIFilterNode;
    using DispellableNode = Nodes::AITargetSystem_DispellableAIFilterNode;
    using AllyNode = Nodes::AITargetSystem_AllyTargetAIFilterNode;
    using MinHPNode = Nodes::AITargetSystem_MinHPTargetAIFilterNode;
    using SelfNode = Nodes::AITargetSystem_SelfTargetAIFilterNode;
    using PlayerNode = Nodes::AITargetSystem_PlayerTargetAIFilterNode;
    using MainTargetNode = Nodes::AITargetSystem_MainTargetAIFilterNode;
    using SpecificPlaceNode = Nodes::AITargetSystem_SpecificPlaceTargetAIFilterNode;
    using UnitClassNode = Nodes::AITargetSystem_UnitClassTargetAIFilterNode;

    void GetTargetByAI(GetTargetByAIEvent& e, AITargetNode& node);

    void FilterTargets(FilterTargetsEvent& e, RandomNode& node);
    void FilterTargets(FilterTargetsEvent& e, EmptyHexNode& node);
    void FilterTargets(FilterTargetsEvent& e, CounterTriggerUnitNode& node);
    void FilterTargets(FilterTargetsEvent& e, ClosestNode& node);
    void FilterTargets(FilterTargetsEvent& e, HPNode& node);
    void FilterTargets(FilterTargetsEvent& e, BuffedTargetNode& node);
    void FilterTargets(FilterTargetsEvent& e, SummonNode& node);
    void FilterTargets(FilterTargetsEvent& e, TotemNode& node);
    void FilterTargets(FilterTargetsEvent& e, AggroNode& node);
    void FilterTargets(FilterTargetsEvent& e, BossTargetNode& node);
    void FilterTargets(FilterTargetsEvent& e, MaxHPNode& node);
    void FilterTargets(FilterTargetsEvent& e, DispellableNode& node);
    void FilterTargets(FilterTargetsEvent& e, AllyNode& node);
    void FilterTargets(FilterTargetsEvent& e, MinHPNode& node);
    void FilterTargets(FilterTargetsEvent& e, SelfNode& node);
    void FilterTargets(FilterTargetsEvent& e, PlayerNode& node);
    void FilterTargets(FilterTargetsEvent& e, MainTargetNode& node);
    void FilterTargets(FilterTargetsEvent& e, SpecificPlaceNode& node);
    void FilterTargets(FilterTargetsEvent& e, UnitClassNode& node);

    // Several filter components on one entity run in this order, additions accumulating.
    static void Bind(OstrumEcs::Binder<AITargetSystem>& b) {
        using E = FilterTargetsEvent;
        using S = AITargetSystem;
        b.On<E, RandomNode, &S::FilterTargets>(0);
        b.On<E, EmptyHexNode, &S::FilterTargets>(0);
        b.On<E, CounterTriggerUnitNode, &S::FilterTargets>(0);
        b.On<E, ClosestNode, &S::FilterTargets>(0);
        b.On<E, HPNode, &S::FilterTargets>(0);
        b.On<E, BuffedTargetNode, &S::FilterTargets>(0);
        b.On<E, SummonNode, &S::FilterTargets>(0);
        b.On<E, TotemNode, &S::FilterTargets>(0);
        b.On<E, AggroNode, &S::FilterTargets>(0);
        b.On<E, BossTargetNode, &S::FilterTargets>(0);
        b.On<E, MaxHPNode, &S::FilterTargets>(0);
        b.On<E, DispellableNode, &S::FilterTargets>(0);
        b.On<E, AllyNode, &S::FilterTargets>(0);
        b.On<E, MinHPNode, &S::FilterTargets>(0);
        b.On<E, SelfNode, &S::FilterTargets>(0);
        b.On<E, PlayerNode, &S::FilterTargets>(0);
        b.On<E, MainTargetNode, &S::FilterTargets>(0);
        b.On<E, SpecificPlaceNode, &S::FilterTargets>(0);
        b.On<E, UnitClassNode, &S::FilterTargets>(0);
        b.On<&S::GetTargetByAI>(0);
    }

private:
    // The units taking part in the battle, in the order of their registry, that the entity admits
    // as targets of the caster.
    static std::vector<OstrumEcs::EntityPtr> AdmittedCandidates(const OstrumEcs::EntityPtr& entity,
                                                                const OstrumEcs::EntityPtr& caster);
    // Runs one chain of filter record paths over the candidates and gives what is left.
    static std::vector<OstrumEcs::EntityPtr> RunChain(const std::vector<std::string>& chain,
                                                      std::vector<OstrumEcs::EntityPtr> targets,
                                                      const OstrumEcs::EntityPtr& caster,
                                                      const OstrumEcs::EntityPtr& retranslator);
};

} // namespace Brevane
