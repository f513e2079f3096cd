#include "services/progress/game_loading_system.h"

#include <algorithm>
#include <any>
#include <charconv>
#include <optional>
#include <exception>
#include <functional>
#include <stdexcept>
#include <vector>

#include "interfaces/api/cloud_saving.h"
#include "interfaces/api/game_apis.h"
#include "meta/default_hero_config.h"
#include "interfaces/injection.h"
#include "interfaces/overlays/error_ui.h"
#include "interfaces/overlays/quarn_logger.h"
#include "battle/battle_statistics.h"
#include "config/service/ecs_config_service.h"
#include "ecs/ecs.h"
#include "ecs/engine/action_attempter.h"
#include "ecs/engine/app_utils.h"
#include "ecs/engine/ecs_scheduler.h"
#include "interfaces/stored/date_time.h"
#include "items/calendar_components.h"
#include "items/calendar_system.h"
#include "items/daily_quest_components.h"
#include "items/daily_quest_system.h"
#include "items/disintegration_system.h"
#include "items/economy_components.h"
#include "items/equipment_components.h"
#include "items/group_components.h"
#include "items/item_events.h"
#include "items/ownership_components.h"
#include "items/reward_markers.h"
#include "items/reward_events.h"
#include "items/user_components.h"
#include "meta/campaign_components.h"
#include "meta/campaign_events.h"
#include "meta/campaign_hero_component.h"
#include "meta/campaign_markers.h"
#include "meta/campaign_system.h"
#include "meta/game_progress_data.h"
#include "meta/hero_selection_system.h"
#include "meta/campaign_run_markers.h"
#include "meta/hero_components.h"
#include "meta/level_components.h"
#include "meta/level_utils.h"
#include "meta/morale_components.h"
#include "services/progress/client_game_progress_loader.h"
#include "services/progress/saving_system.h"
#include "meta/skills_unlocking_system.h"
#include "platform/log.h"
#include "platform/settings_store.h"
#include "presentation/screen_events.h"
#include "presentation/screen_types.h"
#include "registry/nodes/items.h"
#include "registry/nodes/meta.h"
#include "registry/nodes/ui_screens.h"
#include "services/session_components.h"
#include "interfaces/net/net_time.h"
#include "meta/tutorial_events.h"
#include "meta/tutorial_progress_components.h"
#include "battle/battle_config.h"
#include "ui/screens/campaign_battle_win_ui_system.h"
#include "ui/screens/continue_campaign_screen_system.h"
#include "ui/screens/loading_screen.h"

