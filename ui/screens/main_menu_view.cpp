/*
 * Draws the main menu and turns its widgets' input into signals, without deciding what a click
 * means. SetLocation fills the resting state, while StartLocationChange locks the buttons, places
 * the incoming picture and fires an animator trigger; the animator's ready handler then asks for
 * the new content, which arrives through SetLocation. Swipes drag the picture within a limit, act
 * as arrow clicks on release and let a routine slide it back. Widget references may be empty, in
 * which case that part is skipped.
 */
#include "ui/screens/main_menu_view.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string>
#include <vector>

#include "platform/log.h"
#include "platform/time.h"
#include "presentation/text_state.h"

namespace Brevane {

namespace {

// Changes only whether the button reacts; its visibility is a separate matter handled by SetShown.
void SetUsable(const Platform::Ref<Platform::Button>& button, bool usable) {
    if (auto* b = button.Get()) b->interactable = usable;
}

// An arrow with no location beyond it stays in place but fades, so a click on it is not
// expected to do anything.
void SetArrowUsable(const Platform::Ref<Platform::Button>& button, bool usable, float unusableAlpha) {
    // The alpha is set to a fixed value, not scaled, so repeated calls do not fade the arrow
    // further. unusableAlpha has to stay above 0: a picture faded to exactly 0 would be taken for
    // a clear hit area next time and never come back.
    SetUsable(button, usable);
    auto* b = button.Get();
    if (!b) return;
    // The drawn pictures of the arrow, its own and its children's; a clear hit area stays clear.
    std::vector<Platform::SceneObject*> parts{&b->Owner()};
    for (Platform::SceneObject* child : b->Owner().Children()) parts.push_back(child);
    for (Platform::SceneObject* part : parts)
        if (auto* image = part->GetBehaviour<Platform::Image>(); image && image->color.a > 0.0f)
            image->color.a = usable ? 1.0f : unusableAlpha;
}

template <class B>
void SetShown(const Platform::Ref<B>& widget, bool shown) {
    if (auto* w = widget.Get()) w->Owner().SetActive(shown);
}

// The shortest decimal that reads back as the same float ("5", "12.5").
std::string ShortestDecimal(float value) {
    // The shortest form of a float fits well within 32 characters, so the result needs no error
    // check. to_chars writes no terminating zero, hence the string is built from the end pointer.
    // Large values may use an exponent, as 100000 gives "1e+05".
    std::array<char, 32> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), result.ptr);
}

// The listener keeps a reference to the signal, so the signal must live as long as the button can
// be clicked. The callers here pass members of the view.
void Listen(const Platform::Ref<Platform::Button>& button, Platform::Signal<>& notification) {
    if (auto* b = button.Get()) b->onClick.AddListener([&notification] { notification.Invoke(); });
}

} // namespace

void DifficultyButton::Start() {
    if (*wired_) return;
    *wired_ = true;
    if (auto* b = button.Get()) b->onClick.AddListener([this] { OnClick.Invoke(); });
}

void DifficultyButton::Set(int32_t difficulty) {
    // An index without an entry keeps the previous icon. With three entries, 0 to 2 are drawn and
    // 3 is only logged.
    if (difficulty < 0 || static_cast<std::size_t>(difficulty) >= difficultyData.size()) {
        Platform::Log::Error("The difficulty button has no icon for difficulty " + std::to_string(difficulty));
        return;
    }
    if (auto* i = icon.Get()) i->sprite = difficultyData[static_cast<std::size_t>(difficulty)].Icon;
}

void ProfileUI::SetPlayerName(const std::string& name) {
    if (auto* t = playerName.Get()) t->SetText(name);
}

void ProfileUI::SetAvatar(const std::string& id) {
    if (auto* a = avatar.Get(); a && avatars) a->sprite = avatars->Get(id);
}

// Falls back to a member signal when there is no button, so a caller can subscribe without a
// check. A listener added to the fallback does not move to a button assigned later.
Platform::Signal<>& ProfileUI::OnClick() {
    if (auto* b = button.Get()) return b->onClick;
    return none_;
}

