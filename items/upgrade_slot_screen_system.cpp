#include "items/upgrade_slot_screen_system.h"

#include <string>
#include <vector>

#include <boost/describe/enum_to_string.hpp>

#include "app/api/game_apis.h"
#include "items/item_events.h"
#include "app/injection.h"
#include "ecs/ecs.h"
#include "ecs/group.h"
#include "items/economy_components.h"
#include "items/equipment_components.h"
#include "items/item_events.h"
#include "items/ownership_components.h"
#include "items/user_components.h"
#include "meta/level_components.h"
#include "meta/level_events.h"
#include "meta/level_utils.h"
#include "platform/log.h"

namespace Brevane {

using OstrumEcs::Ecs;
using OstrumEcs::EntityPtr;

UpgradeSlotScreenSystem::~UpgradeSlotScreenSystem() { Unsubscribe(); }

void UpgradeSlotScreenSystem::Activate() {
    Unsubscribe();
    equipmentApi_ = Injection::EQUIPMENT_API;
    if (!equipmentApi_) return;
    upgradedToken_ = equipmentApi_->OnSlotUpgradedCallback.AddListener(
        [](EquipmentSlotType slotType) { UpgradeSlot(slotType); });
}

void UpgradeSlotScreenSystem::Deactivate() { Unsubscribe(); }

void UpgradeSlotScreenSystem::Unsubscribe() {
    if (equipmentApi_) equipmentApi_->OnSlotUpgradedCallback.RemoveListener(upgradedToken_);
    equipmentApi_.reset();
    upgradedToken_ = 0;
}

void UpgradeSlotScreenSystem::UpgradeSlot(EquipmentSlotType slotType) {
    const std::string slotName = boost::describe::enum_to_string(slotType, "unknown");
    std::shared_ptr<SelfSocketItemNode> slot;
    for (const auto& node : Ecs::NodesOf<SelfSocketItemNode>())
        if (node->IsBuilt() && node->Get<EquipableComponent>().SlotType == slotType) {
            slot = node;
            break;
        }
    if (!slot) {
        Platform::Log::Error("Upgrading the " + slotName + " slot: the player has no equipped slot item of that type");
        return;
    }
    const EntityPtr item = slot->EntityPtr();
    const std::string refused = "Upgrading the " + slotName + " slot " + item->ToString() + " refused: ";
    const int32_t level = slot->Get<LevelComponent>().Level;
    const std::vector<int64_t>& stages = slot->Get<ExperienceStagesComponent>().Stages;
    const std::vector<int64_t>& prices = slot->Get<LevelUpPriceComponent>().Prices;
    const int64_t experience = slot->Get<ExperienceComponent>().Experience;

    // Level L spans Stages[L - 1] to Stages[L]; the level after it needs a stage of its own.
    const int64_t lastLevel = static_cast<int64_t>(stages.size()) - 1;
    if (level < 1) {
        Platform::Log::Error(refused + "its level " + std::to_string(level) + " is below 1");
        return;
    }
    if (level >= lastLevel) {
        Platform::Log::Error(refused + "level " + std::to_string(level) + " is the last its " +
                             std::to_string(stages.size()) + " stages describe");
        return;
    }
    const int64_t target = stages[static_cast<std::size_t>(level)];
    if (experience < target) {
        Platform::Log::Error(refused + "not ready, " + std::to_string(experience) + " of " + std::to_string(target) +
                             " experience");
        return;
    }
    if (prices.empty()) {
        Platform::Log::Error(refused + "it has no prices");
        return;
    }
    const int64_t price = LevelUtils::GetLeveledValue(prices, level);
    const std::shared_ptr<UserGroupComponent> userGroup = item->GetShared<UserGroupComponent>();
    const EntityPtr user = userGroup ? OstrumEcs::EcsGroupController::GetGroupOwner(*userGroup) : nullptr;
    if (!user || !user->Has<UserGroupComponent>()) {
        Platform::Log::Error(refused + "it is in no user's group");
        return;
    }
    const auto gold = Ecs::FirstNode<SelfGoldNode>();
    if (!gold || !gold->IsBuilt()) {
        Platform::Log::Error(refused + "the player has no gold");
        return;
    }
    const EntityPtr goldEntity = gold->EntityPtr();
    const int64_t owned = gold->Get<CountComponent>().Count;
    if (owned < price) {
        Platform::Log::Error(refused + "the price is " + std::to_string(price) + " gold, the player has " +
                             std::to_string(owned));
        return;
    }

    // The unequip handlers see the old level, the equip handlers the new one.
    item->SendEvent(UnequipEvent());
    goldEntity->SendEvent(ChangeCountEvent(-price));
    item->SendEvent(ChangeLevelEvent(1));
    EquipEvent equip(user->GetShared<UserGroupComponent>(), std::nullopt);
    item->SendEvent(equip);
    if (!equip.IsSuccessful)
        Platform::Log::Error("Upgrading the " + slotName + " slot " + item->ToString() +
                             ": it could not be equipped again at its new level");
}

} // namespace Brevane
