// "Main" in the window after a won campaign battle: the win screen with its title, morale bar,
// statistics, rewards and buttons; the next button clicked with the mouse opens the perk offer, and
// with the run's morale spent it slides the morale panel in instead, leaving the menu button to end
// the run.
#include <algorithm>
#include <string>
#include <vector>

#include "battle/battle_field_util.h"
#include "battle/battle_unit_component.h"
#include "battle/damage_data.h"
#include "battle/end_battle_system.h"
#include "battle/unit_kind_markers.h"
#include "battle/unit_state_markers.h"
#include "battle/vitals_events.h"
#include "buffs/buffs_utils.h"
#include "presentation/ui_group_components.h"
#include "registry/nodes/battle.h"
#include "registry/nodes/ui_battle.h"
#include "skills/kinds/summon_utils.h"
#include "skills/unit_skill_components.h"
#include "ui/battle/battle_statistics_ui.h"
#include "ui/battle/hex_ui.h"
#include "ui/battle/skill_slots.h"
#include "ui/battle/unit_frame_view_components.h"
#include "ecs/ecs.h"
#include "meta/campaign_components.h"
#include "meta/campaign_system.h"
#include "meta/level_components.h"
#include "meta/morale_components.h"
#include "registry/nodes/ui_screens.h"
#include "tests/desktop/entrance_window_fixture.h"
#include "ui/screens/battle_win_ui_controller.h"
#include "ui/screens/perk_selection_dialog_controller.h"
#include "ui/screens/screen_components.h"

namespace DesktopTest {
namespace {

using OstrumEcs::Ecs;
using OstrumEcs::EntityPtr;

// Every test prepares the run or the battlefield first and then calls WinAndWaitForTheScreen, so
// whatever it changes is in place when the battle ends. After that it reads the screen two ways:
// through the live components and view objects, and through what the window draws, by Pixels for
// sprites and Shows for words.
class CampaignWinWindowTest : public ShippedBattleWindowFixture {
protected:
    // The battle won, the win screen shown with its rewards in and its entrance drawn.
    void WinAndWaitForTheScreen() {
        // Ending the battle below needs a run in progress. A failed ASSERT returns only from this
        // helper, not from the test that called it, so each caller checks HasFatalFailure right
        // after the call.
        ASSERT_TRUE(Brevane::CampaignSystem::Campaign());
        Brevane::EndBattleSystem::EndBattle(true);
        ASSERT_TRUE(FramesUntil([&] { return main.battleWin.entity->Has<Brevane::ActiveComponent>(); }, 64 * 5));
        // The button becoming interactable is the sign that the rewards are in. The wait also
        // matters for the tests that go on to click Next.
        ASSERT_TRUE(FramesUntil([&] { return View().nextButton->interactable; }, 64 * 5)) << "the rewards came";
        for (int i = 0; i < 10; ++i) window.Frame(kDt);
    }
    Brevane::UI::BattleWinUIController& View() { return *main.battleWin.controller; }
    // Matches a whole drawn text, not a part of one: Shows("Next") fails if the only text on
    // screen is a longer one containing that word.
    static bool Shows(const std::string& words) {
        const std::vector<std::string> texts = DrawnTexts();
        return std::find(texts.begin(), texts.end(), words) != texts.end();
    }
    // Advances the window by one step before counting, so the count reflects the current state and
    // not the previous picture. Each call therefore moves time on by kDt.
    int Pixels(const Platform::SceneObject* o, const std::string& sprite) {
        window.Advance(kDt);
        return PixelsOf(o, sprite);
    }
    // Width comes from corners 0 and 3, height from corners 0 and 1, which holds for an upright
    // rectangle only. Corners at (100,50), (100,90) and (300,50) for points 0, 1 and 3 give 200 *
    // 40 = 8000. The cast drops any fraction.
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
    // The positive maximum is required because it divides the expected fill below.
    ASSERT_TRUE(morale && morale->MaxMorale > 0);
    const Platform::SceneObject* front = view.moraleBar->mainBar->GetSceneObject();
    // The share of the bar's area covered by its fill sprite stands for the morale fraction. With
    // morale 80 of 100 the expected share is 0.80, and anything from 0.72 to 0.88 passes.
    const float filled = static_cast<float>(Pixels(front, "battle-win-morale-main")) / static_cast<float>(Area(front));
    EXPECT_NEAR(filled, static_cast<float>(morale->Morale) / static_cast<float>(morale->MaxMorale), 0.08f);
    EXPECT_GT(Pixels(main.battleWin.statistics.root, "statistics-panel"), Area(main.battleWin.statistics.root) / 3)
        << "the battle's statistics";
    EXPECT_GT(Pixels(view.nextButton->GetSceneObject(), "battle-win-next-button"),
              Area(view.nextButton->GetSceneObject()) / 3);
    EXPECT_FALSE(view.miniLoader->ActiveInHierarchy());
    // ActiveSelf adds one per active card, so inactive children of the containers don't count. The
    // sum runs over all three lists, so it doesn't matter which of them holds the rewards.
    int cards = 0;
    for (auto* list : {view.oneOffRewardsContainer.Get(), view.repeatRewardsContainer.Get(),
                       view.questsRewardsContainer.Get()})
        for (Platform::SceneObject* card : list->container->Children()) cards += card->ActiveSelf();
    EXPECT_GT(cards, 0) << "the battle's rewards";
    EXPECT_LT(Pixels(main.battleWin.moralePanel, "battle-win-morale-panel"), 40) << "no morale panel";
    EXPECT_TRUE(Shows("Victory!")) << "a battle won on the way";
    EXPECT_TRUE(Shows("Next"));
    Keep("campaign-win-screen");
    window.Present();

