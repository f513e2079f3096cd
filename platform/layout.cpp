/*
 * Places a group's children along one axis, works out the screen rectangle that ancestor masks
 * leave visible, and keeps a scrolled list within its range. Rebuild reads each child's current
 * size before it rewrites that child's anchors, so it can run again every frame with the same
 * result. ClipOf intersects the masks and Shows tests a point against that. The scroll offset
 * lives only in the content's anchored y; drag and wheel both change it through SetPosition, and a
 * drag counts from the offset stored at the press.
 */
#include "platform/layout.h"

#include <algorithm>

namespace Platform {

void LayoutGroup::Rebuild() {
    SceneObject* self = GetSceneObject();
    if (!self) return;
    const bool vertical = axis == Axis::Vertical;
    float offset = padding;
    bool first = true;
    // A child's size is its share of this rectangle plus its own delta (RectTransform::Size): this
    // rectangle's size is found once, not again up to the root for every child.
    const Vector2 own = self->Rect().Size();
    // Nothing below changes the children, so they are read in place.
    for (std::size_t i = 0; i < self->ChildCount(); ++i) {
        SceneObject* child = self->GetChild(i);
        if (!child->ActiveSelf()) continue;
        if (!first) offset += spacing;
        first = false;
        RectTransform& r = child->Rect();
        // Taken before the anchors are collapsed below, since the share depends on them. In a 400
        // wide group, anchors 0 to 1 with a delta of -20 give 380; afterwards the anchors meet,
        // the share is 0 and the delta of 380 keeps that size.
        const Vector2 size = Vector2::Scale(own, r.anchorMax - r.anchorMin) + r.sizeDelta;
        if (vertical) {
            r.anchorMin = r.anchorMax = {0.5f, 1.0f};
            r.pivot = {0.5f, 1.0f};
            r.anchoredPosition = {r.anchoredPosition.x, -offset};
            offset += size.y;
        } else {
            r.anchorMin = r.anchorMax = {0.0f, 0.5f};
            r.pivot = {0.0f, 0.5f};
            r.anchoredPosition = {offset, r.anchoredPosition.y};
            offset += size.x;
        }
        r.sizeDelta = size;
    }
    if (!sizeToContent) return;
    // With padding 10, spacing 5 and two children of 40, the children start at 10 and 55, offset
    // ends at 95 and the length is 105.
    const float length = offset + padding;
    Vector2& delta = self->Rect().sizeDelta;
    if (vertical) delta.y = length;
    else delta.x = length;
}

// The walk starts at the parent, so a mask on the object itself does not clip it. When false is
// returned, min and max are left untouched. Masks that do not overlap still return true, with min
// above max, and Shows then rejects every point.
bool RectMask::ClipOf(const SceneObject& object, Vector2& min, Vector2& max) {
    bool clipped = false;
    for (const SceneObject* o = object.Parent(); o; o = o->Parent()) {
        const auto* mask = o->GetBehaviour<RectMask>();
        if (!mask || !mask->IsActiveAndEnabled()) continue;
        const Corners c = o->Rect().WorldCorners();
        const Vector2 lo{std::min(c.points[0].x, c.points[2].x), std::min(c.points[0].y, c.points[2].y)};
        const Vector2 hi{std::max(c.points[0].x, c.points[2].x), std::max(c.points[0].y, c.points[2].y)};
        if (!clipped) {
            min = lo;
            max = hi;
        } else {
            min = {std::max(min.x, lo.x), std::max(min.y, lo.y)};
            max = {std::min(max.x, hi.x), std::min(max.y, hi.y)};
        }
        clipped = true;
    }
    return clipped;
}

bool RectMask::Shows(const SceneObject& object, Vector2 p) {
    Vector2 min, max;
    if (!ClipOf(object, min, max)) return true;
    return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
}

float ScrollList::Position() const {
    const SceneObject* c = content.Get();
    return c ? c->Rect().anchoredPosition.y : 0.0f;
}

float ScrollList::MaxPosition() const {
    const SceneObject* c = content.Get();
    const SceneObject* self = GetSceneObject();
    if (!c || !self) return 0.0f;
    // Content shorter than the window gives 0, which also keeps the upper bound of the clamp in
    // SetPosition from falling below its lower one. Content of 900 in a window of 600 gives 300.
    return std::max(0.0f, c->Rect().Size().y - self->Rect().Size().y);
}

void ScrollList::SetPosition(float offset) {
    SceneObject* c = content.Get();
    if (!c) return;
    // Content anchored at the window's top moves up as the offset grows.
    c->Rect().anchoredPosition.y = std::clamp(offset, 0.0f, MaxPosition());
}

void ScrollList::OnPointerDown(const PointerEventData&) { pressPosition_ = Position(); }

void ScrollList::OnDrag(const PointerEventData& data) {
    // Measured from the press and not from the last event: pressed at offset 50 and moved 30 up,
    // the list stands at 80 however many events came between.
    SetPosition(pressPosition_ + (data.position.y - data.pressPosition.y));
}

void ScrollList::OnScroll(const PointerEventData& data) { SetPosition(Position() - data.scrollDelta * wheelStep); }

} // namespace Platform
