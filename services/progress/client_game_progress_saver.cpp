/*
 * Copies progress out of the live entities into the settings store. A typical save finds its
 * source node or the user entity, builds a plain value, sets or clears its keys and then asks for
 * a save through ExplicitSave; the store reports the outcome to TellSaveResult. Things are stored
 * by configuration path, so those without one are logged and left out. A missing source is handled
 * in two ways: some methods clear the key, others log through NothingStored and keep the last
 * stored value. Clear wipes the keys when the loader meets progress it cannot read.
 */
#include "services/progress/client_game_progress_saver.h"

#include <exception>
#include <string_view>
#include <utility>

#include "battle/unit_class.h"
#include "interfaces/injection.h"
#include "interfaces/overlays/error_ui.h"
#include "battle/self_component.h"
#include "ecs/ecs.h"
#include "ecs/entity.h"
#include "ecs/group.h"
#include "interfaces/stored/date_time.h"
#include "items/economy_components.h"
#include "items/equipment_components.h"
#include "items/group_components.h"
#include "items/item_types.h"
#include "items/ownership_components.h"
#include "items/reward_markers.h"
#include "items/user_components.h"
#include "meta/campaign_markers.h"
#include "meta/campaign_run_markers.h"
#include "meta/hero_components.h"
#include "meta/level_components.h"
#include "meta/morale_components.h"
#include "meta/perk_components.h"
#include "platform/log.h"
#include "platform/settings_store.h"
#include "registry/nodes/battle.h"
#include "registry/nodes/items.h"
#include "registry/nodes/meta.h"
#include "registry/nodes/services.h"
#include "registry/nodes/ui_screens.h"
#include "meta/tutorial_progress_components.h"

