/*
 * Records won battles as progress on the user, the run and the selected hero, and derives from
 * that progress what the loot level and the menus ask for. A campaign win is read from the running
 * campaign (location, difficulty, level) and written into the user's per-location lists, where -1
 * means nothing reached yet. Tutorial wins go to the selected hero's own counter instead. A
 * handler that lacks the campaign, user or hero it needs logs this and changes nothing.
 */
#include "meta/campaign_progress_system.h"

#include <algorithm>
#include <climits>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "ecs/ecs.h"
#include "ecs/group.h"
#include "items/ownership_components.h"
#include "items/user_components.h"
#include "meta/campaign_components.h"
#include "meta/campaign_markers.h"
#include "meta/campaign_run_markers.h"
#include "meta/campaign_scaling_config.h"
#include "meta/hero_selection_system.h"
#include "meta/level_components.h"
#include "meta/location_unlocking_config.h"
#include "platform/log.h"
#include "registry/nodes/ui_screens.h"
#include "meta/tutorial_progress_components.h"

namespace Brevane {
namespace {

using OstrumEcs::Ecs;
using OstrumEcs::EntityPtr;

EntityPtr User() {
    const auto node = Ecs::FirstNode<Nodes::TopPanelSystem_SelfUserNode>();
    return node ? node->EntityPtr() : nullptr;
}

// The highest entry, -1 for an empty list.
int32_t Largest(const std::vector<int32_t>& list) {
    return list.empty() ? -1 : *std::max_element(list.begin(), list.end());
}

// The entry at the index, -1 when the list has none there.
int32_t EntryAt(const std::vector<int32_t>& list, int32_t index) {
    // Only the upper end is checked, so the index must not be negative; the win handler refuses a
    // negative location before it gets here.
    return index < static_cast<int32_t>(list.size()) ? list[static_cast<std::size_t>(index)] : -1;
}

// Sets the entry, first growing the list with -1 entries up to it.
void SetEntry(std::vector<int32_t>& list, int32_t index, int32_t value) {
    // Setting index 3 in the list {2} gives {2, -1, -1, value}, so the locations skipped over
    // still read as not reached.
    if (static_cast<std::size_t>(index) >= list.size()) list.resize(static_cast<std::size_t>(index) + 1, -1);
    list[static_cast<std::size_t>(index)] = value;
}

} // namespace

void CampaignProgressSystem::IncreaseCampaignProgressAfterWin(EndBattleEvent& e, CampaignBattleFieldNode& node) {
    if (!e.IsWin) return;
    const auto campaign = Ecs::FirstNode<Nodes::CampaignSystem_CampaignNode>();
    if (!campaign) {
        Platform::Log::Error("A campaign battle was won without a campaign: no progress recorded");
        return;
    }
    const EntityPtr user = User();
    auto* progress = user ? user->Get<CampaignProgressComponent>() : nullptr;
    if (!progress) {
        Platform::Log::Error("No user with campaign progress: the won battle is not recorded");
        return;
    }
    const int32_t location = campaign->Get<CurrentLocationComponent>().LocationNumber;
    if (location < 0) {
        Platform::Log::Error("The campaign's location " + std::to_string(location) + " cannot be recorded");
        return;
    }
    const int32_t difficulty = campaign->Get<CampaignDifficultyComponent>().Difficulty;
    const int32_t level = campaign->Get<LevelComponent>().Level;
    const std::size_t poolsCount = campaign->Get<CampaignLevelsPoolComponent>().LevelsPool.size();
    // Held in 64 bits so that the + 1 in the last-battle check cannot overflow.
    const int64_t battleLevel = node.Get<LevelComponent>().Level;

    // The stored values are read before the lists are written below, so each comparison is against
    // the state before this win.
    const int32_t previousBest = Largest(progress->MaxDifficultyPerLocation);
    const int32_t storedLevel = EntryAt(progress->MaxProgressOnLocation, location);
    const int32_t storedDifficulty = EntryAt(progress->MaxDifficultyPerLocation, location);

    // An unrecorded location reads as -1, so even a win at level 0 counts as a best run. Equalling
    // the stored level does not.
    if (storedLevel < level) {
        campaign->GetEntity().AddComponentIfAbsent(OstrumEcs::NewComponent<BestRunComponent>());
        SetEntry(progress->MaxProgressOnLocation, location, level);
    }
    // Difficulty counts as completed only with the battle of the last pool: with 10 pools that is
    // battle level 9. A lower or equal difficulty leaves the entry alone.
    if (battleLevel + 1 == static_cast<int64_t>(poolsCount) && storedDifficulty < difficulty)
        SetEntry(progress->MaxDifficultyPerLocation, location, difficulty);
    // With a best of 2, a win at difficulty 3 sets the loot level to 2, the best before this win.
    // This holds for each win above the best, not just the last battle, and replaces the value a
    // first creation would read from the list raised above.
    if (difficulty > previousBest) GetLootContainerLevelComponent().LootContainerLevel = previousBest;
    if (IsCampaignPseudoFinished(*campaign))
        user->AddComponentIfAbsent(OstrumEcs::NewComponent<FirstCampaignCompletedComponent>());
}

void CampaignProgressSystem::IncreaseTutorialProgressAfterWin(EndBattleEvent& e, TutorialBattleFieldNode&) {
    if (!e.IsWin) return;
    const EntityPtr hero = HeroSelectionSystem::SelectedHero();
    auto* progress = hero ? hero->Get<HeroTutorialProgressComponent>() : nullptr;
    if (!progress) {
        Platform::Log::Error("No selected hero with tutorial progress: the won tutorial battle is not recorded");
        return;
    }
    // The guard stops the counter at the maximum instead of overflowing.
    if (progress->Progress < INT32_MAX) ++progress->Progress;
    const auto* tutorial = hero->Get<HeroTutorialComponent>();
    const int64_t battles = tutorial ? static_cast<int64_t>(tutorial->TutorialBattleConfigPaths.size()) : 0;
    // Progress already includes this win: with three tutorial battles, the second win gives 2 > 2,
    // which is false, and the third gives 3 > 2, which unlocks. Further wins find the marker
    // already there.
    if (progress->Progress > battles - 1) {
        auto unlocked = OstrumEcs::NewComponent<NewLocationUnlockedComponent>();
        unlocked->IsTutorial = true;
        hero->AddComponentIfAbsent(unlocked);
    }
}

void CampaignProgressSystem::SetTutorial(SetTutorialProgressEvent& e, OstrumEcs::EntityStubNode&) {
    const EntityPtr hero = HeroSelectionSystem::SelectedHero();
    auto* progress = hero ? hero->Get<HeroTutorialProgressComponent>() : nullptr;
    if (!progress) {
        Platform::Log::Error("No selected hero with tutorial progress: the tutorial progress is not set");
        return;
    }
    // Taken as given, without a range check; a negative value makes the main menu select the
    // tutorial again.
    progress->Progress = e.Progress;
}

// Keys open locations only through the count asked for; gaining or losing one announces nothing.
void CampaignProgressSystem::MarkNewLocationAsUnlocked(OstrumEcs::NodeAddedEvent&, LocationKeyNode&) {}
void CampaignProgressSystem::MarkNewLocationAsUnlocked(ChangeCountEvent&, LocationKeyNode&) {}

int32_t CampaignProgressSystem::GetUnlockedLocationsCount() {
    std::shared_ptr<const LocationUnlockingConfig> config;
    try {
        config = LocationUnlockingConfig::INSTANCE();
    } catch (const std::exception& error) {
        Platform::Log::Error(std::string("No \"location-unlocking-config\": no location opened by keys: ") + error.what());
        return 0;
    }
    if (!config) return 0;
    int64_t keys = 0;
    if (const EntityPtr user = User()) {
        for (const EntityPtr& item : OstrumEcs::EcsGroupController::MembersOf(*user->Get<UserGroupComponent>())) {
            // Items without a configuration path are skipped. The first item with the key path
            // decides the count, and one without a count component leaves it at 0.
            if (!item->ConfigPath || *item->ConfigPath != config->KeyItemPath) continue;
            if (const auto* count = item->Get<CountComponent>()) keys = count->Count;
            break;
        }
    }
    int32_t open = 0;
    // Each threshold is tested on its own, so their order does not matter: thresholds 1, 3 and 5
    // with 4 keys open two locations. A threshold of 0 is open without keys.
    for (const int32_t required : config->RequiredKeysForUnlock)
        if (required <= keys) ++open;
    return open;
}

LootContainerLevelComponent& CampaignProgressSystem::GetLootContainerLevelComponent() {
    // Once the entity exists its value is returned as it stands; the user's progress is read only
    // when the entity is made.
    if (const auto node = Ecs::FirstNode<LootContainerLevelNode>()) return node->Get<LootContainerLevelComponent>();
    const EntityPtr user = User();
    const auto* progress = user ? user->Get<CampaignProgressComponent>() : nullptr;
    const EntityPtr entity = Ecs::CreateEntity(std::string("LootLevelComponent"));
    auto level = entity->Add<LootContainerLevelComponent>();
    level->LootContainerLevel = progress ? Largest(progress->MaxDifficultyPerLocation) : -1;
    return *level;
}

bool CampaignProgressSystem::IsCampaignPseudoFinished(const Nodes::CampaignSystem_CampaignNode& campaign) {
    std::shared_ptr<const CampaignScalingConfig> config;
    try {
        config = CampaignScalingConfig::INSTANCE();
    } catch (const std::exception& error) {
        Platform::Log::Error(std::string("No \"campaign-scaling-config\": the campaign is not pseudo-finished: ") +
                             error.what());
        return false;
    }
    if (!config) return false;
    // With a pseudo-final level of 10 this holds from level 9 on, and stays true at higher levels.
    // The 64-bit casts keep the subtraction from overflowing.
    return static_cast<int64_t>(campaign.Get<LevelComponent>().Level) >=
           static_cast<int64_t>(config->PseudoLastBossLevel) - 1;
}

} // namespace Brevane
