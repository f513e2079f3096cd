#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "presentation/perk_selection_element_data.h"
#include "presentation/reward_ui_data.h"

namespace Brevane {

struct PerkSelectionDialogControllerComponent;
struct LevelUpScreenComponent;

// Card data by key, in the order the cards are added.
using PerkCardsData = std::vector<std::pair<std::string, PerkSelectionElementData>>;

// What the perk rules ask of the perk offer dialog and the level-up screen. The rules call these
// and never name a view; the views answer them (ui/screens/perk_view_answers.h), wired in when the
// registry fills its tables. Unanswered, or for a component whose view is gone, they do nothing.
class PerkViewRequests {
public:
    struct Answers {
        void (*ShowPerkDialog)(const PerkSelectionDialogControllerComponent& dialog) = nullptr;
        void (*FillPerkDialog)(const PerkSelectionDialogControllerComponent& dialog, const PerkCardsData& offered,
                               const PerkCardsData& taken) = nullptr;
        void (*HidePerkDialogAnimation)(const PerkSelectionDialogControllerComponent& dialog) = nullptr;
        void (*HidePerkDialog)(const PerkSelectionDialogControllerComponent& dialog) = nullptr;
        void (*ShowLevelUp)(const LevelUpScreenComponent& screen, const std::string& portraitId,
                            const std::optional<RewardUIData>& chest, const std::optional<PerkSelectionElementData>& perk) = nullptr;
        void (*HideLevelUp)(const LevelUpScreenComponent& screen) = nullptr;
    };

    // Shows the waiting indicator and the dialog's content.
    static void ShowPerkDialog(const PerkSelectionDialogControllerComponent& dialog) {
        if (answers_.ShowPerkDialog) answers_.ShowPerkDialog(dialog);
    }
    // Puts up the offered cards and the taken ones.
    static void FillPerkDialog(const PerkSelectionDialogControllerComponent& dialog, const PerkCardsData& offered,
                               const PerkCardsData& taken) {
        if (answers_.FillPerkDialog) answers_.FillPerkDialog(dialog, offered, taken);
    }
    // Plays the dialog's hide; its content goes when the clip says "Hide".
    static void HidePerkDialogAnimation(const PerkSelectionDialogControllerComponent& dialog) {
        if (answers_.HidePerkDialogAnimation) answers_.HidePerkDialogAnimation(dialog);
    }
    // Hides the dialog's content at once.
    static void HidePerkDialog(const PerkSelectionDialogControllerComponent& dialog) {
        if (answers_.HidePerkDialog) answers_.HidePerkDialog(dialog);
    }
    // Shows the level-up screen with the portrait and, when there are ones, the chest and the perk.
    static void ShowLevelUp(const LevelUpScreenComponent& screen, const std::string& portraitId,
                            const std::optional<RewardUIData>& chest, const std::optional<PerkSelectionElementData>& perk) {
        if (answers_.ShowLevelUp) answers_.ShowLevelUp(screen, portraitId, chest, perk);
    }
    static void HideLevelUp(const LevelUpScreenComponent& screen) {
        if (answers_.HideLevelUp) answers_.HideLevelUp(screen);
    }

    // The views give their answers once, at start-up.
    static void Answer(const Answers& answers) { answers_ = answers; }

private:
    static Answers answers_;
};

inline PerkViewRequests::Answers PerkViewRequests::answers_{};

} // namespace Brevane
