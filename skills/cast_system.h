#pragma once
#include "ecs/system.h"
#include "registry/nodes/skills.h"
#include "skills/skill_events.h"

namespace Brevane {

// Runs casts in game time on the battle scene's cast controller: the cast-speed factor slows or
// speeds them (never below 0.15 s), a stunned caster and a time scale of 0 freeze them, and a
// caster that dies breaks them. A custom-area skill fixes its targets when its cast starts.
class CastSystem : public OstrumEcs::EcsSystem {
public:
    using CastableNode = Nodes::CastSystem_CastableNode;
    using CastingNode = Nodes::CastSystem_CastingNode;
    using CastingCasterNode = Nodes::CastSystem_CastingCasterNode;
    using CastingControllerNode = Nodes::CastSystem_CastingControllerNode;
    using CastTargetDefinitionNode = Nodes::CastSystem_CastTargetDefinitionNode;
    using DeadCasterNode = Nodes::CastSystem_DeadCasterNode;

    void BreakCast(BreakCastEvent& e, CastingNode& node);
    // A new stage leaves the unit's casts alone.
    void BreakCast(ActivateNextUnitStageEvent& e, CastingNode& node) {}
    void EndCast(EndCastEvent& e, CastingNode& node);
    void EndCast(EndCastEvent& e, CastingCasterNode& node);
    // The caster died while casting: the cast is broken.
    void EndCast(OstrumEcs::NodeAddedEvent& e, DeadCasterNode& node);
    void StartCast(StartCastEvent& e, CastableNode& node);
    void StartCast(StartCastEvent& e, CastTargetDefinitionNode& node);

    static void Bind(OstrumEcs::Binder<CastSystem>& b) {
        b.On<BreakCastEvent, CastingNode, &CastSystem::BreakCast>(0);
        b.On<ActivateNextUnitStageEvent, CastingNode, &CastSystem::BreakCast>(0);
        b.On<EndCastEvent, CastingNode, &CastSystem::EndCast>(0);
        b.On<EndCastEvent, CastingCasterNode, &CastSystem::EndCast>(0);
        b.On<OstrumEcs::NodeAddedEvent, DeadCasterNode, &CastSystem::EndCast>(0);
        b.On<StartCastEvent, CastableNode, &CastSystem::StartCast>(0);
        b.On<StartCastEvent, CastTargetDefinitionNode, &CastSystem::StartCast>(10);
    }

    // Whether the skill's cast routine still runs.
    static bool IsCastRunning(const OstrumEcs::EntityPtr& skill);
};

} // namespace Brevane
