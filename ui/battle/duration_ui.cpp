/*
 * Turns a current value and a maximum into a fill, a slider, a width or a size. Each view does
 * nothing for a widget that isn't set.
 */
#include "ui/battle/duration_ui.h"

#include <algorithm>

#include "battle/number_utils.h"

namespace Brevane {

void FillDurationUI::Set(float maxValue, float currentValue) {
    auto* image = durationImage.Get();
    if (!image) return;
    const float share = currentValue / maxValue;
    image->SetFillAmount(isReversed ? share : 1.0f - share);
}

void SliderDurationUI::Set(float maxValue, float currentValue) {
    if (auto* s = slider.Get()) {
        // The maximum goes first, so a value above the old maximum isn't measured against the old
        // range.
        s->SetMaxValue(maxValue);
        s->SetValue(currentValue);
    }
    if (auto* t = text.Get()) t->SetText(FloatToText(currentValue) + "/" + FloatToText(maxValue));
}

void WidthDurationUI::Set(float maxValue, float currentValue) {
    auto* o = rectToSize.Get();
    if (!o) return;
    Platform::RectTransform& r = o->Rect();
    r.SetSizeWithCurrentAnchors({maxWidth * currentValue / maxValue, r.Size().y});
}

void RectDurationUI::Set(float maxValue, float currentValue) {
    auto* o = rect.Get();
    if (!o) return;
    // With sizes from 20 to 100, a share of 0.25 gives 20 + 80 * 0.25 = 40 on that axis.
    const float share = std::clamp(currentValue / maxValue, 0.0f, 1.0f);
    o->Rect().SetSizeWithCurrentAnchors(
        {minSize.x + (maxSize.x - minSize.x) * share, minSize.y + (maxSize.y - minSize.y) * share});
}

float CappedSlider::Value() const {
    const auto* s = slider.Get();
    return s ? s->Value() : 0.0f;
}

// The current value is ignored, so a new cap doesn't set the position the player chose.
void CappedSlider::Set(int32_t max, int32_t) {
    if (auto* s = slider.Get()) s->SetMaxValue(static_cast<float>(max));
}

} // namespace Brevane