namespace Brevane {
namespace {

using OstrumEcs::Ecs;
using OstrumEcs::EntityPtr;
using Paths = GameProgressSlots::Paths;
using SavedItems = GameProgressSlots::SavedItems;

// The player hears of the first save that failed, not of every frame's: the overlay opens once
// until a save succeeds again. What failed to be written stays in memory, and the next save writes
// the whole store again.
bool saveFailureTold = false;

// Called by the store with the outcome of a save. Of the results fail, fail, success, fail, the
// first and the last failure are told: a success arms the message again.
void TellSaveResult(bool saved) {
    if (saved) {
        saveFailureTold = false;
        return;
    }
    if (saveFailureTold) return;
    // Set before the held-back test, so a failure on purpose counts as told too and the following
    // ones return early.
    saveFailureTold = true;
    // Held back on purpose (a file that could not be set aside at load): the player was told then.
    if (Platform::SettingsStore::SavesHeldBack()) return;
    Platform::Log::Error("Progress saver: the progress could not be saved; it is kept in memory and the next save "
                         "writes it whole");
    // The overlay may be absent; then the log line above is all that tells of the failure, and the
    // flag stays set until a save succeeds.
    if (Ostrum::Quarn::ErrorUI* ui = Injection::ERROR_UI.Get())
        ui->ShowError(ClientGameProgressSaver::SAVE_FAILED_KEY, {});
}

// The changes of one frame are written together when it ends (a save outside a frame at once).
void ExplicitSave() {
    // Callers set or clear their keys first: outside a frame the store is written during this
    // call, and a value set after it would miss that save.
    Platform::SettingsStore::SaveSoon();
}

// The source of an operation is not there: nothing is written, so the last good save stays.
void NothingStored(std::string_view operation, std::string_view missing) {
    // Callers return straight through this call, so they skip their key writes and their
    // ExplicitSave as well. The two texts serve the log line only.
    Platform::Log::Error("Progress saver: " + std::string(operation) + " found no " + std::string(missing) +
                         "; nothing stored");
}

// The user entity: the one own entity with the user component.
EntityPtr SelfUser() {
    // Own things come as nodes of one kind, and the user component tells the user from the rest.
    // Null when there is none; callers fold that into the same null test as a missing component.
    for (const auto& node : Ecs::NodesOf<Nodes::RewardSystem_PlayerThingNode>()) {
        EntityPtr entity = node->EntityPtr();
        if (entity->Has<UserComponent>()) return entity;
    }
    return nullptr;
}

// A thing that carries no configuration path could never be made again from its stored form; it is
// left out of a stored list (logged) rather than stored as an empty path.
bool HasPath(const OstrumEcs::Entity& entity, std::string_view key) {
    // An unset path and an empty one are refused alike. The key only names the list in the log, so
    // one entity can be logged several times in a save, once for each list it is meant for.
    if (entity.ConfigPath && !entity.ConfigPath->empty()) return true;
    Platform::Log::Error("Progress saver: entity " + std::to_string(entity.Id()) +
                         " has no configuration path; left out of \"" + std::string(key) + "\"");
    return false;
}

// Keeps the order of the nodes and does not remove duplicates: two entities made from the same
// path give that path twice. No nodes give an empty list, and the caller decides whether to store
// it or clear the key.
template <class Node> Paths PathsOf(std::string_view key) {
    Paths paths;
    for (const auto& node : Ecs::NodesOf<Node>()) {
        const OstrumEcs::Entity& entity = node->GetEntity();
        if (HasPath(entity, key)) paths.push_back(*entity.ConfigPath);
    }
    return paths;
}

void AddItem(SavedItems& items, const OstrumEcs::Entity& entity, std::string_view key) {
    if (HasPath(entity, key)) items.push_back(SavedItemData::FromEntity(entity));
}

// The things a hero carries that "UserItems" does not store: a battle's equipment goes to the
// selected hero's group only, and would otherwise be stored nowhere. Each is marked equipped when
// that hero wears it. Perks belong to the run (stored with it), pending rewards are stored as rewards.
SavedItems CarriedBy(const OstrumEcs::Entity& hero) {
    // For example, a group holding the hero, a giveable sword without the user components and a
    // perk gives one record, the sword.
    SavedItems items;
    const auto* group = hero.Get<UnitGroupComponent>();
    if (!group) return items;
    for (const EntityPtr& member : OstrumEcs::EcsGroupController::MembersOf(*group)) {
        // The hero is a member of its own group and must not be listed as its own thing. Something
        // with both user components is already stored by SaveItems under "UserItems"; listing it
        // here too would store it twice.
        if (member->Id() == hero.Id() || !member->Has<UnitItemComponent>() || !member->Has<GiveableComponent>() ||
            (member->Has<UserGroupComponent>() && member->Has<UserItemComponent>()) || member->Has<PerkComponent>() ||
            member->Has<RewardComponent>())
            continue;
        if (!HasPath(*member, GameProgressSlots::HEROES_ITEMS.Key)) continue;
        SavedItemData record = SavedItemData::FromEntity(*member);
        const auto* equipped = member->Get<EquippedComponent>();
        // Being equipped is not enough, the parent group must be this hero's: with the hero in
        // group 7, an item whose parent has group 7 is stored as equipped, one with group 9 or
        // with no parent as not equipped.
        record.IsEquipped = equipped && equipped->GroupParent && equipped->GroupParent->GroupId == group->GroupId;
        items.push_back(std::move(record));
    }
    return items;
}

} // namespace

ClientGameProgressSaver::ClientGameProgressSaver() {
    // A new saver starts with nothing told, so the next failed save is shown even if an earlier
    // saver had already told of one.
    saveFailureTold = false;
    // The listener is a free function that holds no saver, so it stays callable after this object
    // is gone. The loader relies on that when it calls Clear on a temporary saver.
    Platform::SettingsStore::SetSaveListener(&TellSaveResult);
}

// Null means that the stored text did not read. The exception ends here, so a caller has to test
// the pointer before using the map.
std::shared_ptr<HeroesBuildsMap> ClientGameProgressSaver::HeroesBuilds() const {
    try {
        return HEROES_BUILDS.GetFromPrefsOrDefault();
    } catch (const std::exception& e) {
        Platform::Log::Error("Progress saver: the stored \"" + HEROES_BUILDS.Key +
                             "\" does not read: " + e.what());
        return nullptr;
    }
}

void ClientGameProgressSaver::SaveCampaignState(CampaignState state) {
    CAMPAIGN_STATE.SetToPrefs(state);
    ExplicitSave();
}

// Keeps three cases apart: true or false while a campaign runs, depending on its continue
// component, and no value when there is no campaign.
void ClientGameProgressSaver::SaveCampaignContinueAvailability() {
    if (const auto campaign = Ecs::FirstNode<Nodes::CampaignSystem_CampaignNode>())
        CONTINUE_CAMPAIGN_AVAILABILITY.SetToPrefs(campaign->GetEntity().Has<CampaignAdsContinueComponent>());
    else
        CONTINUE_CAMPAIGN_AVAILABILITY.Clear();
    ExplicitSave();
}

void ClientGameProgressSaver::SaveTutorialProgress() {
    // Built anew on each save, so a path whose node is gone drops out of the stored map. If two
    // nodes share a path, the later one's progress stands.
    std::map<std::string, int32_t> progress;
    for (const auto& node : Ecs::NodesOf<Nodes::CampaignProgressSystem_SelfTutorialProgressNode>())
        if (HasPath(node->GetEntity(), TUTORIAL_PROGRESS.Key))
            progress[*node->GetEntity().ConfigPath] = node->Get<HeroTutorialProgressComponent>().Progress;
    TUTORIAL_PROGRESS.SetToPrefs(progress);
    ExplicitSave();
}

void ClientGameProgressSaver::SaveCampaignProgress() {
    const EntityPtr user = SelfUser();
    // One null test below covers both a missing user and a user without the component.
    const auto* progress = user ? user->Get<CampaignProgressComponent>() : nullptr;
    if (!progress) return NothingStored("SaveCampaignProgress", "user with campaign progress");
    CAMPAIGN_PROGRESS.SetToPrefs(*progress);
    ExplicitSave();
}

// Clear leaves this key alone, so the mark outlives wiped progress. The loader reads a missing
// value as false.
void ClientGameProgressSaver::SaveFirstCampaignAsCompleted() {
    IS_FIRST_CAMPAIGN_COMPLETED.SetToPrefs(true);
}

// Sorts the user's group into four stored lists. With an unlocked hero carrying a sword, a locked
// hero and a shield of the user's own, the hero goes to USER_HEROES, the sword to HEROES_ITEMS
// under the hero's path, the shield to USER_ITEMS, and the locked hero nowhere.
void ClientGameProgressSaver::SaveItems() {
    const EntityPtr user = SelfUser();
    const auto* group = user ? user->Get<UserGroupComponent>() : nullptr;
    if (!group) return NothingStored("SaveItems", "user with a group");
    SavedItems heroes;
    SavedItems items;
    SavedItems rewards;
    std::map<std::string, SavedItems> carried;
    for (const EntityPtr& member : OstrumEcs::EcsGroupController::MembersOf(*group)) {
        if (!member->Has<UserItemComponent>()) continue;
        if (!member->Has<HeroComponent>()) {
            AddItem(items, *member, USER_ITEMS.Key);
            continue;
        }
        // Tested only after the hero check above, so a locked hero does not fall through into the
        // plain items.
        if (member->Has<HeroLockedComponent>()) continue;
        AddItem(heroes, *member, USER_HEROES.Key);
        if (!HasPath(*member, HEROES_ITEMS.Key)) continue;
        // A hero that carries nothing gets no entry, so the map holds no empty lists.
        if (SavedItems things = CarriedBy(*member); !things.empty()) carried[*member->ConfigPath] = std::move(things);
    }
    // Pending rewards are collected from their own nodes, not from the user's group.
    for (const auto& node : Ecs::NodesOf<Nodes::RewardSystem_RewardItemNode>())
        AddItem(rewards, node->GetEntity(), REWARD_ITEMS.Key);
    USER_HEROES.SetToPrefs(heroes);
    USER_ITEMS.SetToPrefs(items);
    HEROES_ITEMS.SetToPrefs(carried);
    REWARD_ITEMS.SetToPrefs(rewards);
    // Set before the single ExplicitSave, so the items and their new marks go out in the same
    // save.
    WriteItemsWithNewMark();
    ExplicitSave();
}

void ClientGameProgressSaver::SaveUserExperienceAndLevel() {
    const EntityPtr user = SelfUser();
    const auto* experience = user ? user->Get<ExperienceComponent>() : nullptr;
    const auto* level = user ? user->Get<LevelComponent>() : nullptr;
    // Both parts must be there before either key is touched; otherwise a new level could be stored
    // beside an old experience.
    if (!experience || !level)
        return NothingStored("SaveUserExperienceAndLevel", "user with experience and level");
    USER_EXP.SetToPrefs(experience->Experience);
    USER_LEVEL.SetToPrefs(level->Level);
    ExplicitSave();
}

void ClientGameProgressSaver::SaveHeroesExperienceAndLevel() {
    std::map<std::string, int32_t> levels;
    std::map<std::string, int64_t> experience;
    for (const auto& node : Ecs::NodesOf<Nodes::SavingSystem_SelfHeroNode>()) {
        const OstrumEcs::Entity& hero = node->GetEntity();
        // One path check serves both maps, so they hold the same heroes and a hero without a path
        // is logged once, under the level key.
        if (!HasPath(hero, HEROES_LEVEL.Key)) continue;
        levels[*hero.ConfigPath] = node->Get<LevelComponent>().Level;
        experience[*hero.ConfigPath] = node->Get<ExperienceComponent>().Experience;
    }
    HEROES_LEVEL.SetToPrefs(levels);
    HEROES_EXP.SetToPrefs(experience);
    ExplicitSave();
}

void ClientGameProgressSaver::SaveHeroSelection() {
    const auto selected = Ecs::FirstNode<Nodes::HeroSelectionSystem_SelectedHeroNode>();
    if (!selected) return NothingStored("SaveHeroSelection", "selected hero");
    // Leaves without asking for a save: the selection stored before stays, since an empty path
    // could not be turned back into a hero.
    if (!HasPath(selected->GetEntity(), SELECTED_HERO.Key)) return;
    SELECTED_HERO.SetToPrefs(*selected->GetEntity().ConfigPath);
    ExplicitSave();
}

// While a campaign runs, only its level, passed levels, location and difficulty are written; the
// offered perks and battles have their own methods. Without a campaign those offers are cleared
// too, so no offer of an ended run is left for the next load.
void ClientGameProgressSaver::SaveCurrentCampaign() {
    if (const auto campaign = Ecs::FirstNode<Nodes::CampaignSystem_CampaignNode>()) {
        CAMPAIGN_CURRENT_LEVEL.SetToPrefs(campaign->Get<LevelComponent>().Level);
        PASSED_LEVELS.SetToPrefs(campaign->Get<CampaignLevelsPoolComponent>().PassedLevels);
        CAMPAIGN_CURRENT_LOCATION.SetToPrefs(campaign->Get<CurrentLocationComponent>().LocationNumber);
        CAMPAIGN_CURRENT_DIFFICULTY.SetToPrefs(campaign->Get<CampaignDifficultyComponent>().Difficulty);
    } else {
        CAMPAIGN_CURRENT_LEVEL.Clear();
        PASSED_LEVELS.Clear();
        CAMPAIGN_CURRENT_LOCATION.Clear();
        CAMPAIGN_CURRENT_DIFFICULTY.Clear();
        CURRENT_RANDOMED_PERKS.Clear();
        CURRENT_RANDOMED_BATTLES.Clear();
    }
    ExplicitSave();
}

// The loader keeps this value for the campaign restore, so without a morale node it is cleared
// rather than left from an earlier run.
void ClientGameProgressSaver::SaveCurrentMorale() {
    if (const auto morale = Ecs::FirstNode<Nodes::MoraleSystem_CampaignMoraleNode>())
        CAMPAIGN_CURRENT_MORALE.SetToPrefs(morale->Get<CampaignMoraleComponent>().Morale);
    else
        CAMPAIGN_CURRENT_MORALE.Clear();
    ExplicitSave();
}

void ClientGameProgressSaver::SaveCurrentCampaignPerks() {
    const Paths perks = PathsOf<Nodes::PerkSelectionSystem_RewardPerkNode>(CURRENT_RANDOMED_PERKS.Key);
    // An empty offer clears the key instead of storing an empty list, so the loader reads no value
    // at all.
    if (perks.empty())
        CURRENT_RANDOMED_PERKS.Clear();
    else
        CURRENT_RANDOMED_PERKS.SetToPrefs(perks);
    ExplicitSave();
}

void ClientGameProgressSaver::SaveCurrentCampaignBattles() {
    if (const auto offer = Ecs::FirstNode<Nodes::BossSelectionSystem_PossibleBattleNode>())
        CURRENT_RANDOMED_BATTLES.SetToPrefs(offer->Get<CampaignPossibleBattlesComponent>().PossibleBattles);
    else
        CURRENT_RANDOMED_BATTLES.Clear();
    ExplicitSave();
}

void ClientGameProgressSaver::SavePerks() {
    // A campaign without perks stores an empty list, whereas no campaign clears the key; the two
    // cases stay distinct in the store.
    if (Ecs::FirstNode<Nodes::CampaignSystem_CampaignNode>()) {
        SavedItems perks;
        for (const auto& node : Ecs::NodesOf<Nodes::PerkSelectionSystem_EquippedCampaignPerkNode>())
            AddItem(perks, node->GetEntity(), CAMPAIGN_PERKS.Key);
        CAMPAIGN_PERKS.SetToPrefs(perks);
    } else {
        CAMPAIGN_PERKS.Clear();
    }
    ExplicitSave();
}

void ClientGameProgressSaver::SaveCampaignStats() {
    const auto stats = Ecs::FirstNode<Nodes::BattleStatisticsSystem_CampaignStatisticsNode>();
    // Absent statistics do not clear the key: the last stored ones stay. SaveBattleStats does the
    // same.
    if (!stats) return NothingStored("SaveCampaignStats", "campaign statistics");
    CAMPAIGN_STATS.SetToPrefs(stats->Get<CampaignStatisticsComponent>());
    ExplicitSave();
}

void ClientGameProgressSaver::SaveBattleStats() {
    const auto stats = Ecs::FirstNode<Nodes::BattleStatisticsSystem_BattleStatisticsNode>();
    if (!stats) return NothingStored("SaveBattleStats", "battle statistics");
    BATTLE_STATS.SetToPrefs(stats->Get<BattleStatisticsComponent>());
    ExplicitSave();
}

// Leaves out the hero given as except, compared by entity id; with null every levelled hero that
// has a path is stored. This key is not wiped by Clear, so it is emptied here once no hero is
// left.
void ClientGameProgressSaver::SaveLeveledUpHeroes(const EntityPtr& except) {
    Paths heroes;
    for (const auto& node : Ecs::NodesOf<Nodes::HeroLevelingUISystem_LeveledHeroNode>()) {
        const OstrumEcs::Entity& hero = node->GetEntity();
        if (except && hero.Id() == except->Id()) continue;
        if (HasPath(hero, LEVELED_UP_HEROES.Key)) heroes.push_back(*hero.ConfigPath);
    }
    if (heroes.empty())
        LEVELED_UP_HEROES.Clear();
    else
        LEVELED_UP_HEROES.SetToPrefs(heroes);
    ExplicitSave();
}

// The quest state and the quest list are stored independently: either may be missing, and its key
// is then cleared while the other is still written.
void ClientGameProgressSaver::SaveDailyQuests() {
    if (const auto state = Ecs::FirstNode<Nodes::DailyQuestSystem_DailyQuestStateNode>())
        DAILY_QUESTS_TIMERS.SetToPrefs(state->Get<DailyQuestStateComponent>().DailyQuestState);
    else
        DAILY_QUESTS_TIMERS.Clear();
    std::vector<DailyQuestData> quests;
    for (const auto& node : Ecs::NodesOf<Nodes::DailyQuestSystem_DailyQuestNode>()) {
        const auto& quest = node->Get<DailyQuestComponent>();
        quests.emplace_back(node->Get<RarityComponent>().Rarity, quest.LocationNumber,
                            quest.EquipmentSlotType);
    }
    if (quests.empty())
        DAILY_QUESTS.Clear();
    else
        DAILY_QUESTS.SetToPrefs(quests);
    ExplicitSave();
}

void ClientGameProgressSaver::SaveCalendarState() {
    if (const auto state = Ecs::FirstNode<Nodes::CalendarSystem_CalendarStateNode>())
        CALENDAR_STATE.SetToPrefs(state->Get<CalendarStateComponent>());
    else
        CALENDAR_STATE.Clear();
    ExplicitSave();
}

// Covers the keys the loader reads except IS_FIRST_CAMPAIGN_COMPLETED, LEVELED_UP_HEROES and
// UNLOCKED_LOCATIONS, which are kept and which the loader clears itself if they do not read. A
// newly loaded key has to be added here or to that check, or a damaged value would fail the next
// start again. It asks for no save; that is left to the caller.
void ClientGameProgressSaver::Clear() {
    SELECTED_HERO.Clear();
    CAMPAIGN_PROGRESS.Clear();
    CAMPAIGN_CURRENT_LOCATION.Clear();
    CAMPAIGN_CURRENT_LEVEL.Clear();
    CAMPAIGN_CURRENT_MORALE.Clear();
    USER_LEVEL.Clear();
    USER_EXP.Clear();
    CAMPAIGN_STATE.Clear();
    TUTORIAL_PROGRESS.Clear();
    HEROES_LEVEL.Clear();
    HEROES_EXP.Clear();
    USER_HEROES.Clear();
    USER_ITEMS.Clear();
    HEROES_ITEMS.Clear();
    REWARD_ITEMS.Clear();
    CAMPAIGN_PERKS.Clear();
    PASSED_LEVELS.Clear();
    CURRENT_RANDOMED_PERKS.Clear();
    CURRENT_RANDOMED_BATTLES.Clear();
    CAMPAIGN_STATS.Clear();
    NEW_ITEMS.Clear();
    ACTUAL_CAMPAIGN.Clear();
    BATTLE_STATS.Clear();
    HEROES_BUILDS.Clear();
    CONTINUE_CAMPAIGN_AVAILABILITY.Clear();
    REPEAT_PROGRESS.Clear();
    CAMPAIGN_CURRENT_DIFFICULTY.Clear();
    DAILY_QUESTS.Clear();
    DAILY_QUESTS_TIMERS.Clear();
    CALENDAR_STATE.Clear();
    REACHED_DAILY_REWARD.Clear();
    CURRENT_RANDOMED_UNIT_CLASS.Clear();
    DAILY_REWARD_LAST_UPDATE_TIME.Clear();
    SELECTED_DIFFICULTY.Clear();
}

void ClientGameProgressSaver::SaveItemsWithNewMark() {
    WriteItemsWithNewMark();
    ExplicitSave();
}

// Sets the value without asking for a save, so that SaveItems can include it in its own. The list
// is written even when empty, which removes old marks.
void ClientGameProgressSaver::WriteItemsWithNewMark() {
    NEW_ITEMS.SetToPrefs(PathsOf<Nodes::RewardSystem_NewItemNode>(NEW_ITEMS.Key));
}

void ClientGameProgressSaver::SaveActualCampaign() {
    if (const auto campaign = Ecs::FirstNode<Nodes::PerkSelectionSystem_ActualCampaignNode>())
        ACTUAL_CAMPAIGN.SetToPrefs(campaign->Get<ActualCampaignDataComponent>());
    else
        ACTUAL_CAMPAIGN.Clear();
    ExplicitSave();
}

void ClientGameProgressSaver::SaveUnitToUpgrade(UnitClass unitClass) {
    // The loader reads this key back as UnitToUpgrade.
    CURRENT_RANDOMED_UNIT_CLASS.SetToPrefs(unitClass);
    ExplicitSave();
}

void ClientGameProgressSaver::SaveCampaignRepeatProgress() {
    const EntityPtr user = SelfUser();
    const auto* repeat = user ? user->Get<CampaignRepeatProgressComponent>() : nullptr;
    if (!repeat) return NothingStored("SaveCampaignRepeatProgress", "user with repeat progress");
    REPEAT_PROGRESS.SetToPrefs(repeat->RepeatProgress);
    ExplicitSave();
}

// Stores the paths of what one hero wears under that hero's path, leaving the builds of other
// heroes in the stored map as they are.
void ClientGameProgressSaver::SaveHeroItemBuild(const std::string& heroPath) {
    const UnitGroupComponent* group = nullptr;
    for (const auto& node : Ecs::NodesOf<Nodes::RewardSystem_PlayerThingNode>()) {
        const OstrumEcs::Entity& entity = node->GetEntity();
        if (!entity.Has<HeroComponent>() || entity.ConfigPath != heroPath) continue;
        // The assignment is meant: a matching hero without a unit group does not end the search,
        // and a later node with the same path may still supply one.
        if ((group = entity.Get<UnitGroupComponent>())) break;
    }
    if (!group) return NothingStored("SaveHeroItemBuild", "own hero \"" + heroPath + "\" with a unit group");
    Paths build;
    for (const EntityPtr& member : OstrumEcs::EcsGroupController::MembersOf(*group))
        if (member->Has<EquippedComponent>() && member->Has<UnitItemComponent>() &&
            HasPath(*member, HEROES_BUILDS.Key))
            build.push_back(*member->ConfigPath);
    // The map is stored whole under one key, so the present one is read first and only this hero's
    // entry is replaced.
    std::shared_ptr<HeroesBuildsMap> builds = HeroesBuilds();
    // An unreadable map does not block the save: a new one starts empty and holds just this build.
    if (!builds) builds = std::make_shared<HeroesBuildsMap>();
    (*builds)[heroPath] = std::move(build);
    HEROES_BUILDS.SetToPrefs(*builds);
    ExplicitSave();
}

void ClientGameProgressSaver::SaveDailyRewardState() {
    const auto state = Ecs::FirstNode<Nodes::DailyQuestSystem_DailyQuestStateNode>();
    // Without the state neither key is touched, so the last stored reward flags and reset time
    // stay together.
    if (!state) return NothingStored("SaveDailyRewardState", "daily-quest state");
    const auto& daily = state->Get<DailyQuestStateComponent>();
    REACHED_DAILY_REWARD.SetToPrefs(daily.ReachedDailyReward);
    // No value is passed on as no value. Ticks of 0 and of exactly MAX_TICKS are accepted; -1 or
    // MAX_TICKS + 1 is logged and the old time stays, while the reward flags set above are saved
    // either way.
    const std::optional<int64_t> ticks = daily.DailyRewardLastUpdateTime;
    // A tick count outside the calendar would not read back and would fail the next load whole.
    if (ticks && (*ticks < 0 || *ticks > Utils::DateTime::MAX_TICKS))
        Platform::Log::Error("Progress saver: the daily reward reset time " + std::to_string(*ticks) +
                             " is no date and time; \"" + DAILY_REWARD_LAST_UPDATE_TIME.Key +
                             "\" left as it was");
    else
        DAILY_REWARD_LAST_UPDATE_TIME.SetToPrefs(
            ticks ? std::optional<Utils::DateTime>(Utils::DateTime{*ticks}) : std::nullopt);
    ExplicitSave();
}

// Kept apart from CAMPAIGN_CURRENT_DIFFICULTY, which SaveCurrentCampaign takes from the running
// campaign and clears when there is none; this choice stays until it is set again or Clear runs.
void ClientGameProgressSaver::SetSelectedDifficulty(int32_t difficulty) {
    SELECTED_DIFFICULTY.SetToPrefs(difficulty);
    ExplicitSave();
}

} // namespace Brevane
