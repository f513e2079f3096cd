/*
 * Shows or hides widgets by a checked value. Each Set asks its checker first, switches the
 * widget's own object on or off, and writes the text only when the check passed. The checked value
 * is separate from what is shown.
 */
#include "ui/text/hideable_text.h"

#include <string>

namespace Brevane {

bool FloatChecker::IsCheckPassed(float value) const {
    switch (conditionType) {
    case FloatConditionType::Less: return value < threshold;
    case FloatConditionType::LessOrEqual: return value <= threshold;
    case FloatConditionType::Equal: return value == threshold;
    case FloatConditionType::Greater: return value > threshold;
    case FloatConditionType::GreaterOrEqual: return value >= threshold;
    }
    // Reached only by a condition outside the enum, which passes nothing.
    return false;
}

void HideableTextInt::Set(int32_t value, int32_t valueForCheck) {
    const auto* check = checker.Get();
    // A widget without a checker counts as failed and is hidden.
    const bool passed = check && check->IsCheckPassed(static_cast<float>(valueForCheck));
    if (auto* o = GetSceneObject()) o->SetActive(passed);
    if (!passed) return;
    if (auto* t = text.Get()) t->SetText(std::to_string(value));
}

void HideableTextStateFloat::Set(const MultiLanguage::TextStateData& textStateData, float valueForCheck) {
    const auto* check = checker.Get();
    const bool passed = check && check->IsCheckPassed(valueForCheck);
    if (auto* o = GetSceneObject()) o->SetActive(passed);
    if (!passed) return;
    if (auto* t = textState.Get()) t->SetTextKey(textStateData);
}

} // namespace Brevane
