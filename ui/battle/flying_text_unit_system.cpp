/*
 * Routes a unit's health changes to the flying-number controllers of the frames in its UI group.
 * LaunchText drops tiny changes, asks FlyingKey for the key to sum under, and adds the delta at
 * each live frame's spawn place.
 */
#include "ui/battle/flying_text_unit_system.h"

#include <cmath>

#include "battle/unit_state_markers.h"
#include "ecs/group.h"
#include "presentation/flying_number_component.h"
#include "presentation/ui_group_components.h"
#include "ui/battle/unit_frame_view_components.h"

namespace Brevane {

std::optional<int32_t> FlyingTextUnitSystem::FlyingKey(const HealthChangeEvent& e, const OstrumEcs::Entity& unit) {
    if (!e.IsVisual || unit.Has<DeadComponent>() || e.Sources.empty()) return std::nullopt;
    for (auto it = e.Sources.rbegin(); it != e.Sources.rend(); ++it)
        if (*it)
            if (const auto* key = (*it)->Get<FlyingNumberComponent>()) return key->FlyingId;
    return std::nullopt;
}

void FlyingTextUnitSystem::LaunchText(HealthChangeEvent& e, HealthWithUINode& node) {
    // Small changes are dropped one by one, before any summing: ten changes of 0.4 show nothing,
    // although together they make 4. A change of exactly 0.5 passes.
    if (std::fabs(e.HPDelta) < 0.5f) return;
    const auto key = FlyingKey(e, node.GetEntity());
    if (!key) return;
    const auto members = OstrumEcs::EcsGroupController::GetGrouppedEntities(node.Get<UIGroupComponent>()).Values();
    for (const auto& member : members) {
        const auto* frame = member ? member->Get<FlyingTextControllerComponent>() : nullptr;
        if (!frame || frame->IsDestroyed()) continue;
        if (auto* launcher = frame->UnitsFlyingTextController.Get()) launcher->Add(frame->SpawnPlace, *key, e.HPDelta);
    }
}

} // namespace Brevane
