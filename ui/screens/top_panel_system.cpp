#include "ui/screens/top_panel_system.h"

#include "ecs/ecs.h"
#include "items/experience_item_system.h"
#include "items/ownership_components.h"
#include "meta/level_components.h"
#include "platform/log.h"
#include "ui/screens/screen_components.h"
#include "ui/screens/top_panel_controller.h"

namespace Brevane {

using OstrumEcs::Ecs;

namespace {

// The user's level and the part of it gathered.
void ShowLevel(UI::TopPanelController& panel, const TopPanelSystem::SelfUserNode& user) {
    panel.SetLevel(user.Get<LevelComponent>().Level);
    if (const auto exp = ExperienceItemSystem::GetExperienceData(user.EntityPtr())) panel.SetExp(*exp);
    else Platform::Log::Error("TopPanelSystem: the player's user has no experience data to show");
}

} // namespace

UI::TopPanelController* TopPanelSystem::GetTopPanelController() {
    const auto node = Ecs::FirstNode<TopPanelNode>();
    if (!node) return nullptr;
    return node->Get<TopPanelControllerComponent>().TopPanelController.Get();
}

void TopPanelSystem::InitTopPanel(OstrumEcs::NodeAddedEvent&, TopPanelNode& node) {
    UI::TopPanelController* panel = node.Get<TopPanelControllerComponent>().TopPanelController.Get();
    if (!panel) {
        Platform::Log::Error("TopPanelSystem: the top panel's entity holds no panel");
        return;
    }
    const auto gold = Ecs::FirstNode<SelfGoldNode>();
    const auto hard = Ecs::FirstNode<SelfHardCurrencyNode>();
    const auto user = Ecs::FirstNode<SelfUserNode>();
    // Start-up makes all three before the menus; without any of them the panel stays as laid out.
    if (!gold || !hard || !user) {
        Platform::Log::Error(std::string("TopPanelSystem: the top panel finds no player ") +
                             (!gold ? "gold" : !hard ? "hard currency" : "user") + "; it stays as it is");
        return;
    }
    if (UI::TopPanelResource* g = panel->Gold()) g->SetValue(gold->Get<CountComponent>().Count);
    if (UI::TopPanelResource* h = panel->HardCurrency()) h->SetValue(hard->Get<CountComponent>().Count);
    ShowLevel(*panel, *user);
}

void TopPanelSystem::UpdateGold(ChangeCountEvent& e, SelfGoldNode& node) {
    UI::TopPanelController* panel = GetTopPanelController();
    if (!panel) return;
    if (UI::TopPanelResource* g = panel->Gold()) g->SetDelta(node.Get<CountComponent>().Count, e.Delta);
}

void TopPanelSystem::UpdateHard(ChangeCountEvent& e, SelfHardCurrencyNode& node) {
    UI::TopPanelController* panel = GetTopPanelController();
    if (!panel) return;
    if (UI::TopPanelResource* h = panel->HardCurrency()) h->SetDelta(node.Get<CountComponent>().Count, e.Delta);
}

void TopPanelSystem::ShowOrHide(ChangeScreenEvent& e, OstrumEcs::EntityStubNode&) {
    UI::TopPanelController* panel = GetTopPanelController();
    if (!panel) return;
    switch (e.ScreenType) {
    case ScreenTypes::BATTLE:
    case ScreenTypes::CALENDAR:
        panel->Hide();
        break;
    case ScreenTypes::EQUIP:
    case ScreenTypes::MAIN_MENU:
    case ScreenTypes::HERO_CHANGE:
    case ScreenTypes::DISINTEGRATION:
    case ScreenTypes::CONTINUE_CAMPAIGN:
    case ScreenTypes::DAILY_QUESTS:
        panel->Show();
        // The player gains levels and experience while the panel stands; each showing brings them
        // up to date, or the strip would keep the level it opened with for the whole session.
        if (const auto user = Ecs::FirstNode<SelfUserNode>()) ShowLevel(*panel, *user);
        else Platform::Log::Error("TopPanelSystem: the top panel finds no player user; its level stays as it is");
        break;
    default:
        // The result screens, the campaign's screens and the modal ones leave the panel as it is.
        break;
    }
}

} // namespace Brevane
