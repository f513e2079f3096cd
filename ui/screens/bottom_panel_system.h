#pragma once
#include "battle/battle_events.h"
#include "ecs/stub.h"
#include "ecs/system.h"
#include "items/upgrade_slot_screen_events.h"
#include "presentation/screen_events.h"
#include "registry/nodes/battle.h"
#include "registry/nodes/meta.h"
#include "registry/nodes/ui_screens.h"
#include "ui/screens/panel_events.h"

namespace Brevane {

namespace UI {
class BottomPanelController;
}

// Keeps the bottom panel's tabs in step with the screens asked for, the battles and the slot
// upgrade panel, and the equipment tab's picture with the selected hero.
class BottomPanelSystem : public OstrumEcs::EcsSystem {
public:
    using BottomPanelNode = Nodes::BottomPanelSystem_BottomPanelNode;
    using ActiveScreenNode = Nodes::BottomPanelSystem_ActiveScreenNode;
    using SelectedPlayerHeroNode = Nodes::BattleLoadingSystem_SelectedPlayerHeroNode;
    using CampaignBattleFieldNode = Nodes::CampaignProgressSystem_CampaignBattleFieldNode;

    void UnlockButton(UnlockBottomScreenEvent& e, OstrumEcs::EntityStubNode& node);
    void HidePanel(ShowUpgradeSlotScreenEvent& e, OstrumEcs::EntityStubNode& node);
    void ShowPanel(UpgradeSlotScreenHidedEvent& e, OstrumEcs::EntityStubNode& node);
    void ChangeEquipmentIcon(OstrumEcs::NodeAddedEvent& e, SelectedPlayerHeroNode& node);
    void ChangeEquipmentIcon(OstrumEcs::NodeAddedEvent& e, BottomPanelNode& node);
    void UnlockButtonsIfNeed(EndBattleEvent& e, CampaignBattleFieldNode& node);
    void ShowOrHide(ChangeScreenEvent& e, OstrumEcs::EntityStubNode& node);

    // The panel of the first entity holding one, or none.
    static UI::BottomPanelController* GetBottomController();
    static void UnlockEquipmentIfNeed();

    static void Bind(OstrumEcs::Binder<BottomPanelSystem>& b) {
        using S = BottomPanelSystem;
        using Added = OstrumEcs::NodeAddedEvent;
        b.On<&S::UnlockButton>(0);
        b.On<&S::HidePanel>(0);
        b.On<&S::ShowPanel>(0);
        b.On<Added, SelectedPlayerHeroNode, &S::ChangeEquipmentIcon>(0);
        b.On<Added, BottomPanelNode, &S::ChangeEquipmentIcon>(0);
        b.On<&S::UnlockButtonsIfNeed>(10);
        b.On<&S::ShowOrHide>(0);
    }
};

} // namespace Brevane
