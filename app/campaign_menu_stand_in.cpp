/*
 * Drives a campaign run from code, through the campaign system and the same event channel the
 * screens use. Starting takes the campaign component from the selected hero; ending sends the end
 * event and then picks the screen that closes the run.
 */
#include "app/campaign_menu_stand_in.h"

#include <exception>
#include <utility>

#include "battle/battle_config.h"
#include "battle/end_battle_system.h"
#include "battle/unit_state_markers.h"
#include "config/service/ecs_config_service.h"
#include "ecs/ecs.h"
#include "ecs/engine/random_util.h"
#include "meta/campaign_components.h"
#include "meta/campaign_config.h"
#include "meta/campaign_events.h"
#include "meta/campaign_system.h"
#include "meta/hero_selection_system.h"
#include "meta/level_components.h"
#include "platform/log.h"
#include "presentation/screen_events.h"
#include "registry/nodes/meta.h"
#include "registry/nodes/ui_screens.h"
#include "ui/screens/screen_components.h"
#include "ui/screens/screen_entity.h"

namespace Brevane {

using OstrumEcs::Ecs;
using OstrumEcs::EntityPtr;

namespace {

bool Exists(ScreenTypes type) {
    for (const auto& node : Ecs::NodesOf<Nodes::ScreenSystem_ScreenNode>())
        if (node->Get<ScreenComponent>().ScreenType == type) return true;
    return false;
}

} // namespace

bool CampaignMenuStandIn::StartRun(int32_t menuLocation, int32_t difficulty) {
    const EntityPtr hero = HeroSelectionSystem::SelectedHero();
    // With no hero selected, a null component is passed on; the campaign system's result is
    // returned unchanged.
    return CampaignSystem::StartRun(hero ? hero->Get<CampaignComponent>() : nullptr, menuLocation, difficulty);
}

void CampaignMenuStandIn::EndRun() {
    // Sent ahead of the screen change, so the run's end is requested before its closing screen.
    Ecs::STUB()->SendEvent(EndCampaignEvent{});
    OpenRunsEnd();
}

void CampaignMenuStandIn::OpenRunsEnd() {
    if (Exists(ScreenTypes::DISINTEGRATION)) {
        Ecs::STUB()->SendEvent(ChangeScreenEvent(ScreenTypes::DISINTEGRATION));
        return;
    }
    // Without the disintegration screen, this path must give the pending rewards itself before it
    // asks for the main menu.
    EndBattleSystem::GiveRewardsToPlayer();
    Ecs::STUB()->SendEvent(ChangeScreenEvent(ScreenTypes::MAIN_MENU));
}

} // namespace Brevane
