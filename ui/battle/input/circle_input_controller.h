#pragma once
#include <cstdint>
#include <optional>
#include <set>
#include <vector>

#include "platform/math.h"
#include "platform/object.h"
#include "platform/scene_object.h"
#include "platform/signal.h"

namespace Brevane {

// Scene-object layer numbers the battle HUD uses; an element on TapEventorBlocker swallows a tap.
enum class Layers : int {
    Default = 0,
    TransparentFX = 1,
    IgnoreRaycast = 2,
    Water = 4,
    UI = 5,
    TapEventorBlocker = 8,
};

// The one gesture recogniser of the battle scene. A touch that begins on a hex becomes a hold (the
// finger stays down past holdDuration), a tap (short and hardly moved) or a swipe (released outside
// the dead zone, in one of segmentsCount equal angular segments: the skill slots). While the finger
// is down it also reports the live state: dead zone left or re-entered, segment under the finger.
class CircleInputController : public Platform::BehaviourOf<CircleInputController> {
public:
    using SceneObjectRef = Platform::Ref<Platform::SceneObject>;
    // source, isHold, isDeadZone
    using CircleInputTouchEndHandler = Platform::Signal<const SceneObjectRef&, bool, bool>;

    // Settings of the scene.
    int32_t swipeDeadZone = 40;   // pixels; inside while the distance is at most this
    int32_t tapZone = 30;         // pixels; a release strictly nearer can be a tap
    int32_t segmentsCount = 6;
    float tapDuration = 0.3f;     // game seconds; a touch strictly shorter can be a tap
    float holdDuration = 0.4f;    // game seconds; a touch strictly longer is a hold
    float angleOffset = 0.0f;     // degrees clockwise from straight up to the centre of segment 0

    Platform::Signal<int32_t, const SceneObjectRef&> OnSegmentSelect;
    Platform::Signal<const SceneObjectRef&> OnTouchStart;
    CircleInputTouchEndHandler OnTouchEnd;
    Platform::Signal<const SceneObjectRef&, bool> OnDeadZoneChange;
    Platform::Signal<const SceneObjectRef&, int32_t> OnSegmentChange;
    Platform::Signal<const SceneObjectRef&> OnTap;
    Platform::Signal<const SceneObjectRef&> OnHold;

    // Starts a gesture at a screen point for a hex; ignored while another gesture runs.
    void StartInputDefining(Platform::Vector2 tapStartPoint, Platform::SceneObject* source);

    void AddRestriction(const std::vector<int32_t>& restrictedSectorsMoves);
    void RemoveRestriction(int32_t sector);
    void RemoveAllRestriction();
    const std::set<int32_t>& RestrictedMoves() const { return *restrictedMoves_; }

    bool IsDeadZone() const { return isDeadZone_; }
    int32_t SelectedSegment() const { return selectedSegment_; }
    // The hex of the running gesture, or none.
    Platform::SceneObject* Source() const { return source_->Get(); }

    // Clockwise angle from straight up in degrees, in (0, 360]: right 90, down 180, left 270,
    // straight up and the zero vector 360. Screen y grows upwards.
    static float GetAbsoluteAngle(Platform::Vector2 delta);
    int32_t GetSegment(float angle) const;
    int32_t GetSegment(Platform::Vector2 delta) const { return GetSegment(GetAbsoluteAngle(delta)); }

    void Update() override;

private:
    bool GestureRuns() const { return source_->Get() != nullptr; }
    void UpdateDeadStateAndSegment();
    void DefineInput();

    Platform::RuntimeState<std::optional<Platform::Vector2>> tapStartPoint_;
    float currentHoldTime_ = 0.0f;
    bool isHoldSended_ = false;
    Platform::RuntimeState<SceneObjectRef> source_;
    Platform::RuntimeState<std::set<int32_t>> restrictedMoves_;
    bool isDeadZone_ = false;
    int32_t selectedSegment_ = 0;
};

} // namespace Brevane
