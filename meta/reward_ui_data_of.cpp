/*
 * Builds reward cards by reading an entity's components and asking it for its description through
 * an event. The list overload runs the single one on each reward and then adjusts the level.
 */
#include "meta/reward_ui_data_of.h"

#include <string>
#include <utility>
#include <vector>

#include "items/economy_components.h"
#include "items/ownership_components.h"
#include "items/reward_markers.h"
#include "meta/level_components.h"
#include "platform/log.h"
#include "presentation/description_components.h"
#include "presentation/description_events.h"

namespace Brevane {

RewardUIData RewardUIDataOf(const OstrumEcs::EntityPtr& entity) {
    RewardUIData data;
    // A null entity yields a default card, with nothing logged.
    if (!entity) return data;
    // The config path comes first, then the name, then "?", so the messages below have something
    // to print.
    const std::string what = entity->ConfigPath.value_or(entity->Name.value_or("?"));
    if (const auto* level = entity->Get<LevelComponent>()) data.Level = level->Level;
    if (const auto* count = entity->Get<CountComponent>()) data.Count = count->Count;
    if (const auto* sprite = entity->Get<SpriteComponent>()) data.SpriteId = sprite->SpriteId;
    else Platform::Log::Error("Reward card: \"" + what + "\" has no picture");
    if (const auto* name = entity->Get<NameComponent>()) data.NameKey = name->NameKey;
    else Platform::Log::Error("Reward card: \"" + what + "\" has no name");
    if (const auto* rarity = entity->Get<RarityComponent>()) data.Rarity = rarity->Rarity;
    else Platform::Log::Error("Reward card: \"" + what + "\" has no rarity");
    // Whoever handles the event fills Result during SendEvent; if it stays empty, the description
    // keeps its default.
    GetDescriptionEvent request(DescriptionTypes::NARRATIVE);
    entity->SendEvent(request);
    if (!request.Result.empty()) data.Description = request.Result.front();
    data.IsNew = entity->Has<NewMarkComponent>();
    return data;
}

// Gives one card per reward, null ones included, so card i belongs to reward i.
std::vector<RewardUIData> RewardUIDataOf(const std::vector<OstrumEcs::EntityPtr>& rewards, bool withLevel) {
    std::vector<RewardUIData> cards;
    cards.reserve(rewards.size());
    for (const OstrumEcs::EntityPtr& reward : rewards) {
        RewardUIData card = RewardUIDataOf(reward);
        // Cleared on the card only; the entity keeps its level.
        if (!withLevel) card.Level = 0;
        cards.push_back(std::move(card));
    }
    return cards;
}

} // namespace Brevane
