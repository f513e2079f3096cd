// "Main" in the window after a won campaign battle: the win screen with its title, morale bar,
// statistics, rewards and buttons; the next button clicked with the mouse opens the perk offer, and
// with the run's morale spent it slides the morale panel in instead, leaving the menu button to end
// the run.
#include <string>

#include "battle/end_battle_system.h"
#include "ecs/ecs.h"
#include "meta/campaign_system.h"
#include "meta/morale_components.h"
#include "registry/nodes/ui_screens.h"
#include "tests/desktop/entrance_window_fixture.h"
#include "ui/screens/battle_win_ui_controller.h"
#include "ui/screens/perk_selection_dialog_controller.h"
#include "ui/screens/screen_components.h"

namespace DesktopTest {
namespace {

using OstrumEcs::Ecs;

class CampaignWinWindowTest : public ShippedBattleWindowFixture {
protected:
    // The battle won, the win screen shown with its rewards in and its entrance drawn.
    void WinAndWaitForTheScreen() {
        ASSERT_TRUE(Brevane::CampaignSystem::Campaign());
        Brevane::EndBattleSystem::EndBattle(true);
        ASSERT_TRUE(FramesUntil([&] { return main.battleWin.entity->Has<Brevane::ActiveComponent>(); }, 64 * 5));
        ASSERT_TRUE(FramesUntil([&] { return View().nextButton->interactable; }, 64 * 5)) << "the rewards came";
        for (int i = 0; i < 10; ++i) window.Frame(kDt);
    }
    Brevane::UI::BattleWinUIController& View() { return *main.battleWin.controller; }
    int Pixels(const Platform::SceneObject* o, const std::string& sprite) {
        window.Advance(kDt);
        return PixelsOf(o, sprite);
    }
    static int Area(const Platform::SceneObject* o) {
        const Platform::Corners c = o->Rect().WorldCorners();
        return static_cast<int>((c.points[3].x - c.points[0].x) * (c.points[1].y - c.points[0].y));
    }
};

TEST_F(CampaignWinWindowTest, AWonBattleShowsTheWinScreenAndItsNextButtonClickedOpensThePerkOffer) {
    WinAndWaitForTheScreen();
    if (HasFatalFailure()) return;
    Brevane::UI::BattleWinUIController& view = View();
    EXPECT_GT(Pixels(view.objectToToggle.Get(), "battle-win-backdrop"), Area(view.objectToToggle.Get()) / 4)
        << "the screen's backdrop over the window";
    // An untouched party: the bar filled to the run's morale, nothing gained or lost behind it.
    const auto* morale = Brevane::CampaignSystem::Campaign()->GetEntity().Get<Brevane::CampaignMoraleComponent>();
    ASSERT_TRUE(morale && morale->MaxMorale > 0);
    const Platform::SceneObject* front = view.moraleBar->mainBar->GetSceneObject();
    const float filled = static_cast<float>(Pixels(front, "battle-win-morale-main")) / static_cast<float>(Area(front));
    EXPECT_NEAR(filled, static_cast<float>(morale->Morale) / static_cast<float>(morale->MaxMorale), 0.08f);
    EXPECT_GT(Pixels(main.battleWin.statistics.root, "statistics-panel"), Area(main.battleWin.statistics.root) / 3)
        << "the battle's statistics";
    EXPECT_GT(Pixels(view.nextButton->GetSceneObject(), "battle-win-next-button"),
              Area(view.nextButton->GetSceneObject()) / 3);
    EXPECT_FALSE(view.miniLoader->ActiveInHierarchy());
    int cards = 0;
    for (auto* list : {view.oneOffRewardsContainer.Get(), view.repeatRewardsContainer.Get(),
                       view.questsRewardsContainer.Get()})
        for (Platform::SceneObject* card : list->container->Children()) cards += card->ActiveSelf();
    EXPECT_GT(cards, 0) << "the battle's rewards";
    EXPECT_LT(Pixels(main.battleWin.moralePanel, "battle-win-morale-panel"), 40) << "no morale panel";
    Keep("campaign-win-screen");
    window.Present();

    ClickOn(view.nextButton->GetSceneObject()->Rect());
    ASSERT_TRUE(FramesUntil([&] { return main.perkSelection.entity->Has<Brevane::ActiveComponent>(); }, 64 * 2));
    ASSERT_TRUE(FramesUntil([&] { return !view.objectToToggle->ActiveSelf(); }, 64 * 2)) << "the win screen hid";
    for (int i = 0; i < 30; ++i) window.Frame(kDt);
    EXPECT_LT(Pixels(view.nextButton->GetSceneObject(), "battle-win-next-button"), 40);
    Keep("campaign-win-next-perk-offer");
    window.Present();
}

TEST_F(CampaignWinWindowTest, WithTheMoraleSpentNextSlidesInTheMoralePanelAndTheMenuButtonEndsTheRun) {
    const auto campaign = Brevane::CampaignSystem::Campaign();
    ASSERT_TRUE(campaign);
    auto* morale = campaign->GetEntity().Get<Brevane::CampaignMoraleComponent>();
    ASSERT_TRUE(morale);
    morale->Morale = 0;
    WinAndWaitForTheScreen();
    if (HasFatalFailure()) return;
    Brevane::UI::BattleWinUIController& view = View();
    EXPECT_LT(Pixels(view.moraleBar->mainBar->GetSceneObject(), "battle-win-morale-main"), 40) << "an empty bar";

    ClickOn(view.nextButton->GetSceneObject()->Rect());
    for (int i = 0; i < 40; ++i) window.Frame(kDt); // the slide
    EXPECT_TRUE(main.battleWin.entity->Has<Brevane::ActiveComponent>()) << "the screen stays";
    EXPECT_GT(Pixels(main.battleWin.moralePanel, "battle-win-morale-panel"), Area(main.battleWin.moralePanel) / 4)
        << "the morale panel in view";
    Keep("campaign-win-no-morale");
    window.Present();

    ClickOn(view.menuButton->GetSceneObject()->Rect());
    ASSERT_TRUE(FramesUntil([&] { return main.mainMenuScreen->Has<Brevane::ActiveComponent>(); }, 64 * 2));
    EXPECT_FALSE(Brevane::CampaignSystem::Campaign()) << "the run ended";
    ASSERT_TRUE(FramesUntil([&] { return !view.objectToToggle->ActiveSelf(); }, 64 * 2));
    Keep("campaign-win-menu");
    window.Present();
}

} // namespace
} // namespace DesktopTest
