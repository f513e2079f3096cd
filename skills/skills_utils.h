#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "ecs/entity.h"
#include "ecs/group.h"

namespace OstrumEcs {

// Fires skills by configuration path: a one-shot clone of the record is used and then queued for
// deferred removal. Buffs, boss mechanics, summons and class skills go through here. Keeps no state.
class SkillsUtils {
public:
    // Uses a one-shot clone by `caster` on `target`; `source` heads the clone's source chain.
    static void UseSkill(const EntityPtr& caster, const EntityPtr& target, const EntityPtr& source,
                         const std::string& skillPath);
    // Uses a one-shot clone on the first target its own selection finds; nothing when it finds none.
    static void UseSkillWithAITarget(const EntityPtr& caster, const EntityPtr& source, const std::string& skillPath);
    // Uses a one-shot clone on the first target its own selection finds, else on `target`.
    static void UseSkillWithAITargetIfNeed(const EntityPtr& caster, const EntityPtr& target, const EntityPtr& source,
                                           const std::string& skillPath);

    // Keeps a skill made for one use until its cast has ended, broken or been abandoned, then
    // queues it for deferred removal. Answers false, doing nothing, when the skill is not casting:
    // the caller releases it its own way.
    static bool RemoveAfterItsCast(const EntityPtr& skill);

    // A new registered entity from the record at `path`, or none, logged with the path and `purpose`,
    // when no record is there.
    static EntityPtr CreateFromRecord(std::string_view path, std::string_view purpose);
    // The first target the entity's own selection returns for `caster`, or none.
    static EntityPtr FirstAITarget(const EntityPtr& entity, const EntityPtr& caster);
    // A snapshot of the members of the owner's skills group (the owner included), in group order;
    // empty when there is no owner or it has no skills group.
    static std::vector<EntityPtr> GetSkills(const EntityPtr& owner);
    // The owner's skills group itself (the owner included), in group order, without a copy: for
    // walks that change no group. Empty when there is no owner or it has no skills group.
    static const EntitySet& SkillSet(const EntityPtr& owner);
    // The first member of the owner's skills group, in group order, that `match` accepts; none
    // when no member does. Copies nothing but the answer.
    template <class Match>
    static EntityPtr FirstSkill(const EntityPtr& owner, Match&& match) {
        const EntityPtr* found = nullptr;
        SkillSet(owner).ForEach([&](uint64_t, const EntityPtr& skill) {
            if (!found && skill && match(*skill)) found = &skill;
        });
        return found ? *found : nullptr;
    }

private:
    enum class Aim { Given, AI, AIOrGiven };
    static void UseOneShot(const EntityPtr& caster, const EntityPtr& target, const EntityPtr& source,
                           const std::string& skillPath, Aim aim);
};

} // namespace OstrumEcs
