#pragma once
#include <string_view>
#include <vector>

#include "platform/animation.h"
#include "platform/object.h"
#include "platform/scene_object.h"
#include "platform/widgets.h"
#include "ui/screens/canvas_order_switcher.h"

namespace Brevane {

// The looks of one hex while it is touched and while the skill circle sits on it: the touch and
// hint animations, a raised canvas, the targeted health text in place of the plain one.
class PlayerHexTargetUIController : public Platform::BehaviourOf<PlayerHexTargetUIController> {
public:
    // The hex's animator fires this event when its hint looks have gone off.
    static constexpr std::string_view DEFAULT_MODE_EVENT = "DefaultMode";

    Platform::Ref<Platform::Animator> animator;
    Platform::Ref<CanvasOrderSwitcher> canvasOrderSwitcher;
    Platform::Ref<Platform::Text> healthText;
    Platform::Ref<Platform::Text> healthTextTargeted;
    std::vector<Platform::Ref<Platform::Text>> buffsStacks;
    bool IsCanvasLocked = false;

    CanvasOrderSwitcher* GetCanvasOrderSwitcher() const { return canvasOrderSwitcher.Get(); }

    void ShowCircleHintMode(bool isNeedToShowSwipeHint);
    void HideCircleHintMode();
    void SetTouchState(bool isTouched);
    void SetUnitSelectedByLayoutOrder(bool isSelected);
    void RestoreCanvasOrderOnDefaultMode();

    void OnAnimationEvent(std::string_view name) override;
};

} // namespace Brevane
