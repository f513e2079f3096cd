// The boss selection screen as "Main" builds it, on the shipped forest run: the offer and its cards,
// the drop previews and their chances, the choice by button and by drag, and the progress line.
#include "tests/ui/screens/boss_selection_fixture.h"

#include "ai/boss_components.h"
#include "items/reward_markers.h"
#include "platform/log.h"
#include "presentation/description_components.h"
#include "presentation/text_state.h"

namespace BossSelectionTest {
namespace {

using Brevane::BossSelectionSystem;
using Brevane::ScreenTypes;
using Brevane::UI::BossDropUI;
using Brevane::UI::BossSelectionElement;

// The screen stands these in reverse, so cards[0] is the bog witch and cards[2] the thorn boar;
// only the middle one keeps its index.
const std::vector<std::string> FOREST = {"battles/forest/thorn-boar", "battles/forest/moss-troll",
                                         "battles/forest/bog-witch"};

// Tells three states apart: "<hidden>" for a null or switched-off label, an empty string for a
// shown label without a text mesh, and otherwise the mesh's text.
std::string Shown(const MultiLanguage::HideableText* text) {
    if (!text || !text->GetSceneObject()->ActiveSelf()) return "<hidden>";
    const Platform::Text* mesh = text->text.Get() ? text->text.Get()->textMesh.Get() : nullptr;
    return mesh ? mesh->GetText() : std::string();
}

// Counts entities in the whole Ecs, not cards on the screen, so bosses left by earlier showings
// are included.
std::size_t PossibleBosses() { return Ecs::NodesOf<BossSelectionSystem::PossibleBossNode>().size(); }
std::size_t DropPreviews() { return Ecs::NodesOf<BossSelectionSystem::DropInfoNode>().size(); }

class BossSelectionScreenTest : public BossSelectionFixture {};

TEST_F(BossSelectionScreenTest, ARestoredOfferIsShownOnceInReverseOrderOnOneStageBackground) {
    StartRun();
    // A saved offer serves one showing: opening the screen moves it into the campaign's possible
    // battles and empties it in the record. It therefore has to be planted before OpenScreen.
    loader->record->CurrentRandomedBattles = FOREST;
    OpenScreen();

    EXPECT_FALSE(loader->record->CurrentRandomedBattles.has_value());
    EXPECT_EQ(Campaign().Get<Brevane::CampaignPossibleBattlesComponent>()->PossibleBattles, FOREST);
    const auto cards = Cards();
    ASSERT_EQ(cards.size(), 3u);
    EXPECT_EQ(cards[0].first, FOREST[2]);
    EXPECT_EQ(cards[1].first, FOREST[1]);
    EXPECT_EQ(cards[2].first, FOREST[0]);
    // Battle 1 of the forest run is still in its first stage.
    for (const auto& [path, card] : cards)
        EXPECT_EQ(card->background.Get()->SpriteId(), "boss-card-bg-forest") << path;
    EXPECT_EQ(PossibleBosses(), 3u);
    // Each card's entity joins its boss's group, so the boss's picture stands on it.
    EXPECT_EQ(cards[0].second->rectToOffset.Get()->FindChild("BossPortrait")->GetBehaviour<Platform::Image>()->SpriteId(),
              "boss-bog-witch");
    EXPECT_FALSE(Controller().miniLoader.Get()->ActiveSelf());

    // Another showing in the same run draws its own offer of the pool's two.
    Open(ScreenTypes::MAIN_MENU);
    // The record holds no offer now, so two battles are drawn; their bosses add to the first
    // three, which makes five.
    OpenScreen();
    EXPECT_EQ(Cards().size(), 2u);
    // The first showing's bosses stay until a choice.
    EXPECT_EQ(PossibleBosses(), 5u);
}

TEST_F(BossSelectionScreenTest, LeavingRemovesTheDropPreviewsAndAChoiceDeletesEveryPossibleBoss) {
    StartRun();
    OpenScreen();
    Open(ScreenTypes::MAIN_MENU);
    // No frame is stepped between the change of screen and this check, so the previews must be
    // gone once the event has been handled.
    EXPECT_EQ(DropPreviews(), 0u);
    OpenScreen();
    // The drops come from the pack the run's difficulty rolls.
    EXPECT_GT(DropPreviews(), 0u);
    // Two showings of two bosses each: leaving removes the previews but not the bosses.
    EXPECT_EQ(PossibleBosses(), 4u);
    // Copied before the click, because the choice empties the offer and the path is compared with
    // the passed levels below.
    const std::string chosen = Cards().front().first;
    Cards().front().second->selectButton.Get()->onClick.Invoke();
    EXPECT_EQ(PossibleBosses(), 0u);
    EXPECT_EQ(Campaign().Get<Brevane::CampaignPossibleBattlesComponent>()->PossibleBattles.size(), 0u);
    EXPECT_EQ(Campaign().Get<Brevane::LevelComponent>()->Level, 1);
    // The load asks for the level the run has just moved to from 0. ChoiceRecorder cancels it, so
    // the campaign can be checked without a battle scene.
    EXPECT_EQ(loads, (std::vector<int32_t>{1}));
    EXPECT_EQ(Campaign().Get<Brevane::CampaignLevelsPoolComponent>()->PassedLevels.back(), chosen);
}

TEST_F(BossSelectionScreenTest, TheFirstChoiceOfAShowingIsTheOnlyOneAndReportsOneSelectedBoss) {
    StartRun();
    OpenScreen();
    const auto cards = Cards();
    ASSERT_EQ(cards.size(), 2u);
    // StartRun has already sent a selection, so the choice is measured as one more than this
    // count.
    const std::size_t selectionsBefore = selections.size();
    cards[0].second->selectButton.Get()->onClick.Invoke();
    cards[0].second->selectButton.Get()->onClick.Invoke();
    // A drag released past the threshold before the screen has hidden.
    Platform::Input::InjectPointerDown({100, 600});
    // Called directly so that the other card is dragged wherever the pointer stands. The pointer
    // goes from x 100 to 400, and if the first choice had not used up the showing, this release
    // would choose a second boss.
    Controller().StartDragging(cards[1].second);
    Platform::Engine::StepFrames(1, FRAME);
    Platform::Input::InjectPointerMove({400, 600});
    Platform::Engine::StepFrames(1, FRAME);
    Platform::Input::InjectPointerUp({400, 600});
    Platform::Engine::StepFrames(1, FRAME);

    EXPECT_EQ(choices, (std::vector<std::string>{cards[0].first}));
    EXPECT_EQ(selections.size(), selectionsBefore + 1);
    EXPECT_EQ(loads.size(), 1u);
    EXPECT_EQ(analytics->selected, (std::vector<std::string>{cards[0].first}));
    // The next showing may be chosen again.
    Open(ScreenTypes::MAIN_MENU);
    OpenScreen();
    Cards().front().second->selectButton.Get()->onClick.Invoke();
    EXPECT_EQ(analytics->selected.size(), 2u);
}

TEST_F(BossSelectionScreenTest, ADragChoosesOnlyBeyondItsLengthAndASecondPressStartsNoSecondDrag) {
    StartRun();
    OpenScreen();
    const float length = Controller().draggingLengthToSelect;
    struct Case {
        float distance;
        bool chooses;
    };
    // A drag of exactly the limit chooses in neither direction; one unit more to the right does.
    // The choosing case has to stay last, since a choice moves the run on and ends the loop.
    for (const Case c : {Case{length, false}, Case{-length, false}, Case{length + 1, true}}) {
        // The vector gathers over the whole test, so it is emptied for each case. Reopening gives
        // the case a fresh showing, and its card is fetched only after that.
        choices.clear();
        Open(ScreenTypes::MAIN_MENU);
        OpenScreen();
        BossSelectionElement* card = Cards().front().second;
        // The press on the card's surface starts its drag.
        // Between its name and its drops nothing else takes the pointer.
        const Platform::Vector2 centre = card->rectToOffset.Get()->Rect().Position();
        const Platform::Vector2 p{centre.x, centre.y + 200 * card->rectToOffset.Get()->Rect().LocalToWorld().a};
        Platform::Input::InjectPointerDown(p);
        Platform::Engine::StepFrames(1, FRAME);
        ASSERT_TRUE(Controller().IsDragging());
        // A second press while the drag runs keeps the first card and its start point.
        Platform::Input::InjectPointerMove({p.x + 50, p.y});
        // The pointer has already moved 50 when the second drag is asked for. If it were accepted,
        // the drag would start anew from here or pass to the last card; offsets of 50 and 0 show
        // that neither happened.
        Controller().StartDragging(Cards().back().second);
        Platform::Engine::StepFrames(1, FRAME);
        EXPECT_FLOAT_EQ(card->rectToOffset.Get()->Rect().anchoredPosition.x, 50.0f);
        EXPECT_FLOAT_EQ(Cards().back().second->rectToOffset.Get()->Rect().anchoredPosition.x, 0.0f);
        Platform::Input::InjectPointerMove({p.x + c.distance, p.y});
        Platform::Engine::StepFrames(1, FRAME);
        // The mark shows what a release would do while the pointer is still down.
        EXPECT_EQ(card->selector.Get()->ActiveSelf(), c.chooses);
        Platform::Input::InjectPointerUp({p.x + c.distance, p.y});
        Platform::Engine::StepFrames(1, FRAME);
        EXPECT_EQ(choices.size(), c.chooses ? 1u : 0u) << c.distance;
        EXPECT_FALSE(Controller().IsDragging());
        EXPECT_FLOAT_EQ(card->rectToOffset.Get()->Rect().anchoredPosition.x, 0.0f);
        EXPECT_FALSE(card->selector.Get()->ActiveSelf());
        if (c.chooses) break;
    }
}

TEST_F(BossSelectionScreenTest, TheInfoButtonAsksForTheDialogAboutThatCardsBoss) {
    StartRun();
    loader->record->CurrentRandomedBattles = FOREST;
    OpenScreen();
    const auto cards = Cards();
    // The middle card is the same battle in stored and in reversed order, so this result doesn't
    // hang on the order. The possible-boss component checked below shows that the event carries
    // the offered boss itself, not a fresh entity from the same record.
    cards[1].second->info.Get()->onClick.Invoke();
    ASSERT_EQ(infos.size(), 1u);
    EXPECT_EQ(infos[0]->ConfigPath.value_or(""), "bosses/moss-troll/boss");
    EXPECT_TRUE(infos[0]->Has<Brevane::PossibleBossComponent>());
}

// The drop labels, filled straight into the screen from made-up previews.
TEST_F(BossSelectionScreenTest, EachDropShowsItsCountLevelAndDetailButtonAsItsRangesAllow) {
    using Chances = std::vector<std::pair<Brevane::Range<int32_t>, float>>;
    struct Case {
        const char* name;
        Brevane::Range<int64_t> count;
        Chances levels;
        std::string countText, levelText;
        bool detail;
    };
    // Among these cases a single level range is written out only when the count is fixed or zero,
    // and the detail button needs a fixed count with several ranges. A count from 10 to 20 hides
    // the level even though there is just one range.
    const std::vector<Case> cases = {
        {"no count", {0, 0}, {{{3, 3}, 0.5f}}, "<hidden>", "Lv 3", false},
        {"fixed count, several ranges", {1, 1}, {{{1, 2}, 0.2f}, {{3, 3}, 0.1f}}, "x1", "<hidden>", true},
        {"fixed count, one range", {2, 2}, {{{4, 6}, 0.3f}}, "x2", "Lv 4-6", false},
        {"count range", {10, 20}, {{{4, 4}, 0.3f}}, "x10-20", "<hidden>", false},
    };
    Brevane::BossSelectionItems items(1);
    items[0].first = "battles/forest/thorn-boar";
    for (const Case& c : cases) {
        Brevane::BossDropUIData drop;
        drop.SpriteId = "item-gold";
        drop.NameKey = c.name;
        drop.Count = c.count;
        drop.LevelChances = c.levels;
        drop.TotalChance = 0.25f;
        items[0].second.DropData.push_back(drop);
    }
    // The controller is driven by hand: no run is started and no offer is drawn, so the drops
    // don't depend on the shipped rewards.
    Controller().Show();
    Controller().Fill(items, {}, 2, 5, {false, false, false});
    Platform::Engine::StepFrames(1, FRAME);
    const auto drops = Cards().front().second->bossDropContainer.Get()->GetItems();
    ASSERT_EQ(drops.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        BossDropUI* view = drops[i].second;
        EXPECT_EQ(Shown(view->countText.Get()), cases[i].countText) << cases[i].name;
        EXPECT_EQ(Shown(view->levelText.Get()), cases[i].levelText) << cases[i].name;
        EXPECT_EQ(view->button.Get()->GetSceneObject()->ActiveSelf(), cases[i].detail) << cases[i].name;
        EXPECT_EQ(Shown(view->chanceText.Get()), "25%") << cases[i].name;
    }
}

// The chances go in from the lowest level to the highest and come out reversed, each keeping its
// own chance: level 1 goes in first with 0.5 and ends last with "50%".
TEST_F(BossSelectionScreenTest, DetailRowsListTheHighestLevelsFirstWithSingleLevelsAsNumbers) {
    const auto rows = Brevane::UI::BossSelectionUIController::GetChancesTextData(
        {{{1, 1}, 0.5f}, {{2, 4}, 0.25f}, {{5, 5}, 0.125f}});
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(MultiLanguage::Render(rows[0].LevelData), "Level 5:");
    EXPECT_EQ(MultiLanguage::Render(rows[1].LevelData), "Level 2-4:");
    EXPECT_EQ(MultiLanguage::Render(rows[2].LevelData), "Level 1:");
    EXPECT_EQ(MultiLanguage::Render(rows[2].ChanceData), "50%");
}

TEST_F(BossSelectionScreenTest, TheChancesPanelStandsAboveAnAnchorAtTheThresholdAndHangsBelowOneAbove) {
    Brevane::BossSelectionItems items(1);
    items[0].first = "battles/forest/thorn-boar";
    Brevane::BossDropUIData drop;
    drop.Count = {1, 1};
    // Two ranges with a fixed count, the combination that shows the detail button clicked below.
    drop.LevelChances = {{{1, 1}, 0.5f}, {{2, 2}, 0.5f}};
    items[0].second.DropData = {drop};
    Controller().Show();
    Controller().Fill(items, {}, 2, 5, {false, false, false});
    Platform::Engine::StepFrames(1, FRAME);
    BossDropUI* view = Cards().front().second->bossDropContainer.Get()->GetItems().front().second;
    const float threshold = Controller().showDetailDropToUpThreshold;
    // Our world units are window pixels: 0.1 of the original's units is 12.8 of ours.
    struct Case {
        float anchorY;
        float pivotY;
        float panelY;
    };
    // An anchor exactly at the threshold still counts as low: the pivot is 0 and the panel stands
    // upDetailOffset above it. An anchor 12.8 higher turns the pivot to 1, and the panel hangs
    // from the anchor with no offset.
    for (const Case c : {Case{threshold, 0.0f, threshold + Controller().upDetailOffset},
                         Case{threshold + 12.8f, 1.0f, threshold + 12.8f}}) {
        // The anchor is moved before the click, since the panel takes its place from it on
        // opening.
        view->detailPosition.Get()->Rect().SetPosition({200, c.anchorY});
        view->button.Get()->onClick.Invoke();
        Platform::SceneObject* panel = Controller().dropChanceRect.Get();
        EXPECT_FLOAT_EQ(panel->Rect().pivot.y, c.pivotY) << c.anchorY;
        EXPECT_NEAR(panel->Rect().Position().y, c.panelY, 0.01f) << c.anchorY;
        EXPECT_TRUE(Controller().dropChanceAnimator.Get()->GetBool("ShowDetail"));
        EXPECT_EQ(Controller().dropChance.Get()->GetItems().size(), 2u);
        // A press anywhere closes it, so the same drop opens it anew.
        Platform::Input::InjectPointerDown({5, 5});
        Platform::Engine::StepFrames(1, FRAME);
        Platform::Input::InjectPointerUp({5, 5});
        Platform::Engine::StepFrames(1, FRAME);
        EXPECT_FALSE(Controller().dropChanceAnimator.Get()->GetBool("ShowDetail"));
    }
}

TEST_F(BossSelectionScreenTest, AtLevel0OfTenPoolsTheLineShowsOneWonCellTheSecondOfTenAndEightSecrets) {
    StartRun();
    auto* pools = Campaign().Get<Brevane::CampaignLevelsPoolComponent>();
    const auto pool = pools->LevelsPool.back();
    // The line is filled as the screen opens, so the run is stretched to ten pools first by
    // repeating its last one. The boss levels are stretched along with it to keep the two lists
    // the same length.
    pools->LevelsPool.resize(10, pool);
    Campaign().Get<Brevane::CampaignBossLevelsComponent>()->BossLevels.resize(10, 1);
    OpenScreen();
    auto* line = Controller().progress.Get();
    const auto cells = line->GetItems();
    ASSERT_EQ(cells.size(), 10u);
    EXPECT_TRUE(cells[0].second->bossImage.Get()->GetSceneObject()->ActiveSelf());
    EXPECT_EQ(cells[0].second->bossImage.Get()->SpriteId(), "boss-training-dummy");
    EXPECT_EQ(Shown(cells[1].second->progressText.Get()), "2/10");
    EXPECT_TRUE(cells[1].second->currentBorder.Get()->ActiveSelf());
    // Cells 2 to 9 are the eight battles ahead. The connecting line leads from a cell to the next,
    // so cells 2 to 8 show one and cell 9, the last, shows none.
    for (std::size_t i = 2; i < cells.size(); ++i) {
        EXPECT_TRUE(cells[i].second->secret.Get()->ActiveSelf()) << i;
        EXPECT_FALSE(cells[i].second->skull.Get()->ActiveSelf()) << i;
        EXPECT_EQ(cells[i].second->rightLine.Get()->ActiveSelf(), i + 1 < cells.size()) << i;
    }
    EXPECT_FLOAT_EQ(line->Container()->Rect().anchoredPosition.x, 0.0f);
}

TEST_F(BossSelectionScreenTest, TheProgressLineEndsOnTheCurrentCellRefillsFromKey0AndFallsBackForUnknownBosses) {
    auto& c = Controller();
    c.Show();
    // Two beaten bosses, and the third battle of three as the current one. A sprite name the art
    // doesn't have turns into "boss-unknown".
    c.FillCampaignProgress({"boss-thorn-boar", "no-such-boss"}, 3, 3, {false});
    auto* line = c.progress.Get();
    auto first = line->GetItems();
    ASSERT_EQ(first.size(), 3u);
    EXPECT_EQ(first[1].second->bossImage.Get()->SpriteId(), "boss-unknown");
    Brevane::UI::CampaignLevelUI* last = first[2].second;
    // Nothing follows the last cell, so its border is the one without a right side and no line
    // leads onward.
    EXPECT_TRUE(last->currentBorderWithoutRight.Get()->ActiveSelf());
    EXPECT_FALSE(last->currentBorder.Get()->ActiveSelf());
    EXPECT_FALSE(last->rightLine.Get()->ActiveSelf());

    // The count takes in switched-off cells as well, so an equal count after the refill means that
    // none was added.
    const std::size_t pooled = line->Container()->ChildCount();
    c.FillCampaignProgress({"boss-thorn-boar", "no-such-boss"}, 3, 3, {false});
    // The pooled cells serve again, keyed from 0 in left-to-right order.
    EXPECT_EQ(line->Container()->ChildCount(), pooled);
    std::vector<int> keys;
    for (Platform::SceneObject* child : line->Container()->Children())
        if (child->ActiveSelf()) keys.push_back(line->GetKey(child->GetBehaviour<Brevane::UI::CampaignLevelUI>()));
    // If the keys ran on from the first fill they would be 3, 4 and 5. LastId then stands at 3,
    // one past the highest key.
    EXPECT_EQ(keys, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(line->LastId(), 3);
}

TEST_F(BossSelectionScreenTest, TheLinesPlaceMovesAPitchPerBattleWithItsCorrectionAndNoneForFourPools) {
    struct Case {
        int position, total;
        float x;
    };
    // The pitch is 260 for each position after the second: position 8 is six steps, and 6 * 260 =
    // 1560. With ten pools each step adds another 40/6, so six steps add the full 40; with four
    // pools only the pitch is left.
    for (const Case c : {Case{2, 10, 0.0f}, Case{3, 10, -260.0f - 40.0f / 6.0f}, Case{8, 10, -1560.0f - 40.0f},
                         Case{3, 4, -260.0f}, Case{2, 4, 0.0f}})
        EXPECT_FLOAT_EQ(Controller().ProgressLineX(c.position, c.total), c.x) << c.position << "/" << c.total;
}

TEST_F(BossSelectionScreenTest, TheSystemListensToTheBossServiceFromItsBuildingUntilItIsGone) {
    const auto& api = *Brevane::Injection::BOSS_SELECTION_API;
    const std::size_t registered = api.OnBossSelectedCallback.ListenerCount();
    {
        BossSelectionSystem extra;
        // Compared with the count taken before, as other listeners may already be registered. One
        // left behind after the block would call into a system that no longer exists.
        EXPECT_EQ(api.OnBossSelectedCallback.ListenerCount(), registered + 1);
    }
    EXPECT_EQ(api.OnBossSelectedCallback.ListenerCount(), registered);
}

TEST_F(BossSelectionScreenTest, WithoutACampaignTheScreenShowsNoCardsAndLogsIt) {
    Platform::ScopedLogCapture log;
    // StartRun is left out on purpose, so there is no campaign. The screen must still come up,
    // empty, and log the error; the capture has to exist before this call to catch it.
    OpenScreen();
    EXPECT_TRUE(Cards().empty());
    EXPECT_TRUE(Controller().objectToToggle.Get()->ActiveSelf());
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "no campaign"));
}

} // namespace
} // namespace BossSelectionTest