    ClickOn(view.nextButton->GetSceneObject()->Rect());
    ASSERT_TRUE(FramesUntil([&] { return main.perkSelection.entity->Has<Brevane::ActiveComponent>(); }, 64 * 2));
    // The offer becoming active and the win screen switching off are waited for separately, as one
    // doesn't prove the other.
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
    // Written straight into the run's own component, before the battle is won, so the win screen
    // comes up with the empty bar and Next finds no morale left.
    morale->Morale = 0;
    WinAndWaitForTheScreen();
    if (HasFatalFailure()) return;
    Brevane::UI::BattleWinUIController& view = View();
    EXPECT_LT(Pixels(view.moraleBar->mainBar->GetSceneObject(), "battle-win-morale-main"), 40) << "an empty bar";

    ClickOn(view.nextButton->GetSceneObject()->Rect());
    for (int i = 0; i < 40; ++i) window.Frame(kDt); // the slide
    // Here Next must not hide the screen, unlike in the test above, where the same click leads to
    // the perk offer.
    EXPECT_TRUE(main.battleWin.entity->Has<Brevane::ActiveComponent>()) << "the screen stays";
    EXPECT_GT(Pixels(main.battleWin.moralePanel, "battle-win-morale-panel"), Area(main.battleWin.moralePanel) / 4)
        << "the morale panel in view";
    Keep("campaign-win-no-morale");
    window.Present();

