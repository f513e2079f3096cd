/*
 * Puts a skill built from a record into a numbered slot of the player's unit, and takes lesson
 * skills back afterwards. GrantForLesson finds the unit, lets Grant do the work and notes a newly
 * made skill on the lesson's controller; Withdraw later empties that list. SkillInSlot serves both
 * grants: it keeps a filled slot from being granted twice and tells a new skill from one that was
 * there before.
 */
#include "tutorial/tutorial_skill_grant.h"

#include <string>
#include <vector>

#include "battle/self_component.h"
#include "ecs/ecs.h"
#include "items/equipment_components.h"
#include "platform/log.h"
#include "registry/nodes/ui_battle.h"
#include "skills/skill_components.h"
#include "skills/skills_utils.h"
#include "tutorial/scripted_battle/tutorial_battle_controllers.h"

namespace Brevane::Tutorial {

using OstrumEcs::EntityPtr;

EntityPtr TutorialSkillGrant::PlayerUnit() {
    for (const auto& node : OstrumEcs::Ecs::NodesOf<Nodes::BattleUISystem_ActivePlayerUnitNode>())
        if (node->IsBuilt()) return node->EntityPtr();
    return nullptr;
}

EntityPtr TutorialSkillGrant::SkillInSlot(const EntityPtr& playerUnit, int32_t slot) {
    for (const EntityPtr& member : OstrumEcs::SkillsUtils::GetSkills(playerUnit)) {
        const auto* equipped = member->Get<EquippedComponent>();
        // The slot type is compared as well as the number, so an item equipped in another type of
        // slot with the same number is not taken for the skill.
        if (member->Has<SkillComponent>() && equipped && equipped->Slot.SlotType == EquipmentSlotType::SKILL &&
            equipped->Slot.SlotNumber == slot)
            return member;
    }
    return nullptr;
}

EntityPtr TutorialSkillGrant::Grant(const EntityPtr& playerUnit, std::string_view recordPath, int32_t slot) {
    const std::string path(recordPath);
    // A missing unit and a unit without a skills group end in the same logged error below.
    const auto group = playerUnit ? playerUnit->GetShared<SkillsGroupComponent>() : nullptr;
    if (!group) {
        Platform::Log::Error("Tutorial: no player unit with a skills group to give \"" + path + "\"; nothing granted");
        return nullptr;
    }
    // Only the slot counts, not the record: asking for another prayer in an occupied slot answers
    // the skill already there.
    if (EntityPtr present = SkillInSlot(playerUnit, slot)) {
        Platform::Log::Info("Tutorial: skill slot " + std::to_string(slot) + " already holds \"" +
                            present->ConfigPath.value_or("") + "\"; \"" + path + "\" is not granted again");
        return present;
    }
    EntityPtr skill = OstrumEcs::SkillsUtils::CreateFromRecord(path, "the tutorial's skill grant");
    if (!skill) return nullptr;
    // In this order: the slot first, then the membership that makes the skill bar look for it, then
    // the mark of the player's own skill that the restriction and notice handlers key on.
    skill->AddComponent(std::make_shared<EquippedComponent>(EquipmentSlotType::SKILL, slot, group));
    skill->AddComponent(group->CloneAsChildOf());
    skill->AddComponent(std::make_shared<SelfComponent>());
    return skill;
}

EntityPtr TutorialSkillGrant::GrantForLesson(TutorialBattleController& lesson, std::string_view recordPath,
                                             int32_t slot) {
    const EntityPtr player = PlayerUnit();
    const EntityPtr before = player ? SkillInSlot(player, slot) : nullptr;
    EntityPtr skill = Grant(player, recordPath, slot);
    // A skill that was in the slot before the call is not noted, so Withdraw cannot take away one
    // the lesson did not create.
    if (skill && skill != before) lesson.GrantedSkills.push_back(skill);
    return skill;
}

void TutorialSkillGrant::Withdraw(TutorialBattleController& lesson) {
    // A copy: removing a skill runs handlers that may grant or withdraw in turn.
    const std::vector<EntityPtr> granted = std::move(lesson.GrantedSkills);
    // The list is empty before the first removal, so a skill granted by a handler during the loop
    // is kept apart from those being removed.
    lesson.GrantedSkills.clear();
    for (const EntityPtr& skill : granted)
        if (skill && skill->IsRegistered()) OstrumEcs::Ecs::RemoveEntity(skill);
}

} // namespace Brevane::Tutorial
