/*
 * Connects the stored run's buttons and perk cards to their actions and fills them with data.
 * Start, Show and Fill all go through Wire, so the listeners are in place whichever comes first.
 * The continue and restart buttons hand over to ContinueCampaignScreenSystem, while a click on a
 * card stays here and opens the dialog for that perk.
 */
#include "ui/screens/continue_campaign_screen.h"

#include "meta/perk_selection_system.h"
#include "ecs/ecs.h"
#include "platform/log.h"
#include "skills/skills_utils.h"
#include "ui/screens/continue_campaign_screen_system.h"

namespace Brevane {

void ContinueCampaignScreen::Start() { Wire(); }

void ContinueCampaignScreen::Wire() {
    // Wire is called repeatedly; without this flag each call would add the listeners again and one
    // click would act several times.
    if (*wired_) return;
    *wired_ = true;
    if (auto* b = continueButton.Get()) b->onClick.AddListener([this] { ContinueCampaign(); });
    if (auto* b = restartButton.Get()) b->onClick.AddListener([this] { RestartCampaign(); });
    if (auto* b = closeReroll.Get())
        b->onClick.AddListener([this] {
            if (auto* d = rerollDialog.Get()) d->SetActive(false);
        });
    if (auto* container = perksContainer.Get()) {
        container->InitIfNeed();
        // Both signals open the dialog, so clicking the card that is already selected works as
        // well.
        container->OnSelect.AddListener([this](UI::PerkSelectionElement* card) { OpenRerollDialog(card); });
        container->OnSelectSame.AddListener([this](UI::PerkSelectionElement* card) { OpenRerollDialog(card); });
    }
}

void ContinueCampaignScreen::Show() {
    Wire();
    if (auto* o = objectToToggle.Get()) o->SetActive(true);
}

void ContinueCampaignScreen::Hide() {
    if (auto* o = objectToToggle.Get()) o->SetActive(false);
}

void ContinueCampaignScreen::Fill(const PerkCardsData& perks, bool canContinue) {
    Wire();
    if (auto* container = perksContainer.Get()) {
        container->InitIfNeed();
        container->Clear();
        container->SetItems(perks);
    }
    if (auto* b = continueButton.Get()) b->GetSceneObject()->SetActive(canContinue);
    // Closed on every fill, because the dialog may still show a perk from the previous set of
    // cards.
    if (auto* d = rerollDialog.Get()) d->SetActive(false);
}

void ContinueCampaignScreen::OpenRerollDialog(UI::PerkSelectionElement* card) {
    auto* container = perksContainer.Get();
    if (!card || !container) return;
    std::string path;
    // The card is matched by pointer to find its key, which is the record path the perk is built
    // from. A card the container does not hold leaves the path empty, and nothing opens.
    for (const auto& [key, shown] : container->GetItems())
        if (shown == card) path = key;
    if (path.empty()) return;
    if (auto* d = rerollDialog.Get()) d->SetActive(true);
    // Made only to be described: gone in the same step, so looking at a card gives nobody a perk.
    const OstrumEcs::EntityPtr perk = OstrumEcs::SkillsUtils::CreateFromRecord(path, "ContinueCampaignScreen: perk card");
    if (!perk) return;
    // The data must be read before the entity is removed on the next line.
    const PerkSelectionElementData data = PerkSelectionSystem::GetPerkElementData(perk, nullptr);
    OstrumEcs::Ecs::RemoveEntity(perk);
    if (auto* shown = rerollablePerk.Get()) shown->Set(data);
}

void ContinueCampaignScreen::SetRerollPrice(int64_t price, bool isEnoughGold) {
    auto* button = rerollButton.Get();
    if (!button) return;
    if (auto* label = button->ButtonText())
        label->SetTextKey(isEnoughGold ? REROLL_PRICE_FORMAT : NO_GOLD_REROLL_PRICE_FORMAT,
                          std::vector<MultiLanguage::TextParameter>{price});
    // Set last, and only when the button exists; a missing label does not prevent it.
    button->interactable = isEnoughGold;
}

void ContinueCampaignScreen::ContinueCampaign() { ContinueCampaignScreenSystem::ContinueCampaign(); }

void ContinueCampaignScreen::RestartCampaign() { ContinueCampaignScreenSystem::RestartCampaign(); }

} // namespace Brevane
