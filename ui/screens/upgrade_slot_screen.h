#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ecs/engine/scriptable_map.h"
#include "items/item_types.h"
#include "platform/animation.h"
#include "platform/layout.h"
#include "platform/object.h"
#include "platform/scene_object.h"
#include "platform/widgets.h"
#include "presentation/selected_inventory_item_data.h"
#include "presentation/upgrade_slot_view_requests.h"
#include "ui/battle/duration_ui.h"
#include "ui/rewards/inventory_item_ui.h"
#include "ui/rewards/reward_ui_selector.h"
#include "ui/text/text_state_view.h"
#include "ui/text/text_widgets.h"

namespace ScriptableObjects {
// Pictures by equipment slot type.
class SlotTypeSpriteMap : public ListScriptableMap<Brevane::EquipmentSlotType, Platform::SpritePtr> {};
} // namespace ScriptableObjects

namespace Brevane::UI {

// The panel over the equipment screen for one of the hero's slots: the slot item's level, progress
// and upgrade, the item the slot holds, and the inventory that fits it. A tapped card equips its
// item on the hero, the upgrade button pays for the slot's next level, the back button closes the
// panel and returns to the equipment screen.
class UpgradeSlotScreen : public Platform::BehaviourOf<UpgradeSlotScreen> {
public:
    static constexpr const char* EXP_FORMAT = "{0}/{1}";
    static constexpr const char* NO_EXP = "NoExp";
    static constexpr const char* UPGRADE_PRICE_FORMAT = "equipment.upgrade.price-format";
    static constexpr const char* NO_GOLD_FORMAT = "equipment.upgrade.buy-gold";
    static constexpr const char* MAX_LEVEL = "equipment.upgrade.max-level";
    // The header of each slot type the panel serves.
    static const std::map<EquipmentSlotType, std::string>& Headers();

    Platform::Ref<Platform::SceneObject> objectToToggle;
    Platform::Ref<Platform::Image> slotType;
    std::shared_ptr<const ScriptableObjects::SlotTypeSpriteMap> slotTypeSpriteMap;
    Platform::Ref<MultiLanguage::TextState> slotHeader;
    Platform::Ref<MultiLanguage::TextState> slotLevelText;
    Platform::Ref<MultiLanguage::TextState> slotExpText;
    Platform::Ref<DurationUI> expBar;
    Platform::Ref<MultiLanguage::TextStateContainer> slotLevelUpDescription;
    Platform::Ref<UsefullButton> upgradeButton;
    // How the upgrade button looks while it takes taps and while it does not.
    Platform::Ref<Platform::Image> upgradeButtonImage;
    Platform::SpritePtr upgradeReadySprite;
    Platform::SpritePtr upgradeLockedSprite;
    Platform::Ref<UsefullButton> buyGoldButton;
    Platform::Ref<Platform::Button> fakeNoExpUpgradeButton;
    Platform::Ref<Platform::Button> backButton;
    Platform::Ref<Platform::Animator> noExpAnimator;
    Platform::Ref<InventoryItemUI> selectedItem;
    Platform::Ref<MultiLanguage::TextState> selectedItemName;
    Platform::Ref<MultiLanguage::TextState> selectedItemDescription;
    Platform::Ref<MultiLanguage::TextStateContainer> selectedItemBonusDescription;
    Platform::Ref<Platform::LayoutGroup> selectedItemContent;
    Platform::Ref<RewardUISelector> inventory;
    Platform::Ref<Platform::SceneObject> emptyInventoryMessage;

    void Set(EquipmentSlotType slotTypeValue, const std::string& hero, const InventoryCardsData& cards);
    void SetSelectedItem(const SelectedInventoryItemData& data);
    void UpdateUpgradability(const UpgradeBlockData& block);
    void Show();
    // Closes the panel: the bottom panel hears of it first, then the equipment screen of the stored
    // hero opens again.
    void Hide();
    void Select(uint64_t entityId);
    void UpgradeSlot();
    // Equips the card's item on the stored hero and takes off its new mark.
    void EquipItemIfNeed(InventoryItemUI* card);

    const std::string& SelectedHero() const { return *selectedHero_; }
    std::optional<EquipmentSlotType> SelectedSlotType() const { return *selectedSlotType_; }

    void Start() override;

private:
    void RebuildLayout();
    // The lists' and buttons' actions, once, before the first use or start.
    void WireIfNeed();

    Platform::RuntimeState<std::string> selectedHero_;
    Platform::RuntimeState<std::optional<EquipmentSlotType>> selectedSlotType_;
    Platform::RuntimeState<bool> wired_;
};

} // namespace Brevane::UI
