#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ecs/engine/abstract_container.h"
#include "ecs/engine/entity_behaviour.h"
#include "ecs/engine/scriptable_map.h"
#include "platform/math.h"
#include "platform/object.h"
#include "platform/scene_object.h"
#include "platform/signal.h"
#include "platform/widgets.h"
#include "ui/screens/boss_selection_data.h"
#include "ui/screens/enum_lookup_maps.h"
#include "ui/screens/rarity_view.h"
#include "ui/text/text_widgets.h"
#include "ui/text/tooltip.h"

namespace Brevane::UI {

// One possible drop of a card: the item's picture in its rarity frame, its level, count and chance,
// its name and description as a tooltip, and a button that opens the chances per level.
class BossDropUI : public Platform::BehaviourOf<BossDropUI>, public Pellwick::ISelectableItem<BossDropUI> {
public:
    // The drop's cell is narrow: its level takes the short form of the word.
    static constexpr const char* LEVEL_FORMAT = "format.level-short";
    static constexpr const char* COUNT_FORMAT = "format.count";
    static constexpr const char* PERCENT_FORMAT = "format.percent";
    static constexpr const char* RANGE_FORMAT = "format.range";

    Platform::Ref<Platform::Image> itemImage;
    Platform::Ref<Platform::Image> rarityBorder;
    Platform::Ref<Platform::Image> rarityBg;
    std::vector<Platform::Ref<Platform::Image>> rarityLevelAndCount;
    std::shared_ptr<const ScriptableObjects::RaritySpriteMap> rarityBorderSprites;
    std::shared_ptr<const ScriptableObjects::RaritySpriteMap> rarityBgSprites;
    std::shared_ptr<const ScriptableObjects::RaritySpriteMap> rarityLevelAndCountSprites;
    std::shared_ptr<const ScriptableObjects::ScriptableImageMap> itemsIcons;
    Platform::Ref<Tooltip> tooltip;
    Platform::Ref<MultiLanguage::HideableText> levelText;
    Platform::Ref<MultiLanguage::HideableText> countText;
    Platform::Ref<MultiLanguage::HideableText> chanceText;
    Platform::Ref<Platform::Button> button;
    Platform::Ref<Platform::SceneObject> detailPosition;

    std::vector<std::pair<Range<int32_t>, float>> LevelChances;

    void Set(const BossDropUIData& data);
    void SetSelection(bool) override {}
    // Where the chances per level are anchored, in world units.
    Platform::Vector2 DetailDropPosition() const;

    // The text of a level range: its one level as a number, else "format.range" of its ends.
    static std::string RangeText(int64_t start, int64_t end);

    void Start() override;
};

// A card's drop list, single choice, keyed by a one-byte counter that wraps after 255.
class BossDropContainer
    : public Platform::BehaviourOf<BossDropContainer, Pellwick::AbstractSingleTargetSelector<uint8_t, BossDropUI>> {
public:
    void Init() override;
    void AddItems(const std::vector<BossDropUIData>& items);
    BossDropUI* AddItem(const BossDropUIData& data);

private:
    Platform::RuntimeState<uint8_t> lastId_;
};

// One offered battle: the boss's widgets (bound through the card's entity), the stage's background,
// the drop list, the select and information buttons, and the mark shown while a drag would choose it.
class BossSelectionElement : public Platform::BehaviourOf<BossSelectionElement>,
                             public Pellwick::ISelectableItem<BossSelectionElement> {
public:
    Platform::Ref<Platform::SceneObject> rectToOffset;
    Platform::Ref<BossDropContainer> bossDropContainer;
    Platform::Ref<OstrumEcs::EntityBehaviour> entityBehaviour;
    Platform::Ref<Platform::SceneObject> selector;
    Platform::Ref<Platform::Button> selectButton;
    Platform::Ref<Platform::Button> info;
    Platform::Ref<Platform::Image> background;
    std::shared_ptr<const ScriptableObjects::BackgroundSpriteMap> backgroundsMap;

    Platform::Signal<BossSelectionElement*> OnInfoClick;
    Platform::Signal<BossDropUI*> OnDropDetailClick;

    // The card's own entity, none while the card is out of use.
    OstrumEcs::EntityPtr UIEntity() const;

    void Set(const std::vector<BossDropUIData>& dropData, Backgrounds backgroundKind);
    void SetOffset(float offset);
    void MarkAsReadyToSelect(bool isReady);
    void ClearEvent();
    void DeselectDrop();
    void SetSelection(bool) override {}

    void Start() override;

private:
    Platform::Signal<BossDropUI*>::Token dropToken_ = 0;
    bool dropHooked_ = false;
};

// The offered battles' cards, keyed by battle path; a new card stands before those already shown.
class BossSelector
    : public Platform::BehaviourOf<BossSelector,
                                   Pellwick::AbstractSingleTargetSelector<std::string, BossSelectionElement>> {
public:
    Platform::Signal<BossSelectionElement*> OnInfoClick;

    void Init() override;
    void RegisterItem(const std::string& key, BossSelectionElement* card) override;
    void Clear() override;

    void SetItems(const BossSelectionItems& items);
    void DeselectDrop();
    // The card's battle path; empty for a card that is not filed.
    std::string KeyOf(BossSelectionElement* card) const;

private:
    Platform::RuntimeState<std::vector<std::pair<const Platform::Object*, Platform::Signal<BossSelectionElement*>::Token>>>
        infoTokens_;
};

} // namespace Brevane::UI
