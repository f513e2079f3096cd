/*
 * Runs the slot upgrade panel: opens it for a tapped slot, raises the slot's level when the
 * equipment service reports an upgrade, and redraws the shown item when it reports an equip. Both
 * the raise and the redraw look up the worn slot item by type and read its stages, prices and
 * experience by the same rules, so a change to one belongs in the other too. The panel is found
 * afresh in the scene on each call and is written to only through UpgradeSlotViewRequests. Between
 * Activate and Deactivate the system holds the service and two listener tokens, its only state
 * used here.
 */
#include "items/upgrade_slot_screen_system.h"

#include <cctype>
#include <string>
#include <vector>

#include <boost/describe/enum_to_string.hpp>

#include "interfaces/api/game_apis.h"
#include "interfaces/api/progress_api.h"
#include "interfaces/injection.h"
#include "ecs/ecs.h"
#include "ecs/group.h"
#include "items/economy_components.h"
#include "items/equipment_components.h"
#include "items/item_events.h"
#include "items/item_types.h"
#include "items/ownership_components.h"
#include "items/reward_markers.h"
#include "items/user_components.h"
#include "meta/level_components.h"
#include "meta/level_events.h"
#include "meta/level_utils.h"
#include "meta/reward_ui_data_of.h"
#include "items/economy_screen_components.h"
#include "platform/log.h"
#include "presentation/description_components.h"
#include "presentation/description_events.h"

