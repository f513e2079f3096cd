/*
 * Carries unit state into hex views by following group links. A joining frame is traced to the
 * unit that owns its group and gets its whole look at once. A cooldown event goes from the tap
 * skill to its owner, then out to the hex views in that unit's group.
 */
#include "ui/battle/hex_ui_state_system.h"

#include "battle/unit_kind_markers.h"
#include "battle/unit_state_markers.h"
#include "ecs/group.h"
#include "skills/skill_components.h"
#include "presentation/ui_group_components.h"
#include "ui/battle/ui_group_links.h"
#include "ui/battle/unit_frame_view_components.h"

namespace Brevane {

namespace {

// Every hex view among the members of the unit's user-interface group (a copy: views may go).
void SetTapSkillReady(const OstrumEcs::EntityPtr& unit, bool isReady) {
    // A null unit ends here, so callers may pass on a group owner they have not checked.
    const auto* group = unit ? unit->Get<UIGroupComponent>() : nullptr;
    if (!group) return;
    for (const auto& member : OstrumEcs::EcsGroupController::GetGrouppedEntities(*group).Values()) {
        if (!member) continue;
        if (const auto* hex = member->Get<HexUIComponent>())
            if (auto* view = hex->HexUI.Get()) view->SetTapSkillState(isReady);
    }
}

} // namespace

void HexUIStateSystem::LinkEntities(OstrumEcs::NodeAddedEvent&, LinkableUINode& node) {
    const OstrumEcs::EntityPtr owner = UIGroupOwnerOf(node.Find<UIGroupComponent>());
    auto* view = node.Get<HexUIComponent>().HexUI.Get();
    if (!owner || !view) return;
    // The empty marker is tested first and wins over a dead one.
    if (owner->Has<EmptyUnitComponent>()) view->SetEmpty();
    else view->SetUnit(owner->Has<DeadComponent>());
}

void HexUIStateSystem::UpdateTapSkillState(EndCooldownEvent&, TapSkillNode& node) {
    const auto owner = OstrumEcs::EcsGroupController::GetGroupOwner(node.Get<SkillsGroupComponent>());
    // A cooldown can end after the unit has died, and must not light the skill then. The start
    // handler needs no such test, as it only turns the mark off.
    if (!owner || owner->Has<DeadComponent>()) return;
    SetTapSkillReady(owner, true);
}

void HexUIStateSystem::UpdateTapSkillState(StartCooldownEvent&, TapSkillNode& node) {
    SetTapSkillReady(OstrumEcs::EcsGroupController::GetGroupOwner(node.Get<SkillsGroupComponent>()), false);
}

} // namespace Brevane
