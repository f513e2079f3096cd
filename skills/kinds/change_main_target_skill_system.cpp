/*
 * Moves the BossMainTargetComponent between units and reports the result as a created, changed or
 * removed main target. When the marked unit dies, the boss's after-death skill is first asked for
 * a target and then applied to it, which leads back into ChangeMainTarget if it is a
 * change-main-target skill. If that skill is not named or cannot be made, the mark is cleared. The
 * isInDeathStep_ flag covers the whole step, as its events may mark another dead unit.
 */
#include "skills/kinds/change_main_target_skill_system.h"

#include <exception>
#include <memory>
#include <string>

#include "ai/boss_components.h"
#include "battle/unit_state_markers.h"
#include "ecs/ecs.h"
#include "platform/log.h"
#include "registry/nodes/ai.h"
#include "skills/kinds/main_target_events.h"
#include "skills/targeting/cached_or_temporary_entity.h"
#include "skills/unit_skill_components.h"

namespace Brevane {

using OstrumEcs::EntityPtr;

namespace {

// The death step could not choose: the mark leaves the dead unit as when nobody is found.
void ClearMarkOf(const EntityPtr& dead) {
    dead->RemoveIfPresent<BossMainTargetComponent>();
    ChangeMainTargetSkillSystem::TellMarkRemoved();
}

// Resets the flag on each way out, exceptions included; left set, it would block every later death
// step.
struct FlagScope {
    bool& flag;
    explicit FlagScope(bool& f) : flag(f) { flag = true; }
    ~FlagScope() { flag = false; }
};

} // namespace

void ChangeMainTargetSkillSystem::TellMarkRemoved() {
    if (const EntityPtr& stub = OstrumEcs::Ecs::STUB()) stub->SendEvent(RemoveMainTargetEvent{});
}

bool ChangeMainTargetSkillSystem::RemoveMarkFromHolder() {
    auto holderNode = OstrumEcs::Ecs::FirstNode<BossMainTargetNode>();
    if (!holderNode) return false;
    EntityPtr holder = holderNode->EntityPtr();
    // The entity pointer is kept and the node let go before the component it is built on is
    // removed.
    holderNode.reset();
    holder->RemoveIfPresent<BossMainTargetComponent>();
    return true;
}

void ChangeMainTargetSkillSystem::ChangeMainTarget(ApplySkillEvent& e, ChangeMainTargetSkillNode&) {
    // Must come before the new mark is added, or the target itself could be found as the holder.
    // Choosing the same unit again therefore counts as a change, not a creation.
    const bool hadHolder = RemoveMarkFromHolder();
    if (!e.Target) {
        TellMarkRemoved();
        return;
    }
    EntityPtr target = e.Target;
    target->AddComponentIfAbsent(OstrumEcs::NewComponent<BossMainTargetComponent>());
    if (hadHolder)
        target->SendEvent(ChangeMainTargetEvent{});
    else
        target->SendEvent(CreateMainTargetEvent{});
}

void ChangeMainTargetSkillSystem::ChangeMainTargetAfterTargetDeath(OstrumEcs::NodeAddedEvent&,
                                                                   DeadMainTargetNode& node) {
    // The after-death skill may mark a dead unit that stays on the field; that unit keeps the mark
    // instead of starting the step again.
    if (isInDeathStep_) return;
    // Without an active, living boss nobody chooses, and the dead unit keeps the mark.
    auto bossNode = OstrumEcs::Ecs::FirstNode<Nodes::AISystem_ActiveBossNode>();
    if (!bossNode) return;
    EntityPtr boss = bossNode->EntityPtr();
    bossNode.reset();
    if (boss->Has<DeadComponent>()) return;
    EntityPtr dead = node.EntityPtr();
    const std::string bossName = boss->ConfigPath.value_or(boss->ToString());
    const std::string path = boss->Get<BossComponent>()->MainTargetSkillPathOnMainTargetDead;
    if (path.empty()) {
        Platform::Log::Error("Boss " + bossName + " names no skill to choose its main target after " +
                             dead->ToString() + " died; the mark is cleared");
        ClearMarkOf(dead);
        return;
    }
    FlagScope inStep(isInDeathStep_);
    // Declared outside the try block so that the skill outlives it and lasts through both events
    // below.
    std::unique_ptr<CachedOrTemporaryEntity> skill;
    try {
        skill = std::make_unique<CachedOrTemporaryEntity>(path);
    } catch (const std::exception& error) {
        Platform::Log::Error("Boss " + bossName + ": no main-target skill \"" + path + "\": " + error.what() +
                             "; the mark is cleared");
        ClearMarkOf(dead);
        return;
    }
    // The skill's own handlers fill the query, so it has to be sent before its result is read. If
    // the result is null, ChangeMainTarget clears the mark.
    GetTargetByAIEvent query(false, boss);
    skill->Get()->SendEvent(query);
    skill->Get()->SendEvent(ApplySkillEvent(boss, query.FirstResult()));
}

} // namespace Brevane
