#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/unit_class.h"
#include "interfaces/api/progress_api.h"
#include "interfaces/stored/bool_array.h"
#include "ecs/ecs.h"
#include "items/calendar_components.h"
#include "items/calendar_system.h"
#include "items/daily_quest_components.h"
#include "items/economy_components.h"
#include "items/item_types.h"
#include "registry/nodes/items.h"
#include "registry/nodes/meta.h"

namespace TestSupport {

// A progress saver that writes nothing: it keeps what the hero selection, the daily quests, the
// daily reward flags and the calendar would store, for tests to read; every other save does nothing.
class RecordingProgressSaver : public Brevane::IGameProgressSaver {
public:
    std::shared_ptr<Brevane::HeroesBuildsMap> HeroesBuilds() const override { return nullptr; }
    void SaveCampaignState(Brevane::CampaignState) override {}
    void SaveCampaignContinueAvailability() override {}
    void SaveTutorialProgress() override {}
    void SaveCampaignProgress() override {}
    void SaveFirstCampaignAsCompleted() override {}
    void SaveItems() override {}
    void SaveUserExperienceAndLevel() override {}
    void SaveHeroesExperienceAndLevel() override {}
    // Keeps the configuration path of the selected hero (empty when none is selected).
    void SaveHeroSelection() override;
    const std::vector<std::string>& SavedHeroSelections() const { return savedHeroSelections_; }
    // What one daily-quest save would store; none for a key it would delete.
    struct DailyQuestsSave {
        std::optional<std::map<Brevane::Rarity, Brevane::DailyQuestTimerData>> Timers;
        std::optional<std::vector<Brevane::DailyQuestData>> Quests;
    };
    // Keeps the timers of the daily-quest state entity and one record per open quest.
    void SaveDailyQuests() override;
    const std::vector<DailyQuestsSave>& SavedDailyQuests() const { return savedDailyQuests_; }
    // Keeps the calendar state as it is; none when there is no calendar state (the key would be
    // deleted).
    void SaveCalendarState() override;
    const std::vector<std::optional<Brevane::CalendarStateComponent>>& SavedCalendarStates() const {
        return savedCalendarStates_;
    }
    void SaveCurrentCampaign() override {}
    void SaveCurrentMorale() override {}
    void SaveCurrentCampaignPerks() override {}
    void SaveCurrentCampaignBattles() override {}
    void SavePerks() override {}
    void SaveCampaignStats() override {}
    void SaveBattleStats() override {}
    void SaveLeveledUpHeroes(const OstrumEcs::EntityPtr&) override {}
    void Clear() override {}
    void SaveActualCampaign() override {}
    void SaveUnitToUpgrade(Brevane::UnitClass) override {}
    void SaveCampaignRepeatProgress() override {}
    void SaveHeroItemBuild(const std::string&) override {}
    // Keeps the daily reward flags as they are (all off when there is no daily-quest state).
    void SaveDailyRewardState() override;
    const std::vector<Ostrum::Utils::BoolArray>& SavedDailyRewardStates() const {
        return savedDailyRewardStates_;
    }
    void SetSelectedDifficulty(int32_t) override {}
    // Keeps nothing of the marks; counts the calls.
    void SaveItemsWithNewMark() override { ++itemsWithNewMarkSaves_; }
    int ItemsWithNewMarkSaves() const { return itemsWithNewMarkSaves_; }

private:
    int itemsWithNewMarkSaves_ = 0;
    std::vector<std::string> savedHeroSelections_;
    std::vector<DailyQuestsSave> savedDailyQuests_;
    std::vector<std::optional<Brevane::CalendarStateComponent>> savedCalendarStates_;
    std::vector<Ostrum::Utils::BoolArray> savedDailyRewardStates_;
};

inline void RecordingProgressSaver::SaveHeroSelection() {
    const auto selected = OstrumEcs::Ecs::FirstNode<Brevane::Nodes::HeroSelectionSystem_SelectedHeroNode>();
    savedHeroSelections_.push_back(selected ? selected->EntityPtr()->ConfigPath.value_or("") : std::string());
}

inline void RecordingProgressSaver::SaveDailyQuests() {
    DailyQuestsSave save;
    if (const auto state = OstrumEcs::Ecs::FirstNode<Brevane::Nodes::DailyQuestSystem_DailyQuestStateNode>())
        save.Timers = state->Get<Brevane::DailyQuestStateComponent>().DailyQuestState;
    std::vector<Brevane::DailyQuestData> quests;
    for (const auto& node : OstrumEcs::Ecs::NodesOf<Brevane::Nodes::DailyQuestSystem_DailyQuestNode>()) {
        const auto& quest = node->Get<Brevane::DailyQuestComponent>();
        quests.emplace_back(node->Get<Brevane::RarityComponent>().Rarity, quest.LocationNumber,
                            quest.EquipmentSlotType);
    }
    if (!quests.empty()) save.Quests = std::move(quests);
    savedDailyQuests_.push_back(std::move(save));
}

inline void RecordingProgressSaver::SaveDailyRewardState() {
    const auto state = OstrumEcs::Ecs::FirstNode<Brevane::Nodes::DailyQuestSystem_DailyQuestStateNode>();
    savedDailyRewardStates_.push_back(state
                                          ? state->Get<Brevane::DailyQuestStateComponent>().ReachedDailyReward
                                          : Ostrum::Utils::BoolArray());
}

inline void RecordingProgressSaver::SaveCalendarState() {
    const Brevane::CalendarStateComponent* state = Brevane::CalendarSystem::GetState();
    savedCalendarStates_.push_back(state ? std::optional<Brevane::CalendarStateComponent>(*state)
                                         : std::nullopt);
}

} // namespace TestSupport
