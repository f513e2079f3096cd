#pragma once
#include <cstdint>
#include <vector>

#include "platform/object.h"
#include "platform/scene_object.h"
#include "platform/widgets.h"
#include "ui/screens/canvas_order.h"

namespace Brevane {

// Lifts an element above its neighbours and lets it down again: its canvas goes to the switched or
// the default sorting order, given as numbers or as layers of the layer table. An element without
// a canvas of its own gets one (with a raycaster, so it still takes the pointer) exactly while it is
// switched. Sub-switchers follow, in list order, after the switcher itself.
class CanvasOrderSwitcher : public Platform::BehaviourOf<CanvasOrderSwitcher> {
public:
    Platform::Ref<Platform::Canvas> canvas;
    int32_t defaultOrder = 0;
    int32_t switchedOrder = 0;
    CanvasOrder defaultOrderEnum = CanvasOrder::NONE;
    CanvasOrder switchedOrderEnum = CanvasOrder::NONE;
    bool isNeedToUseEnums = false;
    std::vector<Platform::Ref<CanvasOrderSwitcher>> subSwitchers;

    void SwitchOrder(bool isDefault);

    int32_t DefaultOrder() const { return defaultOrder; }
    Platform::Canvas* Canvas() const { return canvas.Get(); }
    bool IsDefault() const { return !*isSwitched_; }
    // The canvas was added by the switcher and goes again on the way back to the default order.
    bool IsNeedToRemoveCanvas() const { return *isNeedToRemoveCanvas_; }

private:
    Platform::RuntimeState<bool> isSwitched_;
    Platform::RuntimeState<bool> isNeedToRemoveCanvas_;
    Platform::RuntimeState<Platform::Ref<Platform::GraphicRaycaster>> raycaster_;
    // Set while this switcher walks its sub-switchers, so a list that leads back here ends.
    Platform::RuntimeState<bool> switching_;
};

} // namespace Brevane
