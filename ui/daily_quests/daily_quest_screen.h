#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "items/item_types.h"
#include "platform/object.h"
#include "platform/scene_object.h"
#include "ui/daily_quests/daily_quest_selector.h"
#include "ui/daily_quests/daily_quest_timer_ui.h"
#include "ui/daily_quests/daily_quest_ui_data.h"

namespace Brevane::UI {

// A rarity and the timer view that shows when its next quest unlocks.
struct RarityTimerTuple {
    Rarity rarity = Rarity::None;
    Platform::Ref<DailyQuestTimerUI> timer;
};

// The daily quest screen: the ready quests and the locked slots, and a row of per-rarity timers.
// Starting a ready quest selects its location and goes to the main menu.
class DailyQuestScreen : public Platform::BehaviourOf<DailyQuestScreen> {
public:
    Platform::Ref<Platform::SceneObject> objectToToggle;
    std::vector<RarityTimerTuple> timersUIs;
    // Over the timers: when the next quests come, or that none is on its way.
    Platform::Ref<MultiLanguage::TextState> timersTitle;
    std::string timersTitleKey;
    std::string noTimersKey;
    Platform::Ref<DailyQuestSelector> dailyQuestSelector;

    void Show();
    void Hide();
    // Rebuilds the list in its order, then sets the timer row: a rarity without a timer view stops
    // the row there, the views before it keep their new times.
    void Fill(const std::vector<DailyQuestUIData>& quests, const std::map<Rarity, int64_t>& timers);
    // Sends the player to the main menu with the quest's location selected.
    static void StartCampaign(DailyQuestUI* view);

    void Start() override;
};

} // namespace Brevane::UI
