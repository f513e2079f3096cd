/*
 * Sends reward requests to the local service and checks the answers its listeners receive. The
 * input is world state, not arguments: a battlefield names the repeat pack, a campaign supplies
 * level, difficulty and party, and quest and loot level entities feed the other requests. A
 * campaign request rolls the repeat pack, then the thief pack if the party has thieves, then the
 * daily pack if that level's flag is unset. Answers arrive inside the request call, so tests read
 * them on the next line, and the world must be built before the request is made.
 */
#include <gtest/gtest.h>

#include "battle/battle_config.h"
#include "battle/battlefield_components.h"
#include "battle/self_component.h"
#include "items/daily_quest_components.h"
#include "items/daily_quest_system.h"
#include "items/economy_components.h"
#include "items/loot_components.h"
#include "items/ownership_components.h"
#include "items/reward_markers.h"
#include "items/reward_system.h"
#include "meta/campaign_components.h"
#include "meta/level_components.h"
#include "registry/nodes/items.h"
#include "registry/nodes/meta.h"
#include "tests/items/rewards_fixture.h"
#include "meta/tutorial_progress_components.h"

namespace RewardsTest {
namespace {

// A won campaign battle as the battle end leaves it: the battlefield with its configuration and the
// run at campaign level `level` (boss levels 1 to 5), with its party.
class RewardServiceTest : public RewardsFixture {
protected:
    // The base SetUp has to run first, as it creates the service this listener is added to.
    void SetUp() override {
        RewardsFixture::SetUp();
        rewards->OnRewardRequestAnswer.AddListener(
            [this](const TotalRewardData& d) { answers.push_back(d); });
    }
    // For a campaign the path is only the stem of the pack's name: the difficulty is appended, so
    // "drops/battle" at difficulty 1 rolls "drops/battle-1".
    EntityPtr Battlefield(const std::string& repeatPath) {
        auto config = std::make_shared<BattleConfig>();
        config->RepeatRewardPath = repeatPath;
        EntityPtr field = Ecs::CreateEntity(std::string("BattleField"));
        field->Add<BattleFieldComponent>();
        field->Add<BattleConfigComponent>()->BattleConfig = config;
        return field;
    }
    // The level is a zero-based index into the boss levels, and packs are rolled at the boss level
    // found there. Level 3 reads the fourth entry and rolls at 4, while level 5 is already past
    // the end.
    EntityPtr Campaign(int32_t level, int32_t difficulty, std::vector<std::string> units) {
        EntityPtr c = Ecs::CreateEntity(std::string("Campaign"));
        c->Add<LevelComponent>()->Level = level;
        c->Add<CampaignSelectedLevelComponent>();
        c->Add<CurrentLocationComponent>();
        c->Add<CampaignBossLevelsComponent>()->BossLevels = {1, 2, 3, 4, 5};
        c->Add<CampaignDifficultyComponent>()->Difficulty = difficulty;
        c->Add<CampaignModsComponent>();
        auto* data = c->Add<ActualCampaignDataComponent>().get();
        for (auto& path : units)
            data->Units.push_back(CampaignUnitData{path, "", 1, false});
        c->Add<CampaignLevelsPoolComponent>();
        return c;
    }
    // An absent list and an empty one both come back empty here, so tests that care about the
    // difference check the optional itself.
    static std::vector<std::string> Paths(const std::optional<std::vector<DropData>>& drops) {
        std::vector<std::string> out;
        if (drops)
            for (const auto& d : *drops)
                out.push_back(d.ConfigPath);
        return out;
    }
    std::vector<TotalRewardData> answers;
};

// Two thieves double the count of what the thief pack drops, so a roll of 5 gold becomes 10. The
// pack is rolled once per request, not once per thief.
TEST_F(RewardServiceTest, ThievesMultiplyTheThiefPackAfterTheRepeatDrops) {
    Battlefield("drops/battle");
    // Campaign level 3 is boss level 4. The daily flag is spent already: no daily roll.
    DailyQuestSystem::GetDailyQuestState()->Get<DailyQuestStateComponent>().ReachedDailyReward.Set(3, true);
    EntityPtr campaign = Campaign(3, 1, {"player", "units/thief", "units/tank", "units/thief"});
    campaign->Get<ActualCampaignDataComponent>()->Units[3].IsDead = true; // dead thieves count too
    EXPECT_EQ(ClientRewardApi::CountThieves(), 2);

    // Repeat roll takes gold 5, thief roll gold 5 (doubled); then the thief pack's countless gem.
    Platform::Random::ScriptFloats({0.5f, 0.5f, 0.5f, 1.5f});
    rewards->RequestRewardForCampaignBattle();
    rewards->RequestRewardForCampaignBattle();
    ASSERT_EQ(answers.size(), 2u);
    const auto& repeat = *answers[0].RepeatReward();
    ASSERT_EQ(repeat.size(), 2u);
    EXPECT_EQ(repeat[0].Count, 5);
    EXPECT_EQ(repeat[1].ConfigPath, "items/gold");
    EXPECT_EQ(repeat[1].Count, 10);
    EXPECT_EQ(Paths(answers[1].RepeatReward()), (std::vector<std::string>{"items/gold", "items/gem"}));
    EXPECT_FALSE((*answers[1].RepeatReward())[1].Count) << "a drop without a count stays without";
    EXPECT_FALSE(answers[0].DailyQuestReward());
    EXPECT_TRUE(errors.empty());
}

TEST_F(RewardServiceTest, ARunWithoutThievesRollsNoThiefPack) {
    Battlefield("drops/battle");
    // Spends the flag of level 0, so that no lookup in the daily pack can add a second error line.
    DailyQuestSystem::GetDailyQuestState()->Get<DailyQuestStateComponent>().ReachedDailyReward.Set(0, true);
    Campaign(0, 1, {"player", "units/tank"});
    // Boss level 1 has no entry in the fixed battle pack: logged, and only that one lookup ran.
    rewards->RequestRewardForCampaignBattle();
    EXPECT_EQ(Platform::Random::DrawCount(), 0u);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_TRUE(answers[0].RepeatReward()->empty());
    // Exactly one line means the thief pack was not looked up either: a roll multiplied by zero
    // thieves would not be enough.
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_TRUE(Logged("\"drops/battle-1\" at level 1"));
}

// The flag belongs to a campaign level, not to a battle. A second win on level 3 pays no daily
// reward, and moving on to level 4 opens a new one.
TEST_F(RewardServiceTest, EachCampaignLevelPaysTheDailyPackOnceSavedBeforeTheRoll) {
    Battlefield("drops/battle");
    EntityPtr campaign = Campaign(3, 1, {"player"});
    // Draws run repeat, then daily: the first daily roll takes the rare sword, the last the gem.
    Platform::Random::ScriptFloats({0.5f, 0.5f, 0.5f, 0.5f, 1.5f});
    rewards->RequestRewardForCampaignBattle();
    rewards->RequestRewardForCampaignBattle();
    campaign->Get<LevelComponent>()->Level = 4;
    rewards->RequestRewardForCampaignBattle();
    ASSERT_EQ(answers.size(), 3u);
    EXPECT_EQ(Paths(answers[0].OneOffReward()), std::vector<std::string>{"items/sword-rare"});
    EXPECT_EQ((*answers[0].OneOffReward())[0].Level, 3);
    // In a campaign answer the one-off list is present but empty once the flag is spent, whereas a
    // tutorial answer has no such list.
    EXPECT_TRUE(answers[1].OneOffReward()->empty());
    EXPECT_EQ(Paths(answers[2].OneOffReward()), std::vector<std::string>{"items/gem"});
    const auto& flags =
        DailyQuestSystem::GetDailyQuestState()->Get<DailyQuestStateComponent>().ReachedDailyReward;
    EXPECT_TRUE(flags.Get(3));
    EXPECT_TRUE(flags.Get(4));
    EXPECT_FALSE(flags.Get(0));
    // Saved once per newly set flag, each time with that flag already set.
    ASSERT_EQ(saver->SavedDailyRewardStates().size(), 2u);
    // Bit n stands for campaign level n. The first save holds 8 for level 3, and the second holds
    // 8 + 16 = 24 because level 4 is added to the flags already set.
    EXPECT_EQ(saver->SavedDailyRewardStates()[0].Data, 1 << 3);
    EXPECT_EQ(saver->SavedDailyRewardStates()[1].Data, (1 << 3) | (1 << 4));
}

TEST_F(RewardServiceTest, TheDrawsRunRepeatThenThiefThenDaily) {
    Battlefield("drops/battle");
    Campaign(3, 1, {"player", "units/thief"});
    // The values are chosen so that a changed order shows. If daily were rolled before thief, 0.5
    // would give the rare sword and 1.5 the thief pack's gem, instead of gold and the daily gem.
    Platform::Random::ScriptFloats({1.5f, 0.5f, 1.5f});
    rewards->RequestRewardForCampaignBattle();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(Paths(answers[0].RepeatReward()),
              (std::vector<std::string>{"items/sword-common", "items/gold"}));
    EXPECT_EQ(Paths(answers[0].OneOffReward()), std::vector<std::string>{"items/gem"});
}

// A caller waits for an answer, so each failure still sends one with an empty repeat list. The
// three requests fail at different stages: finding the battle, finding the boss level and finding
// the pack.
TEST_F(RewardServiceTest, BadRequestsAreLoggedAndStillAnswered) {
    // No campaign battle at all, a level past the boss levels, a difficulty without a pack.
    rewards->RequestRewardForCampaignBattle();
    Battlefield("drops/battle");
    EntityPtr campaign = Campaign(5, 2, {"player"});
    rewards->RequestRewardForCampaignBattle();
    // Level 2 is within the boss levels and reads 3, so this request gets as far as the lookup of
    // "drops/battle-2".
    campaign->Get<LevelComponent>()->Level = 2;
    rewards->RequestRewardForCampaignBattle();
    ASSERT_EQ(answers.size(), 3u);
    // Checks that the list is present as well as empty, which the Paths helper could not tell
    // apart.
    for (const auto& a : answers)
        EXPECT_TRUE(a.RepeatReward() && a.RepeatReward()->empty());
    EXPECT_TRUE(Logged("no campaign battle"));
    EXPECT_TRUE(Logged("campaign level 5 is past the run's 5 boss levels"));
    EXPECT_TRUE(Logged("\"drops/battle-2\" at level 3"));
    // The daily pack has no level 3 either, yet the flag was spent before the roll.
    EXPECT_TRUE(Logged("\"drops/daily\" at level 3"));
    EXPECT_TRUE(
        DailyQuestSystem::GetDailyQuestState()->Get<DailyQuestStateComponent>().ReachedDailyReward.Get(2));
}

TEST_F(RewardServiceTest, ATutorialAnswerCarriesOnlyTheRepeatList) {
    EntityPtr field = Battlefield("drops/tutorial");
    field->Add<TutorialLevelComponent>();
    // A tutorial has no campaign entity here, and the level is put on the battlefield itself.
    field->Add<LevelComponent>()->Level = 2;
    Platform::Random::ScriptFloats({0.5f});
    rewards->RequestRewardForTutorialBattle();
    ASSERT_EQ(answers.size(), 1u);
    // Both lists are absent, not empty, so a receiver has to test the optionals before reading
    // them.
    EXPECT_FALSE(answers[0].OneOffReward());
    EXPECT_FALSE(answers[0].DailyQuestReward());
    EXPECT_EQ(Paths(answers[0].RepeatReward()), std::vector<std::string>{"items/sword-common"});
}

TEST_F(RewardServiceTest, AContainerRollsAtTheLootLevelMadeWhenMissing) {
    std::vector<std::vector<DropData>> contents;
    // The listener holds the local list by reference, so container requests may only run while
    // this test body is active.
    rewards->OnContainerRewardRequestAnswer.AddListener(
        [&](const std::vector<DropData>& d) { contents.push_back(d); });
    // One float for each chest that exists; the third request names no known container and has
    // nothing to roll.
    Platform::Random::ScriptFloats({0.5f, 0.5f});
    // Without stored progress the loot level is made at -1: gold drops without a count.
    rewards->RequestContainerReward("chests/chest");
    ASSERT_EQ(Ecs::NodesOf<Nodes::CampaignProgressSystem_LootContainerLevelNode>().size(), 1u);
    // Raises the level on the entity the first request created, which later requests read. At
    // level 3 gold is 10 x 3 = 30, and the sword's level is 1 plus half of 3 rounded up, which is
    // 3.
    Ecs::FirstNode<Nodes::CampaignProgressSystem_LootContainerLevelNode>()
        ->Get<LootContainerLevelComponent>()
        .LootContainerLevel = 3;
    rewards->RequestContainerReward("chests/chest");
    rewards->RequestContainerReward("chests/missing");
    ASSERT_EQ(contents.size(), 3u);
    ASSERT_EQ(contents[0].size(), 2u);
    EXPECT_FALSE(contents[0][0].Count);
    EXPECT_EQ(contents[0][1].Level, 1);
    EXPECT_EQ(contents[1][0].Count, 30);
    EXPECT_EQ(contents[1][1].Level, 3);
    EXPECT_TRUE(contents[2].empty());
    EXPECT_TRUE(Logged("no loot container \"chests/missing\""));
}

// The quest's reward path comes back as a single drop and is not rolled, so no draws are scripted
// although the path names a chest.
TEST_F(RewardServiceTest, ALocationsDailyQuestRewardIsTakenOnce) {
    EntityPtr quest = Ecs::CreateEntity(std::string("DailyQuest"));
    quest->Add<RarityComponent>();
    auto* q = quest->Add<DailyQuestComponent>().get();
    q->EquipmentSlotType = EquipmentSlotType::WEAPON;
    q->RewardPath = "chests/chest";
    q->LocationNumber = 2;
    EXPECT_FALSE(rewards->GetDailyQuestReward(1));
    // Asking for another location must leave the quest in place, or the reward for location 2
    // would be lost.
    EXPECT_TRUE(quest->IsRegistered());
    const auto reward = rewards->GetDailyQuestReward(2);
    ASSERT_TRUE(reward && reward->size() == 1u);
    EXPECT_EQ((*reward)[0].ConfigPath, "chests/chest");
    EXPECT_EQ((*reward)[0].Level, 1);
    EXPECT_FALSE((*reward)[0].Count);
    // Removing the quest entity is what limits the reward to one: the next call for the same
    // location finds nothing to match.
    EXPECT_FALSE(quest->IsRegistered());
    EXPECT_FALSE(rewards->GetDailyQuestReward(2));
}

} // namespace
} // namespace RewardsTest
