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

std::shared_ptr<const BattleConfig> ReadBattle(const std::string& path) {
    try {
        return OstrumEcs::EcsConfigService::Current().GetConfig<BattleConfig>(path);
    } catch (const std::exception& e) {
        Platform::Log::Error("The campaign battle \"" + path + "\" cannot be read: " + e.what());
        return nullptr;
    }
}

// The run's location for a menu location: one of the hero's choices for it, 0 without any.
int32_t DrawLocation(int32_t menuLocation) {
    const EntityPtr hero = HeroSelectionSystem::SelectedHero();
    const auto* campaign = hero ? hero->Get<CampaignComponent>() : nullptr;
    if (!campaign) return 0;
    const auto choices = campaign->RandomLocation.find(menuLocation);
    if (choices == campaign->RandomLocation.end()) return 0;
    return RandomUtil::GetRandomElement(choices->second);
}

bool Exists(ScreenTypes type) {
    for (const auto& node : Ecs::NodesOf<Nodes::ScreenSystem_ScreenNode>())
        if (node->Get<ScreenComponent>().ScreenType == type) return true;
    return false;
}

} // namespace

bool CampaignMenuStandIn::StartRun(int32_t menuLocation, int32_t difficulty) {
    CreateCampaignEvent create(DrawLocation(menuLocation), difficulty);
    Ecs::STUB()->SendEvent(create);
    if (!create.Campaign) {
        Platform::Log::Error("No campaign run started at location " + std::to_string(menuLocation));
        return false;
    }
    const std::string path = create.Campaign->Get<CampaignSelectedLevelComponent>().SelectedLevelBattlePath;
    std::shared_ptr<const BattleConfig> battle = ReadBattle(path);
    if (!battle) {
        Ecs::STUB()->SendEvent(EndCampaignEvent{});
        return false;
    }
    Ecs::STUB()->SendEvent(SelectCampaignLevelEvent(path));
    Ecs::STUB()->SendEvent(LoadCampaignBattleEvent(0, std::move(battle)));
    return true;
}

void CampaignMenuStandIn::EndRun() {
    Ecs::STUB()->SendEvent(EndCampaignEvent{});
    OpenRunsEnd();
}

void CampaignMenuStandIn::OpenRunsEnd() {
    if (Exists(ScreenTypes::DISINTEGRATION)) {
        Ecs::STUB()->SendEvent(ChangeScreenEvent(ScreenTypes::DISINTEGRATION));
        return;
    }
    EndBattleSystem::GiveRewardsToPlayer();
    Ecs::STUB()->SendEvent(ChangeScreenEvent(ScreenTypes::MAIN_MENU));
}

} // namespace Brevane
