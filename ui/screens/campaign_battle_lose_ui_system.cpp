/*
 * Runs the screen that follows a lost campaign battle. When the screen's node appears, its handler
 * finds the lost battle, gathers the party and passes chat phrases, morale and button states to
 * the controller. Two events on the stub entity then either end the run or load the same battle
 * again, and both are ignored unless the screen's node exists. Drawn perks come by a separate
 * path, a callback held between Activate and Deactivate, and reach the hero whether or not the
 * screen is up. Missing data is mostly logged and the step that needs it left out.
 */
#include "ui/screens/campaign_battle_lose_ui_system.h"

#include <exception>
#include <memory>
#include <optional>
#include <utility>

#include "battle/unit_class.h"
#include "interfaces/injection.h"
#include "battle/battle_config.h"
#include "battle/battlefield_components.h"
#include "meta/chat_config.h"
#include "meta/unit_class_components.h"
#include "config/service/ecs_config_service.h"
#include "ecs/ecs.h"
#include "items/group_components.h"
#include "items/item_events.h"
#include "meta/campaign_components.h"
#include "meta/campaign_events.h"
#include "meta/campaign_markers.h"
#include "meta/campaign_system.h"
#include "meta/level_components.h"
#include "meta/morale_components.h"
#include "meta/perk_selection_system.h"
#include "platform/log.h"
#include "presentation/screen_events.h"
#include "registry/nodes/battle.h"
#include "registry/nodes/meta.h"
#include "ui/screens/campaign_battle_lose_ui_controller.h"
#include "ui/screens/campaign_screen_components.h"

