/*
 * Placing and showing are independent: Set only moves, turns and scales the parts, while Show and
 * Hide flip one animator flag, and a part that is missing is skipped.
 */
#include "tutorial/widgets/tutorial_arrow.h"

namespace Brevane::UI {

const std::string TutorialArrow::SHOW = "Show";

void TutorialArrow::Set(const Platform::RectTransform& rect) {
    if (movablePart) {
        movablePart->Rect().SetPosition(rect.Position());
        movablePart->Rect().rotation = rect.rotation;
    }
    if (scalable) scalable->Rect().localScale = rect.localScale;
}

void TutorialArrow::Show() {
    if (animator) animator->SetBool(SHOW, true);
}

void TutorialArrow::Hide() {
    if (animator) animator->SetBool(SHOW, false);
}

} // namespace Brevane::UI
