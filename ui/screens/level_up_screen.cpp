/*
 * Fills and toggles the level-up greeting. Both Fill overloads share FillGeneral for portrait and
 * chest, then decide whether the perk block shows.
 */
#include "ui/screens/level_up_screen.h"

#include "presentation/screen_events.h"

namespace Brevane::UI {

void LevelUpScreen::Show() {
    if (auto* o = objectToToggle.Get()) o->SetActive(true);
}

void LevelUpScreen::Hide() {
    if (auto* o = objectToToggle.Get()) o->SetActive(false);
}

void LevelUpScreen::FillGeneral(const std::string& portraitId, const std::optional<RewardUIData>& chest) {
    if (auto* image = portrait.Get()) image->Set(portraitId);
    if (auto* card = chestUI.Get()) {
        // A level without a chest shows none rather than an empty frame.
        card->GetSceneObject()->SetActive(chest.has_value());
        if (chest) card->Set(*chest);
    }
}

void LevelUpScreen::Fill(const std::string& portraitId, const std::optional<RewardUIData>& chest) {
    FillGeneral(portraitId, chest);
    // Switched off explicitly, since an earlier Fill with a perk may have left the block on.
    if (auto* block = perkBlock.Get()) block->SetActive(false);
}

void LevelUpScreen::Fill(const std::string& portraitId, const std::optional<RewardUIData>& chest,
                         const PerkSelectionElementData& perkData) {
    FillGeneral(portraitId, chest);
    if (auto* block = perkBlock.Get()) block->SetActive(true);
    if (auto* card = perk.Get()) card->Set(perkData);
}

void LevelUpScreen::Start() {
    if (auto* button = closeButton.Get())
        button->onClick.AddListener([this] {
            // The click does not call Hide itself; it asks the screen's entity, which is read at
            // the click, so it may be assigned after Start.
            if (screenEntity) screenEntity->SendEvent(HideScreenEvent{});
        });
}

} // namespace Brevane::UI