namespace Brevane {

using OstrumEcs::Ecs;
using OstrumEcs::EntityPtr;

namespace {

// Compared with each unit's path in ChatParty, so the hero's own entry is dropped before any
// configuration is read for it.
constexpr const char* PLAYER_UNIT_PATH = "player";

UI::CampaignBattleLoseUIController* ScreenOf(const CampaignBattleLoseUIControllerComponent& component) {
    return component.CampaignBattleLoseUIController.Get();
}

// Null in two cases: no screen node exists, or the node's controller reference is empty. Handlers
// that must tell the two apart ask IsScreenActive as well.
UI::CampaignBattleLoseUIController* ActiveScreen() {
    const auto node = Ecs::FirstNode<CampaignBattleLoseUISystem::ActiveCampaignLoseUINode>();
    return node ? ScreenOf(node->Get<CampaignBattleLoseUIControllerComponent>()) : nullptr;
}

bool IsScreenActive() { return static_cast<bool>(Ecs::FirstNode<CampaignBattleLoseUISystem::ActiveCampaignLoseUINode>()); }

// Turns both an empty path and a failed read into null, so callers have one case to check. Only
// the failed read is logged here.
std::shared_ptr<const BattleConfig> ReadBattle(const std::string& path) {
    if (path.empty()) return nullptr;
    try {
        return OstrumEcs::EcsConfigService::Current().GetConfig<BattleConfig>(path);
    } catch (const std::exception& e) {
        Platform::Log::Error("The lose screen cannot read the battle \"" + path + "\": " + e.what());
        return nullptr;
    }
}

EntityPtr Hero() {
    const auto node = Ecs::FirstNode<Nodes::BattleLoadingSystem_SelectedPlayerHeroNode>();
    return node ? node->EntityPtr() : nullptr;
}

// The battle just lost: the one on the battlefield while it is there, else the run's last passed.
std::shared_ptr<const BattleConfig> LostBattle(const CampaignSystem::CampaignNode* campaign) {
    // The battlefield is asked before the run, so a battle still standing there is found even when
    // the campaign is null. Nodes with an empty configuration are passed over.
    for (const auto& node : Ecs::NodesOf<Nodes::CampaignProgressSystem_BattleNode>())
        if (const auto& config = node->Get<BattleConfigComponent>().BattleConfig) return config;
    if (!campaign) return nullptr;
    const auto& passed = campaign->Get<CampaignLevelsPoolComponent>().PassedLevels;
    // Must come before back(), which is undefined on an empty vector.
    if (passed.empty()) {
        Platform::Log::Error("The lose screen finds no lost battle: the run has passed no level");
        return nullptr;
    }
    return ReadBattle(passed.back());
}

} // namespace

CampaignBattleLoseUISystem::~CampaignBattleLoseUISystem() { Unsubscribe(); }

// Drops an earlier subscription first, so activating twice cannot leave two listeners that would
// each give the same perk. The service pointer is kept so that the listener is later removed from
// the very service it was added to, even if the locator has changed by then.
void CampaignBattleLoseUISystem::Activate() {
    Unsubscribe();
    perkApi_ = Injection::PERK_API;
    if (!perkApi_) return;
    perkToken_ = perkApi_->OnPerkRandomedCallback.AddListener([](const std::string& path) { EquipAndShowNewPerk(path); });
}

void CampaignBattleLoseUISystem::Deactivate() { Unsubscribe(); }

// Can be called repeatedly: resetting the pointer makes the next call skip the removal. Activate,
// Deactivate and the destructor all rely on this.
void CampaignBattleLoseUISystem::Unsubscribe() {
    if (perkApi_) perkApi_->OnPerkRandomedCallback.RemoveListener(perkToken_);
    perkApi_.reset();
    perkToken_ = 0;
}

std::vector<ChatPartyMember> CampaignBattleLoseUISystem::ChatParty() {
    std::vector<ChatPartyMember> party;
    const auto campaign = CampaignSystem::Campaign();
    const auto* data = campaign ? campaign->GetEntity().Get<ActualCampaignDataComponent>() : nullptr;
    if (!data) return party;
    // A copy, so the loop does not depend on the component's own list while unit configurations
    // are being read.
    const std::vector<CampaignUnitData> units = data->Units;
    for (const CampaignUnitData& unit : units) {
        if (unit.UnitPath == PLAYER_UNIT_PATH) continue;
        EntityPtr prototype;
        try {
            // A unit that cannot be read costs only its own place in the chat; the rest of the
            // party is still collected.
            prototype = OstrumEcs::EcsConfigService::Current().ReadEntity(unit.UnitPath);
        } catch (const std::exception& e) {
            Platform::Log::Error("The lose screen's chat leaves out \"" + unit.UnitPath + "\": " + e.what());
            continue;
        }
        const auto* unitClass = prototype ? prototype->Get<UnitClassComponent>() : nullptr;
        if (!unitClass) {
            Platform::Log::Error("The lose screen's chat leaves out \"" + unit.UnitPath + "\": it has no class");
            continue;
        }
        // The class comes from the unit's configuration, the chat name from the run's own data.
        party.emplace_back(unitClass->UnitClass, unit.ChatNamePath);
    }
    return party;
}

void CampaignBattleLoseUISystem::ActivateScreen(OstrumEcs::NodeAddedEvent&, ActiveCampaignLoseUINode& node) {
    UI::CampaignBattleLoseUIController* screen = ScreenOf(node.Get<CampaignBattleLoseUIControllerComponent>());
    if (!screen) return;
    screen->Show();

    const EntityPtr hero = Hero();
    const auto campaign = CampaignSystem::Campaign();
    if (!hero) Platform::Log::Error("The lose screen shows no chat: no hero is selected");
    if (!campaign) Platform::Log::Error("The lose screen shows no chat and no morale: no campaign is running");

    // Stays empty if the hero, campaign, battle or chat service is missing. The list is handed to
    // the screen either way.
    std::vector<UnitTextTuple> phrases;
    const auto battle = LostBattle(campaign.get());
    if (hero && campaign && battle && Injection::UNITS_CHAT) {
        std::vector<ChatPartyMember> party = ChatParty();
        phrases = Injection::UNITS_CHAT->GetUnitsPhrases(battle->UnitChatPhrasesPath, hero->ConfigPath.value_or(""),
                                                         party);
    }

    const auto* morale = campaign ? campaign->GetEntity().Get<CampaignMoraleComponent>() : nullptr;
    if (morale) {
        // Without a delta node the change counts as 0: a morale of 7 is then passed as 7 with no
        // change.
        const auto delta = Ecs::FirstNode<Nodes::MoraleSystem_BattleDeltaMoraleNode>();
        screen->SetMorale(morale->MaxMorale, morale->Morale,
                          delta ? delta->Get<MoraleBattleDeltaComponent>().MoraleDelta : 0);
    } else if (campaign) {
        Platform::Log::Error("The lose screen shows no morale: the campaign has none");
    }
    screen->SetMessages(phrases);
    screen->SetButtonsState();
    // The run offers the advert continue until its lost battle has once been fought again.
    screen->SetAdvertOffered(campaign && campaign->GetEntity().Has<CampaignAdsContinueComponent>());
}

void CampaignBattleLoseUISystem::EndCampaign(CloseCampaignBattleStatsEvent&, OstrumEcs::EntityStubNode&) {
    UI::CampaignBattleLoseUIController* screen = ActiveScreen();
    // Tests the node and not the controller, so a screen whose controller reference is empty still
    // ends the run, only without the hide animation.
    if (!IsScreenActive()) return;
    if (screen) screen->HideAnimation();
    Ecs::STUB()->SendEvent(EndCampaignEvent{});
    Ecs::STUB()->SendEvent(ChangeScreenEvent(ScreenTypes::MAIN_MENU));
}

// Every check that can fail comes before the first change. The advert offer is removed only once
// the battle has been read, so a failed read neither hides the screen nor uses up the offer.
void CampaignBattleLoseUISystem::ContinueCampaign(ContinueCampaignAfterLoseEvent&, OstrumEcs::EntityStubNode&) {
    if (!IsScreenActive()) return;
    // Without a battle to fight again the screen stays as it is, so next still leads on.
    const auto campaign = CampaignSystem::Campaign();
    if (!campaign) {
        Platform::Log::Error("The lost battle is not fought again: no campaign is running");
        return;
    }
    // Taken from the run's selected level, not from LostBattle, which serves the chat alone.
    const std::string path = campaign->Get<CampaignSelectedLevelComponent>().SelectedLevelBattlePath;
    std::shared_ptr<const BattleConfig> battle = ReadBattle(path);
    if (!battle) {
        Platform::Log::Error("The lost battle \"" + path + "\" is not fought again: it cannot be read");
        return;
    }
    campaign->GetEntity().RemoveIfPresent<CampaignAdsContinueComponent>();
    if (UI::CampaignBattleLoseUIController* screen = ActiveScreen()) screen->HideAnimation();
    // The level is sent as it stands: a battle lost at level 3 is loaded again as level 3. The
    // battle is moved into the event, so the local pointer must not be used after this.
    Ecs::STUB()->SendEvent(LoadCampaignBattleEvent(campaign->Get<LevelComponent>().Level, std::move(battle)));
}

void CampaignBattleLoseUISystem::EquipAndShowNewPerk(const std::string& perkPath) {
    EntityPtr perk;
    try {
        perk = OstrumEcs::EcsConfigService::Current().CreateEntity(perkPath);
    } catch (const std::exception& e) {
        Platform::Log::Error("The drawn perk \"" + perkPath + "\" cannot be made: " + e.what());
        return;
    }
    const EntityPtr hero = Hero();
    // Null both without a hero and for a hero that has no group, so the one test below covers
    // both.
    const auto group = hero ? hero->GetShared<UnitGroupComponent>() : nullptr;
    if (!perk || !group) {
        Platform::Log::Error("The drawn perk \"" + perkPath + "\" is not given: no hero is selected");
        // The perk was created above and will not join a group, so it is removed here instead of
        // being left registered without an owner.
        if (perk && perk->IsRegistered()) Ecs::RemoveEntity(perk);
        return;
    }
    // Giving comes before equipping, and both events name the same group.
    perk->SendEvent(GiveEvent(group, hero));
    perk->SendEvent(EquipEvent(group, std::nullopt));
    // Only the display depends on the screen; by now the events that give and equip the perk have
    // been sent.
    if (UI::CampaignBattleLoseUIController* screen = ActiveScreen())
        screen->ShowPerk(PerkSelectionSystem::GetPerkElementData(perk, hero));
}

} // namespace Brevane
