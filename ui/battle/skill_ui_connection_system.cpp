#include "ui/battle/skill_ui_connection_system.h"

#include "ecs/ecs.h"
#include "ecs/group.h"
#include "items/equipment_components.h"
#include "skills/skill_components.h"
#include "ui/battle/skill_slots.h"
#include "presentation/ui_group_components.h"
#include "ui/battle/unit_frame_view_components.h"

namespace Brevane {

using OstrumEcs::Ecs;
using OstrumEcs::EntityPtr;

namespace {
std::vector<std::shared_ptr<SkillUIConnectionSystem::SkillUINode>> Buttons() {
    std::vector<std::shared_ptr<SkillUIConnectionSystem::SkillUINode>> out;
    for (auto& node : Ecs::NodesOf<SkillUIConnectionSystem::SkillUINode>())
        if (node->IsBuilt()) out.push_back(node);
    return out;
}
int32_t SegmentOf(const SkillUIConnectionSystem::SkillUINode& button) {
    return button.Get<SkillUIPositionComponent>().Segment;
}
} // namespace

void SkillUIConnectionSystem::Attach(OstrumEcs::Entity& button, OstrumEcs::Entity& skill) {
    if (!skill.Has<UIGroupComponent>()) skill.Add<UIGroupComponent>();
    button.AddComponentIfAbsent(skill.Get<UIGroupComponent>()->CloneAsChildOf());
}

void SkillUIConnectionSystem::Detach(OstrumEcs::Entity& button) {
    button.RemoveIfPresent<UIGroupComponent>();
    if (const auto* component = button.Get<SkillUIComponent>())
        if (auto* view = component->SkillUI.Get()) view->ResetUI();
}

void SkillUIConnectionSystem::ConnectSkillUI(OstrumEcs::NodeAddedEvent&, SkillUINode& button) {
    const EntityPtr unit = SkillSlots::PlayerUnit();
    if (!unit) return;
    if (const EntityPtr skill = SkillSlots::GetSkill(SegmentOf(button), unit)) Attach(button.GetEntity(), *skill);
}

void SkillUIConnectionSystem::ConnectSkillUI(OstrumEcs::NodeAddedEvent&, ActivePlayerUnitNode& unit) {
    const EntityPtr player = unit.EntityPtr();
    for (const auto& button : Buttons()) {
        const EntityPtr skill = SkillSlots::GetSkill(SegmentOf(*button), player);
        if (!skill) continue;
        button->GetEntity().RemoveIfPresent<UIGroupComponent>();
        Attach(button->GetEntity(), *skill);
    }
}

void SkillUIConnectionSystem::ConnectSkillUI(OstrumEcs::NodeAddedEvent&, SkillForUINode& skill) {
    if (!SkillSlots::GroupHoldsPlayerUnit(skill.Find<SkillsGroupComponent>())) return;
    const int32_t slot = skill.Get<EquippedComponent>().Slot.SlotNumber;
    const bool hadGroup = skill.GetEntity().Has<UIGroupComponent>();
    for (const auto& button : Buttons()) {
        if (SegmentOf(*button) != slot) continue;
        if (hadGroup) button->GetEntity().RemoveIfPresent<UIGroupComponent>();
        Attach(button->GetEntity(), skill.GetEntity());
    }
}

void SkillUIConnectionSystem::DisconnectSkillUI(OstrumEcs::NodeRemoveEvent&, SkillForUINode& skill) {
    if (!SkillSlots::GroupHoldsPlayerUnit(skill.Find<SkillsGroupComponent>())) return;
    const auto* equipped = skill.Find<EquippedComponent>();
    if (!equipped) return;
    for (const auto& button : Buttons())
        if (SegmentOf(*button) == equipped->Slot.SlotNumber) {
            Detach(button->GetEntity());
            return;
        }
}

void SkillUIConnectionSystem::DisconnectSkillUI(OstrumEcs::NodeRemoveEvent&, ActivePlayerUnitNode& unit) {
    const auto* skills = unit.Find<SkillsGroupComponent>();
    for (const auto& button : Buttons())
        if (SkillSlots::GetSkill(SegmentOf(*button), skills)) Detach(button->GetEntity());
}

void SkillUIConnectionSystem::DisconnectSkillUI(OstrumEcs::NodeRemoveEvent&, SkillUINode& button) {
    const EntityPtr unit = SkillSlots::PlayerUnit();
    if (!unit) return;
    const auto* position = button.Find<SkillUIPositionComponent>();
    if (position && SkillSlots::GetSkill(position->Segment, unit)) Detach(button.GetEntity());
}

} // namespace Brevane
