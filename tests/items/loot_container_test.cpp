/*
 * Opens chests by sending them the open event, then checks the pending rewards, the chest itself
 * and the logged errors. The event hands nothing back, so rewards are collected afresh from the
 * registry after an opening. Tests script the random float before an opening that draws loot,
 * which makes the drawn variant predictable. The loot level is shared campaign state outside the
 * chest, so it can change between two openings in one test.
 */
#include <gtest/gtest.h>

#include "battle/self_component.h"
#include "items/loot_components.h"
#include "items/ownership_components.h"
#include "items/reward_events.h"
#include "items/reward_markers.h"
#include "meta/campaign_progress_system.h"
#include "meta/level_components.h"
#include "registry/nodes/items.h"
#include "registry/nodes/meta.h"
#include "tests/items/rewards_fixture.h"

namespace RewardsTest {
namespace {

using LootContainerTest = RewardsFixture;

// Copies the entities out of the registry's nodes, so a caller can remove them while looping over
// the result. The tests index into it in node order.
std::vector<EntityPtr> Rewards() {
    std::vector<EntityPtr> out;
    for (const auto& node : Ecs::NodesOf<Nodes::RewardSystem_RewardItemNode>()) out.push_back(node->EntityPtr());
    return out;
}

// -100 stands for no level component and cannot be mistaken for the loot level of -1 used below.
int32_t LevelOf(const EntityPtr& e) { return e->Get<LevelComponent>() ? e->Get<LevelComponent>()->Level : -100; }

TEST_F(LootContainerTest, AChestOpensIntoPendingRewardsAtTheLootLevelOfTheMomentMadeWhenMissing) {
    // The player already owns gold, so only the sword is new.
    configs->CreateEntity("items/gold")->Add<SelfComponent>();
    const EntityPtr first = configs->CreateEntity("chests/chest");
    // Made before the loot level changes, so its opening shows which moment the level is taken
    // from.
    const EntityPtr second = configs->CreateEntity("chests/chest");
    ASSERT_EQ(LevelOf(first), 7) << "the record's level, which no opening uses";
    // No loot level exists yet, so the -1 found after the first opening was not there from the
    // start.
    ASSERT_TRUE(Ecs::NodesOf<Nodes::CampaignProgressSystem_LootContainerLevelNode>().empty());

    Platform::Random::ScriptFloats({0.5f});
    first->SendEvent(OpenContainerEvent{});
    // Nothing completed: the loot level is made at -1 and the chest goes.
    EXPECT_EQ(CampaignProgressSystem::GetLootContainerLevelComponent().LootContainerLevel, -1);
    EXPECT_FALSE(first->IsRegistered());
    auto made = Rewards();
    ASSERT_EQ(made.size(), 2u);
    EXPECT_EQ(made[0]->ConfigPath, "items/gold");
    EXPECT_EQ(made[1]->ConfigPath, "items/sword-common");
    // The loot level is -1, yet the sword comes out at level 1, and not at the chest's 7.
    EXPECT_EQ(LevelOf(made[1]), 1);
    for (const EntityPtr& e : made) {
        EXPECT_FALSE(e->Has<NotShowedRewardComponent>()) << "shown where the chest is opened, not on a result screen";
        EXPECT_FALSE(e->Has<SelfComponent>()) << "handed over later";
    }
    EXPECT_FALSE(made[0]->Has<NewMarkComponent>());
    EXPECT_TRUE(made[1]->Has<NewMarkComponent>());
    EXPECT_EQ(CreatedRecorder::created, 0) << "container contents announce nothing";

    // Clears the first chest's two rewards; otherwise the next collection would hold four.
    for (const EntityPtr& e : made) Ecs::RemoveEntity(e);
    // The getter returns a reference, so this writes the shared level itself. The second chest
    // already existed, so a level 3 sword shows that the level is read at opening.
    CampaignProgressSystem::GetLootContainerLevelComponent().LootContainerLevel = 3;
    Platform::Random::ScriptFloats({0.5f});
    second->SendEvent(OpenContainerEvent{});
    made = Rewards();
    ASSERT_EQ(made.size(), 2u);
    EXPECT_EQ(made[0]->Get<CountComponent>()->Count, 30);
    EXPECT_EQ(LevelOf(made[1]), 3);
    // The streamed part runs only when the check fails, so reading the first error of an empty
    // list does not happen.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// Drawing nothing is a valid result: the chest is spent as usual and no error is logged.
TEST_F(LootContainerTest, AnEmptyVariantUsesTheChestUpAndMakesNothing) {
    const EntityPtr chest = configs->CreateEntity("chests/empty-chest");
    Platform::Random::ScriptFloats({0.5f});
    chest->SendEvent(OpenContainerEvent{});
    EXPECT_FALSE(chest->IsRegistered());
    EXPECT_TRUE(Rewards().empty());
    EXPECT_TRUE(errors.empty());
}

TEST_F(LootContainerTest, AStackOpensOneChestAtATimeAndAnEmptyStackNone) {
    const EntityPtr stack = configs->CreateEntity("chests/empty-chest");
    stack->Get<CountComponent>()->Count = 2;
    // One float for each of the two openings. The count goes from 2 to 1, and the second opening
    // removes the entity.
    Platform::Random::ScriptFloats({0.5f, 0.5f});
    stack->SendEvent(OpenContainerEvent{});
    ASSERT_TRUE(stack->IsRegistered()) << "the other chest of the stack is kept";
    EXPECT_EQ(stack->Get<CountComponent>()->Count, 1);
    stack->SendEvent(OpenContainerEvent{});
    EXPECT_FALSE(stack->IsRegistered());

    // Without a count a container is one chest; a stack emptied by a payment holds none.
    const EntityPtr single = configs->CreateEntity("chests/chest");
    single->Remove<CountComponent>();
    Platform::Random::ScriptFloats({0.5f});
    single->SendEvent(OpenContainerEvent{});
    EXPECT_FALSE(single->IsRegistered());
    // The empty chests above made nothing, so both rewards come from this single chest.
    EXPECT_EQ(Rewards().size(), 2u);
    const EntityPtr empty = configs->CreateEntity("chests/chest");
    empty->Get<CountComponent>()->Count = 0;
    empty->SendEvent(OpenContainerEvent{});
    EXPECT_TRUE(empty->IsRegistered());
    // Still the same two: the emptied stack adds none, stays registered and logs its count.
    EXPECT_EQ(Rewards().size(), 2u);
    EXPECT_TRUE(Logged("its stack is empty (0)"));
}

TEST_F(LootContainerTest, AContainerMadeFromNoRecordOpensNothingAndStays) {
    // Created by name, so it has no record path. It is given a loot path and a level, and a
    // missing count means one chest, so the record is what it lacks.
    const EntityPtr loose = Ecs::CreateEntity(std::string("LooseChest"));
    loose->Add<LootContainerComponent>()->LootPath = "drops/chest";
    loose->Add<LevelComponent>();
    loose->SendEvent(OpenContainerEvent{});
    EXPECT_TRUE(loose->IsRegistered());
    EXPECT_TRUE(Rewards().empty());
    EXPECT_TRUE(Logged("made from no record"));
}

} // namespace
} // namespace RewardsTest
