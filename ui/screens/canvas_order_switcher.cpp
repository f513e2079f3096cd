#include "ui/screens/canvas_order_switcher.h"

namespace Brevane {

void CanvasOrderSwitcher::SwitchOrder(bool isDefault) {
    isDefault_ = isDefault;
    const int order = static_cast<int>(isDefault ? defaultOrder : raisedOrder);
    Platform::Canvas* own = Owner().GetBehaviour<Platform::Canvas>();
    if (own && own != addedCanvas_->Get()) {
        own->overrideSorting = true;
        own->sortingOrder = order;
    } else if (isDefault) {
        if (auto* raycaster = addedRaycaster_->Get()) Platform::SceneObject::Destroy(raycaster);
        if (auto* canvas = addedCanvas_->Get()) Platform::SceneObject::Destroy(canvas);
        *addedRaycaster_ = nullptr;
        *addedCanvas_ = nullptr;
    } else {
        if (!own) {
            own = Owner().AddBehaviour<Platform::Canvas>();
            *addedCanvas_ = own;
            *addedRaycaster_ = Owner().AddBehaviour<Platform::GraphicRaycaster>();
        }
        own->overrideSorting = true;
        own->sortingOrder = order;
    }
    for (const auto& sub : subSwitchers)
        if (auto* s = sub.Get(); s && s != this) s->SwitchOrder(isDefault);
}

} // namespace Brevane