    ClickOn(view.menuButton->GetSceneObject()->Rect());
    ASSERT_TRUE(FramesUntil([&] { return main.mainMenuScreen->Has<Brevane::ActiveComponent>(); }, 64 * 2));
    // Asks for the campaign afresh: the local pointer was taken before the run ended and says
    // nothing about it now.
    EXPECT_FALSE(Brevane::CampaignSystem::Campaign()) << "the run ended";
    ASSERT_TRUE(FramesUntil([&] { return !view.objectToToggle->ActiveSelf(); }, 64 * 2));
    Keep("campaign-win-menu");
    window.Present();
}

// The run's last win says the campaign is complete, and its next button, which finishes the run,
// says so too; the menu follows.
TEST_F(CampaignWinWindowTest, TheRunsLastWinSaysTheCampaignIsCompleteAndItsButtonFinishesTheRun) {
    const auto campaign = Brevane::CampaignSystem::Campaign();
    ASSERT_TRUE(campaign);
    // Level counts from zero, so the last battle of a pool of 10 is level 9. It has to be set
    // before the win, which is then judged as the run's last.
    campaign->Get<Brevane::LevelComponent>().Level =
        static_cast<int32_t>(campaign->Get<Brevane::CampaignLevelsPoolComponent>().LevelsPool.size()) - 1;
    WinAndWaitForTheScreen();
    if (HasFatalFailure()) return;
    Brevane::UI::BattleWinUIController& view = View();
    EXPECT_TRUE(Shows("Campaign complete!"));
    EXPECT_FALSE(Shows("Victory!"));
    EXPECT_TRUE(Shows("Finish")) << "the next button finishes the run";
    Keep("campaign-complete");

    ClickOn(view.nextButton->GetSceneObject()->Rect());
    ASSERT_TRUE(FramesUntil([&] { return main.mainMenuScreen->Has<Brevane::ActiveComponent>(); }, 64 * 2));
    EXPECT_FALSE(Brevane::CampaignSystem::Campaign()) << "the run ended";
}

// The dummy's venom on an ally who then falls, and a shield totem raised on the free hex that runs
// out: the statistics count one unit lost (the ally) and no debuff dispelled, and the emptied
// hex keeps no health number.
TEST_F(CampaignWinWindowTest, TheStatisticsCountWhatTheirNamesSayAndAnEmptiedHexShowsNoHealth) {
    const EntityPtr hero = Brevane::SkillSlots::PlayerUnit();
    EntityPtr ally, freeHex;
    Brevane::UnitUIPositionComponent* freeHexFrame = nullptr;
    int32_t freeX = 0, freeY = 0;
    // An empty hex is a unit entity too, marked by EmptyUnitComponent. The loop doesn't stop at
    // the first match, so the last free hex and the last ally other than the hero are kept; any of
    // them would do.
    for (const auto& node : Ecs::NodesOf<Brevane::Nodes::BattleUISystem_UnitUINode>()) {
        const EntityPtr unit = node->Get<Brevane::EntityLinkComponent>().LinkedEntity;
        if (!unit) continue;
        if (unit->Has<Brevane::EmptyUnitComponent>()) {
            freeHex = unit;
            // The frame is kept by pointer, to ask for its screen position after the totem has
            // fallen, while x and y are copied to look the hex up on the field.
            freeHexFrame = &node->Get<Brevane::UnitUIPositionComponent>();
            freeX = node->Get<Brevane::UnitUIPositionComponent>().x;
            freeY = node->Get<Brevane::UnitUIPositionComponent>().y;
        } else if (unit != hero && unit->Has<Brevane::PartyMemberComponent>()) {
            ally = unit;
        }
    }
    ASSERT_TRUE(ally && freeHex && freeHexFrame);
    const auto boss = Ecs::FirstNode<Brevane::Nodes::BattleLoadingSystem_BossNode>();
    ASSERT_TRUE(boss);
    // The venom must land before the ally is struck down, or the statistics would have no debuff
    // to count.
    Brevane::BuffsUtils::ApplyBuff(ally, "bosses/training-dummy/venom-buff", {boss->EntityPtr()});
    const EntityPtr totem = Brevane::SummonUtils::SummonUnitOnField(freeHex, std::vector<EntityPtr>{},
                                                                    "heroes/shaman/skills/shield-totem/totem");
    ASSERT_TRUE(totem);
    // As the totem skill raises it.
    totem->AddComponentIfAbsent(OstrumEcs::NewComponent<Brevane::SummonedUnitComponent>());
    // AddComponentIfAbsent leaves alone a component that the summoning has already added.
    totem->AddComponentIfAbsent(OstrumEcs::NewComponent<Brevane::BattleUnitComponent>());
    totem->AddComponentIfAbsent(OstrumEcs::NewComponent<Brevane::ActiveComponent>());
    for (int i = 0; i < 10; ++i) window.Frame(kDt);
    for (const EntityPtr& unit : {ally, totem}) {
        // Each unit gets its own damage object, so the two hits share no state. A million points
        // is meant to fell either of them at once.
        auto hit = std::make_shared<Brevane::DamageData>(
            std::vector<Brevane::DamageTypeFloatTuple>{{Brevane::DamageType::PURE, 1.0e6f}}, false);
        unit->SendEvent(Brevane::DealDamageEvent({}, hit));
    }
    // Looks the unit up by coordinates instead of through the old freeHex pointer, since what
    // matters is what stands on that hex now.
    ASSERT_TRUE(FramesUntil([&] {
        const EntityPtr standing = Brevane::BattleFieldUtil::GetUnitOnField(freeX, freeY);
        return standing && standing->Has<Brevane::EmptyUnitComponent>();
    }, 64 * 3)) << "the fallen totem's hex is empty again";
    for (int i = 0; i < 20; ++i) window.Frame(kDt);
    // No health number stands over the hex: the numbers are drawn on a layer above every frame.
    const Platform::Vector2 hex = freeHexFrame->ScreenPosition().value_or(Platform::Vector2{});
    // Searches the texts of all active objects, because the number is not drawn within the hex's
    // frame. Only a drawn "0" closer than 50 to the hex's position fails: a text offset by (30,40)
    // is exactly 50 away and is ignored.
    for (const auto& o : Platform::SceneObject::ActiveObjectsSnapshot())
        for (const Platform::Text* text : o->GetBehaviours<Platform::Text>())
            if (IsDrawn(*text) && (text->Rect().Position() - hex).Length() < 50.0f)
                EXPECT_NE(text->PlainText(), "0") << "the empty hex shows a health number";
    Keep("campaign-emptied-hex");

    WinAndWaitForTheScreen();
    if (HasFatalFailure()) return;
    const auto& stats = *main.battleWin.statistics.view;
    // Two units fell, the ally and the totem, yet the count must be 1.
    EXPECT_EQ(stats.deadUnitsCountText.Get()->GetText(), "1") << "the ally, not the totem";
    // The second number is the one venom applied, the first how many debuffs were dispelled.
    EXPECT_EQ(stats.debuffsCountText.Get()->GetText(), "0/1") << "the venom fell with the ally: nobody dispelled it";
    Keep("campaign-win-statistics");
}

} // namespace
} // namespace DesktopTest
