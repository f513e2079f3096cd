/*
 * Runs the life of a campaign as one "Campaign" entity, from the draw of its location to its
 * removal. StartRun draws a location and has CreateCampaign build the entity at level -1 with a
 * first battle chosen; selecting that battle raises the level to 0, and then it is loaded. From
 * there each round asks for the battles of the next level and selects one, which uses up the run's
 * own copy of the pools. The location shown in the menu is kept apart, on the "SelectedLocation"
 * entity, and outlives runs.
 */
#include "meta/campaign_system.h"

#include <algorithm>
#include <climits>
#include <exception>
#include <utility>

#include "battle/battle_config.h"
#include "classes/hero_class_markers.h"
#include "config/service/ecs_config_service.h"
#include "ecs/ecs.h"
#include "ecs/engine/random_util.h"
#include "meta/campaign_hero_component.h"
#include "meta/campaign_location_definer.h"
#include "meta/campaign_markers.h"
#include "meta/campaign_events.h"
#include "meta/campaign_progress_system.h"
#include "meta/chat_config.h"
#include "meta/hero_components.h"
#include "meta/hero_selection_system.h"
#include "meta/level_components.h"
#include "meta/morale_components.h"
#include "platform/log.h"
#include "registry/nodes/ui_screens.h"
#include "meta/tutorial_progress_components.h"