namespace Brevane {

using OstrumEcs::Ecs;
using OstrumEcs::EntityPtr;

UpgradeSlotScreenSystem::~UpgradeSlotScreenSystem() { Unsubscribe(); }

// Dropping old listeners first makes a repeated activation harmless: a second pair would raise the
// slot twice for one callback.
void UpgradeSlotScreenSystem::Activate() {
    Unsubscribe();
    equipmentApi_ = Injection::EQUIPMENT_API;
    if (!equipmentApi_) return;
    upgradedToken_ = equipmentApi_->OnSlotUpgradedCallback.AddListener(
        [](EquipmentSlotType slotType) { UpgradeSlot(slotType); });
    equippedToken_ = equipmentApi_->OnItemEquipCallback.AddListener(
        [](const std::string& configPath) { ShowEquippedItemByPath(configPath); });
}

void UpgradeSlotScreenSystem::Deactivate() { Unsubscribe(); }

// Removes the listeners from the service they were added to, even if the locator holds another by
// now. With the pointer reset, a further call does nothing, so Deactivate followed by the
// destructor is fine.
void UpgradeSlotScreenSystem::Unsubscribe() {
    if (equipmentApi_) {
        equipmentApi_->OnSlotUpgradedCallback.RemoveListener(upgradedToken_);
        equipmentApi_->OnItemEquipCallback.RemoveListener(equippedToken_);
    }
    equipmentApi_.reset();
    upgradedToken_ = 0;
    equippedToken_ = 0;
}

// The block is redrawn after a refused raise too, so the panel shows the state as it stands.
void UpgradeSlotScreenSystem::UpgradeSlot(EquipmentSlotType slotType) {
    RaiseSlot(slotType);
    RefreshUpgradeBlock(slotType);
}

// Every check comes before the first event, so a refusal is logged and leaves item and gold
// untouched.
void UpgradeSlotScreenSystem::RaiseSlot(EquipmentSlotType slotType) {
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
    // With stages 0, 100, 250, 450 the last level is 3: level 2 may still rise, level 3 is
    // refused. Together with the check above this keeps the index below in range.
    if (level >= lastLevel) {
        Platform::Log::Error(refused + "level " + std::to_string(level) + " is the last its " +
                             std::to_string(stages.size()) + " stages describe");
        return;
    }
    // Stages are running totals, not amounts per level: at level 2 of 0, 100, 250, 450 the item
    // needs 250 experience in all.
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
    // The price is the one for the level being left, taken before the level changes.
    const int64_t price = LevelUtils::GetLeveledValue(prices, level);
    const std::shared_ptr<UserGroupComponent> userGroup = item->GetShared<UserGroupComponent>();
    const EntityPtr user = userGroup ? OstrumEcs::EcsGroupController::GetGroupOwner(*userGroup) : nullptr;
    // The user's own group component is needed for the equip event below, so its absence is
    // refused here, before the item is taken off.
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
    // Gold equal to the price is enough: 50 owned pays a price of 50.
    if (owned < price) {
        Platform::Log::Error(refused + "the price is " + std::to_string(price) + " gold, the player has " +
                             std::to_string(owned));
        return;
    }

    // The unequip handlers see the old level, the equip handlers the new one.
    item->SendEvent(UnequipEvent());
    goldEntity->SendEvent(ChangeCountEvent(-price));
    item->SendEvent(ChangeLevelEvent(1));
    // A named event, not a temporary, because its result is read back from IsSuccessful after
    // sending.
    EquipEvent equip(user->GetShared<UserGroupComponent>(), std::nullopt);
    item->SendEvent(equip);
    if (!equip.IsSuccessful)
        Platform::Log::Error("Upgrading the " + slotName + " slot " + item->ToString() +
                             ": it could not be equipped again at its new level");
}


namespace {

std::string SlotTypeName(EquipmentSlotType slotType) {
    return boost::describe::enum_to_string(slotType, "unknown");
}

// The answer travels in the event itself: handlers fill Result during SendEvent, and it stays
// empty if none does.
std::vector<MultiLanguage::TextStateData> DescriptionOf(const EntityPtr& entity, DescriptionTypes type) {
    GetDescriptionEvent request(type);
    entity->SendEvent(request);
    return std::move(request.Result);
}

void SaveItemsWithNewMark() {
    if (Injection::PROGRESS_SAVER) Injection::PROGRESS_SAVER->SaveItemsWithNewMark();
    else Platform::Log::Warning("No progress saver is set: the items' new marks are not stored");
}

} // namespace

// The pointer aims into the component and owns nothing, so use it within the call and do not store
// it. Null means there is no panel in the scene or its node is not built.
const UpgradeSlotScreenComponent* UpgradeSlotScreenSystem::Screen() {
    const auto node = Ecs::FirstNode<UpgradeScreenNode>();
    return node && node->IsBuilt() ? &node->Get<UpgradeSlotScreenComponent>() : nullptr;
}

// Cards and upgrade block are filled before the panel is shown, the selected item and its
// highlighted card after.
void UpgradeSlotScreenSystem::ShowScreen(ShowUpgradeSlotScreenEvent& e, OstrumEcs::EntityStubNode&) {
    const UpgradeSlotScreenComponent* screen = Screen();
    if (!screen) {
        Platform::Log::Error("The slot upgrade panel for " + SlotTypeName(e.Slot.SlotType) + " " +
                             std::to_string(e.Slot.SlotNumber) + " cannot open: the scene has none");
        return;
    }
    // Free items of the slot's type and those worn at its number; one worn at another number of
    // the type belongs to that slot.
    InventoryCardsData cards;
    for (const auto& node : Ecs::NodesOf<SelfItemNode>()) {
        if (!node->IsBuilt() || node->Get<EquipableComponent>().SlotType != e.Slot.SlotType) continue;
        const auto* equipped = node->GetEntity().Get<EquippedComponent>();
        // For a request at number 2, an item worn at number 1 is left out, while one worn at 2 or
        // not worn at all gets a card.
        if (equipped && equipped->Slot.SlotNumber != e.Slot.SlotNumber) continue;
        const EntityPtr item = node->EntityPtr();
        // Cards are keyed by entity id, the same id Select is given below.
        cards.Insert(item->Id(), RewardUIDataOf(item));
    }
    EntityPtr equipped;
    // Compares the whole slot, type and number, since several numbers of one type can be worn at
    // once.
    for (const auto& node : Ecs::NodesOf<SelfEquippedItemNode>())
        if (node->IsBuilt() && node->Get<EquippedComponent>().Slot == e.Slot) {
            equipped = node->EntityPtr();
            break;
        }

    UpgradeSlotViewRequests::Set(*screen, e.Slot.SlotType, e.SelectedHero, cards);
    // The block goes by type alone, so all numbers of a type show the same slot item and level.
    RefreshUpgradeBlock(e.Slot.SlotType);
    UpgradeSlotViewRequests::Show(*screen);
    UpgradeSlotViewRequests::SetSelectedItem(*screen, equipped ? SelectedItemDataOf(equipped)
                                                               : EmptySlotData(e.Slot.SlotType));
    // An empty slot has no card to select and no new mark to clear.
    if (!equipped) return;
    UpgradeSlotViewRequests::Select(*screen, equipped->Id());
    // Being shown as the selected item counts as seen, so the mark goes and the change is stored
    // at once.
    equipped->RemoveIfPresent<NewMarkComponent>();
    SaveItemsWithNewMark();
}

// Also runs from the upgrade callback, when the panel may not be in the scene; that is no error,
// so it returns without logging.
void UpgradeSlotScreenSystem::RefreshUpgradeBlock(EquipmentSlotType slotType) {
    const UpgradeSlotScreenComponent* screen = Screen();
    if (!screen) return;
    std::shared_ptr<SelfSocketItemNode> slot;
    for (const auto& node : Ecs::NodesOf<SelfSocketItemNode>())
        if (node->IsBuilt() && node->Get<EquipableComponent>().SlotType == slotType) {
            slot = node;
            break;
        }
    const std::string slotName = SlotTypeName(slotType);
    if (!slot) {
        Platform::Log::Error("The slot upgrade panel: the player has no equipped slot item of type " + slotName);
        return;
    }
    const EntityPtr item = slot->EntityPtr();
    const auto gold = Ecs::FirstNode<SelfGoldNode>();
    // Missing gold counts as 0, so the block is still drawn.
    const int64_t owned = gold && gold->IsBuilt() ? gold->Get<CountComponent>().Count : 0;
    if (!gold) Platform::Log::Error("The slot upgrade panel: the player has no gold");

    UpgradeBlockData block;
    block.Level = slot->Get<LevelComponent>().Level;
    block.LevelUpTextData = DescriptionOf(item, DescriptionTypes::LEVEL_UP);
    const std::vector<int64_t>& stages = slot->Get<ExperienceStagesComponent>().Stages;
    const std::vector<int64_t>& prices = slot->Get<LevelUpPriceComponent>().Prices;
    const int64_t experience = slot->Get<ExperienceComponent>().Experience;
    const int64_t lastLevel = static_cast<int64_t>(stages.size()) - 1;
    // The same lookup at the same level as in RaiseSlot, so the price shown is the price charged.
    if (!prices.empty()) block.Price = LevelUtils::GetLeveledValue(prices, block.Level);
    block.HasEnoughGold = owned >= block.Price;

    // Level L spans Stages[L - 1] to Stages[L]; a level outside 1 to the last the stages describe
    // is bad data, shown like the last level: nothing more to buy.
    if (block.Level < 1 || block.Level > lastLevel || prices.empty()) {
        Platform::Log::Error("The slot upgrade panel: the " + slotName + " slot item " + item->ToString() +
                             " at level " + std::to_string(block.Level) + " has " + std::to_string(stages.size()) +
                             " stages and " + std::to_string(prices.size()) + " prices: no upgrade is offered");
        block.IsLastLevel = true;
    } else {
        // The bar counts from the level's own start. With stages 0, 100, 250, 450, level 2 and 180
        // experience, it shows 80 of 150. At level 3 it shows 200 of 200. The range check above
        // keeps both indexes valid.
        const int64_t start = stages[static_cast<std::size_t>(block.Level - 1)];
        const int64_t target = stages[static_cast<std::size_t>(block.Level)];
        block.ExpToLevel = target - start;
        // Matches RaiseSlot, which refuses to raise an item at this level.
        block.IsLastLevel = block.Level == lastLevel;
        // The last level's bar stays full whatever experience comes on top.
        block.Exp = block.IsLastLevel ? block.ExpToLevel : experience - start;
    }
    UpgradeSlotViewRequests::UpdateUpgradability(*screen, block);
}

// Null gives blank data, and each missing component leaves its field at the default, so a partly
// described item can still be shown.
SelectedInventoryItemData UpgradeSlotScreenSystem::SelectedItemDataOf(const EntityPtr& item) {
    SelectedInventoryItemData data;
    if (!item) return data;
    if (const auto* level = item->Get<LevelComponent>()) data.Level = level->Level;
    if (const auto* sprite = item->Get<SpriteComponent>()) data.SpriteId = sprite->SpriteId;
    if (const auto* rarity = item->Get<RarityComponent>()) data.Rarity = rarity->Rarity;
    if (const auto* name = item->Get<NameComponent>()) data.NameKey = name->NameKey;
    const std::vector<MultiLanguage::TextStateData> narrative = DescriptionOf(item, DescriptionTypes::NARRATIVE);
    // The panel has room for one narrative text, so only the first is taken; the bonus lines are
    // all kept.
    if (!narrative.empty()) data.NarrativeDescription = narrative.front();
    data.BonusDescription = DescriptionOf(item, DescriptionTypes::BUFF_BONUS);
    return data;
}

SelectedInventoryItemData UpgradeSlotScreenSystem::EmptySlotData(EquipmentSlotType slotType) {
    SelectedInventoryItemData data;
    std::string name = SlotTypeName(slotType);
    // Sprite ids use the enumerator's name in lower case. The cast to unsigned char is needed
    // because tolower is undefined for negative char values.
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    data.SpriteId = EMPTY_SPRITE_PREFIX + name;
    data.NameKey = EMPTY_NAME;
    data.NarrativeDescription = MultiLanguage::TextStateData{EMPTY_DESCRIPTION, std::nullopt};
    data.BonusDescription = {MultiLanguage::TextStateData{EMPTY_BONUS, std::nullopt}};
    return data;
}

// Runs on every equip callback, with the panel in the scene or not; without it there is nothing to
// redraw.
void UpgradeSlotScreenSystem::ShowEquippedItemByPath(const std::string& configPath) {
    const UpgradeSlotScreenComponent* screen = Screen();
    if (!screen) return;
    for (const auto& node : Ecs::NodesOf<SelfEquippedItemNode>())
        if (node->IsBuilt() && node->GetEntity().ConfigPath == configPath) {
            UpgradeSlotViewRequests::SetSelectedItem(*screen, SelectedItemDataOf(node->EntityPtr()));
            return;
        }
    // No worn item has this path, so the selected slot is drawn as empty. If the panel has no slot
    // selected, it is left as it is.
    if (const auto slotType = UpgradeSlotViewRequests::SelectedSlotType(*screen))
        UpgradeSlotViewRequests::SetSelectedItem(*screen, EmptySlotData(*slotType));
}

} // namespace Brevane
