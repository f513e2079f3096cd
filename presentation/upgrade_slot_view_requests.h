#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ecs/ordered_map.h"
#include "items/item_types.h"
#include "presentation/reward_ui_data.h"
#include "presentation/selected_inventory_item_data.h"
#include "presentation/text_state.h"

namespace Brevane {

struct UpgradeSlotScreenComponent;

// The slot item's upgrade as the panel offers it.
struct UpgradeBlockData {
    std::vector<MultiLanguage::TextStateData> LevelUpTextData;
    int32_t Level = 0;
    int64_t Price = 0;
    // Progress within the level: experience past the level's stage, out of the stage's span.
    int64_t Exp = 0;
    int64_t ExpToLevel = 0;
    bool HasEnoughGold = false;
    // The last level the slot item's stages describe: a full bar and nothing to buy.
    bool IsLastLevel = false;
};

// Inventory cards by entity id, in the order they are listed.
using InventoryCardsData = OstrumEcs::OrderedMap<uint64_t, RewardUIData>;

// What the slot upgrade rules ask of the slot upgrade panel. The rules call these and never name a
// view; the panel answers them (ui/screens/upgrade_slot_view_answers.h), wired in when the
// registry fills its tables. Unanswered, or for a component whose view is gone, they do nothing.
class UpgradeSlotViewRequests {
public:
    struct Answers {
        void (*Set)(const UpgradeSlotScreenComponent& screen, EquipmentSlotType slotType, const std::string& hero,
                    const InventoryCardsData& cards) = nullptr;
        void (*SetSelectedItem)(const UpgradeSlotScreenComponent& screen, const SelectedInventoryItemData& data) = nullptr;
        void (*UpdateUpgradability)(const UpgradeSlotScreenComponent& screen, const UpgradeBlockData& block) = nullptr;
        void (*Show)(const UpgradeSlotScreenComponent& screen) = nullptr;
        void (*Select)(const UpgradeSlotScreenComponent& screen, uint64_t entityId) = nullptr;
        std::optional<EquipmentSlotType> (*SelectedSlotType)(const UpgradeSlotScreenComponent& screen) = nullptr;
    };

    // Stores the slot type and the hero and lists the cards (the empty message when there are none).
    static void Set(const UpgradeSlotScreenComponent& screen, EquipmentSlotType slotType, const std::string& hero,
                    const InventoryCardsData& cards) {
        if (answers_.Set) answers_.Set(screen, slotType, hero, cards);
    }
    // Shows the item the slot holds.
    static void SetSelectedItem(const UpgradeSlotScreenComponent& screen, const SelectedInventoryItemData& data) {
        if (answers_.SetSelectedItem) answers_.SetSelectedItem(screen, data);
    }
    // Shows the slot item's level, progress, level-up text and which of the three controls offers itself.
    static void UpdateUpgradability(const UpgradeSlotScreenComponent& screen, const UpgradeBlockData& block) {
        if (answers_.UpdateUpgradability) answers_.UpdateUpgradability(screen, block);
    }
    static void Show(const UpgradeSlotScreenComponent& screen) {
        if (answers_.Show) answers_.Show(screen);
    }
    // Selects the inventory card of the entity, when one is listed.
    static void Select(const UpgradeSlotScreenComponent& screen, uint64_t entityId) {
        if (answers_.Select) answers_.Select(screen, entityId);
    }
    // The slot type of the panel's last opening; none before it, or without a panel.
    static std::optional<EquipmentSlotType> SelectedSlotType(const UpgradeSlotScreenComponent& screen) {
        return answers_.SelectedSlotType ? answers_.SelectedSlotType(screen) : std::nullopt;
    }

    // The panel gives its answers once, at start-up.
    static void Answer(const Answers& answers) { answers_ = answers; }

private:
    static Answers answers_;
};

inline UpgradeSlotViewRequests::Answers UpgradeSlotViewRequests::answers_{};

} // namespace Brevane
