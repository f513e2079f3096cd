#include "services/progress/game_loading_system.h"

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <vector>

#include "app/api/game_apis.h"
#include "app/default_hero_config.h"
#include "app/injection.h"
#include "app/overlays/error_ui.h"
#include "battle/battle_statistics.h"
#include "config/service/ecs_config_service.h"
#include "ecs/ecs.h"
#include "ecs/engine/app_utils.h"
#include "ecs/engine/ecs_scheduler.h"
#include "items/calendar_components.h"
#include "items/calendar_system.h"
#include "items/daily_quest_components.h"
#include "items/daily_quest_system.h"
#include "items/equipment_components.h"
#include "items/group_components.h"
#include "items/item_events.h"
#include "items/ownership_components.h"
#include "items/reward_markers.h"
#include "items/user_components.h"
#include "meta/campaign_components.h"
#include "meta/campaign_run_markers.h"
#include "meta/hero_components.h"
#include "meta/level_components.h"
#include "meta/level_utils.h"
#include "services/progress/client_game_progress_loader.h"
#include "meta/skills_unlocking_system.h"
#include "platform/log.h"
#include "platform/settings_store.h"
#include "presentation/screen_events.h"
#include "presentation/screen_types.h"
#include "registry/nodes/items.h"
#include "registry/nodes/meta.h"
#include "services/net/net_time.h"
#include "tutorial/tutorial_progress_components.h"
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
    if (record.Level) {
        Required<LevelComponent>(entity, "level");
        if (entity->Has<EquippedComponent>()) entity->SendEvent(UnequipEvent());
        LevelUtils::SetLevel(entity, *record.Level);
    }
    if (record.Exp) {
        Required<ExperienceComponent>(entity, "experience").Experience = *record.Exp;
        const auto* stages = entity->Get<ExperienceStagesComponent>();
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
    if (entity->Has<SkillsUnlockingComponent>() && entity->Has<LevelComponent>()) {
        const int32_t restored = LevelUtils::GetLevel(entity);
        for (int32_t level = configuredLevel + 1; level <= restored; ++level)
            SkillsUnlockingSystem::UnlockSkillsOfLevel(entity, level);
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

void RequestContinueCampaign(const GameProgressData& data) {
    // Before "Main" exists no screen of that type is registered: the screen system lets it pass.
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
    // Until the cloud summary and the campaign restore join the end of start-up, the main menu
    // opens as soon as the stored progress is in place.
    ScenesManager::LoadMain();
    OstrumEcs::EcsScheduler::DoActionAfterGameDelay(HIDE_LOADER_DELAY, [] {
        if (UI::LoaderView* loader = UI::LoaderView::INSTANCE()) loader->SetActive(false);
    });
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
