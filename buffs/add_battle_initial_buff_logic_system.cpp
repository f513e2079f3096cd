/*
 * Keeps a buff's paths in its owner's list of battle-start buffs for as long as the buff lasts.
 * Applying appends the paths and ending removes them again; both reach the owner through the
 * buff's group and read the paths from the buff itself. The list may hold a path more than once,
 * so two buffs with the same path each account for one entry.
 */
#include "buffs/add_battle_initial_buff_logic_system.h"

#include <algorithm>
#include <string>

#include "buffs/battle_start_components.h"
#include "buffs/buff_components.h"
#include "buffs/granting_buff_components.h"
#include "ecs/group.h"
#include "platform/log.h"

namespace Brevane {

namespace {

// Null both when the group has no owner and when the owner lacks the list; the log line is the
// same for either.
BattleInitialBuffsComponent* OwnersList(const OstrumEcs::GroupComponent& group, const OstrumEcs::Entity& buff) {
    const OstrumEcs::EntityPtr owner = OstrumEcs::EcsGroupController::GetGroupOwner(group);
    BattleInitialBuffsComponent* list = owner ? owner->Get<BattleInitialBuffsComponent>() : nullptr;
    if (!list)
        Platform::Log::Error("Battle-initial buff " + std::to_string(buff.Id()) +
                             " is on an owner without battle-start buffs: it changes nothing");
    return list;
}

} // namespace

void AddBattleInitialBuffLogicSystem::ApplyBuff(AddBuffEvent&, AppliedBuffNode& node) {
    BattleInitialBuffsComponent* list = OwnersList(node.Get<BuffGroupComponent>(), *node.EntityPtr());
    if (!list) return;
    for (const std::string& path : node.Get<AddBattleInitialBuffComponent>().Buffs)
        list->BuffsToApplyOnBattleStart.push_back(path);
}

void AddBattleInitialBuffLogicSystem::CancelBuff(EndBuffEvent&, AppliedBuffNode& node) {
    const OstrumEcs::EntityPtr owner = OstrumEcs::EcsGroupController::GetGroupOwner(node.Get<BuffGroupComponent>());
    // Looked up without OwnersList, so an end with nothing to undo logs no error.
    BattleInitialBuffsComponent* list = owner ? owner->Get<BattleInitialBuffsComponent>() : nullptr;
    if (!list) return;
    std::vector<std::string>& paths = list->BuffsToApplyOnBattleStart;
    for (const std::string& path : node.Get<AddBattleInitialBuffComponent>().Buffs) {
        // Takes the first match only: ending a buff that lists "a" turns a, b, a into b, a. A path
        // no longer in the list is passed over.
        const auto it = std::find(paths.begin(), paths.end(), path);
        if (it != paths.end()) paths.erase(it);
    }
}

} // namespace Brevane
