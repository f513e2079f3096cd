/*
 * Chooses a battle's background when its entities begin to load and puts it on the scene's
 * BattleBackground. The campaign's location and level decide if there is a selected hero and a
 * campaign; otherwise the battle's config does. Nothing is kept between calls: the scene node, the
 * hero and the campaign are looked up for each event.
 */
#include "ui/screens/background_ui_system.h"

#include <string>

#include "battle/battlefield_components.h"
#include "ecs/ecs.h"
#include "meta/campaign_components.h"
#include "meta/campaign_location_definer.h"
#include "meta/campaign_system.h"
#include "meta/hero_selection_system.h"
#include "meta/level_components.h"
#include "platform/log.h"
#include "ui/screens/battle_background.h"
#include "ui/screens/screen_components.h"

namespace Brevane {

BattleBackground* BackgroundUISystem::GetBackgroundUI() {
    const auto node = OstrumEcs::Ecs::FirstNode<BackgroundUINode>();
    return node ? node->Get<BackgroundUIComponent>().Background.Get() : nullptr;
}

Backgrounds BackgroundUISystem::GetBg(BattleFieldReadyToBattleNode& field) {
    const auto& config = field.Get<BattleConfigComponent>().BattleConfig;
    // A field without a config falls back to the forest, so there is a valid result for each early
    // return below.
    const Backgrounds own = config ? config->Background : Backgrounds::FOREST;
    const OstrumEcs::EntityPtr hero = HeroSelectionSystem::SelectedHero();
    const auto campaign = CampaignSystem::Campaign();
    // Having no hero or no campaign is an ordinary case and is not logged, unlike a campaign
    // without its location data.
    if (!hero || !campaign) return own;
    const auto* campaignConfig = hero->Get<CampaignComponent>();
    const auto* location = campaign->GetEntity().Get<CurrentLocationComponent>();
    if (!campaignConfig || !location) {
        Platform::Log::Error("The campaign's location is unknown: the battle shows its own background");
        return own;
    }
    const auto* level = campaign->GetEntity().Get<LevelComponent>();
    const auto record = CampaignLocationDefiner::GetCampaignLocation(location->LocationNumber, nullptr, *campaignConfig);
    // Without a record the battle's own background stays. With a record but no stage for the
    // level, the forest replaces it; a campaign without a LevelComponent counts as level 0.
    if (!record) return own;
    // Before the first stage's key the forest stands.
    return CampaignLocationDefiner::GetBackground(*record, level ? level->Level : 0).value_or(Backgrounds::FOREST);
}

void BackgroundUISystem::SetBg(LoadBattleEntitiesEvent&, BattleFieldReadyToBattleNode& node) {
    BattleBackground* background = GetBackgroundUI();
    if (!background) return;
    background->Set(GetBg(node));
}

} // namespace Brevane