namespace Brevane {
namespace {

using OstrumEcs::Ecs;
using OstrumEcs::EntityPtr;

constexpr int64_t TICKS_PER_DAY = Utils::DateTime::TICKS_PER_SECOND * 60 * 60 * 24;

// A step that cannot go on; its text is what the log and the analytics report get.
class RestoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

EntityPtr SelfUser() {
    for (const auto& node : Ecs::NodesOf<Nodes::RewardSystem_PlayerThingNode>()) {
        EntityPtr entity = node->EntityPtr();
        if (entity->Has<UserComponent>()) return entity;
    }
    return nullptr;
}

std::vector<EntityPtr> OwnHeroes() {
    std::vector<EntityPtr> heroes;
    for (const auto& node : Ecs::NodesOf<Nodes::CampaignProgressSystem_SelfTutorialProgressNode>())
        heroes.push_back(node->EntityPtr());
    return heroes;
}

EntityPtr FirstWithPath(const std::vector<EntityPtr>& entities, const std::string& path) {
    for (const EntityPtr& entity : entities)
        if (entity->IsRegistered() && entity->ConfigPath == path) return entity;
    return nullptr;
}

// A new entity of the record, or none (logged with the key and the path) when the content no longer
// has that record: one stale path must not cost the player everything else that is stored.
EntityPtr CreateFromPath(const std::string& key, const std::string& path) {
    if (!Injection::CONFIG_SERVICE) throw RestoreError("the service locator holds no configuration service");
    try {
        return Injection::CONFIG_SERVICE->CreateEntity(path);
    } catch (const std::exception& e) {
        Platform::Log::Error("Stored \"" + key + "\": \"" + path + "\" names no record (" + e.what() +
                             "); that entry is skipped");
        return nullptr;
    }
}

template <class C>
C& Required(const EntityPtr& entity, const char* what) {
    C* component = entity->Get<C>();
    if (!component)
        throw RestoreError("stored " + std::string(what) + " for " + entity->ToString() + ", which has no " + what);
    return *component;
}

// The level an auto-levelling entity's experience reaches: heroes span level L from Stages[L] to
// Stages[L + 1], so it is the last stage at or below the experience.
int32_t LevelReachedByExperience(const std::vector<int64_t>& stages, int64_t experience) {
    int32_t reached = 0;
    for (std::size_t i = 0; i < stages.size(); ++i)
        if (stages[i] <= experience) reached = static_cast<int32_t>(i);
    return reached;
}

// Applies one stored possession to its entity, in the user's group and owned by the user.
void ApplyRecord(const SavedItemData& record, const EntityPtr& entity, const EntityPtr& user,
                 const std::shared_ptr<UserGroupComponent>& group) {
    if (!entity->Has<UserGroupComponent>()) entity->SendEvent(GiveEvent(group, user));
    if (record.Count) Required<CountComponent>(entity, "count").Count = *record.Count;

    const auto* levelBefore = entity->Get<LevelComponent>();
    const int32_t configuredLevel = levelBefore ? levelBefore->Level : 0;
    const auto* stages = entity->Get<ExperienceStagesComponent>();
    // A level its stages do not reach is no level the game gave: refused, logged, the record's
    // other values still applied.
    const bool levelRefused = record.Level && stages && !stages->Stages.empty() &&
                              (*record.Level < 0 || static_cast<std::size_t>(*record.Level) >= stages->Stages.size());
    if (levelRefused)
        Platform::Log::Error("Stored level " + std::to_string(*record.Level) + " of \"" + record.ConfigPath +
                             "\" is beyond its " + std::to_string(stages->Stages.size()) + " stages; it is not applied");
    if (record.Level && !levelRefused) {
        Required<LevelComponent>(entity, "level");
        if (entity->Has<EquippedComponent>()) entity->SendEvent(UnequipEvent());
        LevelUtils::SetLevel(entity, *record.Level);
    }
    if (record.Exp) {
        Required<ExperienceComponent>(entity, "experience").Experience = *record.Exp;
        if (stages && entity->Has<AutoLevelingComponent>()) {
            // The stored level may predate the level-up its experience earned (the items are saved
            // before the level rises), and a stored level may be above what the stages give: the
            // higher of the two stands.
            const int32_t reached = LevelReachedByExperience(stages->Stages, *record.Exp);
            LevelUtils::SetLevel(entity, std::max(LevelUtils::GetLevel(entity), reached));
        }
    }
    // The skills a hero learnt on the levels it climbed are not stored: it learns them again, in
    // order, without the level-up mark, which only a level gained in play earns.
    // Only the levels that teach something are visited: a level near the top of the range would
    // otherwise be a loop of billions of steps (and its counter would overflow).
    if (const auto* unlocking = entity->Get<SkillsUnlockingComponent>(); unlocking && entity->Has<LevelComponent>()) {
        const int32_t restored = LevelUtils::GetLevel(entity);
        std::vector<int32_t> levels;
        for (const auto& entry : unlocking->SkillsUnlocking)
            if (entry.first > configuredLevel && entry.first <= restored) levels.push_back(entry.first);
        for (const int32_t level : levels) SkillsUnlockingSystem::UnlockSkillsOfLevel(entity, level);
    }
    if ((entity->Has<SocketItemComponent>() || record.IsEquipped) && !entity->Has<EquippedComponent>())
        entity->SendEvent(EquipEvent(group));
}

void RestoreUserExperience(const GameProgressData& data, const EntityPtr& user) {
    if (data.UserExperience) Required<ExperienceComponent>(user, "experience").Experience = *data.UserExperience;
}

void RestoreRepeatProgress(const GameProgressData& data, const EntityPtr& user) {
    if (data.CampaignRepeatProgress)
        Required<CampaignRepeatProgressComponent>(user, "repeat progress").RepeatProgress = *data.CampaignRepeatProgress;
}

void RestoreUserLevel(const GameProgressData& data, const EntityPtr& user) {
    if (data.UserLevel) Required<LevelComponent>(user, "level").Level = *data.UserLevel;
}

void RestoreDailyQuests(const GameProgressData& data) {
    auto& state = DailyQuestSystem::GetDailyQuestState()->Get<DailyQuestStateComponent>();
    if (data.DailyQuestsTimers) state.DailyQuestState = *data.DailyQuestsTimers;
    const int64_t now = Ostrum::Net::NetTime::ClientTime().Ticks;
    if (!data.DailyRewardsLastUpdateTime || now > data.DailyRewardsLastUpdateTime->Ticks + TICKS_PER_DAY) {
        DailyQuestSystem::ResetDailyQuestReward();
    } else {
        state.DailyRewardLastUpdateTime = data.DailyRewardsLastUpdateTime->Ticks;
        if (data.DailyRewardsCount) state.ReachedDailyReward = *data.DailyRewardsCount;
    }
    // A stored quest whose chest the configuration no longer names is left out there, logged.
    if (data.DailyQuests && Ecs::IsSystemRegistered<DailyQuestSystem>())
        Ecs::GetSystem<DailyQuestSystem>().UpdateDailyQuestsState(data.DailyQuestsTimers, data.DailyQuests);
}

void RestoreStatistics(const GameProgressData& data) {
    if (data.CampaignStatistics)
        Ecs::CreateEntity(std::string("LoadedCampaignStats"))->Add<CampaignStatisticsComponent>(*data.CampaignStatistics);
    if (data.BattleStatistics)
        Ecs::CreateEntity(std::string("LoadedBattleStats"))->Add<BattleStatisticsComponent>(*data.BattleStatistics);
}

void RestoreCampaignProgress(const GameProgressData& data, const EntityPtr& user) {
    if (!data.CampaignProgress) return;
    user->RemoveIfPresent<CampaignProgressComponent>();
    user->Add<CampaignProgressComponent>(*data.CampaignProgress);
}

void RestorePossessions(const GameProgressData& data, const EntityPtr& user) {
    if (!data.UserItems) return;
    if (!data.UserHeroes) throw RestoreError("\"UserItems\" is stored without \"UserHeroes\"");
    const std::shared_ptr<UserGroupComponent> group = user->GetShared<UserGroupComponent>();
    if (!group) throw RestoreError("the user " + user->ToString() + " has no group");

    // The start-up defaults, taken before anything is restored: two records of one default's
    // path both land on that default.
    std::vector<EntityPtr> defaults;
    for (const auto& node : Ecs::NodesOf<Nodes::EquipmentSystem_UserGaveItemNode>()) defaults.push_back(node->EntityPtr());

    const auto restore = [&](const char* key, const std::vector<SavedItemData>& records) {
        for (const SavedItemData& record : records) {
            EntityPtr entity = FirstWithPath(defaults, record.ConfigPath);
            if (!entity) entity = CreateFromPath(key, record.ConfigPath);
            if (!entity) continue;
            ApplyRecord(record, entity, user, group);
            entity->RemoveIfPresent<HeroLockedComponent>();
        }
    };
    restore("UserHeroes", *data.UserHeroes);
    restore("UserItems", *data.UserItems);
}

// What the heroes carried outside the user's group, back in each hero's group and worn where it
// was worn. A hero the content no longer has costs only its own things.
void RestoreHeroesItems(const GameProgressData& data) {
    if (!data.HeroesItems) return;
    const std::vector<EntityPtr> heroes = OwnHeroes();
    for (const auto& [heroPath, records] : *data.HeroesItems) {
        const EntityPtr hero = FirstWithPath(heroes, heroPath);
        const std::shared_ptr<UnitGroupComponent> group = hero ? hero->GetShared<UnitGroupComponent>() : nullptr;
        if (!group) {
            Platform::Log::Error("Stored \"HeroesItems\": no own hero with a unit group is \"" + heroPath + "\"; its " +
                                 std::to_string(records.size()) + " things are skipped");
            continue;
        }
        for (const SavedItemData& record : records) {
            const EntityPtr item = CreateFromPath("HeroesItems", record.ConfigPath);
            if (!item) continue;
            if (record.Count) Required<CountComponent>(item, "count").Count = *record.Count;
            if (record.Level) Required<LevelComponent>(item, "level").Level = *record.Level;
            if (record.Exp) Required<ExperienceComponent>(item, "experience").Experience = *record.Exp;
            item->SendEvent(GiveEvent(group, hero));
            if (record.IsEquipped && item->IsRegistered() && !item->Has<EquippedComponent>())
                item->SendEvent(EquipEvent(group));
        }
    }
}

void RequestContinueCampaign(const GameProgressData& data) {
    // Before "Main" exists no screen of that type is registered: the screen system lets it pass.
    // The campaign restore offers the run on that screen once "Main" stands.
    if (data.ActualCampaign) Ecs::STUB()->SendEvent(ChangeScreenEvent(ScreenTypes::CONTINUE_CAMPAIGN));
}

EntityPtr SelectHero(const GameProgressData& data) {
    const std::string defaultPath = DefaultHeroConfig::INSTANCE()->DefaultHeroConfigPath;
    const std::vector<EntityPtr> heroes = OwnHeroes();
    std::string path = data.SelectedHero.value_or(std::string());
    if (path.empty()) {
        path = defaultPath;
    } else if (!FirstWithPath(heroes, path)) {
        // The heroes' records changed since the save: the player starts on the default hero rather
        // than losing the rest of the progress.
        Platform::Log::Error("Stored \"SelectedHero\": no own hero is \"" + path + "\"; the default hero \"" +
                             defaultPath + "\" is selected");
        path = defaultPath;
    }
    EntityPtr hero = FirstWithPath(heroes, path);
    if (!hero) throw RestoreError("no own hero of the default hero path \"" + path + "\" to select");
    hero->AddComponentIfAbsent(OstrumEcs::NewComponent<SelectedComponent>());
    return hero;
}

std::shared_ptr<UnitGroupComponent> HeroGroup(const EntityPtr& hero) {
    auto group = hero->GetShared<UnitGroupComponent>();
    if (!group) throw RestoreError("the selected hero " + hero->ToString() + " has no unit group");
    return group;
}

void RestoreHeroBuild(const GameProgressData& data, const EntityPtr& hero) {
    if (!data.HeroesBuilds) return;
    const auto build = data.HeroesBuilds->find(hero->ConfigPath.value_or(std::string()));
    if (build == data.HeroesBuilds->end()) return;
    const auto group = HeroGroup(hero);
    for (const std::string& path : build->second) {
        // A build may list one path twice (two copies worn): a copy the hero wears already is not
        // taken again.
        EntityPtr item;
        for (const auto& node : Ecs::NodesOf<Nodes::EquipmentScreenSystem_UserEquipmentNode>()) {
            const EntityPtr candidate = node->EntityPtr();
            const auto* equipped = candidate->Get<EquippedComponent>();
            if (candidate->ConfigPath != path || (equipped && equipped->GroupParent == group)) continue;
            item = candidate;
            break;
        }
        if (!item) continue;
        // An item stored as equipped came back equipped on the user: it leaves that slot before it
        // goes to the hero, as a second equipped marker is refused.
        if (item->Has<EquippedComponent>()) item->SendEvent(UnequipEvent());
        item->SendEvent(GiveEvent(group, hero));
        item->SendEvent(EquipEvent(group));
    }
}

void RestoreRewards(const GameProgressData& data) {
    if (!data.RewardItems) return;
    for (const SavedItemData& record : *data.RewardItems) {
        const EntityPtr reward = CreateFromPath("RewardItems", record.ConfigPath);
        if (!reward) continue;
        if (record.Count) Required<CountComponent>(reward, "count").Count = *record.Count;
        if (record.Level) Required<LevelComponent>(reward, "level").Level = *record.Level;
        reward->Add<RewardComponent>();
    }
}

void RestoreTutorialProgress(const GameProgressData& data) {
    if (!data.HeroesTutorialProgress) return;
    for (const EntityPtr& hero : OwnHeroes()) {
        const auto entry = data.HeroesTutorialProgress->find(hero->ConfigPath.value_or(std::string()));
        if (entry != data.HeroesTutorialProgress->end())
            hero->Get<HeroTutorialProgressComponent>()->Progress = entry->second;
    }
}

void RestoreLeveledUpMarks(const GameProgressData& data) {
    if (!data.LeveledUpHeroes) return;
    const std::vector<EntityPtr> heroes = OwnHeroes();
    for (const std::string& path : *data.LeveledUpHeroes)
        if (const EntityPtr hero = FirstWithPath(heroes, path))
            hero->AddComponentIfAbsent(OstrumEcs::NewComponent<HeroLeveledUpMarkComponent>());
}

void RestoreCampaignPerks(const GameProgressData& data, const EntityPtr& hero) {
    if (!data.CampaignPerks) {
        // With no campaign this deletes the stored perks.
        if (Injection::PROGRESS_SAVER) Injection::PROGRESS_SAVER->SavePerks();
        return;
    }
    const auto group = HeroGroup(hero);
    for (const SavedItemData& record : *data.CampaignPerks) {
        const EntityPtr perk = CreateFromPath("CampaignPerks", record.ConfigPath);
        if (!perk) continue;
        perk->SendEvent(GiveEvent(group, hero));
        perk->SendEvent(EquipEvent(group));
    }
}

void RestoreNewMarks(const GameProgressData& data) {
    if (!data.NewItems) return;
    std::vector<EntityPtr> items;
    for (const auto& node : Ecs::NodesOf<Nodes::UpgradeSlotScreenSystem_SelfItemNode>()) items.push_back(node->EntityPtr());
    for (const std::string& path : *data.NewItems)
        if (const EntityPtr item = FirstWithPath(items, path))
            item->AddComponentIfAbsent(OstrumEcs::NewComponent<NewMarkComponent>());
}

void RestoreCalendar(const GameProgressData& data) { CalendarSystem::CreateState(data.CalendarState); }

// --- cloud summary -------------------------------------------------------------------------------

// The summary's lists as pieces of text: the stored form is ","-prefixed text, read into lists or
// kept as text; either way each piece is looked at on its own.
[[maybe_unused]] std::vector<std::string> Pieces(const std::string& text) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t comma = text.find(',', start);
        const std::size_t end = comma == std::string::npos ? text.size() : comma;
        pieces.push_back(text.substr(start, end - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return pieces;
}
[[maybe_unused]] std::vector<std::string> Pieces(const std::vector<std::string>& list) { return list; }
[[maybe_unused]] std::vector<std::string> Pieces(const std::vector<int32_t>& list) {
    std::vector<std::string> pieces;
    for (const int32_t location : list) pieces.push_back(std::to_string(location));
    return pieces;
}

std::string Trimmed(const std::string& piece) {
    const auto first = piece.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    const auto last = piece.find_last_not_of(" \t\r\n");
    return piece.substr(first, last - first + 1);
}

template <class List>
std::string Joined(const List& list) {
    std::string text;
    for (const std::string& piece : Pieces(list)) text += "," + piece;
    return text;
}

std::string SummaryLine(const CloudSaveData& summary) {
    return "CloudSaveData: TutStep " + std::to_string(summary.TutStep) + ", HardCur " + std::to_string(summary.Hard) +
           ", TotalHard " + std::to_string(summary.TotalHard) + ", UnlockedLocation " + Joined(summary.Locs) +
           ", UnlockedHeroes " + Joined(summary.Heroes);
}

std::vector<EntityPtr> UserHeroes() {
    std::vector<EntityPtr> heroes;
    for (const auto& node : Ecs::NodesOf<Nodes::EquipmentSystem_UserGaveItemNode>()) {
        EntityPtr entity = node->EntityPtr();
        if (entity->Has<HeroComponent>()) heroes.push_back(entity);
    }
    return heroes;
}

void MergeTutorial(const CloudSaveData& summary) {
    const EntityPtr novice = FirstWithPath(OwnHeroes(), GameLoadingSystem::NOVICE_HERO_PATH);
    if (!novice) {
        Platform::Log::Error(std::string("The cloud summary's tutorial step is not applied: no own hero is \"") +
                             GameLoadingSystem::NOVICE_HERO_PATH + "\"");
        return;
    }
    auto& progress = *novice->Get<HeroTutorialProgressComponent>();
    if (summary.TutStep < progress.Progress) return;
    // The tutorial's event sets the selected hero's progress: sent while another hero is selected it
    // would overwrite that hero's progress with the novice's step.
    if (novice->Has<SelectedComponent>()) Ecs::STUB()->SendEvent(SetTutorialProgressEvent(summary.TutStep));
    else progress.Progress = summary.TutStep;
}

void MergeHeroes(const CloudSaveData& summary) {
    const std::vector<EntityPtr> heroes = UserHeroes();
    for (const std::string& raw : Pieces(summary.Heroes)) {
        const std::string piece = Trimmed(raw);
        if (piece.empty()) continue;
        const auto hero = std::find_if(heroes.begin(), heroes.end(), [&](const EntityPtr& h) {
            return h->ConfigPath && h->ConfigPath->find(piece) != std::string::npos;
        });
        if (hero == heroes.end()) {
            Platform::Log::Error("The cloud summary names the hero \"" + piece + "\", which no own hero is; it is skipped");
            continue;
        }
        (*hero)->RemoveIfPresent<HeroLockedComponent>();
    }
}

void MergeLocations(const CloudSaveData& summary, const EntityPtr& user) {
    auto* progress = user->Get<CampaignProgressComponent>();
    for (const std::string& raw : Pieces(summary.Locs)) {
        const std::string piece = Trimmed(raw);
        if (piece.empty()) continue;
        int32_t location = 0;
        const auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), location);
        if (error != std::errc() || end != piece.data() + piece.size()) {
            Platform::Log::Error("The cloud summary's location \"" + piece + "\" is no number; it is skipped");
            continue;
        }
        if (!progress) {
            Platform::Log::Error("The user has no campaign progress: the cloud summary's locations are not applied");
            return;
        }
        auto& unlocked = progress->UnlockedLocations;
        if (std::find(unlocked.begin(), unlocked.end(), location) == unlocked.end()) unlocked.push_back(location);
    }
}

void MergeHardCurrency(const CloudSaveData& summary) {
    // A summary that has never recorded any hard currency (a new player's, before the first
    // change) says nothing about it: taken at its word it would take the starting amount away.
    if (summary.Hard == 0 && summary.TotalHard == 0) return;
    const auto node = Ecs::FirstNode<Nodes::TopPanelSystem_SelfHardCurrencyNode>();
    if (!node) {
        Platform::Log::Error("The cloud summary's hard currency is not applied: the user holds no hard currency");
        return;
    }
    const int64_t held = node->Get<CountComponent>().Count;
    int64_t delta = 0;
    if (__builtin_sub_overflow(static_cast<int64_t>(summary.Hard), held, &delta)) {
        Platform::Log::Error("The cloud summary's hard currency " + std::to_string(summary.Hard) +
                             " is out of reach of the held " + std::to_string(held) + "; it is not applied");
        return;
    }
    node->GetEntity().SendEvent(ChangeCountEvent(delta));
}

void OnCloudLoadError() {
    Platform::Log::Error("Failed to load save");
    if (Injection::GAME_ANALYTICS) Injection::GAME_ANALYTICS->CloudLoadError();
    Ostrum::Quarn::ErrorUI* errors = Injection::ERROR_UI.Get();
    if (!errors) {
        Platform::Log::Error("No error overlay: the cloud summary is not loaded again");
        return;
    }
    errors->ShowError(GameLoadingSystem::LOAD_SAVE_FAIL_KEY, [] { GameLoadingSystem::LoadCloudSummary(); });
}

// --- campaign restore ----------------------------------------------------------------------------

// The campaign keys do not describe a run: nothing is brought back and the keys are deleted (the
// saver deletes what no campaign holds), so every later start does not stumble on them again.
// Pending rewards stay pending.
void DropStoredCampaign() {
    // The run's perks came back on the hero with the rest of the progress; only the campaign's end
    // takes them off, so a run that is not brought back ends here, or the next one starts with them.
    Ecs::STUB()->SendEvent(EndCampaignEvent{});
    const std::shared_ptr<IGameProgressSaver> saver = Injection::PROGRESS_SAVER;
    if (!saver) return;
    saver->SavePerks();
    saver->SaveActualCampaign();
    saver->SaveCurrentCampaign();
    saver->SaveCurrentCampaignPerks();
    saver->SaveCurrentCampaignBattles();
}

void GiveAllPendingRewards() {
    for (const auto& node : Ecs::NodesOf<Nodes::RewardSystem_RewardItemNode>()) {
        const EntityPtr reward = node->EntityPtr();
        if (!reward->IsRegistered()) continue;
        // Equipment is left to the disintegration screen that the start opens.
        if (DisintegrationSystem::WaitsForDisintegration(*reward)) continue;
        reward->SendEvent(AutoGiveEvent{});
        if (reward->IsRegistered()) reward->RemoveIfPresent<RewardComponent>();
    }
    // Stored once none is pending any more, so the next start does not give them again.
    Ecs::STUB()->SendEvent(RewardGivenToPlayerEvent{});
}

std::optional<ScreenTypes> ScreenOfState(CampaignState state) {
    switch (state) {
    case CampaignState::PERK_SELECTION:
    case CampaignState::CAMPAIGN_WIN_STATS:
        return ScreenTypes::PERK_SELECTION;
    case CampaignState::BOSS_SELECTION:
        return ScreenTypes::BOSS_SELECTION;
    case CampaignState::BATTLE:
    case CampaignState::CAMPAIGN_LOSE_STATS:
        return ScreenTypes::CAMPAIGN_LOSE;
    case CampaignState::UNITS_UPGRADE:
        return ScreenTypes::UNITS_UPGRADE;
    default:
        return std::nullopt;
    }
}

// A battle stopped before its end counts as lost, as it did before the continue-campaign screen
// stood in between: continuing fights it again from its start at the run's level the way the lose
// screen's retry does, and spends that retry. With the retry spent, or a battle whose record no
// longer reads, the lose screen opens, where only leaving is left.
void FightStoppedBattle() {
    const auto campaign = CampaignSystem::Campaign();
    if (!campaign) return;
    OstrumEcs::Entity& run = campaign->GetEntity();
    const std::string path = campaign->Get<CampaignSelectedLevelComponent>().SelectedLevelBattlePath;
    if (!run.Has<CampaignAdsContinueComponent>()) {
        Ecs::STUB()->SendEvent(ChangeScreenEvent(ScreenTypes::CAMPAIGN_LOSE));
        return;
    }
    std::shared_ptr<const BattleConfig> battle;
    try {
        battle = OstrumEcs::EcsConfigService::Current().GetConfig<BattleConfig>(path);
    } catch (const std::exception& e) {
        Platform::Log::Error("The stopped battle \"" + path + "\" cannot be read: " + e.what());
    }
    if (!battle) {
        Platform::Log::Error("The stopped battle \"" + path + "\" is not fought again: its lose screen opens");
        Ecs::STUB()->SendEvent(ChangeScreenEvent(ScreenTypes::CAMPAIGN_LOSE));
        return;
    }
    run.RemoveIfPresent<CampaignAdsContinueComponent>();
    if (const std::shared_ptr<IGameProgressSaver> saver = Injection::PROGRESS_SAVER) saver->SaveCampaignContinueAvailability();
    Ecs::STUB()->SendEvent(LoadCampaignBattleEvent(campaign->Get<LevelComponent>().Level, std::move(battle)));
}

// The run brought back waits on the continue-campaign screen. The hero holds a copy of it for the
// screen's cards, with the battles it went through and the perks it took (the perks themselves
// came back on the hero with the rest of the progress). Continuing takes the run on from where it
// stopped: its battle fought again, or the screen it stood on. False (the hero holds no copy) where
// the scene has no such screen.
bool OfferStoredRun(const GameProgressData& data, const ActualCampaignDataComponent& run, CampaignState state,
                    ScreenTypes screen, const std::any& screenData) {
    const EntityPtr hero = HeroSelectionSystem::SelectedHero();
    if (!hero) return false;
    auto copy = OstrumEcs::NewComponent<ActualCampaignDataComponent>();
    *copy = run;
    copy->TakenBosses = data.PassedCampaignLevels.value_or(std::vector<std::string>{});
    copy->TakenPerks.clear();
    if (data.CampaignPerks)
        for (const SavedItemData& perk : *data.CampaignPerks) copy->TakenPerks.push_back(perk.ConfigPath);
    std::function<void()> resume;
    if (state == CampaignState::BATTLE) resume = [] { FightStoppedBattle(); };
    else resume = [screen, screenData] { Ecs::STUB()->SendEvent(ChangeScreenEvent(screen, screenData)); };
    hero->RemoveIfPresent<ActualCampaignDataComponent>();
    hero->AddComponent(copy);
    if (ContinueCampaignScreenSystem::OfferStoredRun(std::move(resume))) return true;
    hero->RemoveIfPresent<ActualCampaignDataComponent>();
    return false;
}

} // namespace

