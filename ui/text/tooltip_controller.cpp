#include "ui/text/tooltip_controller.h"

#include <utility>

#include "platform/input.h"

namespace Brevane::UI {

using Platform::Vector2;

void TooltipUI::Set(const MultiLanguage::TextStateData& title, const MultiLanguage::TextStateData& description) {
    if (auto* t = titleText.Get()) t->SetTextKey(title);
    if (auto* t = descriptionText.Get()) t->SetTextKey(description);
}

Vector2 TooltipUI::WindowSize() const {
    const Platform::SceneObject* o = sizeRect.Get();
    return o ? o->Rect().Size() : Vector2{0, 0};
}

void TooltipController::Awake() {
    if (TooltipController* existing = instance_.Get(); existing && existing != this) {
        Platform::SceneObject::Destroy(GetSceneObject());
        return;
    }
    instance_ = this;
    Platform::SceneObject* root = GetSceneObject();
    while (root->Parent()) root = root->Parent();
    Platform::SceneObject::DontDestroyOnLoad(root);
}

void TooltipController::OnDestroy() {
    if (instance_.Get() == this) instance_ = nullptr;
}

void TooltipController::Update() {
    // Every press and every release anywhere closes the window. A window already closing or closed
    // is left alone: its hide clip starts from full sight and would flash the empty window.
    // A window that is not open (nor opening) has nothing to close: it waits for the next show.
    if (!open_) {
        Sleep();
        return;
    }
    if (Platform::Input::PointerPressedThisFrame() || Platform::Input::PointerReleasedThisFrame()) {
        // A window whose show has not reached its animator yet still reads as hidden: it stays
        // watched for the press after.
        if (auto* a = animator.Get(); a && a->CurrentState() != HIDE) {
            a->SetTrigger(HIDE);
            // Closing from now on; the next show wakes it.
            open_ = false;
            Sleep();
        }
    }
}

void TooltipController::OnAnimationEvent(std::string_view name) {
    if (name == READY_TO_RESIZE) SetReadyToResize();
}

float TooltipController::Scale() const {
    const Platform::Canvas* c = canvas.Get();
    const float scale = c ? c->EffectiveScaleFactor() : 1.0f;
    return scale > 0.0f ? scale : 1.0f;
}

void TooltipController::Show(Vector2 inputPoint, MultiLanguage::TextStateData title,
                             MultiLanguage::TextStateData description) {
    const float scale = Scale();
    const Vector2 point{inputPoint.x / scale, inputPoint.y / scale};
    // The latest ask wins: a show still waiting gives way.
    if (*showRoutine_) StopRoutine(**showRoutine_);
    *showRoutine_ = StartRoutine(ShowRoutine(point, std::move(title), std::move(description)));
}

void TooltipController::UpdateText(const MultiLanguage::TextStateData& title,
                                   const MultiLanguage::TextStateData& description) {
    if (auto* content = ui.Get()) content->Set(title, description);
    // A window without animations has no event to wait for.
    const auto* a = animator.Get();
    readyToResize_ = !a || !a->controller;
}

Platform::Routine TooltipController::ShowRoutine(Vector2 point, MultiLanguage::TextStateData title,
                                                 MultiLanguage::TextStateData description) {
    if (!readyToResize_) co_await Platform::WaitUntil{[this] { return readyToResize_; }};
    UpdateText(title, description);
    co_await Platform::WaitRealSeconds{RESIZE_WAIT};
    *showRoutine_ = std::nullopt;
    const Vector2 position = GetPosition(point);
    const float scale = Scale();
    if (auto* movable = movablePart.Get()) movable->Rect().SetPosition({position.x * scale, position.y * scale});
    if (auto* a = animator.Get()) {
        a->ResetTrigger(HIDE);
        a->SetTrigger(SHOW);
    }
    open_ = true;
    Wake();
}

bool TooltipController::IsFree(Vector2 p, float hw, float hh) const {
    const Vector2 screen = screenRect.Get() ? screenRect->Rect().Size() : Vector2{0, 0};
    const float d = distanceFromScreen;
    return p.y + hh + d < screen.y && p.y - hh - d > 0 && p.x + hw + d < screen.x && p.x - hw - d > 0;
}

// A window sticking out on one side is pushed to one unit inside that side's margin.
bool TooltipController::Passes(Vector2& p, float hw, float hh) const {
    if (IsFree(p, hw, hh)) return true;
    const float width = screenRect.Get() ? screenRect->Rect().Size().x : 0.0f;
    const float d = distanceFromScreen;
    const float a = width - p.x - hw - d - 1;
    const float overflow = a > 0 ? hw + d + 1 - p.x : a;
    const Vector2 moved{p.x + overflow, p.y};
    if (!IsFree(moved, hw, hh)) return false;
    p = moved;
    return true;
}

Vector2 TooltipController::CornerPosition(Vector2 point, float hw, float hh) const {
    const Vector2 screen = screenRect.Get() ? screenRect->Rect().Size() : Vector2{0, 0};
    const float scale = Scale();
    Vector2 corner{0, 0};
    if (const auto* o = screenRect.Get()) {
        const Platform::Corners corners = o->Rect().WorldCorners();
        float best = -1;
        for (const Vector2& c : corners.points) {
            const Vector2 cu{c.x / scale, c.y / scale};
            const float dx = cu.x - point.x;
            const float dy = cu.y - point.y;
            const float distance = dx * dx + dy * dy;
            if (best < 0 || distance < best) {
                best = distance;
                corner = cu;
            }
        }
    }
    const float d = distanceFromScreen;
    const float sx = corner.x + hw > screen.x ? -1.0f : 1.0f;
    const float sy = corner.y + hh > screen.y ? -1.0f : 1.0f;
    return {corner.x + sx * (hw + d + 100), corner.y + sy * (hh + d + 100)};
}

Vector2 TooltipController::GetPosition(Vector2 point) const {
    const TooltipUI* content = ui.Get();
    const float hw = content ? content->HalfWidth() : 0.0f;
    const float hh = content ? content->HalfHeight() : 0.0f;
    const float dIn = distanceFromInput;
    const float dSide = distanceFromSide;
    const float above = point.y + hh + dIn;
    const float below = point.y - hh - dIn;
    const Vector2 candidates[] = {
        {point.x, above},
        {point.x - hw + dSide, above},
        {point.x + hw - dSide, above},
        {point.x - hw - dIn, point.y},
        {point.x + hw + dIn, point.y},
        {point.x - hw + dSide, below},
        {point.x, below},
        {point.x + hw - dSide, below},
    };
    for (Vector2 c : candidates)
        if (Passes(c, hw, hh)) return c;
    return CornerPosition(point, hw, hh);
}

} // namespace Brevane::UI
