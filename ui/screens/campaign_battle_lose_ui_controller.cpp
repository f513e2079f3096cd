/*
 * Drives the screen shown after a lost campaign battle: it passes data to the morale bar, the chat
 * and the perk card and turns button presses into events. Continue, repeat and a rewarded advert
 * all end in RepeatBattle, while next sends the event that closes the battle's statistics. Neither
 * hides the screen itself; HideAnimation starts the fade, and the clip's HIDE event comes back
 * through the handler added in Start to call Hide.
 */
#include "ui/screens/campaign_battle_lose_ui_controller.h"

#include <string>

#include "interfaces/api/game_apis.h"
#include "interfaces/injection.h"
#include "ecs/ecs.h"
#include "meta/campaign_screen_events.h"
#include "meta/chat_config.h"
#include "platform/log.h"
#include "interfaces/ads/rewarded_ads_listener.h"

namespace Brevane::UI {

namespace {
void SetActive(const Platform::Ref<Platform::SceneObject>& o, bool active) {
    if (auto* object = o.Get()) object->SetActive(active);
}
void SetShown(const Platform::Ref<Platform::Button>& button, bool shown) {
    if (auto* b = button.Get()) b->GetSceneObject()->SetActive(shown);
}
} // namespace

void CampaignBattleLoseUIController::Start() {
    if (auto* b = nextButton.Get()) b->onClick.AddListener([this] { StartMainMenuLoading(); });
    if (auto* b = continueButton.Get()) b->onClick.AddListener([this] { RepeatBattle(); });
    if (auto* b = repeatBattleButton.Get()) b->onClick.AddListener([this] { RepeatBattle(); });
    if (auto* b = watchAdvertButton.Get()) b->onClick.AddListener([this] { WatchAdvert(); });
    SetShown(repeatBattleButton, false);
    if (auto* eventor = animator.Get()) eventor->AddHandler(HIDE, [this] { Hide(); });
    // A watched advert continues the run as the continue button does.
    if (auto* ads = Injection::ADS_API.Get()) *rewardToken_ = ads->OnReward.AddListener([this] { RepeatBattle(); });
}

void CampaignBattleLoseUIController::OnDestroy() {
    // The advert API is not part of this screen. Its listener captures this, so if it stayed, a
    // later reward would run on a destroyed object.
    if (auto* ads = Injection::ADS_API.Get()) ads->OnReward.RemoveListener(*rewardToken_);
    *rewardToken_ = 0;
}

void CampaignBattleLoseUIController::Show() {
    SetActive(objectToToggle, true);
}

void CampaignBattleLoseUIController::Hide() { SetActive(objectToToggle, false); }

void CampaignBattleLoseUIController::HideAnimation() {
    Platform::Animator* clip = animator.Get() ? animator.Get()->Animator() : nullptr;
    if (!clip) {
        // Without a clip to say "Hide" the screen would stay up over the next one.
        Hide();
        return;
    }
    clip->SetTrigger(HIDE);
}

void CampaignBattleLoseUIController::SetMorale(int32_t maxMorale, int32_t morale, int32_t moraleDelta) {
    DeltaBar* bar = moraleBar.Get();
    if (!bar) return;
    // A maximum of zero would divide by zero below, and a negative one would turn the signs of
    // both shares round.
    if (maxMorale <= 0) {
        Platform::Log::Error("The lose screen's morale bar stays empty: the run's maximum morale is " +
                             std::to_string(maxMorale));
        bar->SetAsRelative(0.0f, 0.0f);
        return;
    }
    const auto max = static_cast<float>(maxMorale);
    // The bar takes the value before the change and the change itself. With a maximum of 100,
    // morale 60 and a delta of -20 it gets 0.8 and -0.2. The subtraction is done in 64 bits so
    // that extreme values do not overflow.
    bar->SetAsRelative(static_cast<float>(static_cast<int64_t>(morale) - moraleDelta) / max,
                       static_cast<float>(moraleDelta) / max);
}

void CampaignBattleLoseUIController::SetMessages(const std::vector<UnitTextTuple>& messages) {
    if (auto* c = chat.Get()) c->Set(messages);
}

void CampaignBattleLoseUIController::SetButtonsState() {
    SetShown(continueButton, true);
    SetShown(hardContinueButton, false);
}

void CampaignBattleLoseUIController::SetAdvertOffered(bool offered) { SetShown(watchAdvertButton, offered); }

void CampaignBattleLoseUIController::WatchAdvert() {
    auto* ads = Injection::ADS_API.Get();
    if (!ads) {
        Platform::Log::Error("The lose screen shows no advert: there is no advert listener");
        return;
    }
    // The reward is not handled here: OnReward reports it, and the listener added in Start calls
    // RepeatBattle.
    ads->ShowRewardAd();
}

void CampaignBattleLoseUIController::RequestPerk() {
    // Input stays blocked while the perk is awaited; ShowPerk or RepeatBattle lifts the blocker.
    SetActive(inputBlocker, true);
    if (Injection::PERK_API) Injection::PERK_API->GetRandomPerk();
}

void CampaignBattleLoseUIController::ShowPerk(const PerkSelectionElementData& perkData) {
    SetActive(inputBlocker, false);
    SetActive(newPerkDialog, true);
    if (auto* card = perkSelectionElement.Get()) card->Set(perkData);
}

void CampaignBattleLoseUIController::RepeatBattle() {
    // The blocker and the perk dialog are cleared here, so that they are not still up when the
    // screen is shown again.
    SetActive(inputBlocker, false);
    SetActive(newPerkDialog, false);
    OstrumEcs::Ecs::STUB()->SendEvent(ContinueCampaignAfterLoseEvent{});
}

void CampaignBattleLoseUIController::StartMainMenuLoading() {
    OstrumEcs::Ecs::STUB()->SendEvent(CloseCampaignBattleStatsEvent{});
}

} // namespace Brevane::UI
