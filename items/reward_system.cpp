/*
 * Turns a reward answer into entities and decides which of them count as new to the player. The
 * constructor subscribes to the reward service; an answer then runs through CreateRewardEntities,
 * which collects the owned group keys, passes each drop list through CreateAll to CreateReward,
 * and ends with one event. Group keys link the two halves: owned things and drops go through the
 * same GroupKeyOf, so both sides compare alike. A record that cannot be created costs only its own
 * reward.
 */
#include "items/reward_system.h"

#include <exception>
#include <functional>

#include "interfaces/api/game_apis.h"
#include "interfaces/injection.h"
#include "config/service/ecs_config_service.h"
#include "ecs/ecs.h"
#include "items/item_types.h"
#include "items/items_level_config.h"
#include "items/ownership_components.h"
#include "items/reward_data.h"
#include "items/reward_events.h"
#include "items/reward_markers.h"
#include "meta/level_components.h"
#include "platform/log.h"

namespace Brevane {

using OstrumEcs::Ecs;
using OstrumEcs::EntityPtr;

namespace {

// A missing configuration is caught here and becomes null, which GroupKeyOf accepts, so rewards
// are still made without the group table.
std::shared_ptr<const ItemsLevelConfig> GroupsConfig() {
    try {
        return ItemsLevelConfig::INSTANCE();
    } catch (const std::exception& error) {
        Platform::Log::Error(std::string("RewardSystem: no \"") + std::string(ItemsLevelConfig::KEY) +
                             "\": every item is its own group: " + error.what());
        return nullptr;
    }
}

// Records without a group entry are a group of their own; that is the usual case, not an error.
std::string GroupKeyOf(const ItemsLevelConfig* config, const std::string& path) {
    // If paths A and B both map to group G, owning A puts G among the keys and a dropped B is not
    // marked new. Without a table the keys are A and B, and B is new.
    if (config) {
        const auto found = config->ItemGroupMap.find(path);
        if (found != config->ItemGroupMap.end()) return found->second;
    }
    return path;
}

void CreateAll(const std::optional<std::vector<DropData>>& drops, const std::set<std::string>& keys,
               const std::function<void(const EntityPtr&)>& mark) {
    // An answer may lack this kind of drop altogether; that is not an error.
    if (!drops) return;
    for (const DropData& drop : *drops) {
        const EntityPtr reward =
            RewardSystem::CreateReward(drop.ConfigPath, drop.Count, drop.Level, keys, true);
        if (!reward) continue;
        // Only a battle's rewards wait for its result screen: a chest's or the calendar's contents
        // are shown where they were taken, and would otherwise come up again as the next win's.
        reward->Add<NotShowedRewardComponent>();
        // Repeat drops pass no marker, and calling an empty std::function would throw.
        if (mark) mark(reward);
    }
}

} // namespace

// The service is kept as a member so that the destructor removes the listener from the same object
// that issued the token.
RewardSystem::RewardSystem() : rewardApi_(Injection::REWARD_API) {
    if (rewardApi_)
        answerToken_ = rewardApi_->OnRewardRequestAnswer.AddListener(
            [](const TotalRewardData& data) { CreateRewardEntities(data); });
}

RewardSystem::~RewardSystem() {
    if (rewardApi_) rewardApi_->OnRewardRequestAnswer.RemoveListener(answerToken_);
}

void RewardSystem::CreateRewardEntities(const TotalRewardData& data) {
    // The keys are read once, before the first reward exists, so two drops of one unowned group
    // are both marked new.
    const std::set<std::string> keys = GetHeroItemsConfigs();
    CreateAll(data.OneOffReward(), keys, [](const EntityPtr& e) { e->Add<OneOffRewardComponent>(); });
    CreateAll(data.DailyQuestReward(), keys, [](const EntityPtr& e) { e->Add<DailyQuestRewardComponent>(); });
    CreateAll(data.RepeatReward(), keys, nullptr);
    // Sent last, so a listener finds the rewards of all three lists already created and marked.
    Ecs::STUB()->SendEvent(RewardsCreatedEvent{});
}

std::set<std::string> RewardSystem::GetHeroItemsConfigs() {
    const auto config = GroupsConfig();
    std::set<std::string> keys;
    for (const auto& node : Ecs::NodesOf<PlayerThingNode>()) {
        // Entities without a configuration path have no group key and are passed over; the set
        // merges items of one group.
        const auto& path = node->EntityPtr()->ConfigPath;
        if (path) keys.insert(GroupKeyOf(config.get(), *path));
    }
    return keys;
}

EntityPtr RewardSystem::CreateReward(const std::string& configPath, std::optional<int32_t> count,
                                     std::optional<int32_t> level, const std::set<std::string>& playerKeys,
                                     bool isForDisintegrationScreen) {
    EntityPtr reward;
    try {
        reward = OstrumEcs::EcsConfigService::Current().CreateEntity(configPath);
    } catch (const std::exception& error) {
        Platform::Log::Error("RewardSystem: no record \"" + configPath +
                             "\": the reward is left out: " + error.what());
        return nullptr;
    }
    // Without a value the entity keeps what its record gave it; the same holds for the count
    // below.
    if (level) {
        if (auto* levelComponent = reward->Get<LevelComponent>())
            levelComponent->Level = *level;
        else
            Platform::Log::Error("RewardSystem: \"" + configPath + "\" drops at level " +
                                 std::to_string(*level) + " but has no level: it keeps none");
    }
    if (count) {
        if (auto* countComponent = reward->Get<CountComponent>())
            countComponent->Count = *count;
        else
            Platform::Log::Error("RewardSystem: \"" + configPath + "\" drops " + std::to_string(*count) +
                                 " but has no count: it drops as one");
    }
    if (isForDisintegrationScreen) reward->Add<RewardComponent>();
    const auto config = GroupsConfig();
    // The keys must come from GetHeroItemsConfigs or be built the same way: raw paths would not
    // match the key of a grouped item.
    if (!playerKeys.contains(GroupKeyOf(config.get(), configPath))) reward->Add<NewMarkComponent>();
    return reward;
}

} // namespace Brevane
