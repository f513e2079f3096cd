/*
 * Turns a press on an icon into a request to the tooltip window. With OnTap the request goes out
 * at the press; otherwise the press starts a routine that asks after HOLD_DURATION, and a release
 * before then stops it. Requests go to the one TooltipController instance and are dropped while
 * there is none.
 */
#include "ui/text/tooltip.h"

#include <utility>

#include "ui/text/tooltip_controller.h"

namespace Brevane::UI {
namespace {

void AskToShow(Platform::Vector2 point, const MultiLanguage::TextStateData& title,
               const MultiLanguage::TextStateData& description) {
    if (TooltipController* controller = TooltipController::Instance()) controller->Show(point, title, description);
}

} // namespace

void Tooltip::Set(MultiLanguage::TextStateData titleData, MultiLanguage::TextStateData descriptionData) {
    title = std::move(titleData);
    description = std::move(descriptionData);
}

// A key set in the scene replaces a text given by Set before Start; an empty key leaves that text
// alone.
void Tooltip::Start() {
    if (!titleKey.empty()) title = MultiLanguage::TextStateData{titleKey, std::nullopt};
    if (!descriptionKey.empty()) description = MultiLanguage::TextStateData{descriptionKey, std::nullopt};
}

void Tooltip::OnPointerDown(const Platform::PointerEventData& data) {
    tapPoint_ = data.position;
    if (type == TooltipType::OnTap) {
        AskToShow(tapPoint_, title, description);
        return;
    }
    // A second press restarts the wait, so at most one hold runs.
    if (*holdRoutine_) StopRoutine(**holdRoutine_);
    *holdRoutine_ = StartRoutine(Hold());
}

void Tooltip::OnPointerUp(const Platform::PointerEventData&) {
    if (*holdRoutine_) StopRoutine(**holdRoutine_);
    *holdRoutine_ = std::nullopt;
}

Platform::Routine Tooltip::Hold() {
    co_await Platform::WaitRealSeconds{HOLD_DURATION};
    *holdRoutine_ = std::nullopt;
    // The texts held now: a screen may have set them while the finger rested.
    AskToShow(tapPoint_, title, description);
}

} // namespace Brevane::UI
