#pragma once
#include "platform/input.h"
#include "platform/math.h"
#include "platform/scene_object.h"

namespace Platform {

// Lines up the active children in sibling order, from the top (vertical) or the left
// (horizontal), with a spacing between them, and sizes itself to them along its axis when asked.
// It follows its children every frame; Rebuild lays them out at once.
class LayoutGroup : public BehaviourOf<LayoutGroup> {
public:
    enum class Axis { Vertical, Horizontal };
    Axis axis = Axis::Vertical;
    float spacing = 0.0f;
    float padding = 0.0f;
    bool sizeToContent = true;

    void Rebuild();
    void Update() override { Rebuild(); }
};

// Its descendants are drawn and hit only inside its rectangle (a scroll list's window).
class RectMask : public BehaviourOf<RectMask> {
public:
    // Whether the point lies inside every enabled mask at or above the object.
    static bool Shows(const SceneObject& object, Vector2 screenPoint);
    // The screen rectangle every mask above the object leaves (min, max corners); false when none clips.
    static bool ClipOf(const SceneObject& object, Vector2& min, Vector2& max);
};

// A list moved up and down in its window by a drag or the mouse wheel, from its top (0) to where
// its end meets the window's bottom. The content is the list's node, anchored at the window's top.
class ScrollList : public BehaviourOf<ScrollList>, public IPointerDownHandler, public IDragHandler,
                   public IScrollHandler {
public:
    Ref<SceneObject> content;
    // Pixels moved by one step of the wheel.
    float wheelStep = 60.0f;

    float Position() const;
    void SetPosition(float offset);
    float MaxPosition() const;

    void OnPointerDown(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    void OnScroll(const PointerEventData& data) override;

private:
    float pressPosition_ = 0.0f;
};

} // namespace Platform
