/*
 * Answers game events by showing, hiding, selecting or unlocking parts of the bottom panel and by
 * setting the picture of its equipment tab. The panel is looked up afresh through its entity, so
 * no pointer to it is kept between events. The portrait is set both when a hero becomes selected
 * and when the panel appears, so either may come first.
 */
#include "ui/screens/bottom_panel_system.h"

#include <string>

#include "ecs/ecs.h"
#include "platform/log.h"
#include "presentation/description_components.h"
#include "ui/screens/bottom_panel_controller.h"
#include "ui/screens/screen_components.h"

namespace Brevane {

using OstrumEcs::Ecs;

namespace {

// The hero's portrait onto the equipment tab; a hero without one leaves the tab as it is.
void ShowHeroOnTab(UI::BottomPanelController& panel, const OstrumEcs::Entity& hero) {
    if (const auto* sprite = hero.Get<SpriteComponent>()) {
        panel.SetEquipmentIcon(sprite->SpriteId);
        return;
    }
    Platform::Log::Error("BottomPanelSystem: the selected hero \"" +
                         hero.ConfigPath.value_or(hero.Name.value_or("?")) + "\" has no portrait for its tab");
}

} // namespace

UI::BottomPanelController* BottomPanelSystem::GetBottomController() {
    const auto node = Ecs::FirstNode<BottomPanelNode>();
    if (!node) return nullptr;
    return node->Get<BottomPanelControllerComponent>().BottomPanelController.Get();
}

// Called by the panel's Start and after a campaign battle. The panel is found through its entity,
// so a call before that entity exists changes nothing; a repeated call sets the same lock state
// again.
void BottomPanelSystem::UnlockEquipmentIfNeed() {
    if (UI::BottomPanelController* panel = GetBottomController()) panel->UnlockButton(ScreenTypes::EQUIP);
}

void BottomPanelSystem::UnlockButton(UnlockBottomScreenEvent& e, OstrumEcs::EntityStubNode&) {
    if (UI::BottomPanelController* panel = GetBottomController()) panel->UnlockButton(e.ScreenTypes);
}

void BottomPanelSystem::HidePanel(ShowUpgradeSlotScreenEvent&, OstrumEcs::EntityStubNode&) {
    if (UI::BottomPanelController* panel = GetBottomController()) panel->Hide();
}

void BottomPanelSystem::ShowPanel(UpgradeSlotScreenHidedEvent&, OstrumEcs::EntityStubNode&) {
    if (UI::BottomPanelController* panel = GetBottomController()) panel->Show();
}

void BottomPanelSystem::ChangeEquipmentIcon(OstrumEcs::NodeAddedEvent&, SelectedPlayerHeroNode& node) {
    // A hero selected before the panel exists is skipped here; the BottomPanelNode overload picks
    // it up later.
    if (UI::BottomPanelController* panel = GetBottomController()) ShowHeroOnTab(*panel, node.GetEntity());
}

void BottomPanelSystem::ChangeEquipmentIcon(OstrumEcs::NodeAddedEvent&, BottomPanelNode& node) {
    // The panel comes from the node just added, not from GetBottomController, which would return
    // the panel of the first such entity.
    UI::BottomPanelController* panel = node.Get<BottomPanelControllerComponent>().BottomPanelController.Get();
    if (!panel) {
        Platform::Log::Error("BottomPanelSystem: the bottom panel's entity holds no panel");
        return;
    }
    const auto hero = Ecs::FirstNode<SelectedPlayerHeroNode>();
    if (!hero) {
        Platform::Log::Error("BottomPanelSystem: no hero is selected; the equipment tab keeps its picture");
        return;
    }
    ShowHeroOnTab(*panel, hero->GetEntity());
}

void BottomPanelSystem::UnlockButtonsIfNeed(EndBattleEvent&, CampaignBattleFieldNode&) { UnlockEquipmentIfNeed(); }

void BottomPanelSystem::ShowOrHide(ChangeScreenEvent& e, OstrumEcs::EntityStubNode&) {
    UI::BottomPanelController* panel = GetBottomController();
    if (!panel) return;
    switch (e.ScreenType) {
    case ScreenTypes::BATTLE:
    case ScreenTypes::DISINTEGRATION:
    case ScreenTypes::CONTINUE_CAMPAIGN:
        panel->Hide();
        break;
    case ScreenTypes::EQUIP:
    case ScreenTypes::MAIN_MENU:
    case ScreenTypes::HERO_CHANGE:
    case ScreenTypes::DAILY_QUESTS:
        // A tap on a tab also arrives here as a ChangeScreenEvent. SelectWithoutEvent selects
        // without sending another one, which keeps the two from calling each other endlessly.
        panel->Show();
        panel->SelectWithoutEvent(e.ScreenType);
        break;
    default:
        // The result screens, the campaign's screens, the calendar and the modal ones leave the
        // tabs as they are.
        break;
    }
}

} // namespace Brevane
