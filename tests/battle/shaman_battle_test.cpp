// The shipped Shaman, bought and selected as the hero screen does it, plays the shipped battle as
// the player's hero with the skills of her record in their segments.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "battle/mana_components.h"
#include "buffs/buffs_utils.h"
#include "ecs/ecs.h"
#include "items/economy_components.h"
#include "meta/hero_components.h"
#include "tests/support/battle_harness.h"

namespace BattleFlowTest {
namespace {

using OstrumEcs::EntityPtr;
using TestSupport::BattleHarness;
using TestSupport::UnitView;

constexpr const char* SHAMAN = "heroes/shaman/hero";
constexpr const char* HEAT = "heroes/shaman/skills/heat/hot-buff";

// The Shaman's segments: the chain heal's is still empty.
struct Segments {
    static constexpr int32_t RITE = 0;
    static constexpr int32_t TIDE = 1;
    static constexpr int32_t CHAIN = 2;
    static constexpr int32_t HEAT = 3;
};

bool IsHeated(const EntityPtr& unit) {
    for (const EntityPtr& buff : Brevane::BuffsUtils::GetBuffs(unit))
        if (buff->ConfigPath == std::optional<std::string>(HEAT)) return true;
    return false;
}

float ManaShare(const EntityPtr& hero) {
    const auto* mana = hero->Get<Brevane::ManaComponent>();
    return mana && mana->MaxMana > 0.0f ? mana->CurrentMana / mana->MaxMana : 0.0f;
}

// From what the player sees: companions tapped when ready, the heat kept on the wounded, the tide
// on the most wounded, and the rite when mana runs low or nothing else is ready.
void ShamanScript(BattleHarness& battle) {
    const std::vector<UnitView> party = battle.Party();
    for (const UnitView& view : party)
        if (!view.Dead && battle.CanTap(view.Unit)) {
            battle.Tap(view.Unit);
            ++battle.Record().Taps;
        }
    const UnitView* weakest = nullptr;
    for (const UnitView& view : party)
        if (!view.Dead && view.HealthShare < 0.9f && (!weakest || view.HealthShare < weakest->HealthShare)) weakest = &view;
    if (!weakest) return;
    if (ManaShare(battle.Hero()) < 0.3f && battle.IsReady(battle.SkillInSegment(Segments::RITE))) {
        battle.Swipe(Segments::RITE, weakest->Unit);
        return;
    }
    if (!IsHeated(weakest->Unit) && battle.IsReady(battle.SkillInSegment(Segments::HEAT))) {
        battle.Swipe(Segments::HEAT, weakest->Unit);
        return;
    }
    if (weakest->HealthShare < 0.7f && battle.IsReady(battle.SkillInSegment(Segments::TIDE))) {
        battle.Swipe(Segments::TIDE, weakest->Unit);
        return;
    }
    if (battle.IsReady(battle.SkillInSegment(Segments::RITE))) battle.Swipe(Segments::RITE, weakest->Unit);
}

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

    EXPECT_EQ(PathOf(battle.SkillInSegment(Segments::RITE)), "heroes/shaman/skills/rite/skill");
    EXPECT_EQ(PathOf(battle.SkillInSegment(Segments::TIDE)), "heroes/shaman/skills/tide/skill");
    EXPECT_EQ(battle.SkillInSegment(Segments::CHAIN), nullptr);
    EXPECT_EQ(PathOf(battle.SkillInSegment(Segments::HEAT)), "heroes/shaman/skills/heat/skill");

    battle.LoadBattle();
    bool onField = false; // the battle's "player" place holds her
    ASSERT_TRUE(battle.Play([&](BattleHarness& b) {
        for (const UnitView& view : b.Party()) onField = onField || view.Unit == shaman;
        ShamanScript(b);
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

} // namespace
} // namespace BattleFlowTest