GameLoadingSystem::GameLoadingSystem() {
    const std::shared_ptr<IGameProgressLoader> loader = Injection::PROGRESS_LOADER;
    if (!loader) {
        // Start-up reports a missing loader when it hands over; a registry built without the
        // locator simply has nothing to restore.
        Platform::Log::Warning("GameLoadingSystem: no progress loader in the locator; stored progress is not applied");
        return;
    }
    loader_ = loader;
    token_ = loader->OnLoadGameData.AddListener(
        [this](const std::shared_ptr<GameProgressData>& data) { OnLoadGameData(data); });
}

GameLoadingSystem::~GameLoadingSystem() {
    if (const auto loader = loader_.lock()) loader->OnLoadGameData.RemoveListener(token_);
}

void GameLoadingSystem::OnLoadGameData(const std::shared_ptr<GameProgressData>& data) {
    if (!TryLoadProgress(data ? *data : GameProgressData{})) return;
    LoadCloudSummary();
}

void GameLoadingSystem::LoadCloudSummary() {
    const std::shared_ptr<Ostrum::Utils::ActionAttempter> attempter = Injection::ACTION_ATTEMPTER;
    if (!attempter) {
        Platform::Log::Error("No retry service in the locator: the cloud summary is not loaded");
        OnCloudLoadError();
        return;
    }
    // The callbacks hold nothing of this system: a retry may come after the registry is gone.
    attempter->StartRepeat(
        CLOUD_LOAD_ATTEMPTS, CLOUD_LOAD_DELAY,
        [](const Ostrum::Utils::AttemptData::Callback& success, const Ostrum::Utils::AttemptData::Callback& fail) {
            const std::shared_ptr<ICloudSaving> cloud = Injection::CLOUD_SAVING;
            if (!cloud) {
                Platform::Log::Error("No cloud saving service in the locator");
                fail();
                return;
            }
            cloud->LoadGame([success](const CloudSaveData&) { success(); }, [fail](const std::string&) { fail(); });
        },
        [] { ApplyCloudSummary(); }, [] { OnCloudLoadError(); });
}

