/*
 * Feeds the daily quest screen from the game state while the screen is active. Showing it fills it
 * once and starts a routine that fills it again after every wait; hiding it or destroying the
 * system stops that routine. A fill rebuilds the whole list, ready quests first and locked slots
 * after them, and then the rarity timers. Problems with the player, the hero, the config or a
 * location are logged and shorten or simplify the list.
 */
#include "ui/daily_quests/daily_quest_ui_system.h"

#include <algorithm>
#include <exception>
#include <string>

#include <boost/describe/enum_to_string.hpp>

#include "ecs/ecs.h"
#include "ecs/engine/ecs_scheduler.h"
#include "ecs/engine/main_thread_dispatcher.h"
#include "items/daily_quest_components.h"
#include "items/daily_quest_config.h"
#include "items/daily_quest_system.h"
#include "items/economy_components.h"
#include "meta/campaign_config.h"
#include "meta/campaign_progress_system.h"
#include "meta/hero_selection_system.h"
#include "meta/reward_ui_data_of.h"
#include "platform/log.h"
#include "registry/nodes/ui_screens.h"
#include "interfaces/net/net_time.h"
#include "skills/skills_utils.h"
#include "ui/daily_quests/daily_quest_screen.h"

namespace Brevane::UI {

using Ostrum::Net::NetTime;
using OstrumEcs::Ecs;
using OstrumEcs::EntityPtr;

namespace {

template <class E> std::string Name(E value) {
    return boost::describe::enum_to_string(value, "(unknown)");
}

// The card of a chest record, from a clone that the deferred removal takes away again.
RewardUIData ChestCard(const std::string& path) {
    // If no clone can be made, the result is a default card and there is nothing to remove.
    const EntityPtr chest = OstrumEcs::SkillsUtils::CreateFromRecord(path, "DailyQuestUISystem: chest card");
    if (!chest) return RewardUIData{};
    RewardUIData card = RewardUIDataOf(chest);
    OstrumEcs::EcsScheduler::RemoveEntityWithDelay(chest);
    return card;
}

// The background of a campaign location: the first of its backgrounds.
std::optional<Backgrounds> BackgroundOf(const CampaignComponent* campaign, int32_t location,
                                        const std::string& hero) {
    // Valid locations are 0 to size - 1: with 7 locations, 6 passes and 7 is logged. A missing
    // campaign counts as having no locations.
    if (!campaign || location < 0 || static_cast<std::size_t>(location) >= campaign->Locations.size()) {
        Platform::Log::Error("DailyQuestUISystem: the quest's location " + std::to_string(location) +
                             " is not one of the " +
                             std::to_string(campaign ? campaign->Locations.size() : 0) + " locations of \"" +
                             hero + "\": it shows no background");
        return std::nullopt;
    }
    const auto* first = campaign->Locations[static_cast<std::size_t>(location)].Backgrounds.First();
    if (!first) {
        Platform::Log::Error("DailyQuestUISystem: location " + std::to_string(location) + " of \"" + hero +
                             "\" has no background");
        return std::nullopt;
    }
    return *first;
}

} // namespace

DailyQuestUISystem::~DailyQuestUISystem() {
    StopUpdating();
}

void DailyQuestUISystem::StopUpdating() {
    ::Utils::MainThreadDispatcher::StopRoutine(updatingRoutine_);
    // Without a handle, UpdatingRoutine reports that nothing is running.
    updatingRoutine_.reset();
}

void DailyQuestUISystem::ShowScreen(OstrumEcs::NodeAddedEvent&, ActiveScreenNode& node) {
    FillScreen(node.Get<DailyQuestScreenComponent>());
    // The handle is about to be overwritten, and a routine whose handle is lost could no longer be
    // stopped from here.
    StopUpdating();
    updatingRoutine_ = ::Utils::MainThreadDispatcher::StartRoutine(UpdateScreenRoutine(node.EntityPtr()));
}

void DailyQuestUISystem::HideScreen(OstrumEcs::NodeRemoveEvent&, ActiveScreenNode& node) {
    if (DailyQuestScreen* screen = node.Get<DailyQuestScreenComponent>().DailyQuestScreen.Get())
        screen->Hide();
    // Runs even when the view is already gone, so the refresh does not outlive the screen.
    StopUpdating();
}

void DailyQuestUISystem::FillScreen(const DailyQuestScreenComponent& component) {
    DailyQuestScreen* screen = component.DailyQuestScreen.Get();
    if (!screen) {
        Platform::Log::Error("DailyQuestUISystem: the daily quest screen has no view");
        return;
    }
    screen->Show();
    screen->Fill(GetQuestsData(), GetTimersData());
}

std::vector<DailyQuestUIData> DailyQuestUISystem::GetQuestsData() {
    std::vector<DailyQuestUIData> list;
    if (!Ecs::FirstNode<Nodes::TopPanelSystem_SelfUserNode>()) {
        Platform::Log::Error("DailyQuestUISystem: no player: no daily quests to show");
        return list;
    }
    const auto hero = Ecs::FirstNode<HeroSelectionSystem::SelectedHeroNode>();
    if (!hero) {
        Platform::Log::Error("DailyQuestUISystem: no selected hero: no daily quests to show");
        return list;
    }
    const EntityPtr heroEntity = hero->EntityPtr();
    // Used only in log messages: the config path, else the entity's name, else "?".
    const std::string heroName = heroEntity->ConfigPath.value_or(heroEntity->Name.value_or("?"));
    // May be null; the quests are still listed then, but without backgrounds.
    const auto* campaign = heroEntity->Get<CampaignComponent>();

    const auto quests = Ecs::NodesOf<DailyQuestSystem::DailyQuestNode>();
    for (const auto& quest : quests) {
        const auto& data = quest->Get<DailyQuestComponent>();
        // The empty time is what marks the entry as ready.
        list.emplace_back(quest->Get<RarityComponent>().Rarity,
                          BackgroundOf(campaign, data.LocationNumber, heroName), ChestCard(data.RewardPath),
                          std::nullopt, data.LocationNumber);
    }

    std::shared_ptr<const DailyQuestConfig> config;
    try {
        // A config that throws or comes back null costs only the locked slots; the ready quests
        // gathered above are still returned.
        config = DailyQuestConfig::INSTANCE();
    } catch (const std::exception& error) {
        Platform::Log::Error(std::string("DailyQuestUISystem: no \"") + std::string(DailyQuestConfig::KEY) +
                             "\": no locked quests shown: " + error.what());
        return list;
    }
    if (!config) return list;
    // The smaller of the configured timers and the unlocked locations, less the standing quests.
    // With 3 timers, 5 locations and 1 quest, min(3, 5) - 1 = 2 slots are wanted. The sum is
    // signed because quests can outnumber the limit: 2 locations and 3 quests give -1, and no slot
    // is added.
    const int64_t wanted = std::min<int64_t>(static_cast<int64_t>(config->DailyQuestTimersInHours.size()),
                                             CampaignProgressSystem::GetUnlockedLocationsCount()) -
                           static_cast<int64_t>(quests.size());
    if (wanted <= 0) return list;

    // Copies, so sorting and cutting leave the stored state as it is.
    std::vector<DailyQuestTimerData> timers;
    for (const auto& [rarity, timer] :
         DailyQuestSystem::GetDailyQuestState()->Get<DailyQuestStateComponent>().DailyQuestState)
        timers.push_back(timer);
    // Earliest first, so the cut below drops the latest timers; equal times keep the order of the
    // state.
    std::stable_sort(timers.begin(), timers.end(),
                     [](const DailyQuestTimerData& a, const DailyQuestTimerData& b) {
                         return a.UnlockingTime < b.UnlockingTime;
                     });
    // Fewer timers than wanted slots: each timer stands for one slot, no slot is made up.
    if (static_cast<int64_t>(timers.size()) > wanted) timers.resize(static_cast<std::size_t>(wanted));
    // Both ends of the span are in client time: the unlocking time is converted below before this
    // is taken from it.
    const int64_t now = NetTime::ClientTime().Ticks;
    for (const DailyQuestTimerData& timer : timers) {
        const std::optional<std::string> path =
            DailyQuestSystem::GetQuestRewardPath(timer.Rarity, timer.RewardType);
        const int64_t unlocking = NetTime::ToClientTime(::Utils::DateTime{timer.UnlockingTime}).Ticks;
        // Any time present, even zero or negative, makes the entry a locked one. Without a reward
        // path the slot gets a default card.
        list.emplace_back(timer.Rarity, std::nullopt, path ? ChestCard(*path) : RewardUIData{},
                          unlocking - now, 0);
    }
    return list;
}

std::map<Rarity, int64_t> DailyQuestUISystem::GetTimersData() {
    std::map<Rarity, int64_t> out;
    // The unlocking times are subtracted as stored, so the current time is read from the server
    // clock and not the client's.
    const int64_t now = NetTime::ServerTime().Ticks;
    for (const auto& [rarity, timer] :
         DailyQuestSystem::GetDailyQuestState()->Get<DailyQuestStateComponent>().DailyQuestState)
        out[rarity] = timer.UnlockingTime - now;
    return out;
}

// Waits before its first fill because ShowScreen has just filled the screen. It is static and
// holds the screen's entity, not the system.
Platform::Routine DailyQuestUISystem::UpdateScreenRoutine(EntityPtr screenEntity) {
    while (true) {
        co_await Platform::WaitGameSeconds{REFRESH_SECONDS};
        // The entity may have been unregistered during the wait.
        if (!screenEntity || !screenEntity->IsRegistered()) co_return;
        // Looked up afresh after every wait: an entity that is still registered but no longer
        // matches the active screen's node ends the routine.
        const auto node = Ecs::NodeOfEntity<ActiveScreenNode>(*screenEntity);
        if (!node) co_return;
        FillScreen(node->Get<DailyQuestScreenComponent>());
    }
}

} // namespace Brevane::UI
