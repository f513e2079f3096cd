#pragma once
#include <memory>
#include <optional>

#include "ecs/entity.h"
#include "ecs/system.h"
#include "registry/nodes/skills.h"

namespace Brevane {

// Makes a unit's skills from its list of skill records when the unit is registered, each at the
// unit's level, and gives it its auto-attack skill; they join the unit's skills group, equipped.
class SkillsLoadingSystem : public OstrumEcs::EcsSystem {
public:
    using SkillsConfigsNode = Nodes::SkillsLoadingSystem_SkillsConfigsNode;
    using UnitStagesNode = Nodes::SkillsLoadingSystem_UnitStagesNode;
    using ProvocableUnitNode = Nodes::SkillsLoadingSystem_ProvocableUnitNode;

    void CreateSkillsFromConfig(OstrumEcs::NodeAddedEvent& e, SkillsConfigsNode& node);
    void CreateSkillsForAutoAttack(OstrumEcs::NodeAddedEvent& e, ProvocableUnitNode& node);

    static void Bind(OstrumEcs::Binder<SkillsLoadingSystem>& b) {
        b.On<&SkillsLoadingSystem::CreateSkillsFromConfig>(0);
        b.On<&SkillsLoadingSystem::CreateSkillsForAutoAttack>(0);
    }

    // The slot number of the auto-attack skill.
    static constexpr int32_t AUTO_ATTACK_SLOT = 10;

    // Makes the skill a member of the unit's skills group (created when the unit has none) and
    // equips it there, at `slot` or by its own configured slot.
    static void GiveAndEquip(const OstrumEcs::EntityPtr& skill, const OstrumEcs::EntityPtr& unit,
                             std::optional<int32_t> slot);
    static void GiveAndEquip(const OstrumEcs::EntityPtr& skill, const OstrumEcs::EntityPtr& unit,
                             const std::shared_ptr<SkillsGroupComponent>& group, std::optional<int32_t> slot);
};

} // namespace Brevane
