/*
 * Makes a new buff from the record a skill names, gives it the skill's level and a chain of
 * sources, and sends it one event. When the skill is applied, that event puts the buff to use on
 * the target; when its text is asked for, the buff answers the question and is removed again.
 */
#include "buffs/add_buff_skill_system.h"

#include <exception>
#include <string>

#include "battle/source_component.h"
#include "buffs/buff_components.h"
#include "buffs/buff_events.h"
#include "buffs/buff_kind_utils.h"
#include "buffs/buff_skill_kinds.h"
#include "ecs/ecs.h"
#include "ecs/group.h"
#include "meta/level_utils.h"
#include "platform/log.h"
#include "skills/skill_components.h"
#include "skills/skills_utils.h"

namespace Brevane {

using OstrumEcs::EntityPtr;

void AddBuffSkillSystem::AddBuff(ApplySkillEvent& e, AddBuffSkillNode& node) {
    const EntityPtr skill = node.EntityPtr();
    const std::string& path = node.Get<AddBuffSkillComponent>().BuffConfigPath;
    const EntityPtr buff = OstrumEcs::SkillsUtils::CreateFromRecord(path, "Buff of a buff skill");
    if (!buff) return;
    // Sources and level are set before the use event, so whatever handles that event already sees
    // them.
    const std::vector<EntityPtr> chain = BuffKindUtils::ChainOf(skill);
    BuffKindUtils::SetSources(buff, chain);
    // Without a target the group stays null and the event is sent all the same.
    std::shared_ptr<BuffGroupComponent> group = e.Target ? e.Target->GetShared<BuffGroupComponent>() : nullptr;
    LevelUtils::SetLevel(buff, LevelUtils::GetLevel(skill));
    buff->SendEvent(UseBuffEvent(e.Target, std::move(group), BuffKindUtils::BuffSlotOfSkill(*skill)));
}

void AddBuffSkillSystem::GetDescription(GetDescriptionEvent& e, AddBuffSkillNode& node) {
    if (e.DescriptionType != DescriptionTypes::NARRATIVE) return;
    const EntityPtr skill = node.EntityPtr();
    const SkillsGroupComponent* skills = skill->Get<SkillsGroupComponent>();
    const EntityPtr owner = skills ? OstrumEcs::EcsGroupController::GetGroupOwner(*skills) : nullptr;
    const int32_t level = LevelUtils::GetLevel(skill);
    const EntityPtr buff = OstrumEcs::SkillsUtils::CreateFromRecord(node.Get<AddBuffSkillComponent>().BuffConfigPath,
                                                                    "Description of a buff skill");
    if (!buff) return;
    // Works on a copy, so the skill's own sources stay as they are. The order is outermost first:
    // sources [a] become [a, owner, skill], or [a, skill] when the skill has no group owner.
    std::vector<EntityPtr> chain = node.Get<SourceComponent>().Sources;
    if (owner) chain.push_back(owner);
    chain.push_back(skill);
    if (SourceComponent* source = buff->Get<SourceComponent>()) source->Sources = std::move(chain);
    LevelUtils::SetLevel(buff, level);
    // The buff gets a question of its own with the same type and context. Its result is moved into
    // the caller's event before the buff is removed.
    GetDescriptionEvent asked(e.DescriptionType, e.SourceContext);
    buff->SendEvent(asked);
    e.Result = std::move(asked.Result);
    e.IsCanceled = true;
    OstrumEcs::Ecs::RemoveEntity(buff);
}

} // namespace Brevane
