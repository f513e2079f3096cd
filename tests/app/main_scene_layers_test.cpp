// "Main"'s screens in their drawing order: a run's screen opened straight over the menu, as a
// restart opens it, leaves the top panel and the tab bar as they were, and stands over both.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "interfaces/api/campaign_state.h"
#include "ecs/ecs.h"
#include "platform/settings_store.h"
#include "platform/input.h"
#include "platform/scene_object.h"
#include "registry/nodes/ui_screens.h"
#include "tests/support/battle_harness.h"
#include "tests/support/campaign_runs.h"
#include "ui/screens/bottom_panel_controller.h"
#include "ui/screens/continue_campaign_screen.h"
#include "ui/screens/screen_components.h"

namespace {

using Brevane::ScreenTypes;
using OstrumEcs::EntityPtr;

bool Shown(const EntityPtr& screen) { return screen && screen->Has<Brevane::ActiveComponent>(); }

// The nearest thing drawn at the point that takes the pointer.
Platform::SceneObject* TopHit(Platform::Vector2 p) {
    const auto hits = Platform::Input::RaycastAll(p);
    return hits.empty() ? nullptr : hits.front().sceneObject;
}

Platform::Vector2 Middle(const Platform::SceneObject* o) {
    const Platform::Corners c = o->Rect().WorldCorners();
    return (c.points[0] + c.points[2]) * 0.5f;
}

bool StepUntil(TestSupport::BattleHarness& battle, const std::function<bool()>& done, float seconds) {
    for (int i = 0; i < static_cast<int>(seconds / TestSupport::BattleHarness::FRAME) && !done(); ++i) battle.Step();
    return done();
}

// A run stopped in its first battle, started again on each of the screens a restart can open and
// continued from the continue-campaign screen: the run's screen leaves the menu's panels as they
// are and stands over both.
TEST(MainSceneLayersTest, ARunsScreenARestartOpensOverTheMenuCoversThePanelsAndTakesTheirTaps) {
    std::shared_ptr<Platform::MemorySettingsBackend> stopped;
    {
        TestSupport::BattleHarness battle(51);
        ASSERT_TRUE(battle.IsMainOpen());
        ASSERT_TRUE(TestSupport::CampaignRuns::StartRun(0, 0));
        ASSERT_TRUE(StepUntil(battle, [&] { return battle.Record().CountedDown == 1; }, 20.0f));
        stopped = battle.Store();
    }
    using Brevane::CampaignState;
    const auto lose = [](const Brevane::MainScene::Objects& m) { return m.battleLose.entity; };
    const auto perks = [](const Brevane::MainScene::Objects& m) { return m.perkSelection.entity; };
    const auto bosses = [](const Brevane::MainScene::Objects& m) { return m.bossSelection.entity; };
    const auto upgrade = [](const Brevane::MainScene::Objects& m) { return m.unitsUpgrade.entity; };
    const std::vector<std::pair<CampaignState, std::function<EntityPtr(const Brevane::MainScene::Objects&)>>> cases = {
        {CampaignState::BATTLE, lose},
        {CampaignState::PERK_SELECTION, perks},
        {CampaignState::BOSS_SELECTION, bosses},
        {CampaignState::UNITS_UPGRADE, upgrade}};
    for (const auto& [state, screenOf] : cases) {
        SCOPED_TRACE(static_cast<int>(state));
        auto store = std::make_shared<Platform::MemorySettingsBackend>(*stopped);
        store->saved["CampaignState"] = static_cast<int32_t>(state);
        // The stopped battle counts as lost: with the run's retry spent, continuing it leads to its
        // lose screen.
        store->saved["ContinueCampaignAvailability"] = 0;
        TestSupport::BattleHarness again(52, store);
        ASSERT_TRUE(again.IsMainOpen());
        const Brevane::MainScene::Objects& main = again.Main();
        ASSERT_TRUE(StepUntil(again, [&] { return Shown(main.continueCampaign.entity); }, 3.0f))
            << "the restart offers the run first";
        again.StepSeconds(0.5f);
        main.continueCampaign.screen->continueButton->Click();
        const EntityPtr screen = screenOf(main);
        ASSERT_TRUE(StepUntil(again, [&] { return Shown(screen); }, 3.0f)) << "continuing opens the run's screen";
        again.StepSeconds(1.0f);
        ASSERT_TRUE(main.topPanel.root->ActiveInHierarchy() && main.bottomPanel.root->ActiveInHierarchy())
            << "the panels stay as the menu left them";

        const Platform::SceneObject* top = TopHit(Middle(main.topPanel.root));
        EXPECT_TRUE(top && !top->IsChildOf(main.panelsArea)) << "the screen over the top panel";
        ASSERT_FALSE(main.bottomPanel.tabs.empty());
        for (Brevane::UI::BottomPanelElement* tab : main.bottomPanel.tabs) {
            const Platform::Vector2 p = Middle(tab->button->GetSceneObject());
            const Platform::SceneObject* hit = TopHit(p);
            EXPECT_TRUE(hit && !hit->IsChildOf(main.panelsArea)) << "the screen over a tab";
            Platform::Input::InjectTap(p);
            again.StepSeconds(0.2f);
            EXPECT_TRUE(Shown(screen)) << "a tab tapped under the screen";
        }
    }
}

} // namespace
