#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/battle_config.h"
#include "ecs/engine/scriptable_map.h"
#include "platform/animation.h"
#include "platform/math.h"
#include "platform/object.h"
#include "platform/routine.h"
#include "platform/scene_object.h"
#include "platform/signal.h"
#include "platform/widgets.h"
#include "ui/badges/badge.h"
#include "ui/screens/enum_lookup_maps.h"
#include "ui/swipe/swipe_controller.h"
#include "ui/text/animator_eventor.h"
#include "ui/text/text_state_view.h"
#include "ui/text/text_widgets.h"
#include "ui/text/translatable.h"

namespace Brevane {

// The difficulty button: its icon tells the difficulty the next campaign starts with.
class DifficultyButton : public Platform::BehaviourOf<DifficultyButton> {
public:
    struct DifficultyData {
        Platform::SpritePtr Bg;
        Platform::SpritePtr Icon;
    };
    Platform::Ref<Platform::Button> button;
    Platform::Ref<Platform::Image> icon;
    Platform::Ref<Platform::Image> bg;
    std::vector<DifficultyData> difficultyData;
    Platform::Signal<> OnClick;

    void Start() override;
    // The icon of that difficulty; one past the list keeps the icon as it is (logged).
    void Set(int32_t difficulty);

private:
    Platform::RuntimeState<bool> wired_;
};

// The player's name and picture; no screen shows it yet.
class ProfileUI : public Platform::BehaviourOf<ProfileUI> {
public:
    Platform::Ref<Platform::Button> button;
    Platform::Ref<Platform::Text> playerName;
    Platform::Ref<Platform::Image> avatar;
    std::shared_ptr<const ScriptableObjects::ScriptableImageMap> avatars;

    void SetPlayerName(const std::string& name);
    void SetAvatar(const std::string& id);
    Platform::Signal<>& OnClick();

private:
    Platform::Signal<> none_;
};

// The widgets of the main menu: the location picture that follows the finger and glides back, the
// animated change of location, the buttons, the difficulty with its short bonus note, the daily
// quest's reward and the badge. It decides nothing: taps and swipes become notifications, and the
// menu's logic calls it to show what it chose. After a language switch it writes the shown
// location's texts again, as the buy button's price is a written text that no language holds.
class MainMenuView : public Platform::BehaviourOf<MainMenuView>, public MultiLanguage::ITranslatable {
public:
    static constexpr const char* CHANGE_LOCATION_LEFT = "ChangeLocationLeft";
    static constexpr const char* CHANGE_LOCATION_RIGHT = "ChangeLocationRight";
    static constexpr const char* CHANGE_LOCATION_NEW = "NewLocationRight";
    static constexpr const char* DIFFICULTY_IS_VISIBLE = "IsVisible";
    static constexpr const char* READY_TO_CHANGE_LOCATION = "ReadyToChangeLocation";
    static constexpr const char* KEYS_PROGRESS_FORMAT = "{0}/{1}";
    static constexpr const char* PRICE_FORMAT = "{0}<sprite name=hard>";
    static constexpr const char* NO_HARD_FORMAT = "<color=red>{0}</color><sprite name=hard>";
    // How long the difficulty's bonus note stays, in game seconds.
    static constexpr float DIFFICULTY_NOTE_SECONDS = 3.0f;

