/*
 * Runs one perk offer from opening to fade-out. Show brings up the content with its loader, Fill
 * replaces the loader with cards, and a tap on an offered card sends its key in a
 * PerkSelectedEvent to the stub entity. The choice itself does not close the dialog: HideAnimation
 * or Hide has to be called for that. Start must have connected the handlers before taps and the
 * end of the hide clip have any effect.
 */
#include "ui/screens/perk_selection_dialog_controller.h"

#include "ecs/ecs.h"
#include "meta/perk_selected_event.h"
#include "platform/log.h"

namespace Brevane::UI {

namespace {
void SetActive(const Platform::Ref<Platform::SceneObject>& o, bool active) {
    if (auto* object = o.Get()) object->SetActive(active);
}
} // namespace

void PerkSelectionDialogController::Show() {
    SetActive(miniLoader, true);
    SetActive(objectToToggle, true);
}

// Clearing isChosen_ here opens the offer for a choice; Show does not do it, so an offer shown
// again without a fill stays chosen.
void PerkSelectionDialogController::Fill(const PerkCardsData& offered, const PerkCardsData& taken, bool) {
    SetActive(miniLoader, false);
    isChosen_ = false;
    if (auto* selector = perksSelector.Get()) selector->SetItems(offered);
    if (auto* list = takenPerks.Get()) list->SetItems(taken);
}

void PerkSelectionDialogController::HideAnimation() {
    Platform::Animator* clip = animator.Get() ? animator.Get()->Animator() : nullptr;
    if (!clip) {
        // Without a clip to say "Hide" the dialog would stay up over the next screen.
        Hide();
        return;
    }
    clip->SetTrigger(HIDE);
}

void PerkSelectionDialogController::Hide() {
    SetActive(objectToToggle, false);
    SetActive(miniLoader, true);
}

void PerkSelectionDialogController::InvokePerkSelectedEvent(PerkSelectionElement* card) {
    auto* selector = perksSelector.Get();
    if (!card || !selector) return;
    if (isChosen_) return;
    // A card does not know its key, so all items are fetched and the tapped view is looked up by
    // its address.
    const auto items = selector->GetItems([](const std::string&) { return true; });
    for (const auto& [key, view] : items) {
        if (view != card) continue;
        // Set before the event goes out, so a second tap is ignored even while the first is being
        // handled or the dialog fades.
        isChosen_ = true;
        OstrumEcs::Ecs::STUB()->SendEvent(PerkSelectedEvent(key));
        return;
    }
}

void PerkSelectionDialogController::Start() {
    if (auto* eventor = animator.Get()) eventor->AddHandler(HIDE, [this] { Hide(); });
    // Only the offered row is listened to; a tap on a taken perk chooses nothing.
    if (auto* selector = perksSelector.Get())
        selector->OnClick.AddListener([this](PerkSelectionElement* card) { InvokePerkSelectedEvent(card); });
}

} // namespace Brevane::UI
