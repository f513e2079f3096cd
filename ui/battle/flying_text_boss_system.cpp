/*
 * Passes health changes of the boss on to the flying-number panels in its UI group. The key comes
 * from FlyingTextUnitSystem::FlyingKey, so a change that gets no key there is not shown; otherwise
 * the delta is added on each panel not yet destroyed.
 */
#include "ui/battle/flying_text_boss_system.h"

#include "ecs/group.h"
#include "ui/battle/flying_text_unit_system.h"
#include "presentation/ui_group_components.h"
#include "ui/battle/unit_frame_view_components.h"

namespace Brevane {

void FlyingTextBossSystem::LaunchText(HealthChangeEvent& e, HealthWithUINode& node) {
    // Every boss change counts, however small.
    const auto key = FlyingTextUnitSystem::FlyingKey(e, node.GetEntity());
    if (!key) return;
    const auto members = OstrumEcs::EcsGroupController::GetGrouppedEntities(node.Get<UIGroupComponent>()).Values();
    for (const auto& member : members) {
        const auto* panel = member ? member->Get<BossFlyingTextControllerComponent>() : nullptr;
        if (!panel || panel->IsDestroyed()) continue;
        if (auto* launcher = panel->BossFlyingTextController.Get()) launcher->Add(*key, e.HPDelta);
    }
}

} // namespace Brevane
