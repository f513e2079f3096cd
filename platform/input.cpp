/*
 * Queues injected pointer events and, once a frame, turns them into calls on the handlers of the
 * scene objects under the pointer. Each event is hit-tested against the draw order, and the search
 * then climbs from the topmost hit to the nearest object with a fitting handler. A press remembers
 * its click and drag targets in the shared state, and the moves and the release after it go to
 * those, wherever the pointer is by then. Injecting only queues: nothing reaches a handler before
 * ProcessFrame.
 */
#include "platform/input.h"

#include <memory>
#include <utility>

#include "platform/layout.h"
#include "platform/scene_object.h"
#include "platform/widgets.h"

namespace Platform {
namespace {

struct PointerEvent {
    enum class Kind { Down, Move, Up, Scroll } kind;
    Vector2 position;
    float steps = 0.0f;
};

struct InputState {
    std::vector<PointerEvent> queue;
    Ref<SceneObject> press;
    Ref<SceneObject> drag;
    Vector2 pressPosition;
    // The press moved a drag handler beyond a tap's wobble: its release clicks nothing.
    bool dragged = false;
};

// How far a pointer may wander between press and release and still tap.
constexpr float TAP_SLOP = 8.0f;

InputState& S() {
    static InputState s;
    return s;
}

// The nearest object at or above o holding an active handler of kind H.
template <class H>
SceneObject* HandlerObject(SceneObject* o) {
    for (; o; o = o->Parent())
        for (const auto& b : o->Behaviours())
            if (b->IsActiveAndEnabled() && dynamic_cast<H*>(b.get())) return o;
    return nullptr;
}

// Walks a copy of the list, since a handler may add or remove behaviours on its own object. Each
// one's state is checked just before its call, so a behaviour disabled by an earlier handler is
// skipped.
template <class H, class F>
void Execute(SceneObject* o, F&& call) {
    if (!o) return;
    const auto behaviours = o->Behaviours();
    for (const auto& b : behaviours)
        if (b->IsActiveAndEnabled())
            if (auto* h = dynamic_cast<H*>(b.get())) call(*h);
}

// Whether o is the ancestor or lies under it.
bool IsAtOrBelow(const SceneObject* o, const SceneObject* ancestor) {
    for (; o; o = o->Parent())
        if (o == ancestor) return true;
    return false;
}

SceneObject* TopHit(Vector2 p) {
    auto hits = Input::RaycastAll(p);
    return hits.empty() ? nullptr : hits.front().sceneObject;
}

} // namespace

void Input::InjectPointerDown(Vector2 p) { S().queue.push_back({PointerEvent::Kind::Down, p}); }
void Input::InjectPointerMove(Vector2 p) { S().queue.push_back({PointerEvent::Kind::Move, p}); }
void Input::InjectPointerUp(Vector2 p) { S().queue.push_back({PointerEvent::Kind::Up, p}); }
void Input::InjectScroll(Vector2 p, float steps) { S().queue.push_back({PointerEvent::Kind::Scroll, p, steps}); }
// Both events are handled in the same ProcessFrame, so that frame reports a press and a release
// while the pointer ends up not held.
void Input::InjectTap(Vector2 p) {
    InjectPointerDown(p);
    InjectPointerUp(p);
}

std::vector<RaycastResult> Input::RaycastAll(Vector2 point) {
    const auto draw = CollectDrawOrder();
    std::vector<RaycastResult> out;
    // Runs from the last drawn to the first, so the topmost graphic is the first result, which
    // TopHit relies on. With 3 entries, i takes 2, 1, 0.
    for (std::size_t i = draw.size(); i-- > 0;) {
        Graphic* g = draw[i].graphic;
        if (!g || !g->raycastTarget) continue;
        Canvas* canvas = draw[i].canvas;
        if (!canvas) continue;
        // A canvas without an active raycaster is drawn but takes no pointer: its graphics are
        // passed over and the hit falls to what lies behind them.
        auto* raycaster = canvas->Owner().GetBehaviour<GraphicRaycaster>();
        if (!raycaster || !raycaster->IsActiveAndEnabled()) continue;
        if (!g->HitTest(point) || !RectMask::Shows(g->Owner(), point)) continue;
        out.push_back({g, g->GetSceneObject(), g->Owner().Layer(), draw[i].sortingOrder, static_cast<int>(i)});
    }
    return out;
}

void Input::ProcessFrame() {
    auto& s = S();
    // Cleared before the early return below, so both flags last one frame even when no event
    // follows.
    pressedThisFrame_ = false;
    releasedThisFrame_ = false;
    // Most frames bring no pointer event: nothing to take over or walk.
    if (s.queue.empty()) return;
    // Taken out of the state first: events that a handler injects go into the fresh queue and wait
    // for the next frame, and the loop's own list does not change under it.
    auto events = std::move(s.queue);
    s.queue.clear();
    for (const auto& e : events) {
        position_ = e.position;
        PointerEventData data;
        data.position = e.position;
        switch (e.kind) {
        case PointerEvent::Kind::Down: {
            held_ = true;
            pressedThisFrame_ = true;
            s.pressPosition = e.position;
            s.dragged = false;
            data.pressPosition = e.position;
            SceneObject* top = TopHit(e.position);
            SceneObject* down = HandlerObject<IPointerDownHandler>(top);
            SceneObject* click = HandlerObject<IPointerClickHandler>(top);
            // The nearer of the two takes the press: a button inside a scrolled list gets its click
            // while the list above it still hears the press for a drag.
            SceneObject* press = click && (!down || IsAtOrBelow(click, down)) ? click : down;
            s.press = press;
            // Looked up apart from the press, so a button and the list around it can both follow
            // one pointer. Null when nothing under the pointer drags.
            s.drag = HandlerObject<IDragHandler>(top);
            data.pointerPress = press;
            if (down) {
                // Holds the object through its own handlers, one of which may destroy it.
                auto keep = down->shared_from_this();
                Execute<IPointerDownHandler>(down, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
            }
            break;
        }
        case PointerEvent::Kind::Scroll: {
            data.scrollDelta = e.steps;
            if (SceneObject* target = HandlerObject<IScrollHandler>(TopHit(e.position))) {
                auto keep = target->shared_from_this();
                Execute<IScrollHandler>(target, [&](IScrollHandler& h) { h.OnScroll(data); });
            }
            break;
        }
        case PointerEvent::Kind::Move: {
            data.pressPosition = s.pressPosition;
            if (held_)
                if (SceneObject* d = s.drag.Get()) {
                    const Vector2 moved = e.position - s.pressPosition;
                    // Compares squares to spare the root: a move of (6, 6) gives 72, above 64, and
                    // is a drag; (5, 6) gives 61 and still taps. Once set it stays set until the
                    // release, even if the pointer comes back.
                    if (moved.x * moved.x + moved.y * moved.y > TAP_SLOP * TAP_SLOP) s.dragged = true;
                    auto keep = d->shared_from_this();
                    data.pointerPress = s.press.Get();
                    Execute<IDragHandler>(d, [&](IDragHandler& h) { h.OnDrag(data); });
                }
            break;
        }
        case PointerEvent::Kind::Up: {
            held_ = false;
            releasedThisFrame_ = true;
            data.pressPosition = s.pressPosition;
            // Goes to the object that took the press, wherever the release lands. If it is gone or
            // there was none, the release only clears the state.
            SceneObject* press = s.press.Get();
            data.pointerPress = press;
            if (press) {
                auto keep = press->shared_from_this();
                Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
                SceneObject* click = HandlerObject<IPointerClickHandler>(TopHit(e.position));
                // A click needs press and release on the same click handler. The press is read
                // again because OnPointerUp has run since; the hold taken above also covers the
                // click call, as both are the same object.
                if (click && click == s.press.Get() && !s.dragged)
                    Execute<IPointerClickHandler>(click, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
            }
            // Ends the gesture, so later moves reach no drag handler until the next press.
            s.press = nullptr;
            s.drag = nullptr;
            s.dragged = false;
            break;
        }
        }
    }
}

// Drops events still queued without handling them: a press in progress gets no release call.
void Input::Reset() {
    auto& s = S();
    s.queue.clear();
    s.press = nullptr;
    s.drag = nullptr;
    s.pressPosition = {};
    position_ = {};
    held_ = false;
    pressedThisFrame_ = false;
    releasedThisFrame_ = false;
    multiTouch_ = true;
}

} // namespace Platform
