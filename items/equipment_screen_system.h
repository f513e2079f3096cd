#pragma once
#include <memory>
#include <optional>
#include <string>

#include "ecs/entity.h"
#include "ecs/stub.h"
#include "ecs/system.h"
#include "items/equipment_screen_events.h"
#include "items/item_events.h"
#include "items/item_types.h"
#include "meta/level_events.h"
#include "platform/signal.h"
#include "presentation/equipment_slot_data.h"
#include "presentation/screen_events.h"
#include "registry/nodes/battle.h"
#include "registry/nodes/items.h"
#include "registry/nodes/ui_screens.h"

namespace Brevane {

class IEquipmentApi;

// The hero screen between battles: shows one hero at a time with its stats, skills and the
// player's equipment slots, pages through the heroes in market order, selects the shown hero,
// unlocks a bought one, keeps the slot badges current and, when the player leaves the screen
// having chosen another hero, hands that hero the unit items of the one chosen before.
class EquipmentScreenSystem : public OstrumEcs::EcsSystem {
public:
    using ScreenNode = Nodes::EquipmentScreenSystem_ScreenNode;
    using ActiveScreenNode = Nodes::EquipmentScreenSystem_ActiveScreenNode;
    using SelfSocketItemNode = Nodes::EquipmentScreenSystem_SelfSocketItemNode;
    using HeroNode = Nodes::EquipmentScreenSystem_HeroNode;
    using UserEquipmentNode = Nodes::EquipmentScreenSystem_UserEquipmentNode;
    using SelectedPlayerHeroNode = Nodes::BattleLoadingSystem_SelectedPlayerHeroNode;
    using NewItemNode = Nodes::RewardSystem_NewItemNode;
    using SelfGoldNode = Nodes::TopPanelSystem_SelfGoldNode;

    ~EquipmentScreenSystem() override;
    // Subscribes to the equipment service's hero purchases, when there is a service.
    void Activate() override;
    void Deactivate() override;

    void ChangeHero(EquipmentScreenChangeHeroEvent& e, OstrumEcs::EntityStubNode& node);
    void EquipSelectedHero(ChangeScreenEvent& e, OstrumEcs::EntityStubNode& node);
    void HideScreen(OstrumEcs::NodeRemoveEvent& e, ActiveScreenNode& node);
    void ShowScreen(ShowScreenEvent& e, ScreenNode& node);
    void UpdateBadges(OstrumEcs::NodeAddedEvent& e, ScreenNode& node);
    void UpdateBadges(OstrumEcs::NodeAddedEvent& e, NewItemNode& node);
    void UpdateBadges(OstrumEcs::NodeRemoveEvent& e, NewItemNode& node);
    void UpdateBadges(ChangeCountEvent& e, SelfGoldNode& node);
    void UpdateBadges(ChangeExperienceEvent& e, SelfSocketItemNode& node);
    void UpdateBadges(EquipEvent& e, SelfSocketItemNode& node);
    void UpdateBadges(UnequipEvent& e, SelfSocketItemNode& node);
    void UpdateScreen(OstrumEcs::NodeAddedEvent& e, SelectedPlayerHeroNode& node);

    static void Bind(OstrumEcs::Binder<EquipmentScreenSystem>& b) {
        using S = EquipmentScreenSystem;
        using OstrumEcs::NodeAddedEvent;
        using OstrumEcs::NodeRemoveEvent;
        b.On<&S::ChangeHero>(0);
        b.On<&S::EquipSelectedHero>(0);
        b.On<&S::HideScreen>(0);
        b.On<&S::ShowScreen>(0);
        b.On<NodeAddedEvent, ScreenNode, &S::UpdateBadges>(0);
        b.On<NodeAddedEvent, NewItemNode, &S::UpdateBadges>(0);
        b.On<NodeRemoveEvent, NewItemNode, &S::UpdateBadges>(0);
        b.On<ChangeCountEvent, SelfGoldNode, &S::UpdateBadges>(100);
        b.On<ChangeExperienceEvent, SelfSocketItemNode, &S::UpdateBadges>(100);
        b.On<EquipEvent, SelfSocketItemNode, &S::UpdateBadges>(100);
        b.On<UnequipEvent, SelfSocketItemNode, &S::UpdateBadges>(-100);
        b.On<&S::UpdateScreen>(0);
    }

    // Fills the active hero screen with the hero; does nothing while the screen is not active.
    static void FillScreen(const OstrumEcs::EntityPtr& hero);
    // What the hero screen shows of the hero.
    static EquipmentScreenData BuildScreenData(const OstrumEcs::EntityPtr& hero);
    // The slots of the hero: each of the player's slot items by its place, with the card of an item
    // of its type the hero wears; two slot items of one type show two different items.
    static EquipmentSlotTable BuildSlotTable(const OstrumEcs::EntityPtr& hero);
    // Makes the player's hero of the path the selected one. A path no hero of the player has, or
    // a hero still locked, is refused and logged.
    static void SelectHero(const std::string& heroPath);
    // Pays the price of the hero of the path, unlocks it, reports it and shows it on the active
    // screen. A price whose currency the player does not hold leaves the hero locked.
    static void UnlockHero(const std::string& heroPath);
    // Hands the unit items worn or carried by one hero to another, equipping those the other's
    // stored build lists.
    static void MoveUnitItems(const OstrumEcs::EntityPtr& from, const OstrumEcs::EntityPtr& to);

    // The player's hero of the path, of the market order; none when there is none.
    static OstrumEcs::EntityPtr FindHero(const std::string& heroPath);
    static OstrumEcs::EntityPtr FindHeroOfOrder(int32_t order);

    // Whether the slot item has the experience for its next level, and whether the player's gold
    // pays that level's price; a slot item at its last level is never ready.
    static bool IsReady(const SelfSocketItemNode& slot);
    static bool IsAffordable(const SelfSocketItemNode& slot);

private:
    void Unsubscribe();

    std::shared_ptr<IEquipmentApi> equipmentApi_;
    Platform::Signal<const std::string&>::Token buyToken_ = 0;
    // The hero selected when the player came to the hero screen, until the player leaves it.
    std::optional<std::string> heroOnArrival_;
};

} // namespace Brevane