void MainMenuView::Start() {
    if (*wired_) return;
    *wired_ = true;
    if (auto* a = animator.Get())
        a->AddHandler(READY_TO_CHANGE_LOCATION, [this] {
            // The content is replaced first and the dragged part centred afterwards, both in the
            // same handler, so an offset left by a swipe does not carry over to the new location.
            OnReadyToChangeLocation.Invoke();
            PlayLocationPseudoMove(0.0f);
        });
    const std::array<Platform::Ref<Platform::Button>, 3> tutorials{tutorialButton1, tutorialButton2, tutorialButton3};
    // The index is captured by value, so each button reports its own position, 0 to 2, which the
    // controller uses as the tutorial level.
    for (std::size_t i = 0; i < tutorials.size(); ++i)
        if (auto* b = tutorials[i].Get())
            b->onClick.AddListener([this, i] { OnTutorialSelect.Invoke(static_cast<int32_t>(i)); });
    Listen(campaignButton, OnCampaignSelect);
    Listen(settingsButton, OnSettingsClick);
    Listen(leftArrowButton, OnLeftArrowClick);
    Listen(rightArrowButton, OnRightArrowClick);
    if (auto* b = buyButton.Get()) b->onClick.AddListener([this] { OnBuyButtonClick.Invoke(); });
    if (auto* d = difficultyButton.Get()) d->OnClick.AddListener([this] { OnDifficultyClick.Invoke(); });
    if (auto* s = locationSwiper.Get()) {
        // A new drag ends the slide back from the last one; otherwise the routine and the finger
        // would both set the position.
        s->OnSwipeStart.AddListener([this](Platform::Vector2) { StopReturn(); });
        s->OnSwipe.AddListener([this](Platform::Vector2 swipe, float, bool) { PlayLocationPseudoMove(swipe.x); });
        s->OnSwipeEnd.AddListener([this](Platform::Vector2 swipe, float, bool isDead) {
            ChangeLocationBySwipe(swipe, isDead);
        });
    }
}

void MainMenuView::OnDestroy() { StopTranslating(); }

// Serves two slots, the resting location and the incoming one, each with its own record of the
// placed copy. The old copy goes before anything is checked, so a missing spot or picture leaves
// the slot empty rather than showing the wrong location.
Platform::SceneObject* MainMenuView::Place(Backgrounds background, Platform::SceneObject* at,
                                           Platform::RuntimeState<Platform::Ref<Platform::SceneObject>>& placed) {
    if (auto* old = placed->Get()) Platform::SceneObject::Destroy(old);
    *placed = nullptr;
    if (!at || !locationSprites) return nullptr;
    const Platform::SceneObject* picture = locationSprites->Get(background).Get();
    if (!picture) {
        Platform::Log::Error("The main menu has no picture for the location's background " +
                             std::to_string(static_cast<int32_t>(background)));
        return nullptr;
    }
    Platform::SceneObject* copy = Platform::SceneObject::Instantiate(*picture, at);
    if (!copy) return nullptr;
    // The copy is centred on its new parent and switched on explicitly, so neither the position
    // nor the active state of the source picture matters.
    copy->Rect().anchoredPosition = {0, 0};
    copy->SetActive(true);
    *placed = copy;
    return copy;
}

void MainMenuView::SetLocation(Backgrounds background, bool isLocked, int32_t userKeysCount, int32_t keysCountToOpen,
                               bool isFirst, bool isLast, int32_t price, bool isEnoughHard) {
    // A location that is both first and last has no neighbours, so the arrows and the swiper
    // disappear instead of fading.
    const bool single = isFirst && isLast;
    if (auto* s = locationSwiper.Get()) s->Owner().SetActive(!single);
    SetShown(leftArrowButton, !single);
    SetShown(rightArrowButton, !single);
    SetArrowUsable(leftArrowButton, !isFirst, unusableArrowAlpha);
    SetArrowUsable(rightArrowButton, !isLast, unusableArrowAlpha);
    // Undoes the lock set by StartLocationChange; the two arrow calls above do the same for the
    // arrows that have a neighbour.
    SetUsable(campaignButton, true);
    SetShown(campaignButton, !isLocked);
    if (auto* keys = keysTextObject.Get()) keys->SetActive(false);
    SetShown(buyButton, isLocked);
    *shown_ = ShownLocation{isLocked, price, isEnoughHard};
    // Reads the record stored just above, so the order matters: called earlier it would print the
    // previous location's price.
    WriteBuyText();
    if (auto* keys = keysProgress.Get())
        keys->SetText(MultiLanguage::FormatComposite(KEYS_PROGRESS_FORMAT, {std::to_string(userKeysCount),
                                                                           std::to_string(keysCountToOpen)}));
    Place(background, locationPosition.Get(), locationObject_);
}

