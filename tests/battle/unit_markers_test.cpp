/*
 * Clones a unit and checks what the copy carries over and what it starts anew. Both tests build
 * the source with the fixture's unit maker, change its markers or its health, clone it and read
 * the copy; the second also reads the source.
 */
#include "battle/battle_unit_component.h"
#include "battle/self_component.h"
#include "vitals_fixture.h"

namespace BattleTest {
namespace {

class UnitMarkersTest : public VitalsFixture {};

// Being active or dead belongs to one unit in one battle: a clone starts neither.
TEST_F(UnitMarkersTest, ACloneIsNeverActiveOrDeadButKeepsItsOtherMarkers) {
    auto unit = Unit(0, 100);
    unit->Add<Brevane::ActiveComponent>();
    unit->Add<Brevane::DeadComponent>();
    unit->Add<Brevane::HexUnitComponent>();
    unit->Add<Brevane::PartyMemberComponent>();
    auto clone = unit->Clone();
    EXPECT_FALSE(clone->Has<Brevane::ActiveComponent>());
    EXPECT_FALSE(clone->Has<Brevane::DeadComponent>());
    EXPECT_TRUE(clone->Has<Brevane::HexUnitComponent>());
    EXPECT_TRUE(clone->Has<Brevane::PartyMemberComponent>());
    EXPECT_TRUE(clone->Has<Brevane::LivingComponent>());
    EXPECT_EQ(Health(clone).CurrentHealth, 0.0f) << "a fresh unit's health: its start health";
}

TEST_F(UnitMarkersTest, AClonedHealthIsAFreshUnitsHealth) {
    auto unit = Unit(100, 100);
    // With no start health the clone begins at its max of 100, while the 250 and 12 set here stay
    // with the source.
    Health(unit).StartHealth.reset();
    Health(unit).MaxHealth = 250;
    Health(unit).CurrentHealth = 12;
    auto clone = unit->Clone();
    EXPECT_EQ(Health(clone).CurrentHealth, 100.0f);
    EXPECT_EQ(Health(clone).MaxHealth, 100.0f);
    EXPECT_EQ(Health(unit).ToString(), "12/250");
    // A fraction is printed only when there is one: 12 above, 12.5 here.
    Health(unit).CurrentHealth = 12.5f;
    EXPECT_EQ(Health(unit).ToString(), "12.5/250");
}

} // namespace
} // namespace BattleTest
