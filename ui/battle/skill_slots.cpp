/*
 * Finds skills and their buttons by walking entity groups: from a unit to its skills, from the
 * skills to the one in a given slot, and from a skill to the button views in its UI group. A
 * search without a result gives null, false or an empty list, which callers must expect.
 */
#include "ui/battle/skill_slots.h"

#include "ecs/ecs.h"
#include "ecs/group.h"
#include "items/equipment_components.h"
#include "registry/nodes/ui_battle.h"
#include "skills/skill_components.h"
#include "presentation/ui_group_components.h"
#include "ui/battle/unit_frame_view_components.h"

namespace Brevane {

using OstrumEcs::Ecs;
using OstrumEcs::EntityPtr;
using PlayerUnitNode = Nodes::BattleUISystem_ActivePlayerUnitNode;

EntityPtr SkillSlots::PlayerUnit() {
    for (const auto& node : Ecs::NodesOf<PlayerUnitNode>())
        if (node->IsBuilt()) return node->EntityPtr();
    return nullptr;
}

EntityPtr SkillSlots::GetSkill(int32_t segment, const EntityPtr& unit) {
    // The conditional has the pointer type that Get returns, so this picks the component overload
    // even for a null unit and does not call itself.
    return GetSkill(segment, unit ? unit->Get<SkillsGroupComponent>() : nullptr);
}

EntityPtr SkillSlots::GetSkill(int32_t segment, const SkillsGroupComponent* skills) {
    if (!skills) return nullptr;
    for (const EntityPtr& entity : OstrumEcs::EcsGroupController::GetGrouppedEntities(*skills).Values())
        if (const auto* equipped = entity ? entity->Get<EquippedComponent>() : nullptr)
            if (equipped->Slot.SlotNumber == segment) return entity;
    return nullptr;
}

bool SkillSlots::GroupHoldsPlayerUnit(const SkillsGroupComponent* skills) {
    if (!skills) return false;
    for (const EntityPtr& entity : OstrumEcs::EcsGroupController::GetGrouppedEntities(*skills).Values()) {
        if (!entity) continue;
        const auto node = Ecs::NodeOfEntity<PlayerUnitNode>(*entity);
        // One built player unit is enough; an entity that matches the node but is not built does
        // not count.
        if (node && node->IsBuilt()) return true;
    }
    return false;
}

SkillSlots::Buttons SkillSlots::AttachedButtons(const OstrumEcs::Entity& skill) {
    Buttons out;
    const auto* group = skill.Get<UIGroupComponent>();
    if (!group) return out;
    // Only components are read on the way: nothing can change the group while it is walked.
    OstrumEcs::EcsGroupController::GetGrouppedEntities(*group).ForEach([&](uint64_t, const EntityPtr& member) {
        // Members without a SkillUIComponent or with an empty view reference are left out, so the
        // list holds no null pointers and may be shorter than the group.
        if (const auto* button = member ? member->Get<SkillUIComponent>() : nullptr)
            if (auto* view = button->SkillUI.Get()) out.push_back(view);
    });
    return out;
}

} // namespace Brevane
