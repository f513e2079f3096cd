#pragma once
#include <cstdint>

#include "battle/end_battle_system.h"
#include "ecs/ecs.h"
#include "meta/campaign_components.h"
#include "meta/campaign_events.h"
#include "meta/campaign_system.h"
#include "meta/hero_selection_system.h"
#include "presentation/screen_events.h"
#include "registry/nodes/ui_screens.h"
#include "ui/screens/screen_components.h"

namespace TestSupport {

// A campaign run started and ended without the menus' buttons, as the main menu's campaign button
// and the result screens start and end one: for tests that play runs on their own.
struct CampaignRuns {
    // The main menu's start: the run's location drawn from the hero's choices for the menu's
    // location, the campaign created, its first battle selected and loaded. False (logged) when no
    // battle could be loaded; then no run is left behind.
    static bool StartRun(int32_t menuLocation, int32_t difficulty) {
        const OstrumEcs::EntityPtr hero = Brevane::HeroSelectionSystem::SelectedHero();
        return Brevane::CampaignSystem::StartRun(hero ? hero->Get<Brevane::CampaignComponent>() : nullptr,
                                                 menuLocation, difficulty);
    }

    // The run's end as the campaign screens end it: the campaign ended, then the disintegration
    // screen settles what the run left (it hands over to the main menu).
    static void EndRun() {
        OstrumEcs::Ecs::STUB()->SendEvent(Brevane::EndCampaignEvent{});
        OpenRunsEnd();
    }

    // The disintegration screen after a run; without one in the scene the pending rewards are given
    // as they are and the main menu opens.
    static void OpenRunsEnd() {
        if (ScreenExists(Brevane::ScreenTypes::DISINTEGRATION)) {
            OstrumEcs::Ecs::STUB()->SendEvent(
                Brevane::ChangeScreenEvent(Brevane::ScreenTypes::DISINTEGRATION));
            return;
        }
        Brevane::EndBattleSystem::GiveRewardsToPlayer();
        OstrumEcs::Ecs::STUB()->SendEvent(Brevane::ChangeScreenEvent(Brevane::ScreenTypes::MAIN_MENU));
    }

private:
    static bool ScreenExists(Brevane::ScreenTypes type) {
        for (const auto& node : OstrumEcs::Ecs::NodesOf<Brevane::Nodes::ScreenSystem_ScreenNode>())
            if (node->Get<Brevane::ScreenComponent>().ScreenType == type) return true;
        return false;
    }
};

} // namespace TestSupport
