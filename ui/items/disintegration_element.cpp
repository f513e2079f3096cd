/*
 * Passes a card's label, triggers and clip-end events between its animator and its listeners, and
 * lays a container's shown cards out in rows; other event names are ignored.
 */
#include "ui/items/disintegration_element.h"

#include <algorithm>

namespace Brevane::UI {

void DisintegrationElement::SetTopLabel(const std::string& key) {
    if (auto* label = topLabel.Get()) label->SetTextKey(key);
}

void DisintegrationElement::Play(const char* trigger) {
    if (auto* a = animator.Get()) a->SetTrigger(trigger);
}

void DisintegrationElement::OnAnimationEvent(std::string_view name) {
    if (name == END_ANIM) OnDisintegrationAnimEnd.Invoke();
    else if (name == END_TOP_LABEL_ANIM) OnTopLabelAnimEnd.Invoke();
}

void DisintegrationElementContainer::Arrange() {
    Platform::SceneObject* row = container.Get();
    if (!row) return;
    std::vector<Platform::SceneObject*> shown;
    for (Platform::SceneObject* child : row->Children())
        if (child->ActiveSelf() && child->GetBehaviour<DisintegrationElement>()) shown.push_back(child);
    const int columns = std::max(1, perRow);
    const auto count = static_cast<int>(shown.size());
    const int inFirstRow = std::min(count, columns);
    // The left edge centres the first row, and later rows share it. Eight cards at 6 per row and
    // spacing 130 by 140 start at -325, and the last stands at -195, -140.
    const float left = -spacing.x * static_cast<float>(inFirstRow - (inFirstRow > 0 ? 1 : 0)) / 2.0f;
    for (int i = 0; i < count; ++i)
        shown[static_cast<std::size_t>(i)]->Rect().anchoredPosition = {
            left + spacing.x * static_cast<float>(i % columns), -spacing.y * static_cast<float>(i / columns)};
}

} // namespace Brevane::UI
