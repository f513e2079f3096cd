/*
 * Keeps a master buff and its children in step through MultiBuffComponent::SubBuffs. When the
 * master is applied, each child is created, listed there, given the master's level, sources and
 * stack, and then used on its target. Later stack changes and the master's end walk that list. The
 * way back from child to master is the child's source chain, which RemoveBuff searches for a
 * multi-buff.
 */
#include "buffs/multi_buff_logic_system.h"

#include <string>
#include <vector>

#include "battle/source_component.h"
#include "battle/unit_kind_markers.h"
#include "buffs/buff_kind_utils.h"
#include "buffs/buff_stack_components.h"
#include "buffs/multi_buff_components.h"
#include "ecs/group.h"
#include "meta/level_utils.h"
#include "platform/log.h"
#include "skills/skill_events.h"
#include "skills/skills_utils.h"
#include "skills/targeting/ai_target_component.h"

namespace Brevane {

using OstrumEcs::EntityPtr;

namespace {

std::string Describe(const OstrumEcs::Entity& e) {
    return std::to_string(e.Id()) + (e.ConfigPath ? " (" + *e.ConfigPath + ")" : std::string());
}

// The path of a child that would make the master again: the master's own, or that of a
// multi-buff further up its chain. None when the children are sound.
const std::string* PathLeadingBack(const OstrumEcs::Entity& master, const std::vector<std::string>& children) {
    // Only causes that are multi-buffs count as ancestors, so a plain skill in the chain cannot
    // block a child. For master A, caused by multi-buff B, the children C and B give B. The result
    // points into the children argument and is valid only as long as that vector.
    std::vector<std::string> ancestors;
    if (master.ConfigPath) ancestors.push_back(*master.ConfigPath);
    if (const SourceComponent* source = master.Get<SourceComponent>())
        for (const EntityPtr& cause : source->Sources)
            if (cause && cause->ConfigPath && cause->Has<MultiBuffComponent>()) ancestors.push_back(*cause->ConfigPath);
    for (const std::string& child : children)
        for (const std::string& ancestor : ancestors)
            if (child == ancestor) return &child;
    return nullptr;
}

} // namespace

void MultiBuffLogicSystem::ApplyBuffs(OstrumEcs::NodeAddedEvent&, AppliedBuffNode& node) {
    const EntityPtr master = node.EntityPtr();
    MultiBuffComponent& multi = node.Get<MultiBuffComponent>();
    const std::vector<std::string> paths = multi.Buffs;
    if (const std::string* loop = PathLeadingBack(*master, paths)) {
        Platform::Log::Error("Multi-buff " + Describe(*master) + " would apply \"" + *loop +
                             "\", which leads back to itself: no children applied");
        // Going on would create masters without end, each applying the next. The master itself is
        // not ended here; it just has no children.
        return;
    }
    const EntityPtr owner = OstrumEcs::EcsGroupController::GetGroupOwner(node.Get<BuffGroupComponent>());
    const std::vector<EntityPtr> chain = BuffKindUtils::ChainOf(master);
    const int32_t level = LevelUtils::GetLevel(master);
    const std::shared_ptr<StackComponent> stack = master->GetShared<StackComponent>();
    const EntityPtr caster = BuffKindUtils::FirstUnit(node.Get<SourceComponent>().Sources);
    const bool isCasterPartyMember = caster && caster->Has<PartyMemberComponent>();

    for (const std::string& path : paths) {
        const EntityPtr child = OstrumEcs::SkillsUtils::CreateFromRecord(path, "Child of multi-buff " + Describe(*master));
        if (!child) continue;
        LevelUtils::SetLevel(child, level);
        // Listed before any event is sent to it, so if applying this child ends the master,
        // RemoveBuffs already finds it in the list.
        multi.SubBuffs.push_back(child);
        // RemoveBuff depends on these sources to find the master when the child ends.
        BuffKindUtils::SetSources(child, chain);
        // The count is read anew for each child, so one created after the master's stack has moved
        // gets the current number.
        if (stack) child->SendEvent(ChangeStackEvent(stack->Count, false));
        EntityPtr target;
        // Without a unit in the master's chain there is nobody to ask for: the child goes on the owner.
        if (caster && child->Has<AITargetComponent>()) {
            GetTargetByAIEvent query(isCasterPartyMember, caster);
            child->SendEvent(query);
            target = query.FirstResult();
        }
        // A child whose query finds nobody falls back to the master's owner, like a child that has
        // no AITargetComponent.
        child->SendEvent(UseBuffEvent(target ? target : owner, std::nullopt));
    }
}

void MultiBuffLogicSystem::ApplyBuffs(ChangeStackEvent& e, AppliedBuffNode& node) {
    // Walked as a copy, which also keeps the children alive, because a handler run by the event
    // may change SubBuffs.
    const std::vector<EntityPtr> children = node.Get<MultiBuffComponent>().SubBuffs;
    for (const EntityPtr& child : children)
        if (child) child->SendEvent(e);
}

void MultiBuffLogicSystem::RemoveBuff(EndBuffEvent& e, ChildBuffNode& node) {
    ChildBuffComponent& child = node.Get<ChildBuffComponent>();
    if (!child.EndMasterBuffOnEnd) return;
    const std::vector<EntityPtr>& sources = node.Get<SourceComponent>().Sources;
    EntityPtr master;
    // Searched from the back, so with nested multi-buffs the one listed last wins: unit, outer,
    // inner gives inner.
    for (auto it = sources.rbegin(); it != sources.rend() && !master; ++it)
        if (*it && (*it)->Has<MultiBuffComponent>()) master = *it;
    if (!master) {
        Platform::Log::Warning("Buff " + Describe(*node.EntityPtr()) +
                               " should end its multi-buff but has none in its chain: it ends alone");
        return;
    }
    // Cleared before the master is told, because RemoveBuffs then sends this same child an end of
    // its own. With the flag still set, that end would be cancelled too and sent to the master
    // again.
    child.EndMasterBuffOnEnd = false;
    e.IsCanceled = true;
    // A dispelled part dispels the whole buff, which then counts once.
    EndBuffEvent whole(e.IsEndedByDuration, false);
    // RemoveBuffs builds new events for the children without copying this flag, so the dispel is
    // carried by the master's end alone.
    whole.IsDispelled = e.IsDispelled;
    master->SendEvent(whole);
}

void MultiBuffLogicSystem::RemoveBuffs(EndBuffEvent& e, AppliedBuffNode& node) {
    const std::vector<EntityPtr> children = node.Get<MultiBuffComponent>().SubBuffs;
    for (const EntityPtr& child : children)
        if (child) child->SendEvent(EndBuffEvent(e.IsEndedByDuration, false));
}

} // namespace Brevane
