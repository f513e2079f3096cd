// The hero screen's empty slots and the disintegration blocks' headers take their slot pictures
// from one kind of map, so a file showing both screens can name it.
#include <gtest/gtest.h>

#include <memory>

#include "ui/equipment/equipment_slot.h"
#include "ui/items/disintegration_block_ui.h"
#include "ui/items/slot_type_sprite_map.h"

namespace {

using Brevane::EquipmentSlotType;

TEST(SlotTypeSpriteMapTest, OneMapServesTheHeroScreensSlotsAndTheDisintegrationBlocks) {
    auto armor = std::make_shared<Platform::Sprite>();
    auto fallback = std::make_shared<Platform::Sprite>();
    auto map = std::make_shared<Brevane::UI::SlotTypeSpriteMap>();
    map->collection.push_back({EquipmentSlotType::ARMOR, armor});
    map->fallback = fallback;

    Brevane::UI::EquipmentSlot slot;
    slot.slotIcons = map;
    Brevane::UI::DisintegrationBlockUI block;
    block.slotTypeImages = map;
    EXPECT_EQ(slot.slotIcons->Get(EquipmentSlotType::ARMOR), armor);
    EXPECT_EQ(block.slotTypeImages->Get(EquipmentSlotType::ARMOR), armor);
    EXPECT_EQ(block.slotTypeImages->Get(EquipmentSlotType::PET), fallback) << "a type it lacks";
}

} // namespace
