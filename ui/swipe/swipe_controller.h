#pragma once
#include <optional>

#include "platform/input.h"
#include "platform/math.h"
#include "platform/object.h"
#include "platform/routine.h"
#include "platform/scene_object.h"
#include "platform/signal.h"

namespace Kolvent::UI {

// Turns a press, drag and release into a start, a move every frame and an end, each move and end
// with the swipe from the press and whether the finger is still inside the dead zone around it.
class AbstractSwipeController : public Platform::Behaviour {
public:
    // (swipe from the press, squared distance from the reference point, inside the dead zone)
    using SwipeHandler = Platform::Signal<Platform::Vector2, float, bool>;

    // The dead zone, a squared length in screen pixels.
    float deadSqrLength = 0.0f;
    Platform::Signal<Platform::Vector2> OnSwipeStart;
    SwipeHandler OnSwipe;
    SwipeHandler OnSwipeEnd;
    Platform::Vector2 StartPos{0, 0};

    void InvokeStart() { OnSwipeStart.Invoke(StartPos); }
    void InvokeSwipe(Platform::Vector2 pos) { InvokeSwipeHandler(OnSwipe, pos); }
    void InvokeSwipeEnd(Platform::Vector2 pos) { InvokeSwipeHandler(OnSwipeEnd, pos); }
    void InvokeSwipeHandler(const SwipeHandler& handler, Platform::Vector2 pos) const;

protected:
    // Set at the press only, so the speed value too is measured from the press.
    Platform::Vector2 previousPos{0, 0};
};

// A swipe area: its own press and release, and the pointer followed in between.
class SwipeController : public Platform::BehaviourOf<SwipeController, AbstractSwipeController>,
                        public Platform::IPointerDownHandler, public Platform::IPointerUpHandler {
public:
    void OnPointerDown(const Platform::PointerEventData& data) override;
    void OnPointerUp(const Platform::PointerEventData& data) override;

private:
    Platform::Routine Follow();
    Platform::RuntimeState<std::optional<Platform::RoutineHandle>> swipeUpdateRoutine_;
};

} // namespace Kolvent::UI
