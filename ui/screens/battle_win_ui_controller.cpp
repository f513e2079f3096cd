/*
 * Drives the screen shown after a won battle. Show puts it up with empty reward lists and a
 * blocked next button; ShowReward later fills the lists and frees the button. Leaving is announced
 * through ECS events, and the content goes down in Hide, reached from an animation event or
 * directly when there is no animator. A widget reference that resolves to null skips its own step
 * and leaves the others working.
 */
#include "ui/screens/battle_win_ui_controller.h"

#include <cstdio>
#include <string>
#include <cstdint>

#include "ecs/ecs.h"
#include "meta/campaign_events.h"
#include "meta/campaign_screen_events.h"
#include "platform/animation.h"
#include "platform/log.h"
#include "presentation/screen_events.h"
#include "interfaces/net/net_time.h"

namespace Brevane::UI {

namespace {

constexpr int64_t TICKS_PER_MINUTE = 60 * ::Utils::DateTime::TICKS_PER_SECOND;
constexpr int64_t TICKS_PER_DAY = 24 * 60 * TICKS_PER_MINUTE;

void SetActive(const Platform::Ref<Platform::SceneObject>& o, bool active) {
    if (auto* object = o.Get()) object->SetActive(active);
}

void SetInteractable(const Platform::Ref<Platform::Button>& button, bool interactable) {
    if (auto* b = button.Get()) b->interactable = interactable;
}

void InitAndClear(const Platform::Ref<BattleWinRewardContainer>& list) {
    auto* container = list.Get();
    if (!container) return;
    container->InitIfNeed();
    container->Clear();
}

void Fill(const Platform::Ref<BattleWinRewardContainer>& list, const std::vector<RewardUIData>& items) {
    if (items.empty()) return;
    if (auto* container = list.Get()) container->AddItems(items);
}

void Rebuild(const Platform::Ref<Platform::LayoutGroup>& content) {
    if (auto* group = content.Get()) group->Rebuild();
}

} // namespace

void BattleWinUIController::Start() {
    // A second Start would add the listeners again, and one press of the next button would then
    // send CloseCampaignBattleStatsEvent twice.
    if (*wired_) return;
    *wired_ = true;
    if (auto* next = nextButton.Get()) next->onClick.AddListener([this] { ShowPerksOrNoMorale(); });
    // HIDE has two uses: HideAnimation sets it as the trigger, and here the same word names the
    // animation event that takes the content down.
    if (auto* eventor = animator.Get()) eventor->AddHandler(HIDE, [this] { Hide(); });
    if (auto* menu = menuButton.Get()) menu->onClick.AddListener([this] { EndCampaign(); });
}

void BattleWinUIController::Show() {
    // The button stays blocked until ShowReward frees it, so the player can't go on before the
    // rewards are in the lists.
    SetInteractable(nextButton, false);
    SetActive(miniLoader, true);
    SetActive(objectToToggle, true);
    InitAndClearRewardBlock();
    Rebuild(dropContent);
}

void BattleWinUIController::SetRunComplete(bool isComplete) {
    if (auto* title = titleText.Get()) title->SetTextKey(isComplete ? runCompleteTitleKey : titleKey);
    if (auto* next = nextText.Get()) next->SetTextKey(isComplete ? finishKey : nextKey);
}

// Show and ShowReward both run this first, so a second ShowReward replaces the rewards instead of
// adding to them.
void BattleWinUIController::InitAndClearRewardBlock() {
    InitAndClear(oneOffRewardsContainer);
    InitAndClear(repeatRewardsContainer);
    InitAndClear(questsRewardsContainer);
    SetActive(oneOffRewardTitle, false);
    SetActive(repeatRewardTitle, false);
    SetActive(questsRewardTitle, false);
    if (auto* timer = dailyTimerText.Get()) timer->GetSceneObject()->SetActive(false);
}

void BattleWinUIController::SetMorale(int32_t maxMorale, int32_t morale, int32_t moraleDelta) {
    DeltaBar* bar = moraleBar.Get();
    if (!bar) return;
    // A run without a positive morale cap has no scale for the bar: it stays empty.
    if (maxMorale <= 0) {
        Platform::Log::Error("The run's morale cap is " + std::to_string(maxMorale) +
                             ": the win screen's morale bar stays empty");
        bar->SetAsAbsolute(0.0f, 0.0f);
        return;
    }
    const float max = static_cast<float>(maxMorale);
    // The morale passed in is the one after the battle, so the change is taken off to get the
    // bar's start. With a cap of 100, morale 70 and a change of -20, the bar starts at 0.9 and
    // moves by -0.2.
    const float before = static_cast<float>(morale - moraleDelta) / max;
    bar->SetAsRelative(before, static_cast<float>(moraleDelta) / max);
}

void BattleWinUIController::ShowReward(const std::vector<RewardUIData>& oneOffReward,
                                       const std::vector<RewardUIData>& repeatReward,
                                       const std::vector<RewardUIData>& questsReward,
                                       std::optional<int64_t> dailyRewardUpdateTime) {
    InitAndClearRewardBlock();
    SetActive(miniLoader, false);
    SetInteractable(nextButton, true);
    SetActive(questsRewardTitle, !questsReward.empty());
    SetActive(repeatRewardTitle, !repeatReward.empty());
    Fill(oneOffRewardsContainer, oneOffReward);
    Fill(repeatRewardsContainer, repeatReward);
    Fill(questsRewardsContainer, questsReward);

    // The timer needs both an empty one-off list and a given time; the second condition also makes
    // the dereference below valid.
    const bool showTimer = oneOffReward.empty() && dailyRewardUpdateTime.has_value();
    if (auto* timer = dailyTimerText.Get()) {
        timer->GetSceneObject()->SetActive(showTimer);
        if (showTimer)
            timer->SetTextKey(TIMER_KEY, std::vector<MultiLanguage::TextParameter>{
                                             DailyTimerText(*dailyRewardUpdateTime, Ostrum::Net::NetTime::ClientTime())});
    }
    Rebuild(dropContent);
}

void BattleWinUIController::ShowMorale() {
    if (Platform::Animator* clip = animator.Get() ? animator.Get()->Animator() : nullptr) clip->SetTrigger(MORALE);
}

void BattleWinUIController::HideAnimation() {
    Platform::Animator* clip = animator.Get() ? animator.Get()->Animator() : nullptr;
    if (!clip) {
        // Without a clip to say "Hide" the screen would stay up over the next one.
        Hide();
        return;
    }
    // The content is still up after this line; it goes down when the clip raises its own "Hide"
    // event.
    clip->SetTrigger(HIDE);
}

void BattleWinUIController::Hide() {
    SetActive(objectToToggle, false);
    SetActive(miniLoader, true);
}

void BattleWinUIController::ShowPerksOrNoMorale() { OstrumEcs::Ecs::STUB()->SendEvent(CloseCampaignBattleStatsEvent{}); }

void BattleWinUIController::EndCampaign() {
    HideAnimation();
    OstrumEcs::Ecs::STUB()->SendEvent(EndCampaignEvent{});
    OstrumEcs::Ecs::STUB()->SendEvent(ChangeScreenEvent(ScreenTypes::MAIN_MENU));
}

std::string BattleWinUIController::DailyTimerText(int64_t lastUpdateTicks, ::Utils::DateTime clientNow) {
    // A stored time far outside the date range must not overflow; it is then simply far ahead.
    int64_t renewal = 0;
    int64_t left = 0;
    // If the sum overflows, the subtraction is skipped and renewal isn't used. On either overflow
    // the sign of the stored time decides: a negative one counts as already due, any other as far
    // ahead.
    if (__builtin_add_overflow(lastUpdateTicks, TICKS_PER_DAY, &renewal) ||
        __builtin_sub_overflow(renewal, clientNow.Ticks, &left))
        left = lastUpdateTicks < 0 ? 0 : INT64_MAX;
    // Part minutes are dropped: a renewal 3 hours, 30 minutes and 59 seconds away gives 210
    // minutes and shows 03:30, and one 59 seconds away shows 00:00.
    const int64_t minutes = left > 0 ? left / TICKS_PER_MINUTE : 0;
    char text[16];
    std::snprintf(text, sizeof text, "%02lld:%02lld", static_cast<long long>((minutes / 60) % 24),
                  static_cast<long long>(minutes % 60));
    return text;
}

} // namespace Brevane::UI