void MainMenuView::WriteBuyText() {
    // Nothing is written before the first SetLocation or for an unlocked location. The remembered
    // price and currency state let UpdateTranslation rebuild the label without asking the
    // controller.
    if (!*shown_ || !(*shown_)->isLocked) return;
    auto* button = buyButton.Get();
    MultiLanguage::TextState* label = button ? button->ButtonText() : nullptr;
    if (!label) return;
    label->SetText(MultiLanguage::FormatComposite((*shown_)->isEnoughHard ? PRICE_FORMAT : NO_HARD_FORMAT,
                                                  {std::to_string((*shown_)->price)}));
}

void MainMenuView::UpdateTranslation() { WriteBuyText(); }

void MainMenuView::StartLocationChange(bool isLeft, Backgrounds background, bool isNewLocation) {
    // Blocks a second change or a campaign start while the animation runs. Swipes are blocked as
    // well, since they check the same arrow flags. SetLocation is what turns the buttons on again.
    SetUsable(leftArrowButton, false);
    SetUsable(rightArrowButton, false);
    SetUsable(campaignButton, false);
    // A newly unlocked location takes its own animation whatever the direction says.
    const char* trigger = isNewLocation ? CHANGE_LOCATION_NEW : isLeft ? CHANGE_LOCATION_LEFT : CHANGE_LOCATION_RIGHT;
    Place(background, pseudoLocationPosition.Get(), pseudoLocationObject_);
    Platform::Animator* driven = animator.Get() ? animator.Get()->Animator() : nullptr;
    if (!driven) {
        Platform::Log::Error("The main menu has no animator: the location changes at once");
        // Without an animator the ready handler would never fire, so the signal is raised here to
        // get the new content filled in and the buttons released.
        OnReadyToChangeLocation.Invoke();
        return;
    }
    driven->SetTrigger(trigger);
}

void MainMenuView::SetDifficulty(int32_t, int32_t current, bool isActive, float rewardPercent) {
    if (auto* d = difficultyButton.Get()) {
        d->Set(current);
        d->Owner().SetActive(isActive);
    }
    // The menu is refilled often with the same difficulty, so the note appears only on a change. A
    // bonus of 12.5 reads "+12.5%".
    if (current != *currentDifficulty_) {
        // A timer still running from the last change would hide the new note too early, so it is
        // stopped before another starts. Quick clicks thus keep the note open until the full time
        // after the last one.
        if (*difficultyRoutine_) StopRoutine(**difficultyRoutine_);
        *difficultyRoutine_ = std::nullopt;
        if (auto* a = difficultyAnimator.Get()) a->SetBool(DIFFICULTY_IS_VISIBLE, true);
        *difficultyRoutine_ = StartRoutine(HideDifficultyNote());
        if (auto* r = difficultyReward.Get())
            r->SetText(MultiLanguage::FormatComposite("+{0}%", {ShortestDecimal(rewardPercent)}));
    }
    *currentDifficulty_ = current;
}

Platform::Routine MainMenuView::HideDifficultyNote() {
    co_await Platform::WaitGameSeconds{DIFFICULTY_NOTE_SECONDS};
    if (auto* a = difficultyAnimator.Get()) a->SetBool(DIFFICULTY_IS_VISIBLE, false);
    *difficultyRoutine_ = std::nullopt;
}

// Swaps the buttons after a purchase without a full SetLocation. The record is updated too, so a
// later translation does not rewrite the price of a location that is no longer locked.
void MainMenuView::SetButton(bool isLocked) {
    SetShown(campaignButton, !isLocked);
    SetShown(buyButton, isLocked);
    if (*shown_) (*shown_)->isLocked = isLocked;
}