namespace Brevane {
namespace {

using OstrumEcs::Ecs;
using OstrumEcs::EntityPtr;

const CampaignProgressComponent* UserProgress() {
    const auto user = Ecs::FirstNode<Nodes::TopPanelSystem_SelfUserNode>();
    return user ? user->GetEntity().Get<CampaignProgressComponent>() : nullptr;
}

// The selected hero's location, or none (logged).
std::optional<CampaignLocationLevels> SelectedHeroLocation(int32_t locationNumber) {
    // A missing hero and a hero without a campaign configuration are handled alike: both are
    // logged and give no location, for which the callers have a neutral answer.
    const EntityPtr hero = HeroSelectionSystem::SelectedHero();
    const auto* campaign = hero ? hero->Get<CampaignComponent>() : nullptr;
    if (!campaign) {
        Platform::Log::Error("No selected hero with a campaign configuration: no campaign location " +
                             std::to_string(locationNumber));
        return std::nullopt;
    }
    return CampaignLocationDefiner::GetCampaignLocation(locationNumber, UserProgress(), *campaign);
}

std::vector<int32_t> BossLevels(std::size_t poolsCount) {
    std::vector<int32_t> levels;
    // Capped so that each number fits the 32-bit list; three pools give 1, 2, 3.
    const std::size_t count = std::min<std::size_t>(poolsCount, INT32_MAX);
    levels.reserve(count);
    for (std::size_t i = 1; i <= count; ++i) levels.push_back(static_cast<int32_t>(i));
    return levels;
}

// Turns a read that throws into a logged null, so the caller can go on without the record. The
// text passed in names what the run then lacks.
template <class Config>
std::shared_ptr<const Config> ReadSingleton(const char* what) {
    try {
        return Config::INSTANCE();
    } catch (const std::exception& error) {
        Platform::Log::Error(std::string("No \"") + std::string(Config::KEY) + "\": " + what + ": " + error.what());
        return nullptr;
    }
}

} // namespace

// Takes the first campaign found, which relies on CreateCampaign clearing away earlier ones.
std::shared_ptr<CampaignSystem::CampaignNode> CampaignSystem::Campaign() { return Ecs::FirstNode<CampaignNode>(); }

void CampaignSystem::CreateCampaign(CreateCampaignEvent& e, OstrumEcs::EntityStubNode&) {
    // Cleared first, so that every early return below leaves the sender the answer for a refused
    // campaign.
    e.Campaign = nullptr;
    const EntityPtr hero = HeroSelectionSystem::SelectedHero();
    const auto* heroCampaign = hero ? hero->Get<CampaignComponent>() : nullptr;
    if (!heroCampaign) {
        Platform::Log::Error("No campaign created: no selected hero with a campaign configuration");
        return;
    }
    const CampaignProgressComponent* progress = UserProgress();
    const std::optional<CampaignLocationLevels> location =
        CampaignLocationDefiner::GetCampaignLocation(e.LocationNumber, progress, *heroCampaign);
    if (!location) {
        Platform::Log::Error("No campaign created at location " + std::to_string(e.LocationNumber));
        return;
    }

    // Every draw comes before any entity exists, so a refused campaign leaves nothing behind.
    auto pools = OstrumEcs::NewComponent<CampaignLevelsPoolComponent>();
    // The run gets its own pools and counts, because selecting battles uses them up while the
    // hero's configuration must stay whole for later runs.
    pools->TimesPossible = location->LevelTimesPossible;
    pools->LevelsPool = location->LevelsPools;

    const std::shared_ptr<const CampaignScalingConfig> scaling =
        ReadSingleton<CampaignScalingConfig>("the run has no starting units");
    // Without the scaling record the list is empty, and the party consists of the player slot
    // alone.
    const std::vector<UnitClass> startingUnits = GetStartingUnits(scaling.get());
    std::optional<ModsData> mods = GetCampaignMods(*location, e.Difficulty);
    // Drawn for level 0 although the new run stands at -1: this is the battle its first selection
    // will enter.
    const std::vector<std::string> firstOffer = GetLevelsFromPools(0, pools->LevelsPool);
    if (firstOffer.empty()) {
        Platform::Log::Error("No campaign created at location " + std::to_string(e.LocationNumber) +
                             ": its first pool offers no battle");
        return;
    }

    // One campaign at a time: a run started while another is held replaces it, ended as any run
    // ends (its perks and its hero's run state go with it).
    if (Campaign()) {
        Platform::Log::Warning("A new campaign replaces the running one");
        Ecs::STUB()->SendEvent(EndCampaignEvent{});
    }
    // Ending a run removes only the first campaign found, so this clears whatever is still left
    // before the new one is made.
    for (const auto& previous : Ecs::NodesOf<CampaignNode>()) Ecs::RemoveEntity(previous->EntityPtr());

    const EntityPtr campaign = Ecs::CreateEntity(std::string("Campaign"));

    auto data = OstrumEcs::NewComponent<ActualCampaignDataComponent>();
    // The player's slot comes first and has neither class record nor name; the drawn units follow
    // in the order of their groups.
    data->Units.push_back(CampaignUnitData{"player", "", 0, false});
    std::map<UnitClass, std::vector<std::string>> names;
    // Copied out of the shared record, because GetName strikes out each name it gives. Without the
    // record the map stays empty and the units go unnamed.
    if (const auto chat = ReadSingleton<ChatConfig>("the party gets no chat names")) names = chat->Units;
    for (const UnitClass unitClass : startingUnits) {
        std::string path = GetClassConfigPath(scaling.get(), unitClass, hero.get());
        // A class without a unit record keeps its place in the party as a free slot, with no name.
        std::string name = path.empty() ? std::string() : GetName(unitClass, names);
        data->Units.push_back(CampaignUnitData{std::move(path), std::move(name), 0, false});
        Platform::Log::Info("The run's party: " + ToLogText(data->Units.back()));
    }
    data->TakenLocations.push_back(e.LocationNumber);

    int32_t maxCompleted = -1;
    // No lower bound is needed, since a negative location was already refused above. A list too
    // short for the location means nothing was completed there, and -1 stays.
    if (progress && e.LocationNumber < static_cast<int32_t>(progress->MaxDifficultyPerLocation.size()))
        maxCompleted = progress->MaxDifficultyPerLocation[static_cast<std::size_t>(e.LocationNumber)];

    campaign->AddComponent(data);
    campaign->AddComponent(pools);
    // Starts one below the first level, since each selection adds one: the first battle brings the
    // run to level 0.
    campaign->Add<LevelComponent>(-1);
    auto morale = OstrumEcs::NewComponent<CampaignMoraleComponent>();
    morale->Morale = location->InitialMorale;
    morale->MaxMorale = location->MaxMorale;
    campaign->AddComponent(morale);
    campaign->Add<CurrentLocationComponent>()->LocationNumber = e.LocationNumber;
    campaign->Add<CampaignModsComponent>()->ModsData = std::move(mods);
    auto difficulty = OstrumEcs::NewComponent<CampaignDifficultyComponent>();
    difficulty->Difficulty = e.Difficulty;
    difficulty->MaxCompletedDifficulty = maxCompleted;
    campaign->AddComponent(difficulty);
    // Even if the first pool offers several battles, the run begins with the first one drawn;
    // StartRun reads it from here.
    campaign->Add<CampaignSelectedLevelComponent>()->SelectedLevelBattlePath = firstOffer.front();
    campaign->Add<CampaignTakenRewardsComponent>();
    campaign->Add<CampaignBossLevelsComponent>()->BossLevels = BossLevels(location->LevelsPools.size());
    campaign->Add<CampaignAdsContinueComponent>();

    // Answered last, so the sender gets the campaign with all its components on it.
    e.Campaign = Ecs::NodeOfEntity<CampaignNode>(*campaign);
}

void CampaignSystem::GetNextCampaignLevels(GetNextCampaignLevelsEvent& e, OstrumEcs::EntityStubNode&) {
    const auto campaign = Campaign();
    if (!campaign) {
        Platform::Log::Error("No campaign: no next battles offered");
        return;
    }
    const int32_t level = campaign->Get<LevelComponent>().Level;
    // Stops here because level + 1 would overflow.
    if (level == INT32_MAX) {
        Platform::Log::Error("The campaign is at its last possible level: no next battles offered");
        return;
    }
    e.Level = level + 1;
    // Only a draw, with nothing marked on the run: asking twice may offer different battles for
    // the same level. Past the last pool the list comes back empty although Level is already set.
    e.ResultBattleConfigPaths = GetLevelsFromPools(e.Level, campaign->Get<CampaignLevelsPoolComponent>().LevelsPool);
}

void CampaignSystem::MarkLevelAsSelected(SelectCampaignLevelEvent& e, OstrumEcs::EntityStubNode&) {
    // A stored run being replayed takes the same path; IsLoadingState makes no difference here.
    MarkLevelAsSelected(e.SelectedLevelBattlePath);
}

void CampaignSystem::MarkLevelAsSelected(const std::string& path) {
    const auto campaign = Campaign();
    if (!campaign) {
        Platform::Log::Error("No campaign: the battle \"" + path + "\" was not selected");
        return;
    }
    // A reference, so the increment below changes the campaign itself. It comes after the overflow
    // check, so a refused selection changes neither path, level nor pools.
    int32_t& level = campaign->Get<LevelComponent>().Level;
    if (level == INT32_MAX) {
        Platform::Log::Error("The campaign is at its last possible level: the battle \"" + path + "\" was not selected");
        return;
    }
    campaign->Get<CampaignSelectedLevelComponent>().SelectedLevelBattlePath = path;
    ++level;
    MarkLevelAsSelectedInPool(path, campaign->Get<CampaignLevelsPoolComponent>());
}

void CampaignSystem::MarkLevelAsSelectedInPool(const std::string& path, CampaignLevelsPoolComponent& pools) {
    // Lists every selection in order, so a battle fought twice stands here twice.
    pools.PassedLevels.push_back(path);
    const auto times = pools.TimesPossible.find(path);
    if (times != pools.TimesPossible.end()) {
        // With a count of 2, the first selection leaves 1 and the battle stays on offer; the
        // second leaves 0 and it goes. The check against the minimum keeps the decrement from
        // overflowing.
        if (times->second > INT32_MIN) --times->second;
        if (times->second > 0) return;
    }
    // A battle without a count goes at its first selection. It is taken out of every pool, since a
    // later level may list the same path.
    for (LevelsPoolData& pool : pools.LevelsPool) pool.LevelsPool.erase(path);
}

void CampaignSystem::DestroyCampaign(EndCampaignEvent&, OstrumEcs::EntityStubNode&) {
    const auto campaign = Campaign();
    if (!campaign) {
        Platform::Log::Warning("No campaign to end");
        return;
    }
    // The markers go before the campaign entity does, and from every hero carrying one rather than
    // just the selected hero.
    for (const auto& hero : Ecs::NodesOf<CampaignHeroNode>())
        hero->GetEntity().RemoveIfPresent<CampaignHeroComponent>();
    Ecs::RemoveEntity(campaign->EntityPtr());
}

void CampaignSystem::SelectCampaign(SelectCampaignLocationEvent& e, OstrumEcs::EntityStubNode&) {
    SelectedCampaignComponent& selected = GetOrCreateSelectedLocationCampaign();
    // Must be compared before the new number is stored: going from 3 to 1 is left. After the
    // tutorial the old number is -1, so location 0 or higher is never left of it.
    e.IsLeft = e.LocationNumber < selected.LocationNumber;
    selected.LocationNumber = e.LocationNumber;
    selected.IsTutorial = false;
}

void CampaignSystem::SelectTutorial(SelectTutorialLocationEvent&, OstrumEcs::EntityStubNode&) {
    SelectedCampaignComponent& selected = GetOrCreateSelectedLocationCampaign();
    selected.LocationNumber = -1;
    selected.IsTutorial = true;
}

void CampaignSystem::MarkFirstBattleAsCountedDown(BattleCountedDownEvent&, OstrumEcs::EntityStubNode&) {
    // The marker is added once; later countdowns of the same run find it there and change nothing.
    if (const auto campaign = Campaign())
        campaign->GetEntity().AddComponentIfAbsent(OstrumEcs::NewComponent<FirstBattleCountedDownComponent>());
}

// The loaded session's last location is selected by the main menu itself.
void CampaignSystem::SelectLastLocation(OstrumEcs::NodeAddedEvent&, Nodes::SavingSystem_LoadedSessionNode&) {}

std::vector<std::string> CampaignSystem::GetLevelsFromPools(int32_t level, const std::vector<LevelsPoolData>& pools) {
    if (level < 0 || static_cast<std::size_t>(level) >= pools.size()) {
        Platform::Log::Error("No battle pool for campaign level " + std::to_string(level) + " (" +
                             std::to_string(pools.size()) + " pools): nothing offered");
        return {};
    }
    const LevelsPoolData& pool = pools[static_cast<std::size_t>(level)];
    // Drawing from a copy keeps the run's pool intact; a battle leaves it only when it is
    // selected.
    std::set<std::string> left = pool.LevelsPool;
    return RandomUtil::GetRandomElementsFromHash(left, pool.CountToSelect);
}

SelectedCampaignComponent& CampaignSystem::GetOrCreateSelectedLocationCampaign() {
    // The reference points into the entity's component, so what the callers write through it stays
    // for the next call.
    if (const auto node = Ecs::FirstNode<SelectedLocationNode>()) return node->Get<SelectedCampaignComponent>();
    const EntityPtr entity = Ecs::CreateEntity(std::string("SelectedLocation"));
    return *entity->Add<SelectedCampaignComponent>();
}

std::string CampaignSystem::GetClassConfigPath(const CampaignScalingConfig* config, UnitClass unitClass,
                                               const OstrumEcs::Entity* hero) {
    // Comes before the record lookup, so for such a hero it overrides the configured path and
    // works even when the scaling record could not be read.
    if (unitClass == UnitClass::Oracle && hero && hero->Has<NecroComponent>()) return NECRO_ORACLE_PATH;
    if (config) {
        const auto path = config->ClassesConfigPaths.find(unitClass);
        if (path != config->ClassesConfigPaths.end()) return path->second;
    }
    Platform::Log::Error("No unit record for class " + std::to_string(static_cast<int32_t>(unitClass)) +
                         " in \"campaign-scaling-config\": its party slot stays free");
    return {};
}

std::string CampaignSystem::GetName(UnitClass unitClass, std::map<UnitClass, std::vector<std::string>>& names) {
    auto list = names.find(unitClass);
    // A class with no list, or whose names are used up, falls back to the list under None, which
    // all such classes share.
    if (list == names.end() || list->second.empty()) list = names.find(UnitClass::None);
    if (list == names.end() || list->second.empty()) {
        Platform::Log::Warning("No chat name left for class " + std::to_string(static_cast<int32_t>(unitClass)));
        return {};
    }
    std::vector<std::string>& left = list->second;
    std::string name = RandomUtil::GetRandomElement(left);
    // Removes a single entry, so a name is given once per time it is listed. The map belongs to
    // the caller and carries the used names over to the next unit.
    left.erase(std::find(left.begin(), left.end(), name));
    return name;
}

std::vector<UnitClass> CampaignSystem::GetStartingUnits(const CampaignScalingConfig* config) {
    std::vector<UnitClass> classes;
    if (!config) return classes;
    // Groups are taken in order, and the same class may be drawn again: a count of 2 over two
    // classes can give one of them twice. A count of zero or less adds nothing.
    for (const ClassCountTuple& group : config->StartingUnits)
        for (int32_t i = 0; i < group.Count; ++i) classes.push_back(RandomUtil::GetRandomElement(group.Classes));
    return classes;
}

std::vector<int32_t> CampaignSystem::GetBossesLevels(int32_t locationNumber) {
    const auto location = SelectedHeroLocation(locationNumber);
    // Built from the number of pools alone, by the same helper that fills a new run's boss levels,
    // so the menu and the run agree.
    return location ? BossLevels(location->LevelsPools.size()) : std::vector<int32_t>{};
}

int32_t CampaignSystem::GetLocationBossInitialLevel(int32_t locationNumber) {
    const auto location = SelectedHeroLocation(locationNumber);
    return location ? location->InitialBossLevel : 0;
}

void CampaignSystem::SelectLastLocationForHero() {
    const EntityPtr hero = HeroSelectionSystem::SelectedHero();
    if (!hero) {
        Platform::Log::Error("No selected hero: no menu location selected");
        return;
    }
    const auto* tutorial = hero->Get<HeroTutorialComponent>();
    const auto* tutorialProgress = hero->Get<HeroTutorialProgressComponent>();
    const std::size_t tutorialBattles = tutorial ? tutorial->TutorialBattleConfigPaths.size() : 0;
    const int32_t passed = tutorialProgress ? tutorialProgress->Progress : 0;
    // Zero passed battles of three means the tutorial is still open, three means it is done. The
    // negative test comes first because the cast would turn such a value into a huge count.
    if (passed < 0 || static_cast<std::size_t>(passed) < tutorialBattles) {
        Ecs::STUB()->SendEvent(SelectTutorialLocationEvent{});
        return;
    }
    const auto* campaign = hero->Get<CampaignComponent>();
    const int64_t locations = campaign ? static_cast<int64_t>(campaign->Locations.size()) : 0;
    // Capped by both limits: keys opening 3 locations for a hero with 2 give min(2, 1), so index
    // 1. With either count at 0 the result is -1, which is raised to 0 when sent.
    const int64_t last = std::min<int64_t>(CampaignProgressSystem::GetUnlockedLocationsCount() - 1, locations - 1);
    // Without any open location the first is shown.
    Ecs::STUB()->SendEvent(SelectCampaignLocationEvent(static_cast<int32_t>(std::max<int64_t>(last, 0)), true, false, false));
}

std::optional<ModsData> CampaignSystem::GetCampaignMods(const CampaignLocationLevels& location, int32_t difficulty) {
    const ModsData* entry = nullptr;
    location.ModsOnDifficulty.ForEach([&](int32_t threshold, const ModsData& mods) {
        // The last fitting entry in the record's order wins: with thresholds 0, 3 and 6,
        // difficulty 4 takes the entry at 3. If none fits, the run has no modifiers.
        if (threshold <= difficulty) entry = &mods;
    });
    if (!entry) return std::nullopt;
    std::vector<std::string> pool = entry->BossBuffs;
    ModsData run;
    // Drawn from a copy until the count is met or the pool runs dry: a count of 3 with two buffs
    // gives both. The run's own ModsCount is left at 0, since only the drawn list is used from
    // here on.
    for (int32_t i = 0; i < entry->ModsCount && !pool.empty(); ++i) run.BossBuffs.push_back(GetModAndRemoveFromPool(pool));
    run.OneOffHeroBuffs = entry->OneOffHeroBuffs;
    run.BattleStartSkillsOnHero = entry->BattleStartSkillsOnHero;
    return run;
}

std::string CampaignSystem::GetModAndRemoveFromPool(std::vector<std::string>& list) {
    // The list goes in by reference because the caller relies on the drawn buff being gone from it
    // at the next draw.
    std::vector<std::string> drawn = RandomUtil::GetRandomElementsFromHash(list, 1);
    return drawn.empty() ? std::string() : std::move(drawn.front());
}

bool CampaignSystem::StartRun(const CampaignComponent* heroCampaign, int32_t menuLocation, int32_t difficulty) {
    // Stays 0 when the hero has no campaign configuration, or the menu location has no entry or an
    // empty one.
    int32_t location = 0;
    if (heroCampaign)
        if (const auto choices = heroCampaign->RandomLocation.find(menuLocation);
            choices != heroCampaign->RandomLocation.end() && !choices->second.empty())
            location = RandomUtil::GetRandomElement(choices->second);
    // A named event rather than a temporary, because its answer is read back after sending.
    CreateCampaignEvent create(location, difficulty);
    OstrumEcs::Ecs::STUB()->SendEvent(create);
    if (!create.Campaign) {
        Platform::Log::Error("No campaign run started at location " + std::to_string(location));
        return false;
    }
    // Copied, as the selection event below writes to the same field.
    const std::string path = create.Campaign->Get<CampaignSelectedLevelComponent>().SelectedLevelBattlePath;
    std::shared_ptr<const BattleConfig> battle;
    try {
        battle = OstrumEcs::EcsConfigService::Current().GetConfig<BattleConfig>(path);
    } catch (const std::exception& e) {
        // The pointer stays null after a failed read, so the check below handles both a throw and
        // an empty result.
        Platform::Log::Error("The campaign battle \"" + path + "\" cannot be read: " + e.what());
    }
    if (!battle) {
        // The campaign already exists at this point; ending it keeps a failed start from leaving a
        // run without a battle.
        OstrumEcs::Ecs::STUB()->SendEvent(EndCampaignEvent{});
        return false;
    }
    // Selection must come before loading: it moves the run from -1 to 0, the level the load event
    // names.
    OstrumEcs::Ecs::STUB()->SendEvent(SelectCampaignLevelEvent(path, false));
    OstrumEcs::Ecs::STUB()->SendEvent(LoadCampaignBattleEvent(0, std::move(battle)));
    return true;
}

} // namespace Brevane
