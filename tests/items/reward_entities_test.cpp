/*
 * Feeds drops to the reward code and checks the entities it makes: their order, markers, level,
 * count and whether they are flagged as new. Drops go in either as a whole answer, which also
 * raises the created announcement, or one at a time with a set of owned keys supplied by the
 * caller. Results of a whole answer are read back from the registry, while a single drop is
 * returned directly and is null when its record does not exist.
 */
#include <gtest/gtest.h>

#include "battle/self_component.h"
#include "items/ownership_components.h"
#include "items/reward_markers.h"
#include "items/reward_system.h"
#include "meta/level_components.h"
#include "registry/nodes/items.h"
#include "tests/items/rewards_fixture.h"

namespace RewardsTest {
namespace {

using RewardEntitiesTest = RewardsFixture;

// Collects the pending rewards in node order, which the first test relies on when it indexes them.
std::vector<EntityPtr> Rewards() {
    std::vector<EntityPtr> out;
    for (const auto& node : Ecs::NodesOf<Nodes::RewardSystem_RewardItemNode>())
        out.push_back(node->EntityPtr());
    return out;
}

TEST_F(RewardEntitiesTest, AnAnswerBecomesPendingRewardsMarkedByTheirList) {
    // A drop holds count, level and path, in that order: the sword has level 3 and no count, the
    // gold a count of 7 and no level. The lists are one-off, plain and daily quest.
    const TotalRewardData answer(std::vector<DropData>{DropData{std::nullopt, 3, "items/sword-rare"}},
                                 std::vector<DropData>{DropData{7, std::nullopt, "items/gold"}},
                                 std::vector<DropData>{DropData{std::nullopt, std::nullopt, "items/gem"}});
    // Through the service's answer, as the reward request raises it.
    rewards->OnRewardRequestAnswer.Invoke(answer);
    // One announcement for the whole answer, although it holds three drops.
    EXPECT_EQ(CreatedRecorder::created, 1);
    const auto made = Rewards();
    ASSERT_EQ(made.size(), 3u);
    EXPECT_EQ(made[0]->ConfigPath, "items/sword-rare");
    EXPECT_TRUE(made[0]->Has<OneOffRewardComponent>());
    EXPECT_EQ(made[0]->Get<LevelComponent>()->Level, 3);
    // The daily quest gem comes before the plain gold, so the order made differs from the order in
    // which the lists are passed.
    EXPECT_EQ(made[1]->ConfigPath, "items/gem");
    EXPECT_TRUE(made[1]->Has<DailyQuestRewardComponent>());
    EXPECT_EQ(made[2]->ConfigPath, "items/gold");
    EXPECT_EQ(made[2]->Get<CountComponent>()->Count, 7);
    // A drop from the plain list carries neither list marker.
    EXPECT_FALSE(made[2]->Has<OneOffRewardComponent>() || made[2]->Has<DailyQuestRewardComponent>());
    for (const EntityPtr& e : made)
        EXPECT_TRUE(e->Has<NotShowedRewardComponent>());
    EXPECT_TRUE(errors.empty());
}

TEST_F(RewardEntitiesTest, EmptyAndAbsentListsStillAnnounceTheRewards) {
    RewardSystem::CreateRewardEntities(TotalRewardData(std::nullopt, std::vector<DropData>{}, std::nullopt));
    RewardSystem::CreateRewardEntities(
        TotalRewardData(std::vector<DropData>{}, std::vector<DropData>{}, std::vector<DropData>{}));
    // One announcement per call, whether the lists are absent or empty.
    EXPECT_EQ(CreatedRecorder::created, 2);
    EXPECT_TRUE(Rewards().empty());
}

TEST_F(RewardEntitiesTest, ARewardIsNewOnlyWhenThePlayerOwnsNothingOfItsGroup) {
    // The player owns the common sword (group "sword") and gold (no group entry: its own path).
    configs->CreateEntity("items/sword-common")->Add<SelfComponent>();
    configs->CreateEntity("items/gold")->Add<SelfComponent>();
    // Taken after the owned things exist, because the set is a snapshot: an entity made later does
    // not change it.
    const auto keys = RewardSystem::GetHeroItemsConfigs();
    EXPECT_TRUE(keys.contains("sword"));
    EXPECT_TRUE(keys.contains("items/gold"));
    const struct {
        const char* path;
        bool isNew;
    } cases[] = {{"items/sword-rare", false}, {"items/gold", false}, {"items/gem", true}};
    // The rare sword is not new because the common one already put their shared group "sword" in
    // the set. Nothing owned covers the gem, so it is new.
    for (const auto& c : cases) {
        const EntityPtr e = RewardSystem::CreateReward(c.path, std::nullopt, std::nullopt, keys, true);
        ASSERT_TRUE(e) << c.path;
        EXPECT_EQ(e->Has<NewMarkComponent>(), c.isNew) << c.path;
    }
    // Calendar rewards are handed over at once: not pending, and shown on the calendar, not on
    // the next result screen.
    const EntityPtr handed = RewardSystem::CreateReward("items/gem", std::nullopt, std::nullopt, keys, false);
    EXPECT_FALSE(handed->Has<RewardComponent>());
    EXPECT_FALSE(handed->Has<NotShowedRewardComponent>());
    EXPECT_TRUE(Ecs::NodesOf<Nodes::RewardSystem_NewItemNode>().size() == 2u) << "equipable and new";
}

TEST_F(RewardEntitiesTest, DropsTheirRecordCannotCarryAreLogged) {
    // Left empty because ownership plays no part in what is checked here.
    const std::set<std::string> keys;
    EXPECT_FALSE(RewardSystem::CreateReward("items/missing", 1, 1, keys, true));
    EXPECT_TRUE(Logged("no record \"items/missing\""));
    // The arguments are count 4, then level 2. The gem is still made, but neither component is
    // added to hold a value its record has no place for.
    const EntityPtr gem = RewardSystem::CreateReward("items/gem", 4, 2, keys, true);
    ASSERT_TRUE(gem);
    EXPECT_FALSE(gem->Has<CountComponent>() || gem->Has<LevelComponent>());
    EXPECT_TRUE(Logged("\"items/gem\" drops at level 2 but has no level"));
    // Both messages are expected, so the missing level must not stop the count from being checked.
    EXPECT_TRUE(Logged("\"items/gem\" drops 4 but has no count"));
}

} // namespace
} // namespace RewardsTest
