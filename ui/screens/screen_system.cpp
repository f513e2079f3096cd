/*
 * Tracks which screens are active by adding and removing ActiveComponent on their entities. A
 * change request finds the target and the active screens in one pass, sends HideScreenEvent to
 * those giving way, then marks the target and sends it ShowScreenEvent with the request's data.
 * The other ChangeScreen overload answers the hide event by removing the mark.
 */
#include "ui/screens/screen_system.h"

#include <memory>

#include "battle/unit_state_markers.h"
#include "ecs/ecs.h"
#include "ui/screens/screen_components.h"

namespace Brevane {

using OstrumEcs::Ecs;
using OstrumEcs::EntityPtr;

void ScreenSystem::InitFirstActiveScreen(OstrumEcs::NodeAddedEvent&, ScreenNode& node) {
    if (node.Get<ScreenComponent>().ScreenType == ScreenTypes::MAIN_MENU)
        node.GetEntity().AddComponentIfAbsent(OstrumEcs::NewComponent<ActiveComponent>());
}

void ScreenSystem::ChangeScreen(ChangeScreenEvent& e, OstrumEcs::EntityStubNode&) {
    const auto screens = Ecs::NodesOf<ScreenNode>();
    EntityPtr target, activeModal, activeFull;
    for (const auto& screen : screens) {
        const EntityPtr entity = screen->EntityPtr();
        if (!target && screen->Get<ScreenComponent>().ScreenType == e.ScreenType) target = entity;
        if (!entity->Has<ActiveComponent>()) continue;
        if (entity->Has<ModalScreenComponent>()) {
            if (!activeModal) activeModal = entity;
        } else if (!activeFull) {
            activeFull = entity;
        }
    }
    // Checked before anything is hidden, so a request for a kind with no entity leaves the current
    // screens standing.
    if (!target) return;
    if (activeModal) activeModal->SendEvent(HideScreenEvent{});
    // A modal target replaces an active modal but keeps the full screen beneath it; a full target
    // sends both away.
    if (!target->Has<ModalScreenComponent>() && activeFull) activeFull->SendEvent(HideScreenEvent{});
    target->AddComponentIfAbsent(OstrumEcs::NewComponent<ActiveComponent>());
    target->SendEvent(ShowScreenEvent(e.Data));
}

void ScreenSystem::ChangeScreen(HideScreenEvent&, ScreenNode& node) { node.GetEntity().RemoveIfPresent<ActiveComponent>(); }

} // namespace Brevane