    Platform::Ref<UI::AnimatorEventor> animator;
    Platform::Ref<Platform::SceneObject> locationPosition;
    Platform::Ref<Platform::SceneObject> pseudoLocationPosition;
    Platform::Ref<Platform::SceneObject> locationObjectToSwipeMove;
    float maxSwipeLocationDistance = 200.0f;
    std::shared_ptr<const ScriptableObjects::BackgroundSceneObjectMap> locationSprites;
    Platform::Ref<MultiLanguage::TextState> keysProgress;
    Platform::Ref<Platform::SceneObject> keysTextObject;
    Platform::Ref<Platform::Button> leftArrowButton;
    Platform::Ref<Platform::Button> rightArrowButton;
    // How much of an arrow shows while no location lies beyond it.
    float unusableArrowAlpha = 0.3f;
    Platform::Ref<Platform::Button> tutorialButton1;
    Platform::Ref<Platform::Button> tutorialButton2;
    Platform::Ref<Platform::Button> tutorialButton3;
    Platform::Ref<Platform::Button> campaignButton;
    Platform::Ref<Platform::Button> settingsButton;
    Platform::Ref<UsefullButton> buyButton;
    Platform::Ref<Platform::Image> dailyQuestReward;
    std::shared_ptr<const ScriptableObjects::ScriptableImageMap> chestsImages;
    Platform::Ref<Kolvent::UI::SwipeController> locationSwiper;
    float locationReturnTime = 0.3f;
    Platform::Ref<Kolvent::UI::Badges::Badge> dailyQuestsBadge;
    Platform::Ref<DifficultyButton> difficultyButton;
    Platform::Ref<Platform::Animator> difficultyAnimator;
    Platform::Ref<MultiLanguage::TextState> difficultyReward;

    Platform::Signal<int32_t> OnTutorialSelect;
    Platform::Signal<> OnCampaignSelect;
    Platform::Signal<> OnEquipmentClick;
    Platform::Signal<> OnSettingsClick;
    Platform::Signal<> OnLeftArrowClick;
    Platform::Signal<> OnRightArrowClick;
    Platform::Signal<> OnReadyToChangeLocation;
    Platform::Signal<> OnBuyButtonClick;
    Platform::Signal<> OnDifficultyClick;

    void Start() override;
    void OnDestroy() override;

    void SetLocation(Backgrounds background, bool isLocked, int32_t userKeysCount, int32_t keysCountToOpen,
                     bool isFirst, bool isLast, int32_t price, bool isEnoughHard);
    void StartLocationChange(bool isLeft, Backgrounds background, bool isNewLocation);
    void SetDifficulty(int32_t maximum, int32_t current, bool isActive, float rewardPercent);
    void SetButton(bool isLocked);
    void SetDailyQuestReward(const std::string& spriteId);
    void ClearDailyReward();
    void SetDailyQuestBadge(int32_t count);
    // The tutorial buttons of the battles that exist: the first `count` of the three.
    void ShowTutorialButtons(int32_t count);

    void PlayLocationPseudoMove(float distance);
    void ChangeLocationBySwipe(Platform::Vector2 swipe, bool isDead);

    void UpdateTranslation() override;

    // Run time, read by tests and by the window.
    Platform::SceneObject* LocationObject() const { return locationObject_->Get(); }
    Platform::SceneObject* PseudoLocationObject() const { return pseudoLocationObject_->Get(); }
    int32_t CurrentDifficulty() const { return *currentDifficulty_; }
    bool IsReturning() const;

private:
    struct ShownLocation {
        bool isLocked = false;
        int32_t price = 0;
        bool isEnoughHard = false;
    };
    Platform::SceneObject* Place(Backgrounds background, Platform::SceneObject* at,
                                 Platform::RuntimeState<Platform::Ref<Platform::SceneObject>>& placed);
    void WriteBuyText();
    void StopReturn();
    Platform::Routine ReturnLocation();
    Platform::Routine HideDifficultyNote();

    Platform::RuntimeState<bool> wired_;
    Platform::RuntimeState<Platform::Ref<Platform::SceneObject>> locationObject_;
    Platform::RuntimeState<Platform::Ref<Platform::SceneObject>> pseudoLocationObject_;
    Platform::RuntimeState<std::optional<Platform::RoutineHandle>> returnRoutine_;
    Platform::RuntimeState<std::optional<Platform::RoutineHandle>> difficultyRoutine_;
    Platform::RuntimeState<int32_t> currentDifficulty_;
    Platform::RuntimeState<std::optional<ShownLocation>> shown_;
};

} // namespace Brevane
