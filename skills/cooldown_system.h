#pragma once
#include "ecs/system.h"
#include "registry/nodes/skills.h"
#include "skills/skill_events.h"

namespace Brevane {

// Starts, counts down (game time, on the battle scene's cooldown controller) and ends skill
// cooldowns; the global cooldown of a caster's skills; the cooldown cut of skills that carry one.
class CooldownSystem : public OstrumEcs::EcsSystem {
public:
    using CooldownNode = Nodes::CooldownSystem_CooldownNode;
    using CooldowningNode = Nodes::CooldownSystem_CooldowningNode;
    using CooldownControllerNode = Nodes::CooldownSystem_CooldownControllerNode;
    using GlobalCooldownTriggerNode = Nodes::CooldownSystem_GlobalCooldownTriggerNode;
    using OnApplyCooldownDecreasingNode = Nodes::CooldownSystem_OnApplyCooldownDecreasingNode;

    void DecreaseCooldown(ApplySkillEvent& e, OnApplyCooldownDecreasingNode& node);
    void EndCooldown(EndCooldownEvent& e, CooldowningNode& node);
    void EndCooldown(EndCooldownEvent& e, Nodes::ChargesSystem_ChargesNode& node);
    void EndGlobalCooldown(EndCooldownEvent& e, CooldownNode& node);
    void StartCooldown(StartCooldownEvent& e, CooldownNode& node);

    static void Bind(OstrumEcs::Binder<CooldownSystem>& b) {
        b.On<&CooldownSystem::DecreaseCooldown>(-100);
        b.On<EndCooldownEvent, CooldowningNode, &CooldownSystem::EndCooldown>(0);
        b.On<EndCooldownEvent, Nodes::ChargesSystem_ChargesNode, &CooldownSystem::EndCooldown>(10);
        b.On<&CooldownSystem::EndGlobalCooldown>(100);
        b.On<&CooldownSystem::StartCooldown>(0);
    }

    // Puts the caster's skills that hold a cooldown on their own global cooldown length, unless
    // they already cool down for at least that long. Called by the gate.
    static void StartGlobalCooldown(const OstrumEcs::EntityPtr& caster);
    // Stops the skill's cooldown routine, if it runs, without ending the cooldown: for a skill
    // that is about to be removed, which no end of cooldown could reach.
    static void StopCooldownRoutine(const OstrumEcs::EntityPtr& skill);
};

} // namespace Brevane