void GameLoadingSystem::ApplyCloudSummary() {
    const std::shared_ptr<ICloudSaving> cloud = Injection::CLOUD_SAVING;
    if (cloud) {
        // A copy: the merge's events may reach the service, which may replace what it holds.
        const CloudSaveData summary = cloud->CloudSaveData();
        if (Injection::QUARN_LOGGER) Injection::QUARN_LOGGER->Log(SummaryLine(summary));
        MergeTutorial(summary);
        MergeHeroes(summary);
        if (const EntityPtr user = SelfUser()) MergeLocations(summary, user);
        else Platform::Log::Error("There is no user entity: the cloud summary's locations are not applied");
        MergeHardCurrency(summary);
    }

    if (const auto session = Ecs::FirstNode<Nodes::SavingSystem_SessionNode>())
        session->GetEntity().AddComponentIfAbsent(OstrumEcs::NewComponent<LoadedSessionComponent>());
    else Platform::Log::Error("There is no session entity: it cannot be marked loaded");

    ScenesManager::LoadMain();
    OstrumEcs::EcsScheduler::DoActionAfterGameDelay(HIDE_LOADER_DELAY, [] {
        if (UI::LoaderView* loader = UI::LoaderView::INSTANCE()) loader->SetActive(false);
    });
    if (Ecs::IsSystemRegistered<SavingSystem>())
        Ecs::SetSystemActive<SavingSystem>(true);
    else
        Platform::Log::Warning("The saving system is not registered: progress changes are not stored");
}

