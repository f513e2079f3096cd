/*
 * Sets the look of the cells in the run's progress line and numbers them as they are added. Each
 * of the three state setters switches every part that the others may have left on, so a cell can
 * pass from one state to another without a reset.
 */
#include "ui/screens/campaign_level_ui.h"

#include "presentation/text_state.h"

namespace Brevane::UI {

namespace {
// An empty reference is skipped, so a cell lacking one part still gets the rest.
void SetActive(const Platform::Ref<Platform::SceneObject>& o, bool active) {
    if (auto* object = o.Get()) object->SetActive(active);
}
} // namespace

// Turns on exactly one of the three frames. For a cell that is not current the right line is left
// untouched, so SetCompleted and SetNext set it themselves afterwards.
void CampaignLevelUI::SwitchBorder(bool isCurrent, bool hasRightLine) {
    SetActive(border, !isCurrent);
    SetActive(currentBorder, isCurrent && hasRightLine);
    SetActive(currentBorderWithoutRight, isCurrent && !hasRightLine);
    // The current cell's own frame carries its line.
    if (isCurrent) SetActive(rightLine, false);
}

void CampaignLevelUI::SetCompleted(const std::string& bossSpriteId, bool hasRightLine) {
    if (auto* s = canvasSwitcher.Get()) s->SwitchOrder(true);
    SwitchBorder(false, hasRightLine);
    if (auto* image = bossImage.Get()) {
        // Without an image map the portrait keeps the sprite it already has.
        if (bossImages) image->sprite = bossImages->Get(bossSpriteId);
        image->GetSceneObject()->SetActive(true);
    }
    SetActive(skull, false);
    SetActive(secret, false);
    if (auto* text = progressText.Get()) text->SetText({});
    SetActive(rightLine, hasRightLine);
}

void CampaignLevelUI::SetCurrent(int currentPosition, int totalLength, bool isSkull, bool hasRightLine) {
    if (auto* s = canvasSwitcher.Get()) s->SwitchOrder(false);
    SwitchBorder(true, hasRightLine);
    if (auto* image = bossImage.Get()) image->GetSceneObject()->SetActive(false);
    SetActive(skull, isSkull);
    SetActive(secret, !isSkull);
    // Both numbers are printed as given: position 3 of 10 reads "3/10", with no shift from a count
    // that starts at 0.
    if (auto* text = progressText.Get())
        text->SetText(MultiLanguage::FormatComposite(PROGRESS_FORMAT, {std::to_string(currentPosition),
                                                                      std::to_string(totalLength)}));
}

void CampaignLevelUI::SetNext(bool isSkull, bool hasRightLine) {
    if (auto* s = canvasSwitcher.Get()) s->SwitchOrder(true);
    SwitchBorder(false, hasRightLine);
    if (auto* image = bossImage.Get()) image->GetSceneObject()->SetActive(false);
    SetActive(skull, isSkull);
    SetActive(secret, !isSkull);
    if (auto* text = progressText.Get()) text->SetText({});
    SetActive(rightLine, hasRightLine);
}

CampaignLevelUI* CampaignLevelUIContainer::AddItem() {
    // The key is used before it is raised, so the first cell after a Clear gets 0 and the next 1.
    CampaignLevelUI* cell = AbstractContainer::AddItem(*lastId_);
    ++*lastId_;
    // Keeps the order on screen equal to the order of the calls.
    if (cell) cell->GetSceneObject()->SetAsLastSibling();
    return cell;
}

void CampaignLevelUIContainer::Clear() {
    // The base is cleared before the count returns to 0, as the keys are then handed out again
    // from the start.
    AbstractContainer::Clear();
    *lastId_ = 0;
}

} // namespace Brevane::UI
