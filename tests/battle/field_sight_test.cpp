// What the battle scripts keep of the field from one frame to the next answers as a fresh read of
// the field would: after a unit joins the field, after health changes, after the hero's skills or
// the hero itself change.
#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "battle/battle_field_util.h"
#include "battle/health_components.h"
#include "battle/unit_kind_markers.h"
#include "battle/unit_state_markers.h"
#include "classes/shaman/totem_component.h"
#include "tests/support/battle_harness.h"
#include "tests/support/empty_hex.h"

namespace BattleFlowTest {
namespace {

using OstrumEcs::EntityPtr;
using TestSupport::BattleHarness;
using TestSupport::FreeHex;
using TestSupport::FieldSight;
using TestSupport::UnitView;

// FieldParty, its totems left out when asked.
std::vector<UnitView> FreshParty(FieldSight::Totems totems) {
    std::vector<UnitView> party = TestSupport::FieldParty();
    if (totems == FieldSight::Totems::LeftOut)
        std::erase_if(party, [](const UnitView& view) { return view.Unit->Has<Brevane::TotemComponent>(); });
    return party;
}

// One look of the sight against a fresh read of the field: the same units on the same hexes with
// the same health and deaths, and the same answer to whether each can be tapped.
void ExpectSeenAsFresh(FieldSight& sight, FieldSight::Totems totems) {
    const std::vector<UnitView> fresh = FreshParty(totems);
    const FieldSight::Look look(sight, totems);
    const std::vector<UnitView>& seen = look.Units();
    ASSERT_EQ(seen.size(), fresh.size());
    for (std::size_t i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(seen[i].Unit, fresh[i].Unit) << i;
        EXPECT_EQ(seen[i].Hex, fresh[i].Hex) << i;
        EXPECT_EQ(seen[i].HealthShare, fresh[i].HealthShare) << i;
        EXPECT_EQ(seen[i].Dead, fresh[i].Dead) << i;
        EXPECT_EQ(sight.CanTap(i), TestSupport::CanTapMember(seen[i].Unit)) << i;
    }
}

void ExpectCircleAsFresh(FieldSight& sight) {
    EXPECT_EQ(sight.Hero(), TestSupport::FieldHero());
    for (int32_t segment = -1; segment <= 6; ++segment) {
        EXPECT_EQ(sight.InSegment(segment), TestSupport::HeroSkillInSegment(segment)) << segment;
        EXPECT_EQ(sight.IsReady(segment), TestSupport::IsSkillReady(TestSupport::HeroSkillInSegment(segment))) << segment;
    }
}

bool TotemStands() {
    for (const UnitView& view : TestSupport::FieldParty())
        if (view.Unit->Has<Brevane::TotemComponent>()) return true;
    return false;
}

TEST(FieldSightTest, ALookAnswersAsAFreshReadAfterTheFieldTheHealthOrTheHerosCircleChanged) {
    BattleHarness battle(7);
    FieldSight& sight = battle.Sight();
    // The hero's circle, kept, follows skills given to the hero and another hero chosen.
    ExpectCircleAsFresh(sight);
    ASSERT_FALSE(sight.InSegment(TestSupport::HealerSegments::DISPEL));
    TestSupport::GiveHealerSkills(battle);
    ASSERT_TRUE(sight.InSegment(TestSupport::HealerSegments::DISPEL));
    ExpectCircleAsFresh(sight);
    ASSERT_TRUE(battle.ChooseHero("heroes/shaman/hero"));
    ExpectCircleAsFresh(sight);
    EXPECT_EQ(sight.SegmentOf("heroes/shaman/skills/shield-totem/skill"), TestSupport::ShamanSegments::FIRST_TOTEM);
    EXPECT_EQ(sight.SegmentOf("heroes/novice/skills/dispel/skill"), -1);

    battle.LoadBattle();
    for (int i = 0; i < 60 * 60 && !battle.IsFighting(); ++i) battle.Step();
    ASSERT_TRUE(battle.IsFighting());
    ExpectSeenAsFresh(sight, FieldSight::Totems::Kept);
    ExpectCircleAsFresh(sight);

    // A member's health written between two looks is seen by the second.
    {
        const std::vector<UnitView> party = TestSupport::FieldParty();
        ASSERT_FALSE(party.empty());
        auto* health = party.back().Unit->Get<Brevane::HealthComponent>();
        ASSERT_TRUE(health);
        health->CurrentHealth = health->MaxHealth * 0.5f;
    }
    ExpectSeenAsFresh(sight, FieldSight::Totems::Kept);

    // A totem raised on the free hex joins the party the sight sees, and is left out when asked.
    for (int i = 0; i < 60 * 30 && !sight.IsReady(TestSupport::ShamanSegments::FIRST_TOTEM); ++i) battle.Step();
    ASSERT_TRUE(sight.IsReady(TestSupport::ShamanSegments::FIRST_TOTEM));
    const EntityPtr hex = FreeHex();
    ASSERT_TRUE(hex);
    battle.Swipe(TestSupport::ShamanSegments::FIRST_TOTEM, hex);
    for (int i = 0; i < 60 * 10 && !TotemStands(); ++i) {
        battle.Step();
        ExpectSeenAsFresh(sight, FieldSight::Totems::Kept);
    }
    ASSERT_TRUE(TotemStands());
    ExpectSeenAsFresh(sight, FieldSight::Totems::Kept);
    ExpectSeenAsFresh(sight, FieldSight::Totems::LeftOut);
}

} // namespace
} // namespace BattleFlowTest
