#include "ui/battle/tap_skill_reload_ui_system.h"

#include "ecs/group.h"
#include "skills/cooldown_components.h"
#include "skills/skill_components.h"
#include "presentation/ui_group_components.h"
#include "ui/battle/unit_frame_view_components.h"

namespace Brevane {

void TapSkillReloadUISystem::StartBuffUIDuration(StartCooldownEvent&, TapSkillNode& skill) {
    const auto unit = OstrumEcs::EcsGroupController::GetGroupOwner(skill.Get<SkillsGroupComponent>());
    const auto cooldown = skill.GetEntity().GetShared<CooldowningComponent>();
    const auto* group = unit ? unit->Get<UIGroupComponent>() : nullptr;
    if (!group || !cooldown) return;
    for (const auto& member : OstrumEcs::EcsGroupController::GetGrouppedEntities(*group).Values())
        if (const auto* frame = member ? member->Get<BattleUIUnitComponent>() : nullptr)
            if (auto* view = frame->TapSkillUI.Get()) view->StartCooldown(cooldown);
}

} // namespace Brevane
