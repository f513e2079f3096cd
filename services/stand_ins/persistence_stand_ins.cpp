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
namespace {

const Utils::PlayerPrefsWrappers::YamlPrefsWrapper<CloudSaveData>& GuestSummary() {
    static const Utils::PlayerPrefsWrappers::YamlPrefsWrapper<CloudSaveData> summary{ClientCloudSavingStandIn::KEY};
    return summary;
}

} // namespace

void GameProgressSaverStandIn::SaveHeroSelection() {
    const auto selected = OstrumEcs::Ecs::FirstNode<Nodes::HeroSelectionSystem_SelectedHeroNode>();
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
    if (!quests.empty()) save.Quests = std::move(quests);
    savedDailyQuests_.push_back(std::move(save));
}

void GameProgressSaverStandIn::SaveDailyRewardState() {
    const auto state = OstrumEcs::Ecs::FirstNode<Nodes::DailyQuestSystem_DailyQuestStateNode>();
    savedDailyRewardStates_.push_back(state ? state->Get<DailyQuestStateComponent>().ReachedDailyReward
                                            : Ostrum::Utils::BoolArray());
}

void GameProgressSaverStandIn::SaveCalendarState() {
    const CalendarStateComponent* state = CalendarSystem::GetState();
    savedCalendarStates_.push_back(state ? std::optional<CalendarStateComponent>(*state) : std::nullopt);
}

void ClientCloudSavingStandIn::LoadGame(LoadCallback onLoad, ErrorCallback) {
    data_ = ::Brevane::CloudSaveData{};
    try {
        if (std::shared_ptr<::Brevane::CloudSaveData> stored = GuestSummary().GetFromPrefsOrDefault()) data_ = *stored;
    } catch (const std::exception& e) {
        Platform::Log::Error(std::string("The stored summary \"") + KEY + "\" does not read: " + e.what());
    }
    if (onLoad) onLoad(data_);
}

void ClientCloudSavingStandIn::SaveData(const ::Brevane::CloudSaveData& record) {
    data_ = record;
    GuestSummary().SetToPrefs(record);
}

void CloudSavingStandIn::LoadGame(LoadCallback onLoad, ErrorCallback) {
    if (onLoad) onLoad(data_);
}

void CloudSavingStandIn::SaveData(const ::Brevane::CloudSaveData& record) {
    data_ = record;
    ++saveCount_;
}

void ClientCloudSavingStandIn::SaveTutorial(int32_t step) {
    ::Brevane::CloudSaveData next = data_;
    next.TutStep = step;
    SaveData(next);
}

void ClientCloudSavingStandIn::IncreaseTotalHard(int64_t delta) {
    if (delta <= 0) return;
    ::Brevane::CloudSaveData next = data_;
    next.TotalHard += delta;
    SaveData(next);
}

void ClientCloudSavingStandIn::SetHard(int64_t hard) {
    ::Brevane::CloudSaveData next = data_;
    next.Hard = hard;
    SaveData(next);
}

void ClientCloudSavingStandIn::AddUnlockedLocation(int32_t location) {
    ::Brevane::CloudSaveData next = data_;
    next.Locs.push_back(location);
    SaveData(next);
}

void ClientCloudSavingStandIn::AddUnlockedHero(const std::string& heroPath) {
    ::Brevane::CloudSaveData next = data_;
    next.Heroes.push_back(heroPath);
    SaveData(next);
}

void CloudSavingStandIn::SaveTutorial(int32_t step) {
    ::Brevane::CloudSaveData next = data_;
    next.TutStep = step;
    SaveData(next);
}

void CloudSavingStandIn::IncreaseTotalHard(int64_t delta) {
    if (delta <= 0) return;
    ::Brevane::CloudSaveData next = data_;
    next.TotalHard += delta;
    SaveData(next);
}

void CloudSavingStandIn::SetHard(int64_t hard) {
    ::Brevane::CloudSaveData next = data_;
    next.Hard = hard;
    SaveData(next);
}

void CloudSavingStandIn::AddUnlockedLocation(int32_t location) {
    ::Brevane::CloudSaveData next = data_;
    next.Locs.push_back(location);
    SaveData(next);
}

void CloudSavingStandIn::AddUnlockedHero(const std::string& heroPath) {
    ::Brevane::CloudSaveData next = data_;
    next.Heroes.push_back(heroPath);
    SaveData(next);
}

} // namespace Brevane
