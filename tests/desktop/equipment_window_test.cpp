// The hero screen in the window: opened as the menu will open it, a slot clicked with the mouse,
// the second hero bought with the mouse, and a slot's badge drawn where it stands.
#include <regex>
#include <string>

#include "ecs/ecs.h"
#include "ecs/group.h"
#include "items/economy_screen_components.h"
#include "items/equipment_screen_system.h"
#include "items/ownership_components.h"
#include "items/user_components.h"
#include "meta/hero_components.h"
#include "meta/level_events.h"
#include "meta/stat_events.h"
#include "presentation/screen_events.h"
#include "registry/nodes/items.h"
#include "tests/desktop/entrance_window_fixture.h"
#include "ui/equipment/equipment_screen_controller.h"
#include "ui/equipment/equipment_slot.h"
#include "ui/screens/upgrade_slot_screen.h"

namespace DesktopTest {
namespace {

using OstrumEcs::Ecs;
using OstrumEcs::EntityPtr;

class EquipmentWindowTest : public ShippedBattleWindowFixture {
protected:
    static Brevane::UI::EquipmentScreenController* Controller() {
        const auto node = Ecs::FirstNode<Brevane::Nodes::EquipmentScreenSystem_ScreenNode>();
        return node ? node->Get<Brevane::EquipmentScreenControllerComponent>().EquipmentScreenController.Get()
                    : nullptr;
    }
    // The player's thing of the record.
    static EntityPtr PlayerThing(const std::string& path) {
        for (const auto& node : Ecs::NodesOf<Brevane::Nodes::EquipmentSystem_UserGaveItemNode>())
            if (node->GetEntity().ConfigPath == path) return node->EntityPtr();
        return nullptr;
    }
    static EntityPtr Hero(const std::string& path) {
        for (const auto& node : Ecs::NodesOf<Brevane::Nodes::EquipmentScreenSystem_HeroNode>())
            if (node->GetEntity().ConfigPath == path) return node->EntityPtr();
        return nullptr;
    }
    Brevane::UI::EquipmentSlot* SlotOf(Brevane::EquipmentSlotType type) const {
        auto* selector = Controller()->slotSelector.Get();
        for (const auto& [slot, view] : selector->GetItems())
            if (slot.SlotType == type) return view;
        return nullptr;
    }
};

TEST_F(EquipmentWindowTest, TheMenusRequestOpensTheHeroScreenWhereSlotsTakeClicksAndTheSecondHeroIsBought) {
    auto* controller = Controller();
    ASSERT_TRUE(controller) << "\"Main\" holds the hero screen";
    const EntityPtr accessory = PlayerThing("items/slots/accessory");
    const EntityPtr crystals = PlayerThing("items/hard-currency");
    const EntityPtr abbess = Hero("heroes/abbess/hero");
    ASSERT_TRUE(accessory && crystals && abbess);
    ASSERT_TRUE(abbess->Has<Brevane::HeroLockedComponent>());

    // The accessory slot gathers its first level's experience: with 200 gold it can be upgraded.
    accessory->SendEvent(Brevane::ChangeExperienceEvent(100));
    Ecs::STUB()->SendEvent(Brevane::ChangeScreenEvent(Brevane::ScreenTypes::EQUIP));
    for (int i = 0; i < 10; ++i)
        window.Frame(kDt);
    ASSERT_TRUE(controller->objectToToggle.Get()->ActiveInHierarchy());
    ASSERT_TRUE(controller->ShownHero());
    EXPECT_EQ(controller->ShownHero()->HeroPath, "heroes/novice/hero");

    Brevane::UI::EquipmentSlot* slot = SlotOf(Brevane::EquipmentSlotType::ACCESSORY);
    ASSERT_TRUE(slot);
    auto* badge = slot->badge.Get();
    EXPECT_EQ(badge->Count(), 1);
    window.Advance(kDt);
    // Below the number written on the mark.
    const Platform::Vector2 mark = At(badge->GetSceneObject()->Rect(), 0.5f, 0.15f);
    const Platform::Vector2 beside = At(slot->GetSceneObject()->Rect(), 0.5f, 0.5f);
    EXPECT_TRUE(Near(Pixel(mark), Platform::Color::White(), 40.0f / 255.0f))
        << "the badge's mark stands over the slot's corner";
    EXPECT_FALSE(Near(Pixel(beside), Platform::Color::White(), 40.0f / 255.0f));
    Keep("equipment-novice");
    window.Present();

    Brevane::UI::EquipmentSlot* clicked = nullptr;
    slot->OnClick.AddListener([&](Brevane::UI::EquipmentSlot* view) { clicked = view; });
    ClickOn(slot->GetSceneObject()->Rect());
    EXPECT_EQ(clicked, slot);
    // The tap opened the slot's upgrade panel over the screen; its back button returns to it.
    const auto panelNode = Ecs::FirstNode<Brevane::Nodes::UpgradeSlotScreenSystem_UpgradeScreenNode>();
    ASSERT_NE(panelNode, nullptr);
    auto* panel = panelNode->Get<Brevane::UpgradeSlotScreenComponent>().UpgradeSlotScreen.Get();
    ASSERT_TRUE(panel && panel->objectToToggle.Get()->ActiveInHierarchy()) << "a tapped slot opens its panel";
    ClickOn(panel->backButton.Get()->GetSceneObject()->Rect());
    for (int i = 0; i < 10; ++i)
        window.Frame(kDt);
    ASSERT_FALSE(panel->objectToToggle.Get()->ActiveInHierarchy());

    crystals->Get<Brevane::CountComponent>()->Count = 160;
    ClickOn(controller->rightArrow.Get()->GetSceneObject()->Rect());
    ASSERT_EQ(controller->ShownHero()->HeroPath, "heroes/abbess/hero");
    auto* buy = controller->buyButton.Get();
    ASSERT_TRUE(buy->GetSceneObject()->ActiveInHierarchy());
    EXPECT_TRUE(buy->interactable);
    for (int i = 0; i < 40; ++i)
        window.Frame(kDt); // the tooltip window's fade after each press
    Keep("equipment-abbess-locked");
    window.Present();

    ClickOn(buy->GetSceneObject()->Rect());
    EXPECT_FALSE(abbess->Has<Brevane::HeroLockedComponent>());
    EXPECT_EQ(crystals->Get<Brevane::CountComponent>()->Count, 10);
    EXPECT_EQ(controller->ShownHero()->HeroPath, "heroes/abbess/hero");
    EXPECT_TRUE(controller->selectButton.Get()->GetSceneObject()->ActiveInHierarchy());
    EXPECT_FALSE(buy->GetSceneObject()->ActiveInHierarchy());
    for (int i = 0; i < 40; ++i)
        window.Frame(kDt); // the tooltip window's fade after each press
    Keep("equipment-abbess-bought");
    window.Present();
}

// A rare weapon at its first level and the weapon slot at its third give the hero 2.04 party damage;
// the stat lines read as their neighbours do, whole numbers and percentages, never raw fractions.
TEST_F(EquipmentWindowTest, TheStatLinesReadAsWholeNumbersAndPercentages) {
    auto* controller = Controller();
    ASSERT_TRUE(controller);
    const EntityPtr novice = Hero("heroes/novice/hero");
    ASSERT_TRUE(novice);
    novice->SendEvent(Brevane::ChangePartyDamageStatEvent(2.04f));
    Ecs::STUB()->SendEvent(Brevane::ChangeScreenEvent(Brevane::ScreenTypes::EQUIP));
    for (int i = 0; i < 10; ++i) window.Frame(kDt);
    ASSERT_TRUE(controller->ShownHero());
    ASSERT_EQ(controller->ShownHero()->HeroPath, "heroes/novice/hero");
    ASSERT_EQ(controller->statLines.size(), 6u);
    const std::regex plain(R"(\d+%?( x\d+(\.\d)?)?)");
    std::vector<std::string> shown;
    for (const auto& line : controller->statLines) {
        const Platform::Text* text = line.Get() ? line.Get()->statValue.Get()->textMesh.Get() : nullptr;
        ASSERT_TRUE(text);
        shown.push_back(text->PlainText());
        EXPECT_TRUE(std::regex_match(shown.back(), plain)) << "a stat line reads \"" << shown.back() << "\"";
    }
    EXPECT_EQ(shown.front(), "2") << "party damage";
    Keep("equipment-stat-lines");
}

// A level-5 Shaman's hero screen: the wave and storm totems took the fire and shield totems'
// segments, yet all seven skills are listed, and each text is worked out with its numbers, the two
// pushed out of the circle as much as the equipped ones.
TEST_F(EquipmentWindowTest, TheHeroScreenDescribesEverySkillWithItsNumbersEquippedOrNot) {
    auto* controller = Controller();
    ASSERT_TRUE(controller);
    const EntityPtr shaman = Hero("heroes/shaman/hero");
    ASSERT_TRUE(shaman);
    shaman->RemoveIfPresent<Brevane::HeroLockedComponent>();
    shaman->SendEvent(Brevane::ChangeExperienceEvent(900));
    Ecs::STUB()->SendEvent(Brevane::ChangeScreenEvent(Brevane::ScreenTypes::EQUIP));
    for (int i = 0; i < 10 && controller->ShownHero() && controller->ShownHero()->HeroPath != "heroes/shaman/hero"; ++i) {
        ClickOn(controller->rightArrow.Get()->GetSceneObject()->Rect());
        window.Frame(kDt);
    }
    ASSERT_TRUE(controller->ShownHero());
    ASSERT_EQ(controller->ShownHero()->HeroPath, "heroes/shaman/hero");
    for (int i = 0; i < 40; ++i)
        window.Frame(kDt);
    EXPECT_EQ(controller->skillsList.Get()->GetItems().size(), 8u) << "every skill has its card";
    // The texts the screen's data gives every card, as the game worked them out.
    const Brevane::EquipmentScreenData data = Brevane::EquipmentScreenSystem::BuildScreenData(shaman);
    ASSERT_EQ(data.Skills.size(), 8u) << "rite, tide, chain heal, warm fire, the storm and wave totems and the two they replaced";
    for (const Brevane::PerkSelectionElementData& card : data.Skills) {
        SCOPED_TRACE(card.PerkName.TranslationKey.value_or("?"));
        const std::string text = MultiLanguage::Render(card.PerkDescription);
        EXPECT_FALSE(text.empty());
        EXPECT_EQ(text.find_first_of("{}"), std::string::npos) << text;
    }
    Keep("equipment-shaman-skills");
}

} // namespace
} // namespace DesktopTest
