/*
 * Shows mana as a share and as text: 30 of 120 sets the graphic to 0.25. The graphic and the text
 * are checked separately, so a view may have just one of them.
 */
#include "ui/battle/mana_ui.h"

#include "battle/number_utils.h"

namespace Brevane {

namespace {
// Fractional mana shows its decimals.
void SetManaText(const Platform::Ref<Platform::Text>& text, float max, float current) {
    if (auto* t = text.Get()) t->SetText(FloatToText(current) + "/" + FloatToText(max));
}
} // namespace

void ManaFillUI::SetMana(float max, float current) {
    if (auto* image = fill.Get()) image->SetFillAmount(current / max);
    SetManaText(manaText, max, current);
}

void ManaSliderUI::SetMana(float max, float current) {
    if (auto* s = slider.Get()) s->SetValue(current / max);
    SetManaText(manaText, max, current);
}

} // namespace Brevane