void MainMenuView::SetDailyQuestReward(const std::string& spriteId) {
    auto* image = dailyQuestReward.Get();
    if (!image) return;
    if (chestsImages) image->sprite = chestsImages->Get(spriteId);
    image->Owner().SetActive(true);
}

void MainMenuView::ClearDailyReward() {
    if (auto* image = dailyQuestReward.Get()) image->Owner().SetActive(false);
}

void MainMenuView::SetDailyQuestBadge(int32_t count) {
    if (auto* b = dailyQuestsBadge.Get()) b->SetCount(count);
}

void MainMenuView::ShowTutorialButtons(int32_t count) {
    const std::array<Platform::Ref<Platform::Button>, 3> tutorials{tutorialButton1, tutorialButton2, tutorialButton3};
    // With a count of 2 the first two buttons show; 0 hides all three, and more than 3 shows no
    // more than the three there are.
    for (std::size_t i = 0; i < tutorials.size(); ++i) SetShown(tutorials[i], static_cast<int32_t>(i) < count);
}

void MainMenuView::PlayLocationPseudoMove(float distance) {
    auto* moved = locationObjectToSwipeMove.Get();
    if (!moved) return;
    // The absolute value keeps the lower bound below the upper one, which std::clamp requires.
    // With a limit of 100 a drag of 250 stops at 100 and one of -250 at -100.
    const float limit = std::fabs(maxSwipeLocationDistance);
    moved->Rect().anchoredPosition.x = std::clamp(distance, -limit, limit);
}

void MainMenuView::ChangeLocationBySwipe(Platform::Vector2 swipe, bool isDead) {
    // The slide back starts for every ended swipe, even a dead one or one that finds no usable
    // arrow, so the picture is never left off centre.
    StopReturn();
    *returnRoutine_ = StartRoutine(ReturnLocation());
    if (isDead) return;
    const auto usable = [](const Platform::Ref<Platform::Button>& button) {
        const auto* b = button.Get();
        return b && b->interactable && b->GetSceneObject()->ActiveInHierarchy();
    };
    // Dragging to the right brings in the location on the left, so it counts as a left arrow
    // click. A swipe obeys the arrow's state: faded, locked or hidden arrows ignore it, and a
    // horizontal distance of 0 does nothing.
    if (swipe.x > 0 && usable(leftArrowButton)) OnLeftArrowClick.Invoke();
    else if (swipe.x < 0 && usable(rightArrowButton)) OnRightArrowClick.Invoke();
}

void MainMenuView::StopReturn() {
    if (*returnRoutine_) StopRoutine(**returnRoutine_);
    *returnRoutine_ = std::nullopt;
}

// The handle alone is not proof, because ReturnLocation can end early without clearing it; so the
// routine itself is asked as well.
bool MainMenuView::IsReturning() const { return returnRoutine_->has_value() && Platform::Routines::IsRunning(**returnRoutine_); }

Platform::Routine MainMenuView::ReturnLocation() {
    auto* moved = locationObjectToSwipeMove.Get();
    if (!moved) co_return;
    const float start = moved->Rect().anchoredPosition.x;
    // A return time of 0 puts the part back at once.
    const float step = locationReturnTime > 0.0f ? -(start / locationReturnTime) * Platform::Time::DeltaTime() : -start;
    while (true) {
        // Looked up again on each pass, because the object may have gone while the routine waited
        // for the next frame.
        moved = locationObjectToSwipeMove.Get();
        if (!moved) co_return;
        const float x = moved->Rect().anchoredPosition.x;
        // Stops when the rest is no longer than one step, so the picture lands on 0 without
        // overshooting. A step of 0, from a frame time of 0 or a centred start, would never make
        // progress and also ends here.
        if (std::fabs(x) > std::fabs(step) && step != 0.0f) {
            PlayLocationPseudoMove(x + step);
            co_await Platform::NextFrame{};
        } else {
            PlayLocationPseudoMove(0.0f);
            break;
        }
    }
    *returnRoutine_ = std::nullopt;
}

} // namespace Brevane
