/*
 * Connects the perk view requests to the dialog and the level-up screen. Each answer gets the
 * component of a screen entity, follows its reference to the behaviour and passes the call on; if
 * the reference is empty, the request does nothing. The answers keep no state of their own, so
 * plain function pointers are enough, and AnswerPerkViewRequests hands them over as one table.
 */
#include "ui/screens/perk_view_answers.h"

#include "meta/meta_scene_components.h"
#include "presentation/perk_view_requests.h"
#include "ui/screens/level_up_screen.h"
#include "ui/screens/perk_selection_dialog_controller.h"

namespace Brevane::UI {
namespace {

PerkSelectionDialogController* Dialog(const PerkSelectionDialogControllerComponent& c) {
    return c.PerkSelectionDialogController.Get();
}

void ShowPerkDialog(const PerkSelectionDialogControllerComponent& c) {
    if (auto* d = Dialog(c)) d->Show();
}
void FillPerkDialog(const PerkSelectionDialogControllerComponent& c, const PerkCardsData& offered,
                    const PerkCardsData& taken) {
    // The requests carry no beginner flag, and Fill does not read it, so a constant is passed.
    if (auto* d = Dialog(c)) d->Fill(offered, taken, false);
}
void HidePerkDialogAnimation(const PerkSelectionDialogControllerComponent& c) {
    if (auto* d = Dialog(c)) d->HideAnimation();
}
void HidePerkDialog(const PerkSelectionDialogControllerComponent& c) {
    if (auto* d = Dialog(c)) d->Hide();
}
void ShowLevelUp(const LevelUpScreenComponent& c, const std::string& portraitId, const std::optional<RewardUIData>& chest,
                 const std::optional<PerkSelectionElementData>& perk) {
    LevelUpScreen* screen = c.LevelUpScreen.Get();
    if (!screen) return;
    // The screen is shown before it is filled. A level that opens no perk takes the overload
    // without one, while a missing chest is passed on as an empty optional.
    screen->Show();
    if (perk) screen->Fill(portraitId, chest, *perk);
    else screen->Fill(portraitId, chest);
}
void HideLevelUp(const LevelUpScreenComponent& c) {
    if (LevelUpScreen* screen = c.LevelUpScreen.Get()) screen->Hide();
}

} // namespace

// A request added to the table needs its function assigned here before the table is handed over.
void AnswerPerkViewRequests() {
    PerkViewRequests::Answers answers;
    answers.ShowPerkDialog = &ShowPerkDialog;
    answers.FillPerkDialog = &FillPerkDialog;
    answers.HidePerkDialogAnimation = &HidePerkDialogAnimation;
    answers.HidePerkDialog = &HidePerkDialog;
    answers.ShowLevelUp = &ShowLevelUp;
    answers.HideLevelUp = &HideLevelUp;
    PerkViewRequests::Answer(answers);
}

} // namespace Brevane::UI
