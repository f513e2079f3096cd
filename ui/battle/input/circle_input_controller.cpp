/*
 * Follows one touch from StartInputDefining to the release and turns it into signals. A set
 * source_ marks a running gesture; Update then counts the time, reports the hold, refreshes the
 * live state and, on release, lets DefineInput choose between tap, swipe and nothing. Without a
 * gesture the behaviour sleeps until the next start wakes it.
 */
#include "ui/battle/input/circle_input_controller.h"

#include <algorithm>
#include <cmath>

#include "platform/input.h"
#include "platform/log.h"
#include "platform/time.h"

namespace Brevane {

namespace {
constexpr float kRadToDeg = 57.29578f;

// The unsigned angle between two vectors in degrees; 0 when either is the zero vector.
float UnsignedAngle(Platform::Vector2 from, Platform::Vector2 to) {
    const float denominator = std::sqrt((from.x * from.x + from.y * from.y) * (to.x * to.x + to.y * to.y));
    if (denominator < 1e-15f) return 0.0f;
    // Rounding can push the quotient slightly past 1, where acos would give NaN.
    const float dot = std::clamp((from.x * to.x + from.y * to.y) / denominator, -1.0f, 1.0f);
    return std::acos(dot) * kRadToDeg;
}
} // namespace

void CircleInputController::StartInputDefining(Platform::Vector2 tapStartPoint, Platform::SceneObject* source) {
    if (GestureRuns()) return;
    currentHoldTime_ = 0.0f;
    isHoldSended_ = false;
    *source_ = SceneObjectRef(source);
    *tapStartPoint_ = tapStartPoint;
    // The gesture is followed frame by frame until the release.
    Wake();
    OnTouchStart.Invoke(*source_);
}

void CircleInputController::AddRestriction(const std::vector<int32_t>& restrictedSectorsMoves) {
    restrictedMoves_->insert(restrictedSectorsMoves.begin(), restrictedSectorsMoves.end());
}

void CircleInputController::RemoveRestriction(int32_t sector) { restrictedMoves_->erase(sector); }

void CircleInputController::RemoveAllRestriction() { restrictedMoves_->clear(); }

float CircleInputController::GetAbsoluteAngle(Platform::Vector2 delta) {
    float s = UnsignedAngle({0.0f, 1.0f}, delta);
    if (-delta.x < 0.0f) s = -s; // dx = 0 counts as positive
    if (s < 0.0f) s += 360.0f;
    // Turns the counter-clockwise angle into a clockwise one. For a delta of (1, 0), s goes 90,
    // -90, 270, and the result is 90.
    return 360.0f - s;
}

int32_t CircleInputController::GetSegment(float angle) const {
    const int32_t n = segmentsCount;
    if (n <= 0) return 0;
    // With 6 segments and no offset, w is 60 and h is 30. An angle of 350 becomes -10 and falls in
    // segment 0; exactly 30 fits segments 0 and 1, and the lower index wins.
    const float w = 360.0f / static_cast<float>(n);
    const float h = w / 2.0f;
    // Angles just below straight up belong to segment 0 when it is centred there: move them below zero.
    if (h + (angle - angleOffset) >= 360.0f) angle -= 360.0f;
    for (int32_t i = 0; i < n; ++i)
        if (std::fabs(static_cast<float>(i) * w + angleOffset - angle) <= h) return i;
    return 0;
}

void CircleInputController::Update() {
    // Game time: the hold stands still while the game is frozen.
    currentHoldTime_ += Platform::Time::DeltaTime();
    // Between gestures there is nothing to follow: the next one starts the count afresh.
    if (!GestureRuns()) {
        Sleep();
        return;
    }
    const SceneObjectRef source = *source_;
    if (!isHoldSended_ && currentHoldTime_ > holdDuration && tapStartPoint_->has_value()) {
        Platform::Log::Info("Hold");
        OnHold.Invoke(source);
        isHoldSended_ = true;
    }
    // Must come before the release check, so that OnTouchEnd reports the dead zone state of the
    // release point.
    UpdateDeadStateAndSegment();
    if (Platform::Input::PointerReleasedThisFrame()) {
        // Needs tapStartPoint_, so it runs before the reset. As source_ is cleared last, a
        // listener that tries to start a gesture from these signals is ignored.
        DefineInput();
        tapStartPoint_->reset();
        OnTouchEnd.Invoke(source, isHoldSended_, isDeadZone_);
        *source_ = SceneObjectRef();
    }
}

void CircleInputController::UpdateDeadStateAndSegment() {
    if (!tapStartPoint_->has_value()) return;
    const SceneObjectRef source = *source_;
    const Platform::Vector2 delta = Platform::Input::PointerPosition() - **tapStartPoint_;
    const bool inside = delta.Length() <= static_cast<float>(swipeDeadZone);
    const int32_t segment = GetSegment(delta);
    // Signals go out before the fields change: a listener reading IsDeadZone() or
    // SelectedSegment() still gets the previous values.
    if (inside != isDeadZone_) OnDeadZoneChange.Invoke(source, inside);
    if (segment != selectedSegment_) OnSegmentChange.Invoke(source, segment);
    isDeadZone_ = inside;
    selectedSegment_ = segment;
}

void CircleInputController::DefineInput() {
    if (!tapStartPoint_->has_value()) return;
    const SceneObjectRef source = *source_;
    const Platform::Vector2 delta = Platform::Input::PointerPosition() - **tapStartPoint_;
    const float length = delta.Length();
    if (currentHoldTime_ < tapDuration && length < static_cast<float>(tapZone)) {
        OnTap.Invoke(source);
        return;
    }
    // With the default settings, a release 35 pixels away after 0.2 seconds is too far for a tap
    // and too near for a swipe, so nothing is sent.
    if (length > static_cast<float>(swipeDeadZone)) {
        const int32_t segment = GetSegment(delta);
        // A restriction only silences the selection; OnSegmentChange still reports the segment.
        if (!restrictedMoves_->contains(segment)) OnSegmentSelect.Invoke(segment, source);
    }
}

} // namespace Brevane
