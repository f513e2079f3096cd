/*
 * Keeps save requests in memory instead of writing them out. Each method reads the live entities
 * at the moment of the call and appends one entry to its own list, so entries stand in call order.
 * A call that finds nothing to save still appends an entry.
 */
#include "services/stand_ins/persistence_stand_ins.h"

#include "app/injection.h"
#include "registry/nodes/items.h"
#include "registry/nodes/meta.h"
#include "items/calendar_system.h"
#include "items/daily_quest_components.h"
#include "items/daily_quest_system.h"
#include "items/economy_components.h"
#include "ecs/ecs.h"
#include "meta/hero_components.h"
#include "app/stored/prefs_wrappers.h"
#include "platform/log.h"
#include "platform/settings_store.h"
#include "platform/time.h"

namespace Brevane {

void GameProgressSaverStandIn::SaveHeroSelection() {
    const auto selected = OstrumEcs::Ecs::FirstNode<Nodes::HeroSelectionSystem_SelectedHeroNode>();
    // The entry is empty both when no hero is selected and when the selected one has no path.
    savedHeroSelections_.push_back(selected ? selected->EntityPtr()->ConfigPath.value_or("") : std::string());
}

void GameProgressSaverStandIn::SaveDailyQuests() {
    DailyQuestsSave save;
    if (const auto state = OstrumEcs::Ecs::FirstNode<Nodes::DailyQuestSystem_DailyQuestStateNode>())
        save.Timers = state->Get<DailyQuestStateComponent>().DailyQuestState;
    std::vector<DailyQuestData> quests;
    for (const auto& node : OstrumEcs::Ecs::NodesOf<Nodes::DailyQuestSystem_DailyQuestNode>()) {
        const auto& quest = node->Get<DailyQuestComponent>();
        quests.emplace_back(node->Get<RarityComponent>().Rarity, quest.LocationNumber, quest.EquipmentSlotType);
    }
    // Without quests the field keeps its default rather than being given an empty list.
    if (!quests.empty()) save.Quests = std::move(quests);
    savedDailyQuests_.push_back(std::move(save));
}

void GameProgressSaverStandIn::SaveDailyRewardState() {
    const auto state = OstrumEcs::Ecs::FirstNode<Nodes::DailyQuestSystem_DailyQuestStateNode>();
    // Without a state entity a default-constructed array is recorded.
    savedDailyRewardStates_.push_back(state ? state->Get<DailyQuestStateComponent>().ReachedDailyReward
                                            : Ostrum::Utils::BoolArray());
}

void GameProgressSaverStandIn::SaveCalendarState() {
    const CalendarStateComponent* state = CalendarSystem::GetState();
    // The state is copied, so later changes to the live component leave the entry as it was;
    // nullopt records that no calendar existed.
    savedCalendarStates_.push_back(state ? std::optional<CalendarStateComponent>(*state) : std::nullopt);
}


} // namespace Brevane
