#pragma once
#include <string_view>

#include "ecs/system.h"
#include "registry/nodes/buffs.h"
#include "registry/nodes/skills.h"
#include "skills/skill_events.h"

namespace Brevane {

// Turns the player's swipe into a skill use, and answers whether a skill, a buff or an area filter
// may be put on a target, and why not. Keeps no state.
class PlayerTargetingSystem : public OstrumEcs::EcsSystem {
public:
    using EquippedSkillNode = Nodes::PlayerTargetingSystem_EquippedSkillNode;
    using UnitNode = Nodes::PlayerTargetingSystem_UnitNode;

    void TryToUseSkill(UnitTargetedEvent& e, UnitNode& node);
    // The area-filter answer; a skill or buff that also carries target chains ends with its own.
    void TryToTarget(CheckTargetAvailableEvent& e, Nodes::AITargetSystem_AITargetNode& node);
    void IsTargetAvailable(CheckTargetAvailableEvent& e, Nodes::SkillSystem_SkillNode& node);
    void IsTargetAvailable(CheckTargetAvailableEvent& e, Nodes::BuffsSystem_BuffNode& node);

    static void Bind(OstrumEcs::Binder<PlayerTargetingSystem>& b) {
        b.On<&PlayerTargetingSystem::TryToUseSkill>(0);
        b.On<&PlayerTargetingSystem::TryToTarget>(1);
        b.On<CheckTargetAvailableEvent, Nodes::SkillSystem_SkillNode, &PlayerTargetingSystem::IsTargetAvailable>(1);
        b.On<CheckTargetAvailableEvent, Nodes::BuffsSystem_BuffNode, &PlayerTargetingSystem::IsTargetAvailable>(1);
    }

    // Whether the target's buffs let the entity's buff rules through: the first of the target's
    // buffs found in either list decides, a buff in both counting as allowed.
    static bool PassesBuffRestriction(const OstrumEcs::Entity& entity, const OstrumEcs::EntityPtr& target);
};

} // namespace Brevane
