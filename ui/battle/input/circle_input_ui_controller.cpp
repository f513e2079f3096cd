/*
 * Ties the gesture signals to the skill circle. A hold on a hex with a unit marks that hex, slides
 * the circle onto it and freezes game time on arrival; a release slides it back and lets time run.
 * The release can arrive through OnTouchEnd or through the HideOnRelease routine, and both restore
 * the hex's looks before calling Hide. IsInputControlLocked holds back both ways, and Hide clears
 * it.
 */
#include "ui/battle/input/circle_input_ui_controller.h"

#include <algorithm>

#include "battle/unit_kind_markers.h"
#include "ecs/engine/time_controller.h"
#include "platform/input.h"
#include "ui/battle/input/unit_targeter.h"

namespace Brevane {

using Platform::SceneObject;
using SceneObjectRef = Platform::Ref<SceneObject>;

bool HexHoldsUnit(SceneObject* hex) {
    if (!hex) return false;
    const auto* targeter = hex->GetBehaviour<UnitTargeter>();
    const auto unit = targeter ? targeter->LinkedEntity() : nullptr;
    // Only a linked unit marked empty gives false: a hex without a targeter or a linked unit
    // counts as holding one.
    return !(unit && unit->Has<EmptyUnitComponent>());
}

Platform::Routine HideOnRelease(const bool* isLocked, std::function<void()> hide) {
    for (;;) {
        co_await Platform::NextFrame{};
        // The lock is read through the pointer on each frame, so a change made while waiting
        // counts. A release under the lock is passed over and the wait goes on.
        if (!*isLocked && Platform::Input::PointerReleasedThisFrame()) {
            hide();
            co_return;
        }
    }
}

void CircleInputUIController::Awake() {
    auto* in = input.Get();
    if (!in) return;
    *subscribedTo_ = in;
    *touchStartToken_ = in->OnTouchStart.AddListener([this](const SceneObjectRef& hex) {
        if (!IsInputControlLocked) SetTouchState(hex.Get(), true);
    });
    *tapToken_ = in->OnTap.AddListener([](const SceneObjectRef&) {});
    *holdToken_ = in->OnHold.AddListener([this](const SceneObjectRef& hex) {
        // Also rejects a null hex, which the unguarded hex->Rect() below relies on.
        if (IsInputControlLocked || !HexHoldsUnit(hex.Get())) return;
        PlayHexCircleModeAnimation(hex.Get(), true);
        ShowHintWithMove(CurrentPosition(), hex->Rect().Position(), true);
    });
    *touchEndToken_ = in->OnTouchEnd.AddListener([this](const SceneObjectRef& hex, bool isHold, bool isDeadZone) {
        SetTouchState(hex.Get(), false);
        // A short touch released inside the dead zone leaves the circle as it is.
        if ((isHold || !isDeadZone) && !IsInputControlLocked) {
            PlayHexDefaultModeAnimation();
            Hide();
        }
    });
}

void CircleInputUIController::OnDestroy() {
    // Uses the controller remembered in Awake, since the tokens belong to it even if input has
    // been reassigned.
    if (auto* in = subscribedTo_->Get()) {
        in->OnTouchStart.RemoveListener(*touchStartToken_);
        in->OnTap.RemoveListener(*tapToken_);
        in->OnHold.RemoveListener(*holdToken_);
        in->OnTouchEnd.RemoveListener(*touchEndToken_);
    }
}

void CircleInputUIController::StopHideRoutine() {
    if (hideInputRoutine_) StopRoutine(*hideInputRoutine_);
    hideInputRoutine_.reset();
}

void CircleInputUIController::StartMove(Platform::Vector2 to, bool freeze) {
    targetPosition_ = to;
    auto* timer = curveTimer.Get();
    if (!timer) {
        // Without a timer the move is finished at once, inside this call, so startPosition_ must
        // be set before StartMove.
        Move(1.0f, true, freeze);
        return;
    }
    timer->Set(moveDuration, [this, freeze](float value, bool ended) { Move(value, ended, freeze); });
    timer->StartTimer();
}

void CircleInputUIController::ShowHintWithMove(Platform::Vector2 startPosition, Platform::Vector2 position,
                                               bool isNeedToFreezeOnEnd) {
    // Otherwise the routine of an earlier showing would stay alive beside the new one and hide the
    // circle too.
    StopHideRoutine();
    hideInputRoutine_ = StartRoutine(HideOnRelease(&IsInputControlLocked, [this] {
        PlayHexDefaultModeAnimation();
        Hide();
    }));
    startPosition_ = startPosition;
    // A circle frozen before must not hold the game while it moves.
    Utils::TimeController::SetTimeScale(TIME_FACTOR_ID, 1.0f);
    // Has to follow the reset of the time scale: without a timer the freeze happens in this call,
    // and a later reset would undo it.
    StartMove(position, isNeedToFreezeOnEnd);
    Open();
}

void CircleInputUIController::ShowHint(Platform::Vector2 position) {
    if (auto* part = movablePart.Get()) part->Rect().SetPosition(position);
    Open();
}

void CircleInputUIController::Open() {
    if (auto* a = animator.Get()) a->SetBool("Show", true);
    for (const Platform::Ref<SkillUI>& button : ringButtons)
        if (SkillUI* b = button.Get()) b->WakeFromShrunkPart();
}

void CircleInputUIController::Hide() {
    // A circle caught halfway returns from where it is, not from where its slide began.
    startPosition_ = CurrentPosition();
    StartMove(skillCirclePosition.Get() ? skillCirclePosition->Rect().Position() : startPosition_, false);
    IsInputControlLocked = false;
    if (auto* a = animator.Get()) a->SetBool("Show", false);
    Utils::TimeController::SetTimeScale(TIME_FACTOR_ID, 1.0f);
    // From here PlayHexDefaultModeAnimation has no hex to act on, so it must be called before
    // Hide. A second call after Hide does nothing.
    selectedHex_ = nullptr;
}

void CircleInputUIController::Move(float timerPart, bool isMoveEnded, bool isNeedToFreezeOnEnd) {
    // Linear between the two points: from x = 100 to x = 300, a part of 0.25 gives 150. The clamp
    // keeps the circle from overshooting.
    if (auto* part = movablePart.Get())
        part->Rect().SetPosition(startPosition_ + (targetPosition_ - startPosition_) * std::clamp(timerPart, 0.0f, 1.0f));
    if (isMoveEnded && isNeedToFreezeOnEnd) Utils::TimeController::SetTimeScale(TIME_FACTOR_ID, 0.0f);
}

void CircleInputUIController::PlayHexCircleModeAnimation(SceneObject* hexObject, bool isNeedToShowSwipeHint) {
    auto* hex = hexObject ? hexObject->GetBehaviour<PlayerHexTargetUIController>() : nullptr;
    selectedHex_ = hex;
    if (hex) hex->ShowCircleHintMode(isNeedToShowSwipeHint);
}

void CircleInputUIController::PlayHexDefaultModeAnimation() {
    if (auto* hex = selectedHex_.Get()) hex->HideCircleHintMode();
}

void CircleInputUIController::SetTouchState(SceneObject* hexObject, bool isTouched) {
    if (auto* hex = hexObject ? hexObject->GetBehaviour<PlayerHexTargetUIController>() : nullptr)
        hex->SetTouchState(isTouched);
}

SceneObject* CircleInputUIController::SelectedHex() const {
    auto* hex = selectedHex_.Get();
    return hex ? hex->GetSceneObject() : nullptr;
}

Platform::Vector2 CircleInputUIController::CurrentPosition() const {
    return movablePart.Get() ? movablePart->Rect().Position() : Platform::Vector2{};
}

bool CircleInputUIController::IsShown() const { return animator.Get() && animator->GetBool("Show"); }

} // namespace Brevane
