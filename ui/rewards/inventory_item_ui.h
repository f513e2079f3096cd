#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ecs/engine/abstract_container.h"
#include "ecs/engine/scriptable_map.h"
#include "items/item_types.h"
#include "platform/input.h"
#include "platform/object.h"
#include "platform/scene_object.h"
#include "platform/widgets.h"
#include "ui/badges/badge.h"
#include "ui/rewards/reward_card_parts.h"
#include "ui/screens/rarity_view.h"
#include "ui/text/text_state_view.h"

namespace Brevane::UI {

// One owned item in a list the player picks from: its icon framed by its rarity, its level and
// count, a badge while it is new, and a frame while it is selected. A tap raises OnClick.
class InventoryItemUI : public Platform::BehaviourOf<InventoryItemUI>,
                        public Pellwick::ISelectableItem<InventoryItemUI>,
                        public Platform::IPointerClickHandler {
public:
    static constexpr const char* LEVEL_FORMAT = RewardCardParts::LEVEL_FORMAT;
    static constexpr const char* COUNT_FORMAT = RewardCardParts::COUNT_FORMAT;

    Platform::Ref<Platform::Image> itemImage;
    std::shared_ptr<const ScriptableObjects::ScriptableImageMap> itemsIcons;
    Platform::Ref<Platform::Image> rarity;
    std::shared_ptr<const ScriptableObjects::RaritySpriteMap> raritySprites;
    std::vector<Platform::Ref<Platform::Image>> countAndLevelRarities;
    std::shared_ptr<const ScriptableObjects::RaritySpriteMap> countAndLevelRaritySprites;
    Platform::Ref<Platform::Image> borderRarity;
    std::shared_ptr<const ScriptableObjects::RaritySpriteMap> borderRaritySprites;
    Platform::Ref<MultiLanguage::TextState> levelText;
    Platform::Ref<MultiLanguage::TextState> countText;
    Platform::Ref<Kolvent::UI::Badges::Badge> badge; // optional
    Platform::Ref<Platform::SceneObject> selector;   // the selection frame

    void Set(const std::string& spriteId, Rarity rarityValue, bool isNew, int32_t level, int64_t count);
    void SetBadge(bool isNew);
    void SetSelection(bool isSelected) override;
    void OnPointerClick(const Platform::PointerEventData&) override { OnClick.Invoke(this); }
};

} // namespace Brevane::UI
