#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ecs/engine/scriptable_map.h"
#include "platform/object.h"
#include "platform/scene_object.h"
#include "platform/widgets.h"
#include "presentation/reward_ui_data.h"
#include "ui/rewards/reward_card_parts.h"
#include "ui/screens/rarity_view.h"
#include "ui/text/text_state_view.h"
#include "ui/text/tooltip.h"

namespace Brevane::UI {

// One reward card: the thing's picture framed by its rarity, its level and count, and a tooltip
// with its name and description.
class RewardUI : public Platform::BehaviourOf<RewardUI> {
public:
    static constexpr const char* LEVEL_FORMAT = RewardCardParts::LEVEL_FORMAT;
    static constexpr const char* COUNT_FORMAT = RewardCardParts::COUNT_FORMAT;

    Platform::Ref<Platform::Image> itemImage;
    Platform::Ref<Platform::Image> rarity;
    Platform::Ref<Platform::Image> borderRarity;
    std::vector<Platform::Ref<Platform::Image>> countAndLevelRarities;
    std::shared_ptr<const ScriptableObjects::RaritySpriteMap> raritySprites;
    std::shared_ptr<const ScriptableObjects::RaritySpriteMap> borderRaritySprites;
    std::shared_ptr<const ScriptableObjects::RaritySpriteMap> countAndLevelRaritySprites;
    std::shared_ptr<const ScriptableObjects::ScriptableImageMap> itemsIcons;
    Platform::Ref<Tooltip> tooltip;
    // Hidden while they have nothing to say.
    Platform::Ref<MultiLanguage::TextState> levelText;
    Platform::Ref<MultiLanguage::TextState> countText;

    void Set(const std::string& spriteId, Rarity rarityValue, const std::string& nameKey,
             const MultiLanguage::TextStateData& description, bool isNew, int32_t level, int64_t count);
    // The card shows no new mark: the data's flag is not passed on.
    void Set(const RewardUIData& data);
    void SetRarity(Rarity rarityValue);
    void SetSprite(const std::string& spriteId);
};

} // namespace Brevane::UI
