// The shipped Shaman raises her shield and fire totems on the shipped battle's free hex as a player
// swipes them there: each stands, does its part and dies with its aura, and the unload leaves
// nothing of them behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "battle/battle_field_util.h"
#include "battle/unit_kind_markers.h"
#include "battle/unit_state_markers.h"
#include "classes/shaman/totem_buffs.h"
#include "ecs/ecs.h"
#include "registry/nodes/shaman.h"
#include "tests/support/battle_harness.h"
#include "tests/support/empty_hex.h"

namespace BattleFlowTest {
namespace {

using OstrumEcs::EntityPtr;
using TestSupport::BattleHarness;
using TestSupport::FreeHex;

constexpr int32_t SHIELD_TOTEM = 4;
constexpr int32_t FIRE_TOTEM = 5;

// What the player's script saw of the totems.
struct TotemsSeen {
    std::set<EntityPtr> totems;
    std::set<EntityPtr> diedInBattle;
    float absorbed = 0.0f; // the largest share of a shield aura's capacity spent
    int32_t lastTotem = FIRE_TOTEM;
};

// A totem onto the free hex whenever one is ready, the other kind than the last first; the
// Shaman's heals otherwise.
void TotemScript(BattleHarness& b, TotemsSeen& seen) {
    for (const auto& node : OstrumEcs::Ecs::NodesOf<Brevane::Nodes::StormTotemBuffLogicSystem_TotemNode>())
        seen.totems.insert(node->EntityPtr());
    for (const EntityPtr& totem : seen.totems)
        if (b.IsFighting() && (totem->Has<Brevane::DeadComponent>() || !totem->IsRegistered()))
            seen.diedInBattle.insert(totem);
    for (const auto& node : OstrumEcs::Ecs::NodesOf<Brevane::Nodes::EarthTotemBuffLogicSystem_AppliedBuffNode>())
        seen.absorbed = std::max(seen.absorbed, 150.0f - node->Get<Brevane::EarthTotemBuffComponent>().DamageCapacity);

    if (const EntityPtr free = FreeHex()) {
        const int32_t next = seen.lastTotem == SHIELD_TOTEM ? FIRE_TOTEM : SHIELD_TOTEM;
        for (const int32_t segment : {next, next == SHIELD_TOTEM ? FIRE_TOTEM : SHIELD_TOTEM})
            if (b.IsReady(b.SkillInSegment(segment))) {
                seen.lastTotem = segment;
                return b.Swipe(segment, free);
            }
    }
    TestSupport::ShamanScript(b);
}

TEST(ShamanTotemsBattleTest, SwipedTotemsStandOnTheFreeHexDoTheirPartAndDieWithTheirAuras) {
    BattleHarness battle(11);
    ASSERT_TRUE(battle.ChooseHero("heroes/shaman/hero"));
    ASSERT_TRUE(battle.SkillInSegment(SHIELD_TOTEM));
    EXPECT_EQ(battle.SkillInSegment(SHIELD_TOTEM)->ConfigPath, "heroes/shaman/skills/shield-totem/skill");
    EXPECT_EQ(battle.SkillInSegment(FIRE_TOTEM)->ConfigPath, "heroes/shaman/skills/fire-totem/skill");

    battle.LoadBattle();
    TotemsSeen seen;
    ASSERT_TRUE(battle.Play([&](BattleHarness& b) { TotemScript(b, seen); }));
    const TestSupport::BattleRecord& r = battle.Record();
    ASSERT_EQ(r.Ends.size(), 1u);

    // Both kinds stood, the shield aura took part of the hits around it, and totems died with
    // their auras while the battle went on.
    EXPECT_GT(r.BuffsAdded.count("heroes/shaman/skills/shield-totem/totem-buff"), 0u);
    EXPECT_GT(r.BuffsAdded.count("heroes/shaman/skills/fire-totem/totem-buff"), 0u);
    EXPECT_GT(r.BuffsAdded.count("heroes/shaman/skills/shield-totem/protective-buff"), 0u);
    EXPECT_GT(seen.absorbed, 0.0f);
    EXPECT_GE(seen.totems.size(), 2u);
    EXPECT_GE(seen.diedInBattle.size(), 1u);

    // Unloaded, nothing of them is left: no totem, aura, ward or routine.
    EXPECT_TRUE(battle.TimerMapsEmpty());
    EXPECT_TRUE(OstrumEcs::Ecs::NodesOf<Brevane::Nodes::StormTotemBuffLogicSystem_TotemNode>().empty());
    EXPECT_TRUE(OstrumEcs::Ecs::NodesOf<Brevane::Nodes::EarthTotemBuffLogicSystem_BuffNode>().empty());
    EXPECT_TRUE(OstrumEcs::Ecs::NodesOf<Brevane::Nodes::FireTotemBuffLogicSystem_BuffNode>().empty());
    for (const EntityPtr& totem : seen.totems) EXPECT_FALSE(totem->IsRegistered());
}

} // namespace
} // namespace BattleFlowTest
