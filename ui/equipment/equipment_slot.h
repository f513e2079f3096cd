#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "ecs/engine/abstract_container.h"
#include "ecs/engine/scriptable_map.h"
#include "ecs/utils/serializable_tuple.h"
#include "items/item_types.h"
#include "platform/input.h"
#include "platform/object.h"
#include "platform/scene_object.h"
#include "platform/widgets.h"
#include "presentation/reward_ui_data.h"
#include "ui/badges/badge.h"
#include "ui/items/slot_type_sprite_map.h"
#include "ui/rewards/reward_ui.h"

namespace Brevane::UI {

// One equipment slot of the hero screen: the card of the item the hero wears there over the
// slot's own icon, and a badge counting what waits in the slot. A tap raises OnClick.
class EquipmentSlot : public Platform::BehaviourOf<EquipmentSlot>,
                      public Pellwick::ISelectableItem<EquipmentSlot>,
                      public Platform::IPointerClickHandler {
public:
    static constexpr const char* EXP_FORMAT = "{0}/{1}";

    Brevane::Slot Slot;
    Platform::Ref<RewardUI> rewardUI;
    Platform::Ref<Kolvent::UI::Badges::Badge> badge;
    // The slot's icon under the card (optional).
    Platform::Ref<Platform::Image> slotIcon;
    // The icon of each equipment slot type, shown where the slot holds nothing.
    std::shared_ptr<const SlotTypeSpriteMap> slotIcons;

    void Awake() override;
    // No data clears the slot; otherwise the card shows the item, never marked new. The
    // experience numbers belong to the slot item and are not shown here.
    void Set(const std::optional<RewardUIData>& data, int64_t exp, int64_t expToLevel);
    void Clear();
    void SetSelection(bool) override {}
    void OnPointerClick(const Platform::PointerEventData&) override { OnClick.Invoke(this); }
};

// The hero screen's slot views by slot; its scene pairs are registered the first time it is used.
class EquipmentSlotSelector
    : public Platform::BehaviourOf<EquipmentSlotSelector,
                                   Pellwick::AbstractSingleTargetSelector<Brevane::Slot, EquipmentSlot>> {
public:
    std::vector<Pellwick::SerializableTuple<Brevane::Slot, Platform::Ref<EquipmentSlot>>> initialItems;

    void Prepare();
    // Every slot view of the type.
    std::vector<EquipmentSlot*> ViewsOfType(EquipmentSlotType type);
};

} // namespace Brevane::UI
