/*
 * Moves an element's canvas between two sorting orders and passes the same request down to its
 * sub-switchers. A flag remembers that the canvas was added here, so the way back destroys only
 * such a canvas and its raycaster. The switching flag is up only during the walk over the
 * sub-switchers, which is when a call can come back round.
 */
#include "ui/screens/canvas_order_switcher.h"

#include <optional>

#include "platform/log.h"
#include "ui/screens/canvas_enum_orderer.h"

namespace Brevane {

void CanvasOrderSwitcher::SwitchOrder(bool isDefault) {
    if (*switching_) {
        Platform::Log::Error("CanvasOrderSwitcher on \"" + Owner().Name() + "\" lists itself among its sub-switchers");
        return;
    }
    *isSwitched_ = !isDefault;
    // A temporary canvas is only ever needed while switched; going back to the default without
    // one leaves the element drawn with its parent canvas, as it was.
    if (!canvas.Get() && !isDefault) {
        Platform::Canvas* added = Owner().AddBehaviour<Platform::Canvas>();
        added->overrideSorting = true;
        canvas = added;
        *raycaster_ = Owner().AddBehaviour<Platform::GraphicRaycaster>();
        *isNeedToRemoveCanvas_ = true;
    }
    if (Platform::Canvas* c = canvas.Get()) {
        // Stays empty for a layer without an order; the canvas then keeps the sortingOrder it had.
        std::optional<int> order;
        if (isNeedToUseEnums)
            order = CanvasEnumOrderer::OrderOf(isDefault ? defaultOrderEnum : switchedOrderEnum);
        else
            order = isDefault ? defaultOrder : switchedOrder;
        if (order) c->sortingOrder = *order;
        if (isDefault && *isNeedToRemoveCanvas_) {
            if (auto* r = raycaster_->Get()) Platform::SceneObject::Destroy(r);
            Platform::SceneObject::Destroy(c);
            *raycaster_ = nullptr;
            canvas = nullptr;
            *isNeedToRemoveCanvas_ = false;
        }
    }
    *switching_ = true;
    // The walk uses a copy, so a nested call that changes subSwitchers cannot invalidate the loop.
    const auto subs = subSwitchers;
    for (const auto& sub : subs)
        if (auto* s = sub.Get()) s->SwitchOrder(isDefault);
    *switching_ = false;
}

} // namespace Brevane
