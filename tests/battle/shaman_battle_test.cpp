// The shipped Shaman, bought and selected as the hero screen does it, plays the shipped battle as
// the player's hero with the skills of her record in their segments.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "battle/shield_components.h"
#include "buffs/buffs_utils.h"
#include "ecs/ecs.h"
#include "items/economy_components.h"
#include "meta/hero_components.h"
#include "platform/log.h"
#include "tests/support/battle_harness.h"

namespace BattleFlowTest {
namespace {

using OstrumEcs::EntityPtr;
using TestSupport::BattleHarness;
using TestSupport::UnitView;

constexpr const char* SHAMAN = "heroes/shaman/hero";
std::optional<std::string> PathOf(const EntityPtr& e) { return e ? e->ConfigPath : std::nullopt; }

TEST(ShamanBattleTest, TheBoughtShamanHealsTheShippedBattleWithHerSkillsInTheirSegments) {
    BattleHarness battle(7);
    ASSERT_TRUE(battle.IsMainOpen());
    const EntityPtr novice = battle.Hero();
    ASSERT_TRUE(novice);

    const EntityPtr shaman = battle.ChooseHero(SHAMAN);
    ASSERT_TRUE(shaman);
    EXPECT_FALSE(shaman->Has<Brevane::HeroLockedComponent>());
    EXPECT_EQ(battle.Hero(), shaman) << "the one selected hero";
    EXPECT_FALSE(novice->Has<Brevane::SelectedComponent>());
    EXPECT_EQ(OstrumEcs::Ecs::NodesOf<Brevane::Nodes::BattleLoadingSystem_SelectedPlayerHeroNode>().size(), 1u);

    EXPECT_EQ(PathOf(battle.SkillInSegment(TestSupport::ShamanSegments::RITE)), "heroes/shaman/skills/rite/skill");
    EXPECT_EQ(PathOf(battle.SkillInSegment(TestSupport::ShamanSegments::TIDE)), "heroes/shaman/skills/tide/skill");
    EXPECT_EQ(PathOf(battle.SkillInSegment(TestSupport::ShamanSegments::CHAIN)), "heroes/shaman/skills/chain-heal/skill");
    EXPECT_EQ(PathOf(battle.SkillInSegment(TestSupport::ShamanSegments::HEAT)), "heroes/shaman/skills/heat/skill");

    battle.LoadBattle();
    bool onField = false; // the battle's "player" place holds her
    ASSERT_TRUE(battle.Play([&](BattleHarness& b) {
        for (const UnitView& view : b.Party()) onField = onField || view.Unit == shaman;
        TestSupport::ShamanScript(b);
    }));
    EXPECT_TRUE(onField);
    const TestSupport::BattleRecord& r = battle.Record();
    ASSERT_EQ(r.Ends.size(), 1u);
    EXPECT_EQ(r.Unloads, 1);

    // She stood on the field as the player's hero, healed, ticked her heat and paid and regained mana.
    EXPECT_GT(r.HealsLanded, 20);
    EXPECT_GT(r.HeatTicks, 5);
    EXPECT_EQ(r.HotTicks, 0);
    EXPECT_GT(r.ManaSpent, 50.0f);
    EXPECT_GT(r.ManaRegained, 0.0f);
    EXPECT_GT(r.Stats.BossHealth - r.Stats.BossHealthLeft, r.Stats.BossHealth / 2) << "the party fought on";
    EXPECT_TRUE(battle.TimerMapsEmpty()) << "the heat's routines stopped with the unload";
}

// The cast-shield perk, given and equipped as the perk choice does it, puts its shield on her at
// the battle's start, once its countdown is over: her record keeps the list of battle-start buffs the perk adds to.
TEST(ShamanBattleTest, TheCastShieldPerkShieldsHerAtTheBattlesStart) {
    BattleHarness battle(7);
    const EntityPtr shaman = battle.ChooseHero(SHAMAN);
    ASSERT_TRUE(shaman);
    Platform::ScopedLogCapture log;
    ASSERT_TRUE(battle.GivePerk("heroes/shaman/perks/cast-shield/perk"));
    battle.LoadBattle();
    for (int i = 0; i < 600 && battle.Record().CountedDown == 0; ++i) battle.Step();
    ASSERT_EQ(battle.Record().CountedDown, 1) << "the countdown is over";
    battle.StepSeconds(0.5f);
    EXPECT_FALSE(log.Contains(Platform::LogLevel::Error, "without battle-start buffs"));
    bool shielded = false;
    for (const EntityPtr& buff : Brevane::BuffsUtils::GetBuffs(shaman))
        shielded = shielded || buff->ConfigPath == "heroes/shaman/perks/cast-shield/shield-buff";
    EXPECT_TRUE(shielded) << "the perk's shield on her";
    EXPECT_GT(shaman->Get<Brevane::ShieldComponent>()->TotalShield, 0.0f);
}

} // namespace
} // namespace BattleFlowTest