void GameLoadingSystem::RestoreCampaignState(OstrumEcs::NodeAddedEvent&, Nodes::GameLoadingSystem_LoadedMainMenuNode&) {
    OstrumEcs::EcsScheduler::DoActionAfterGameDelay(RESTORE_DELAY, [] {
        const std::shared_ptr<IGameProgressLoader> loader = Injection::PROGRESS_LOADER;
        const std::shared_ptr<GameProgressData> data = loader ? loader->GameProgressData() : nullptr;
        if (data) RestoreCampaign(*data);
        // Rewards waiting from an ended run are settled where duplicates crumble into slot
        // experience; a run still going keeps its rewards for its own end.
        if (!CampaignSystem::Campaign() && DisintegrationSystem::AnyWaitsForDisintegration())
            Ecs::STUB()->SendEvent(ChangeScreenEvent(ScreenTypes::DISINTEGRATION));
    });
}

void GameLoadingSystem::RestoreCampaign(GameProgressData& data) {
    if (!data.CurrentCampaignLevel) return;
    if (data.CurrentCampaignState == CampaignState::TOTAL_REWARD) {
        GiveAllPendingRewards();
        DropStoredCampaign();
        return;
    }
    const int32_t level = *data.CurrentCampaignLevel;
    if (!data.CurrentCampaignLocation || !data.CurrentCampaignDifficulty || !data.PassedCampaignLevels ||
        data.PassedCampaignLevels->empty() || !data.ActualCampaign || level < 0) {
        Platform::Log::Error("The stored campaign at level " + std::to_string(level) +
                             " lacks its location, difficulty, passed battles or run: it is not restored");
        DropStoredCampaign();
        return;
    }

    auto created = Ecs::STUB()->SendEvent(CreateCampaignEvent(*data.CurrentCampaignLocation, *data.CurrentCampaignDifficulty));
    if (!created.Campaign) {
        Platform::Log::Error("The stored campaign at location " + std::to_string(*data.CurrentCampaignLocation) +
                             " cannot be made again: it is not restored");
        DropStoredCampaign();
        return;
    }
    OstrumEcs::Entity& campaign = created.Campaign->GetEntity();
    if (const EntityPtr hero = HeroSelectionSystem::SelectedHero())
        hero->AddComponentIfAbsent(OstrumEcs::NewComponent<CampaignHeroComponent>());
    if (data.ContinueCampaignAvailability == false) campaign.RemoveIfPresent<CampaignAdsContinueComponent>();

    auto* pools = campaign.Get<CampaignLevelsPoolComponent>();
    auto* runData = campaign.Get<ActualCampaignDataComponent>();
    auto* campaignLevel = campaign.Get<LevelComponent>();
    if (!pools || !runData || !campaignLevel) {
        Platform::Log::Error("The campaign made for the stored run lacks its pools, run or level: it is not restored");
        return;
    }
    const std::vector<std::string>& passed = *data.PassedCampaignLevels;
    for (std::size_t i = 0; i + 1 < passed.size(); ++i) CampaignSystem::MarkLevelAsSelectedInPool(passed[i], *pools);

    ActualCampaignDataComponent& run = *runData;
    const ActualCampaignDataComponent& stored = *data.ActualCampaign;
    run.TakenBosses = stored.TakenBosses;
    run.TakenPerks = stored.TakenPerks;
    run.TakenLocations = stored.TakenLocations;
    run.RerollCount = stored.RerollCount;
    run.Units = stored.Units;
    if (data.CurrentCampaignMorale) {
        if (auto* morale = campaign.Get<CampaignMoraleComponent>())
            morale->Morale = std::min(*data.CurrentCampaignMorale, morale->MaxMorale);
    }

    campaignLevel->Level = level - 1;
    Ecs::STUB()->SendEvent(SelectCampaignLevelEvent(passed.back(), true));

    if (data.CurrentCampaignState != CampaignState::PERK_SELECTION) data.CurrentRandomedPerks.reset();
    if (data.CurrentCampaignState != CampaignState::BOSS_SELECTION) data.CurrentRandomedBattles.reset();

    if (!data.CurrentCampaignState) return;
    std::optional<ScreenTypes> screen = ScreenOfState(*data.CurrentCampaignState);
    if (!screen) return;
    if (*screen == ScreenTypes::PERK_SELECTION) {
        // The perk offer only where the won battle's screen would lead to it: not with the morale
        // spent (the run cannot go on, and ends as that screen's menu button ends it), past the
        // last perk level or before the last boss's choice.
        const auto node = Ecs::FirstNode<Nodes::CampaignSystem_CampaignNode>();
        const auto* morale = campaign.Get<CampaignMoraleComponent>();
        if (node && morale && morale->Morale < 1 && !CampaignBattleWinUISystem::IsCampaignFinished(*node)) {
            Platform::Log::Warning("The stored run has no morale left: it ends instead of offering a perk");
            Ecs::STUB()->SendEvent(EndCampaignEvent{});
            return;
        }
        if (node && (CampaignBattleWinUISystem::IsPseudoBoss(*node) || !CampaignBattleWinUISystem::IsPerkAvailable(*node))) {
            data.CurrentRandomedPerks.reset();
            screen = ScreenTypes::BOSS_SELECTION;
        }
    }
    std::any screenData;
    if (*screen == ScreenTypes::UNITS_UPGRADE && data.UnitToUpgrade) screenData = *data.UnitToUpgrade;
    if (OfferStoredRun(data, run, *data.CurrentCampaignState, *screen, screenData)) return;
    Ecs::STUB()->SendEvent(ChangeScreenEvent(*screen, std::move(screenData)));
}

