/*
 * Shapes and places the spotlight through small setters that each skip a missing part, and shows
 * or hides it through two animator triggers. SetState applies a whole preset by way of those
 * setters, so the order of its steps matters. Showing does not place anything: the spotlight
 * appears wherever it was last set.
 */
#include "tutorial/widgets/tutorial_ui_fade.h"

#include "platform/log.h"

namespace Brevane::UI {

const std::string TutorialUIFade::SHOW = "Show";
const std::string TutorialUIFade::HIDE = "Hide";

void TutorialUIFade::SetShape(TutorialUIFadeShapeType shapeType) {
    if (!shape) return;
    // Without a map the picture already on the shape stays.
    if (!shapeMap) {
        Platform::Log::Error("TutorialUIFade: no shape pictures to choose from");
        return;
    }
    shape->sprite = shapeMap->Get(shapeType);
}

void TutorialUIFade::SetImageType(Platform::Image::Type imageType, float pixelPerUnitMultiplier) {
    if (!shape) return;
    shape->type = imageType;
    shape->pixelsPerUnitMultiplier = pixelPerUnitMultiplier;
}

void TutorialUIFade::SetSize(Platform::Vector2 rectSize, float shapePixelPerUnitMultiplier) {
    if (shapeRect) shapeRect->Rect().SetSizeWithCurrentAnchors(rectSize);
    if (shape) shape->pixelsPerUnitMultiplier = shapePixelPerUnitMultiplier;
}

void TutorialUIFade::SetPosition(Platform::Vector2 position) {
    if (shapeRect) shapeRect->Rect().SetPosition(position);
}

void TutorialUIFade::SetRotation(float z) {
    if (shapeRect) shapeRect->Rect().rotation = z;
}

void TutorialUIFade::SetSizeAndPosition(const Platform::RectTransform& rect) {
    SetSize(rect.Size(), 1.0f);
    SetPosition(rect.Position());
    SetRotation(rect.rotation);
}

void TutorialUIFade::SetState(const TutorialUIFadeState& state) {
    if (shape) shape->type = state.ImageType();
    if (const Platform::RectTransform* rect = state.Rect()) SetSizeAndPosition(*rect);
    else Platform::Log::Error("TutorialUIFade: the spotlight preset has no rectangle to take");
    // This has to follow SetSizeAndPosition, which puts the multiplier back to 1 and would wipe
    // out the preset's value.
    if (shape) shape->pixelsPerUnitMultiplier = state.PixelsPerUnitMultiplier();
    // The preset's own picture wins; its shape type is looked up only when it has none.
    if (state.Sprite()) {
        if (shape) shape->sprite = state.Sprite();
    } else {
        SetShape(state.Shape());
    }
}

void TutorialUIFade::Show() {
    if (!animator) return;
    // A hide trigger not yet consumed would otherwise stay pending and could close the spotlight
    // just after it opens.
    animator->ResetTrigger(HIDE);
    animator->SetTrigger(SHOW);
}

void TutorialUIFade::Hide() {
    if (animator) animator->SetTrigger(HIDE);
}

} // namespace Brevane::UI
