/*
 * Gives the owner of a buff a skill made from a record, and takes it away when the buff ends.
 * ApplyBuff notes the id of each skill it makes in granted_, and CancelBuff uses those ids to tell
 * granted skills from the owner's other ones. The owner's skill group links the two: the skill is
 * given to it and equipped in it, then later looked up among its members.
 */
#include "buffs/add_skill_buff_logic_system.h"

#include <string>
#include <vector>

#include "items/item_events.h"
#include "buffs/buff_components.h"
#include "buffs/buff_kind_utils.h"
#include "buffs/granting_buff_components.h"
#include "ecs/engine/ecs_scheduler.h"
#include "ecs/group.h"
#include "meta/level_utils.h"
#include "platform/log.h"
#include "skills/cooldown_components.h"
#include "skills/skill_components.h"
#include "skills/skill_events.h"
#include "skills/skills_utils.h"
#include "presentation/description_components.h"

namespace Brevane {

using OstrumEcs::EntityPtr;

void AddSkillBuffLogicSystem::ApplyBuff(AddBuffEvent&, AppliedBuffNode& node) {
    const EntityPtr buff = node.EntityPtr();
    const EntityPtr owner = OstrumEcs::EcsGroupController::GetGroupOwner(node.Get<BuffGroupComponent>());
    std::shared_ptr<SkillsGroupComponent> skills = owner ? owner->GetShared<SkillsGroupComponent>() : nullptr;
    const AddSkillBuffComponent& grant = node.Get<AddSkillBuffComponent>();
    if (!skills) {
        Platform::Log::Error("Skill-granting buff " + std::to_string(buff->Id()) + " is on an owner without skills: \"" +
                             grant.SkillPath + "\" is not granted");
        return;
    }
    const EntityPtr skill = OstrumEcs::SkillsUtils::CreateFromRecord(grant.SkillPath, "Granted skill");
    if (!skill) return;
    // The skill takes the buff's level before it is given and equipped, so handlers of those
    // events see the final level.
    LevelUtils::SetLevel(skill, LevelUtils::GetLevel(buff));
    if (CooldownComponent* cooldown = skill->Get<CooldownComponent>(); cooldown && cooldown->InitialCooldown) {
        const float time = cooldown->Time;
        // Time holds the initial cooldown only while the start event is sent, then gets its usual
        // value back for later uses. With a Time of 12 and an initial cooldown of 3, the event
        // finds 3 and the component ends up with 12.
        cooldown->Time = *cooldown->InitialCooldown;
        skill->SendEvent(StartCooldownEvent(false));
        cooldown->Time = time;
    }
    // Noted before the events below, so that if one of them leads to the buff's end, CancelBuff
    // already knows the skill.
    granted_.insert(skill->Id());
    skill->SendEvent(GiveEvent(skills, owner));
    skill->SendEvent(EquipEvent(skills, grant.FixedSlot));
}

void AddSkillBuffLogicSystem::CancelBuff(EndBuffEvent&, AppliedBuffNode& node) {
    const EntityPtr owner = OstrumEcs::EcsGroupController::GetGroupOwner(node.Get<BuffGroupComponent>());
    std::shared_ptr<SkillsGroupComponent> skills = owner ? owner->GetShared<SkillsGroupComponent>() : nullptr;
    if (!skills) return;
    const std::string& path = node.Get<AddSkillBuffComponent>().SkillPath;
    // A copy of the member list, because taking a skill out of the group changes the group during
    // the loop.
    const std::vector<EntityPtr> members = OstrumEcs::EcsGroupController::GetGrouppedEntities(*skills).Values();
    for (const EntityPtr& member : members) {
        // Both tests are needed: the path picks the record this buff grants, and the id spares a
        // skill of the same record that the owner had by other means.
        if (!member || !member->ConfigPath || *member->ConfigPath != path || !granted_.count(member->Id())) continue;
        granted_.erase(member->Id());
        // The reverse of granting: out of the slot first, then out of the group, and only then is
        // the entity itself handed over for delayed removal.
        member->SendEvent(UnequipEvent{});
        member->SendEvent(TakeEvent(skills));
        OstrumEcs::EcsScheduler::RemoveEntityWithDelay(member);
    }
}

void AddSkillBuffLogicSystem::GetDescription(GetDescriptionEvent& e, BuffNode& node) {
    if (e.DescriptionType != DescriptionTypes::BUFF_BONUS && e.DescriptionType != DescriptionTypes::NARRATIVE) return;
    const auto& descriptions = node.Get<DescriptionComponent>().Descriptions;
    // Looked up by the type that was asked for, so the bonus and the narrative each use their own
    // key. Without an entry for that type the event is left as it came.
    const auto entry = descriptions.find(e.DescriptionType);
    if (entry == descriptions.end()) return;
    BuffKindUtils::AnswerWithRecordName(e, entry->second.TranslationKey, node.Get<AddSkillBuffComponent>().SkillPath);
}

} // namespace Brevane
