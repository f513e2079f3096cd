// Lasting progress from won battles: the user's best level and completed difficulty per location,
// the best-run and first-campaign markers, the loot container level, the locations keys open and
// the hero's tutorial progress.
#include <optional>
#include <string>
#include <vector>

#include "battle/battle_events.h"
#include "items/loot_components.h"
#include "items/ownership_components.h"
#include "meta/campaign_markers.h"
#include "meta/campaign_progress_system.h"
#include "meta/campaign_run_markers.h"
#include "platform/log.h"
#include "tests/meta/campaign_fixture.h"
#include "meta/tutorial_progress_components.h"

namespace CampaignTest {
namespace {

using namespace Brevane;
using Levels = std::vector<int32_t>;

// Drives the progress system by sending the end of a battle to a hand-made battlefield, so no
// battle has to be loaded or fought.
class CampaignProgressTest : public CampaignFixture {
protected:
    // The battlefield of a campaign battle loaded at the level.
    static EntityPtr CampaignField(int32_t level) {
        auto field = Ecs::CreateEntity("battlefield");
        field->Add<CampaignLevelComponent>();
        field->Add<LevelComponent>(level);
        return field;
    }
    // Reading is not passive: the getter makes the component when there is none yet, starting from
    // the highest completed difficulty, or -1 when nothing is completed.
    static int32_t LootLevel() { return CampaignProgressSystem::GetLootContainerLevelComponent().LootContainerLevel; }
};

// Both progress lists are indexed by location and padded with -1. A first win at location 2, level
// 0 turns {} into {-1, -1, 0}.
TEST_F(CampaignProgressTest, AWonBattleRaisesTheBestsOfItsLocation) {
    struct Case {
        const char* name;
        int32_t location;
        int32_t difficulty;
        int32_t level; // the campaign level and the level the battle was loaded at
        bool win;
        Levels difficultiesBefore, progressBefore;
        std::optional<int32_t> lootBefore; // none: not made yet
        Levels difficultiesAfter, progressAfter;
        bool bestRun;
        int32_t lootAfter;
        bool firstCampaign;
    };
    // The best-run marker follows a rise in level progress, not in difficulty: at {3}, winning
    // level 3 at difficulty 1 raises the difficulty from 0 to 1 but gives no marker. The loot
    // level there is 0, the highest difficulty completed before the win. A loot level already made
    // is replaced when the run's difficulty exceeds every completed one (7 becomes 1), and
    // otherwise kept (5 stays 5).
    const std::vector<Case> cases = {
        {"first win ever, at location 2", 2, 0, 0, true, {}, {}, std::nullopt, {}, {-1, -1, 0}, true, -1, false},
        {"a one-battle run completes its location", 3, 1, 0, true, {}, {}, std::nullopt, {-1, -1, -1, 1},
         {-1, -1, -1, 0}, true, -1, false},
        {"the last battle at difficulty 1 over 0", 0, 1, 3, true, {0}, {3}, std::nullopt, {1}, {3}, false, 0, true},
        {"the last battle again at difficulty 0", 0, 0, 3, true, {1}, {3}, 5, {1}, {3}, false, 5, true},
        {"above every completed difficulty, loot made already", 0, 2, 1, true, {1}, {0}, 7, {1}, {1}, true, 1,
         false},
        {"one level below the pseudo-final level", 0, 0, 2, true, {0}, {3}, std::nullopt, {0}, {3}, false, 0, true},
        {"a loss", 0, 3, 3, false, {0}, {0}, std::nullopt, {0}, {0}, false, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one test body, so each rebuilds the game; otherwise progress, markers
        // and the loot level would carry over.
        TearDown();
        SetUp();
        Progress().MaxDifficultyPerLocation = c.difficultiesBefore;
        Progress().MaxProgressOnLocation = c.progressBefore;
        // The getter is called here just for cases that want the component beforehand, because the
        // call itself would create it.
        if (c.lootBefore) CampaignProgressSystem::GetLootContainerLevelComponent().LootContainerLevel = *c.lootBefore;
        ASSERT_NE(Create(c.location, c.difficulty).Campaign, nullptr);
        // The level is written directly instead of being reached by winning the battles before it;
        // it must match the level on the battlefield.
        Campaign()->Get<LevelComponent>().Level = c.level;

        Platform::ScopedLogCapture log;
        CampaignField(c.level)->SendEvent(EndBattleEvent(c.win));
        EXPECT_EQ(log.Count(Platform::LogLevel::Error), 0);
        EXPECT_EQ(Progress().MaxDifficultyPerLocation, c.difficultiesAfter);
        EXPECT_EQ(Progress().MaxProgressOnLocation, c.progressAfter);
        EXPECT_EQ(Campaign()->GetEntity().Has<BestRunComponent>(), c.bestRun);
        EXPECT_EQ(LootLevel(), c.lootAfter);
        EXPECT_EQ(user->Has<FirstCampaignCompletedComponent>(), c.firstCampaign);
    }
}

TEST_F(CampaignProgressTest, TheLootLevelStartsAtTheHighestCompletedDifficulty) {
    // {0, 2, 1} gives 2, so the maximum counts and not the last location's value. Changing the
    // list to {4} afterwards must not move a level that is already made.
    for (const auto& [completed, level] : std::vector<std::pair<Levels, int32_t>>{{{}, -1}, {{0, 2, 1}, 2}}) {
        TearDown();
        SetUp();
        Progress().MaxDifficultyPerLocation = completed;
        EXPECT_EQ(LootLevel(), level);
        Progress().MaxDifficultyPerLocation = {4};
        EXPECT_EQ(LootLevel(), level) << "made once";
        EXPECT_EQ(Ecs::NodesOf<CampaignProgressSystem::LootContainerLevelNode>().size(), 1u);
        EXPECT_EQ(*Ecs::FirstNode<CampaignProgressSystem::LootContainerLevelNode>()->GetEntity().Name,
                  "LootLevelComponent");
    }
}

TEST_F(CampaignProgressTest, KeysOpenTheLocationsWhoseThresholdTheyReach) {
    EXPECT_EQ(CampaignProgressSystem::GetUnlockedLocationsCount(), 1) << "no key item: the threshold 0 only";
    auto key = configs->CreateEntity("items/key");
    GiveToUser(key);
    // The counts sit on both sides of each threshold: 2 keys still open one location and 3 open
    // two, 5 still two and 6 three.
    for (const auto& [count, open] : std::vector<std::pair<int64_t, int32_t>>{{0, 1}, {2, 1}, {3, 2}, {5, 2}, {6, 3}}) {
        key->Get<CountComponent>()->Count = count;
        EXPECT_EQ(CampaignProgressSystem::GetUnlockedLocationsCount(), open) << count;
    }
    // A key held by someone else opens nothing.
    auto stranger = configs->CreateEntity("items/key");
    stranger->Get<CountComponent>()->Count = 6;
    // The user's key still counts 6 from the loop, as does the stranger's, so ownership alone
    // brings the result back to 1.
    key->Remove<UserGroupComponent>();
    EXPECT_EQ(CampaignProgressSystem::GetUnlockedLocationsCount(), 1);
}

TEST_F(CampaignProgressTest, TutorialWinsAdvanceTheSelectedHeroAndTheLastOneOpensALocation) {
    auto field = Ecs::CreateEntity("tutorial battlefield");
    field->Add<TutorialLevelComponent>();
    const auto progress = [&] { return hero->Get<HeroTutorialProgressComponent>()->Progress; };
    struct Step {
        const char* name;
        std::optional<int32_t> set; // a SetTutorialProgressEvent, else the end of a tutorial battle
        bool win;
        int32_t after;
        bool unlocked;
    };
    // The steps build on each other and their order matters: progress goes 1, stays 1 after the
    // loss, reaches 2, then is set to 0. The unlock marker from the last win outlives that reset.
    const std::vector<Step> steps = {
        {"the first win", std::nullopt, true, 1, false},
        {"a loss", std::nullopt, false, 1, false},
        {"the last win", std::nullopt, true, 2, true},
        {"the progress set", 0, false, 0, true},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        if (s.set)
            Ecs::STUB()->SendEvent(SetTutorialProgressEvent(*s.set));
        else
            field->SendEvent(EndBattleEvent(s.win));
        EXPECT_EQ(progress(), s.after);
        // Looked up again after each step, since the marker appears partway through; its flag is
        // checked when it is there.
        const auto* unlocked = hero->Get<NewLocationUnlockedComponent>();
        EXPECT_EQ(unlocked != nullptr, s.unlocked);
        if (unlocked) EXPECT_TRUE(unlocked->IsTutorial);
    }
}

} // namespace
} // namespace CampaignTest
