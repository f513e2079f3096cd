// The berserker buff moves its unit from the pair of one stack count to the pair of the next.
#include "battle/armor_component.h"
#include "battle/bonus_components.h"
#include "platform/log.h"
#include "tests/buffs/catalogue/catalogue_fixture.h"

namespace CatalogueTest {
namespace {

using namespace Brevane;

class BerserkerBuff : public CatalogueFixture {
protected:
    void SetUp() override {
        CatalogueFixture::SetUp();
        boss = Unit("boss");
        boss->Add<ArmorComponent>();
        boss->Add<DamageBonusComponent>();
    }
    void ExpectHeld(float armor, float damage) const {
        EXPECT_FLOAT_EQ(boss->Get<ArmorComponent>()->ArmorPercent, armor);
        EXPECT_FLOAT_EQ(boss->Get<DamageBonusComponent>()->BonusFactor, damage);
    }
    EntityPtr boss;
};

TEST_F(BerserkerBuff, HoldsThePairOfTheCurrentCount) {
    auto buff = Buff("berserker");
    Join(buff, boss);
    ExpectHeld(5, 0.1f);

    Join(Buff("berserker"), boss); // a second application stacks on the first
    ExpectHeld(10, 0.2f);
    Join(Buff("berserker"), boss);
    ExpectHeld(15, 0.3f);
    Join(Buff("berserker"), boss); // at MaxCount the change is 0
    ExpectHeld(15, 0.3f);

    ChangeStack(buff, -2, true); // a dispel from 3 to 1
    ExpectHeld(5, 0.1f);

    ChangeStack(buff, 1, false);
    End(buff);
    ExpectHeld(0, 0);
}

TEST_F(BerserkerBuff, DispelToZeroOnABuffThatEndsWithoutStacksTakesThePairHeld) {
    auto buff = Buff("berserker-no-stacks-end");
    Join(buff, boss);
    ExpectHeld(5, 0.1f);

    ChangeStack(buff, -1, true);
    EXPECT_FALSE(buff->Has<BuffGroupComponent>());
    ExpectHeld(0, 0);
}

TEST_F(BerserkerBuff, ShortListsReadTheirLastEntryAndAnEmptyOneReadsZero) {
    Platform::ScopedLogCapture log;
    auto buff = Buff("berserker-short-lists"); // ArmorFactor [0, 5], DamageFactor []
    Join(buff, boss);
    ExpectHeld(5, 0);
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "DamageFactor is empty"));

    log.Clear();
    ChangeStack(buff, 2, false); // count 3: past the end of ArmorFactor
    ExpectHeld(5, 0);
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "ArmorFactor has no entry for stack count 3"));

    End(buff);
    ExpectHeld(0, 0);
}

TEST_F(BerserkerBuff, StackChangeBeforeJoiningMovesNoStats) {
    auto buff = Buff("berserker");
    ChangeStack(buff, 1, false);
    ExpectHeld(0, 0);
    Join(buff, boss); // joins at count 2
    ExpectHeld(10, 0.2f);
}

} // namespace
} // namespace CatalogueTest
