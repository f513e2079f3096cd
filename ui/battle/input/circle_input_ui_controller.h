#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "ecs/engine/curve_timer.h"
#include "platform/animation.h"
#include "platform/math.h"
#include "platform/object.h"
#include "platform/routine.h"
#include "platform/scene_object.h"
#include "platform/signal.h"
#include "ui/battle/input/circle_input_controller.h"
#include "ui/battle/input/player_hex_target_ui_controller.h"
#include "ui/battle/skill_ui.h"

namespace Brevane {

// Whether a held hex carries a real unit (an empty hex opens nothing).
bool HexHoldsUnit(Platform::SceneObject* hex);

// Ends after the first release of the pointer that the lock lets through, a frame after it starts.
Platform::Routine HideOnRelease(const bool* isLocked, std::function<void()> hide);

// The skill circle: slides from its rest place onto a held hex and, once there, freezes the game
// until the finger is lifted, so a swipe to a slot can be aimed in peace.
class CircleInputUIController : public Platform::BehaviourOf<CircleInputUIController> {
public:
    static constexpr int64_t TIME_FACTOR_ID = 2;

    Platform::Ref<Platform::Animator> animator;
    Platform::Ref<Platform::SceneObject> skillCirclePosition;
    Platform::Ref<Platform::SceneObject> movablePart;
    Platform::Ref<Pellwick::CurveTimer> curveTimer;
    float moveDuration = 0.12f;
    Platform::Ref<CircleInputController> input;
    // The skill buttons on the part that shrinks to nothing while the circle is closed: they rest
    // while it is shrunk and are woken as it opens.
    std::vector<Platform::Ref<SkillUI>> ringButtons;

    bool IsInputControlLocked = false;
    Platform::Signal<> OnCircleInvokedByTap;

    void ShowHintWithMove(Platform::Vector2 startPosition, Platform::Vector2 position, bool isNeedToFreezeOnEnd);
    void ShowHint(Platform::Vector2 position);
    void Hide();
    void PlayHexCircleModeAnimation(Platform::SceneObject* hexObject, bool isNeedToShowSwipeHint);
    void PlayHexDefaultModeAnimation();
    void SetTouchState(Platform::SceneObject* hexObject, bool isTouched);

    Platform::SceneObject* SelectedHex() const;
    Platform::SceneObject* SkillCirclePosition() const { return skillCirclePosition.Get(); }
    Platform::Vector2 CurrentPosition() const;
    bool IsShown() const;

    void Awake() override;
    void OnDestroy() override;

private:
    void Move(float timerPart, bool isMoveEnded, bool isNeedToFreezeOnEnd);
    void StartMove(Platform::Vector2 to, bool freeze);
    void StopHideRoutine();
    void Open();

    Platform::Vector2 startPosition_{};
    Platform::Vector2 targetPosition_{};
    Platform::Ref<PlayerHexTargetUIController> selectedHex_;
    std::optional<Platform::RoutineHandle> hideInputRoutine_;
    Platform::RuntimeState<Platform::Ref<CircleInputController>> subscribedTo_;
    Platform::RuntimeState<uint64_t> touchStartToken_, tapToken_, holdToken_, touchEndToken_;
};

} // namespace Brevane
