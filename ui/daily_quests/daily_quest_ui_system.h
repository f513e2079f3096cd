#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

#include "ecs/entity.h"
#include "ecs/system.h"
#include "items/economy_screen_components.h"
#include "items/item_types.h"
#include "platform/routine.h"
#include "registry/nodes/items.h"
#include "ui/daily_quests/daily_quest_ui_data.h"

namespace Brevane::UI {

// The daily quest screen's logic: while the screen is shown it lists the ready quests, then a
// locked slot for each of the earliest timers while quests are still to come, and the per-rarity
// timers, all rebuilt every few seconds of game time.
class DailyQuestUISystem : public OstrumEcs::EcsSystem {
public:
    static constexpr std::string_view NAME = "DailyQuestUISystem";
    using ScreenNode = Nodes::DailyQuestUISystem_ScreenNode;
    using ActiveScreenNode = Nodes::DailyQuestUISystem_ActiveScreenNode;

    static constexpr float REFRESH_SECONDS = 4.0f;

    ~DailyQuestUISystem() override;

    void ShowScreen(OstrumEcs::NodeAddedEvent& e, ActiveScreenNode& node);
    void HideScreen(OstrumEcs::NodeRemoveEvent& e, ActiveScreenNode& node);

    static void FillScreen(const DailyQuestScreenComponent& screen);
    // The ready quests in the order of their nodes, then, while fewer quests stand than the
    // configured rarities and the unlocked locations allow, a locked slot for each of the earliest
    // timers (one per timer when there are fewer timers than wanted slots). Empty, logged, without
    // the player or the selected hero.
    static std::vector<DailyQuestUIData> GetQuestsData();
    // Each timer's rarity and the time left until it unlocks, in server time.
    static std::map<Rarity, int64_t> GetTimersData();
    // Fills the shown screen again every REFRESH_SECONDS of game time until it is stopped or the
    // screen is no longer shown.
    static Platform::Routine UpdateScreenRoutine(OstrumEcs::EntityPtr screenEntity);

    const std::optional<Platform::RoutineHandle>& UpdatingRoutine() const { return updatingRoutine_; }

    static void Bind(OstrumEcs::Binder<DailyQuestUISystem>& b) {
        b.On<&DailyQuestUISystem::ShowScreen>(0);
        b.On<&DailyQuestUISystem::HideScreen>(0);
    }

private:
    void StopUpdating();

    std::optional<Platform::RoutineHandle> updatingRoutine_;
};

} // namespace Brevane::UI
