#pragma once
#include <vector>

#include "platform/math.h"

namespace Platform {

class SceneObject;
class Graphic;

// What a pointer handler receives.
struct PointerEventData {
    Vector2 position;      // screen pixels
    Vector2 pressPosition; // where the press began
    SceneObject* pointerPress = nullptr; // the object that took the press, if any
    float scrollDelta = 0.0f;            // wheel steps, positive away from the user
};

// Behaviours that implement these receive the primary pointer's events from the topmost raycast
// target under it, or from its nearest ancestor that handles the event.
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& data) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& data) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& data) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(const PointerEventData& data) = 0;
};
// The mouse wheel over the object.
class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(const PointerEventData& data) = 0;
};

// One element under a screen point. Results come topmost first.
struct RaycastResult {
    Graphic* graphic = nullptr;
    SceneObject* sceneObject = nullptr;
    int layer = 0;
    int sortingOrder = 0;
    int depth = 0; // draw position: higher is drawn later, on top
};

// The primary pointer (mouse or first touch). Tests and the desktop backend feed it events; the
// engine applies them at the start of the next frame.
class Input {
public:
    static Vector2 PointerPosition() { return position_; }
    static bool IsPointerHeld() { return held_; }
    static bool PointerPressedThisFrame() { return pressedThisFrame_; }
    static bool PointerReleasedThisFrame() { return releasedThisFrame_; }

    static void InjectPointerDown(Vector2 position);
    static void InjectPointerMove(Vector2 position);
    static void InjectPointerUp(Vector2 position);
    // Down then up at the same point, applied in the same frame.
    static void InjectTap(Vector2 position);
    // Wheel steps at a point (positive away from the user).
    static void InjectScroll(Vector2 position, float steps);

    static bool MultiTouchEnabled() { return multiTouch_; }
    static void SetMultiTouchEnabled(bool enabled) { multiTouch_ = enabled; }

    // Every raycast target at the point, topmost first: active, enabled graphics whose canvas has an
    // enabled raycaster.
    static std::vector<RaycastResult> RaycastAll(Vector2 screenPoint);

    static void Reset();

private:
    friend class Engine;
    static void ProcessFrame();

    static inline Vector2 position_{};
    static inline bool held_ = false;
    static inline bool pressedThisFrame_ = false;
    static inline bool releasedThisFrame_ = false;
    static inline bool multiTouch_ = true;
};

} // namespace Platform
