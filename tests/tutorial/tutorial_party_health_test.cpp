// "Heal everybody up" lessons wait until the whole party is full, up to the engine's rounding.
#include <gtest/gtest.h>

#include <cfloat>

#include "battle/health_components.h"
#include "platform/math.h"
#include "tests/support/battle_harness.h"
#include "tutorial/tutorial_party_health.h"

namespace TutorialTest {
namespace {

struct ApproxCase {
    float a;
    float b;
    bool equal;
};

TEST(TutorialPartyHealthTest, TheApproximateComparisonAllowsAMillionthOfTheLargerMagnitude) {
    const ApproxCase cases[] = {
        {240.0f, 240.0f, true},
        {240.0f, 240.0f * (1.0f - 5e-7f), true},
        {240.0f, 239.99f, false},
        {1e7f, 1e7f + 1.0f, true},  // a millionth of ten million is ten
        {1e7f, 1e7f + 20.0f, false},
        {0.0f, 0.0f, true},
        {0.0f, FLT_MIN, true},      // both vanishing
        {0.0f, 1e-6f, false},
        {-5.0f, 5.0f, false},
    };
    for (const ApproxCase& c : cases) {
        EXPECT_EQ(Platform::Approximately(c.a, c.b), c.equal) << c.a << " against " << c.b;
        EXPECT_EQ(Platform::Approximately(c.b, c.a), c.equal) << "symmetric: " << c.b << " against " << c.a;
    }
}

TEST(TutorialPartyHealthTest, OneMemberBelowFullKeepsThePartyWoundedThePlayerIncluded) {
    TestSupport::BattleHarness battle(5);
    ASSERT_TRUE(battle.IsMainOpen());
    battle.LoadBattle();
    battle.StepSeconds(1.0f);
    const auto party = battle.Party();
    ASSERT_GE(party.size(), 2u);
    for (const auto& view : party) {
        auto* health = view.Unit->Get<Brevane::HealthComponent>();
        health->CurrentHealth = health->MaxHealth;
    }
    EXPECT_TRUE(Brevane::Tutorial::WholePartyAtFullHealth());

    for (const auto& view : party) {
        auto* health = view.Unit->Get<Brevane::HealthComponent>();
        health->CurrentHealth = health->MaxHealth - 1.0f;
        EXPECT_FALSE(Brevane::Tutorial::WholePartyAtFullHealth()) << view.Unit->ConfigPath.value_or("?");
        // Filled up to a rounding error it counts as full again.
        health->CurrentHealth = health->MaxHealth * (1.0f - 2e-7f);
        EXPECT_TRUE(Brevane::Tutorial::WholePartyAtFullHealth()) << view.Unit->ConfigPath.value_or("?");
    }
    // The player's own unit is a party member like the others.
    auto* own = battle.Hero()->Get<Brevane::HealthComponent>();
    own->CurrentHealth = own->MaxHealth * 0.5f;
    EXPECT_FALSE(Brevane::Tutorial::WholePartyAtFullHealth());
}

} // namespace
} // namespace TutorialTest
