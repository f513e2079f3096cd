/*
 * On a press, goes from the frame's entity to its UI group and on to the group's owner, and sends
 * ShowBossInfoDialogEvent for that boss.
 */
#include "ui/battle/battle_boss_info_opener.h"

#include "ecs/ecs.h"
#include "ecs/group.h"
#include "presentation/boss_info_events.h"
#include "presentation/ui_group_components.h"

namespace Brevane {

void BattleBossInfoOpener::Awake() {
    if (auto* b = button.Get()) b->onClick.AddListener([this] { OpenInfo(); });
}

void BattleBossInfoOpener::OpenInfo() {
    const auto* binding = uiEntity.Get();
    if (!binding || !binding->Entity()) return;
    const auto* group = binding->Entity()->Get<UIGroupComponent>();
    if (!group) return;
    // Looked up at each press, so the dialog follows whichever boss the frame is linked to now.
    const OstrumEcs::EntityPtr boss = OstrumEcs::EcsGroupController::GetGroupOwner(*group);
    if (!boss) return;
    OstrumEcs::Ecs::STUB()->SendEvent(ShowBossInfoDialogEvent(boss));
}

} // namespace Brevane