bool GameLoadingSystem::TryLoadProgress(const GameProgressData& data) {
    try {
        const EntityPtr user = SelfUser();
        if (!user) throw RestoreError("there is no user entity");
        RestoreUserExperience(data, user);
        RestoreRepeatProgress(data, user);
        RestoreUserLevel(data, user);
        RestoreDailyQuests(data);
        RestoreStatistics(data);
        RestoreCampaignProgress(data, user);
        RestorePossessions(data, user);
        RestoreHeroesItems(data);
        RequestContinueCampaign(data);
        const EntityPtr hero = SelectHero(data);
        RestoreHeroBuild(data, hero);
        RestoreRewards(data);
        RestoreTutorialProgress(data);
        RestoreLeveledUpMarks(data);
        RestoreCampaignPerks(data, hero);
        RestoreNewMarks(data);
        RestoreCalendar(data);
        if (data.IsFirstCampaignCompleted) user->AddComponentIfAbsent(OstrumEcs::NewComponent<FirstCampaignCompletedComponent>());
    } catch (const std::exception& e) {
        Fail(e.what());
        return false;
    }
    return true;
}

void GameLoadingSystem::Fail(const std::string& what) {
    // Applying fails the way reading does: the store as loaded is kept aside, the progress cleared
    // and the player told, with a restart on close.
    ClientGameProgressLoader::FailLoad({std::string("The stored progress cannot be applied: ") + what, "", true});
}

} // namespace Brevane
