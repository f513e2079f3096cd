#pragma once
#include <map>
#include <optional>

#include "platform/object.h"
#include "platform/scene_object.h"
#include "platform/widgets.h"
#include "ui/screens/canvas_order.h"

namespace Brevane {

// Puts a canvas on its layer's sorting order as it starts. The layer table is the one place that
// decides which canvas draws over which.
class CanvasEnumOrderer : public Platform::BehaviourOf<CanvasEnumOrderer> {
public:
    Platform::Ref<Platform::Canvas> canvas;
    CanvasOrder order = CanvasOrder::NONE;

    // Layer to sorting order, higher drawn on top; NONE has no entry.
    static const std::map<CanvasOrder, int>& Orders();
    // The layer's sorting order; a layer without one is logged and gives none.
    static std::optional<int> OrderOf(CanvasOrder layer);

    void Start() override;
};

} // namespace Brevane
