#pragma once
#include <cstdint>

#include "ecs/entity.h"
#include "platform/object.h"
#include "platform/scene_object.h"
#include "ui/screens/main_menu_view.h"

namespace Brevane {

// The main menu's logic on its scene object: it answers the view's notifications, starts the
// tutorial battle or a campaign, changes and buys locations and switches the difficulty.
class MainMenuController : public Platform::BehaviourOf<MainMenuController> {
public:
    Platform::Ref<MainMenuView> mainMenuView;
    Platform::Ref<Platform::SceneObject> objectToToggle;
    // The difficulty the next campaign starts with (run time).
    int32_t difficulty = 0;

    void Start() override;

    void StartGame();
    void StartCampaign();
    void ContinueTutorial();
    void StartSpecificTutorial(int32_t level);
    // Whether the hero has played all its tutorial battles (a hero without a list has none to play).
    static bool IsTutorialPassed(const OstrumEcs::Entity& hero);

    void ChangeLocation(int32_t delta);
    void BuyLocationIfPossible();
    void SwitchDifficulty();
    void SetDifficulty(int32_t maximum, int32_t current, bool isVisible);

    void ShowSettings();
    void OpenEquipment();
    void SetDailyQuestBadge(int32_t count);

    void SetLocation(Backgrounds background, bool isLocked, int32_t userKeysCount, int32_t keysCountToOpen,
                     bool isFirst, bool isLast, int32_t price, bool isEnoughHard);
    void SetLocationWithAnimation(bool isLeft, Backgrounds background, bool isNewLocation);
    void SetDailyQuestReward(const std::string& spriteId);
    void ClearDailyReward();
    void SetScreenActive(bool isActive);

private:
    Platform::RuntimeState<bool> wired_;
};

} // namespace Brevane
