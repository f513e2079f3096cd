#pragma once
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "ecs/entity.h"
#include "items/item_types.h"
#include "presentation/reward_ui_data.h"

namespace Brevane {

// One element of a disintegration block: a pending reward, or an owned item drawn into the
// decision, with what happens to it.
struct DisintegrationElementData {
    OstrumEcs::EntityPtr ItemEntity;
    bool IsNew = false;              // retained; the player owns no item of its group
    bool IsEquipped = false;         // an owned item, the equipped one of the block's slot type
    bool IsInBag = false;            // an owned item that is not equipped
    bool IsUpgraded = false;         // retained in place of the player's lower-level item of its group
    bool IsRarityExtraction = false; // its rarity passes to the retained item of its group
    bool WillBeEquipped = false;     // retained and equipped when given
    std::optional<int64_t> DisintegrationExp;
    Brevane::RewardUIData RewardUIData;

    // Computes the disintegration experience and the card of the entity.
    explicit DisintegrationElementData(OstrumEcs::EntityPtr entity);
    DisintegrationElementData(OstrumEcs::EntityPtr entity, std::optional<int64_t> exp, Brevane::RewardUIData card)
        : ItemEntity(std::move(entity)), DisintegrationExp(exp), RewardUIData(std::move(card)) {}

    bool IsRetained() const { return IsNew || IsUpgraded || WillBeEquipped; }
    bool IsOwned() const { return IsEquipped || IsInBag; }
    bool IsForSimpleDisintegration() const { return !IsNew && !IsEquipped && !IsInBag && !WillBeEquipped && !IsUpgraded; }
};

// The elements of one slot type, with the slot item's level and progress when the screen opens.
struct DisintegrationBlockData {
    EquipmentSlotType SlotType = EquipmentSlotType::SKILL;
    int32_t Level = 0;
    int64_t Exp = 0;
    int64_t ExpToLevel = 0;
    std::vector<DisintegrationElementData> DisintegrationElementsData;

    DisintegrationBlockData(EquipmentSlotType slotType, int32_t level, int64_t exp, int64_t expToLevel,
                            DisintegrationElementData first)
        : SlotType(slotType), Level(level), Exp(exp), ExpToLevel(expToLevel) {
        DisintegrationElementsData.push_back(std::move(first));
    }
    DisintegrationBlockData(EquipmentSlotType slotType, int32_t level, int64_t exp, int64_t expToLevel,
                            std::vector<DisintegrationElementData> elements)
        : SlotType(slotType), Level(level), Exp(exp), ExpToLevel(expToLevel),
          DisintegrationElementsData(std::move(elements)) {}
};

// Everything the pending rewards come to: the blocks in creation order, the rewards handed over
// unchanged with their cards in reward order, and the gold, hard currency and experience items.
struct DisintegrationPlan {
    std::vector<DisintegrationBlockData> Blocks;
    std::vector<std::pair<OstrumEcs::EntityPtr, Brevane::RewardUIData>> OtherRewards;
    std::vector<OstrumEcs::EntityPtr> TopPanelRewards;
};

} // namespace Brevane
