// The slot upgrade panel in the window: opened over "Main"'s menu by the hero screen's request, a weapon
// card clicked to equip it on the hero, then the upgrade button clicked to raise the weapon slot
// for gold, with the button's look read back before and after.
#include <optional>
#include <string>

#include "config/service/ecs_config_service.h"
#include "items/economy_components.h"
#include "items/economy_screen_components.h"
#include "items/equipment_components.h"
#include "items/group_components.h"
#include "items/item_events.h"
#include "items/ownership_components.h"
#include "items/upgrade_slot_screen_events.h"
#include "meta/level_components.h"
#include "registry/nodes/items.h"
#include "registry/nodes/meta.h"
#include "registry/nodes/ui_screens.h"
#include "presentation/screen_events.h"
#include "tests/desktop/entrance_window_fixture.h"
#include "ui/screens/upgrade_slot_screen.h"

namespace DesktopTest {
namespace {

using OstrumEcs::Ecs;
using OstrumEcs::EntityPtr;

class UpgradeSlotWindowTest : public ShippedBattleWindowFixture {
protected:
    static Brevane::UI::UpgradeSlotScreen* Panel() {
        const auto node = Ecs::FirstNode<Brevane::Nodes::UpgradeSlotScreenSystem_UpgradeScreenNode>();
        return node ? node->Get<Brevane::UpgradeSlotScreenComponent>().UpgradeSlotScreen.Get() : nullptr;
    }
    static EntityPtr WeaponSlot() {
        for (const auto& node : Ecs::NodesOf<Brevane::Nodes::EquipmentScreenSystem_SelfSocketItemNode>())
            if (node->Get<Brevane::EquipableComponent>().SlotType == Brevane::EquipmentSlotType::WEAPON)
                return node->EntityPtr();
        return nullptr;
    }
    static int64_t Gold() {
        const auto node = Ecs::FirstNode<Brevane::Nodes::TopPanelSystem_SelfGoldNode>();
        return node ? node->Get<Brevane::CountComponent>().Count : -1;
    }
};

TEST_F(UpgradeSlotWindowTest, ACardClickedEquipsItsWeaponAndTheUpgradeButtonRaisesTheSlotForGold) {
    const auto heroNode = Ecs::FirstNode<Brevane::Nodes::HeroSelectionSystem_SelectedHeroNode>();
    ASSERT_TRUE(heroNode);
    const EntityPtr hero = heroNode->EntityPtr();
    const auto group = hero->GetShared<Brevane::UnitGroupComponent>();
    EntityPtr weapons[2];
    const char* paths[2] = {"items/equipment/weapon/weapon-a-common", "items/equipment/weapon/weapon-b-rare"};
    for (int i = 0; i < 2; ++i) {
        weapons[i] = OstrumEcs::EcsConfigService::Current().CreateEntity(paths[i]);
        ASSERT_TRUE(weapons[i]);
        weapons[i]->SendEvent(Brevane::GiveEvent(group, hero));
    }
    const EntityPtr slot = WeaponSlot();
    ASSERT_TRUE(slot);
    slot->Get<Brevane::ExperienceComponent>()->Experience = 100; // level 1 is ready: 100 of 100
    const int64_t goldBefore = Gold();
    ASSERT_GE(goldBefore, 50) << "the price at level 1";
    auto* panel = Panel();
    ASSERT_TRUE(panel);
    // Off the battle to the menu, where the hero screen will stand.
    Ecs::STUB()->SendEvent(Brevane::ChangeScreenEvent(Brevane::ScreenTypes::MAIN_MENU));
    for (int i = 0; i < 10; ++i) window.Frame(kDt);

    Ecs::STUB()->SendEvent(Brevane::ShowUpgradeSlotScreenEvent(
        Brevane::Slot{Brevane::EquipmentSlotType::WEAPON, 0}, hero->ConfigPath.value_or("")));
    for (int i = 0; i < 10; ++i) window.Frame(kDt);
    ASSERT_TRUE(panel->objectToToggle->ActiveInHierarchy());
    Keep("upgrade-slot-opened");
    Platform::SceneObject* upgrade = panel->upgradeButton->GetSceneObject();
    window.Advance(kDt); // one more drawn frame before its pixels are read
    EXPECT_GT(PixelsOf(upgrade, "upgrade-slot-button"), 1500) << "the ready button's green";
    EXPECT_LT(PixelsOf(upgrade, "upgrade-slot-button-locked"), 100);

    auto* card = panel->inventory->GetItem(weapons[1]->Id());
    ASSERT_TRUE(card);
    ClickOn(card->GetSceneObject()->Rect());
    window.Frame(kDt);
    ASSERT_TRUE(weapons[1]->Has<Brevane::EquippedComponent>()) << "the clicked card's weapon";
    EXPECT_EQ(weapons[1]->Get<Brevane::EquippedComponent>()->Slot,
              (Brevane::Slot{Brevane::EquipmentSlotType::WEAPON, 0}));
    EXPECT_EQ(weapons[1]->Get<Brevane::UnitGroupComponent>()->GroupId, group->GroupId);
    EXPECT_FALSE(weapons[0]->Has<Brevane::EquippedComponent>());
    EXPECT_EQ(panel->selectedItem->itemImage->SpriteId(), "item-weapon-b");
    window.Advance(kDt); // one more drawn frame before its pixels are read
    EXPECT_GT(PixelsOf(panel->selectedItem->itemImage->GetSceneObject(), "item-weapon-b"), 300) << "shown as held";
    Keep("upgrade-slot-equipped");

    ClickOn(upgrade->Rect());
    window.Frame(kDt);
    EXPECT_EQ(slot->Get<Brevane::LevelComponent>()->Level, 2);
    EXPECT_EQ(Gold(), goldBefore - 50);
    EXPECT_FALSE(panel->upgradeButton->interactable) << "level 2 needs 250 experience";
    window.Advance(kDt); // one more drawn frame before its pixels are read
    EXPECT_GT(PixelsOf(upgrade, "upgrade-slot-button-locked"), 1500) << "the locked button's grey";
    EXPECT_LT(PixelsOf(upgrade, "upgrade-slot-button"), 100);
    Keep("upgrade-slot-upgraded");

    ClickOn(panel->backButton->GetSceneObject()->Rect());
    EXPECT_FALSE(panel->objectToToggle->ActiveInHierarchy());
}

} // namespace
} // namespace DesktopTest
