#pragma once
#include <cstdint>
#include <vector>

#include "platform/object.h"
#include "platform/scene_object.h"
#include "platform/widgets.h"

namespace Brevane {

// The sorting orders of canvases by name, lowest drawn first.
enum class CanvasOrder : int32_t {
    NONE = -1,
    HEX = 0,
    CIRCLE_HINT_HEX = 1,
    TUTORIAL_FADE = 2,
    CIRCLE_HINT = 3,
    BOSS_TARGET = 4,
    LOADER = 5,
    TOOLTIP = 6,
    DIALOG = 7,
    FINGER_HELP = 8,
    // The battle's pause dialog, over everything else of the battle screen.
    BATTLE_PAUSE = 26,
};

// Lifts an object above its neighbours and lets it down again: its canvas's sorting order goes to
// the raised or the default order. An object without a canvas gets one of its own (with a
// raycaster, so it still takes the pointer) while raised.
class CanvasOrderSwitcher : public Platform::BehaviourOf<CanvasOrderSwitcher> {
public:
    CanvasOrder defaultOrder = CanvasOrder::HEX;
    CanvasOrder raisedOrder = CanvasOrder::CIRCLE_HINT_HEX;
    std::vector<Platform::Ref<CanvasOrderSwitcher>> subSwitchers;

    void SwitchOrder(bool isDefault);
    bool IsDefault() const { return isDefault_; }

private:
    bool isDefault_ = true;
    Platform::RuntimeState<Platform::Ref<Platform::Canvas>> addedCanvas_;
    Platform::RuntimeState<Platform::Ref<Platform::GraphicRaycaster>> addedRaycaster_;
};

} // namespace Brevane
