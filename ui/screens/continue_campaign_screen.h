#pragma once
#include <string>

#include "platform/animation.h"
#include "platform/object.h"
#include "platform/scene_object.h"
#include "platform/widgets.h"
#include "presentation/perk_view_requests.h"
#include "ui/screens/perk_selection_element.h"
#include "ui/text/text_widgets.h"

namespace Brevane {

// The stored run: the perks it had taken as cards, a small dialog showing one of them on its own,
// and the buttons that continue the run or start the location again.
class ContinueCampaignScreen : public Platform::BehaviourOf<ContinueCampaignScreen> {
public:
    static constexpr const char* REROLL_PRICE_FORMAT = "continue-campaign.reroll-button";
    static constexpr const char* NO_GOLD_REROLL_PRICE_FORMAT = "continue-campaign.no-gold-reroll-button";
    static constexpr const char* REROLL_ANIM = "NewPerk";

    Platform::Ref<Platform::SceneObject> objectToToggle;
    Platform::Ref<UI::PerkSelectionContainer> perksContainer;
    Platform::Ref<UI::PerkSelectionElement> rerollablePerk;
    Platform::Ref<Platform::SceneObject> rerollDialog;
    // No reroll is offered: the button stays hidden and does nothing.
    Platform::Ref<UsefullButton> rerollButton;
    Platform::Ref<Platform::Button> closeReroll;
    Platform::Ref<Platform::Button> continueButton;
    Platform::Ref<Platform::Button> restartButton;
    Platform::Ref<Platform::Animator> animator;

    void Start() override;
    void Show();
    void Hide();
    // One card per taken perk, in the run's order; the continue button only when there is a run to
    // continue.
    void Fill(const PerkCardsData& perks, bool canContinue);
    void OpenRerollDialog(UI::PerkSelectionElement* card);
    // The reroll button's label for a price, and whether it can be pressed.
    void SetRerollPrice(int64_t price, bool isEnoughGold);

    void ContinueCampaign();
    void RestartCampaign();

private:
    void Wire();
    Platform::RuntimeState<bool> wired_;
};

} // namespace Brevane
