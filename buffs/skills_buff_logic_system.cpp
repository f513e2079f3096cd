/*
 * Puts buffs on a unit's skills when a skills buff is applied to the unit, and ends them when that
 * buff ends. Both handlers take the same walk, ForEachTarget, and differ only in the action they
 * pass it. No record is kept of what was put: the end works out the skills again from the unit's
 * group and finds the buffs by config path.
 */
#include "buffs/skills_buff_logic_system.h"

#include <string>
#include <vector>

#include "buffs/buff_components.h"
#include "buffs/buff_kind_utils.h"
#include "buffs/granting_buff_components.h"
#include "ecs/group.h"
#include "skills/skill_components.h"
#include "skills/skills_utils.h"

namespace Brevane {

using OstrumEcs::EntityPtr;

namespace {

// The members of the unit's skills group, in group order (the unit itself among them).
std::vector<EntityPtr> SkillsOf(const AddBuffEvent*, const SkillsBuffLogicSystem::AppliedBuffNode& node) {
    const EntityPtr owner = BuffKindUtils::FirstUnitOfGroup(node.Get<BuffGroupComponent>());
    return OstrumEcs::SkillsUtils::GetSkills(owner);
}

EntityPtr FirstSkillWithPath(const std::vector<EntityPtr>& skills, const std::string& path) {
    for (const EntityPtr& skill : skills)
        if (skill && skill->ConfigPath && *skill->ConfigPath == path) return skill;
    return nullptr;
}

void PutBuffs(const EntityPtr& skill, const std::vector<std::string>& paths) {
    for (const std::string& path : paths) {
        // A new buff is asked for per path and skill; a path that yields none is skipped and the
        // rest still go on.
        const EntityPtr buff = OstrumEcs::SkillsUtils::CreateFromRecord(path, "Buff on a skill");
        if (buff) buff->SendEvent(UseBuffEvent(skill, skill->GetShared<BuffGroupComponent>(), std::nullopt));
    }
}

void EndBuffs(const EntityPtr& skill, const std::vector<std::string>& paths) {
    const BuffGroupComponent* group = skill->Get<BuffGroupComponent>();
    if (!group) return;
    // Held in a local vector because ending a buff may change the group while the loop runs.
    const std::vector<EntityPtr> members = OstrumEcs::EcsGroupController::GetGrouppedEntities(*group).Values();
    // Only the path is compared, so two buffs of one path on a skill both get the end event,
    // whoever put them there.
    for (const std::string& path : paths)
        for (const EntityPtr& member : members)
            if (member && member->ConfigPath && *member->ConfigPath == path)
                member->SendEvent(EndBuffEvent(false, false));
}

// Walks what the skills buff names: every skill for BuffsToEverySkill when present, else the
// first skill of each SkillsBuffs key, in the record's order.
template <class Act>
void ForEachTarget(const SkillsBuffLogicSystem::AppliedBuffNode& node, Act act) {
    const SkillsBuffComponent& buffs = node.Get<SkillsBuffComponent>();
    const std::vector<EntityPtr> skills = SkillsOf(nullptr, node);
    // A list that is present but empty still counts: nothing is put and SkillsBuffs is not read.
    if (buffs.BuffsToEverySkill) {
        // The component test keeps the unit itself, which is in the same list, from getting its
        // skills' buffs.
        for (const EntityPtr& skill : skills)
            if (skill && skill->Has<SkillComponent>()) act(skill, *buffs.BuffsToEverySkill);
        return;
    }
    buffs.SkillsBuffs.ForEach([&](const std::string& skillPath, const std::vector<std::string>& paths) {
        // A key that matches no skill of the unit is passed over without an error.
        if (const EntityPtr skill = FirstSkillWithPath(skills, skillPath)) act(skill, paths);
    });
}

} // namespace

void SkillsBuffLogicSystem::ApplyBuff(AddBuffEvent&, AppliedBuffNode& node) { ForEachTarget(node, PutBuffs); }

void SkillsBuffLogicSystem::RevertBuff(EndBuffEvent&, AppliedBuffNode& node) { ForEachTarget(node, EndBuffs); }

} // namespace Brevane
