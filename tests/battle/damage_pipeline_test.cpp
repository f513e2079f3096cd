/*
 * Sends hits through the damage events and checks what armor, shields, health and vampirism make
 * of them. Armor first rewrites the entries, shields then absorb part of the damage, and what is
 * left becomes health changes with heals ahead of damage. The fixture's record collects the
 * resulting events, so tests clear it after setup and read it after the hit. The last test runs
 * the same path on units created from their config records, with health carried from one hit to
 * the next.
 */
#include "battle/armor_component.h"
#include "battle/bonus_components.h"
#include "battle/hit_modifier_components.h"
#include "battle/shield_components.h"
#include "vitals_fixture.h"

namespace BattleTest {
namespace {

using Brevane::DamageType;
using Brevane::DamageTypeFloatTuple;
using Entries = std::vector<DamageTypeFloatTuple>;

class DamagePipelineTest : public VitalsFixture {
protected:
    // Gives a unit a shield component and, for a positive amount, one share owned by a separate
    // source entity. An amount of 0 leaves the component in place with nothing to absorb.
    EntityPtr ShieldedUnit(float current, float max, float shield) {
        auto unit = Unit(current, max);
        unit->Add<Brevane::ShieldComponent>();
        if (shield > 0.0f) {
            auto source = OstrumEcs::Ecs::CreateEntity(std::string("shield buff"));
            unit->SendEvent(Brevane::IncreaseShieldEvent(shield, source));
            sources_.push_back(source);
        }
        // Whatever setup recorded is dropped here, so a test must create its shielded units before
        // the hit it measures.
        rec = Record{};
        return unit;
    }
    // Lists the changes of all units in recorded order; a test with more than one unit has to
    // filter by unit itself.
    std::vector<float> HPDeltas() const {
        std::vector<float> out;
        for (const auto& c : rec.HealthChanges) out.push_back(c.HPDelta);
        return out;
    }
    std::vector<EntityPtr> sources_;
};

TEST_F(DamagePipelineTest, ArmorReducesDamageEntriesOnly) {
    struct Case {
        const char* name;
        // The percentage is applied first and the flat part after it: 20 at 50% is 10, and minus 5
        // gives 5. The other order would give 7.5. Armor of -50 turns 10 into 15, and a flat 10
        // against a hit of 5 stops at 0.
        float armorPercent, fixed;
        Entries in, out;
    } cases[] = {
        {"percent then flat", 50, 5, {{DamageType::FIRE, 20}}, {{DamageType::FIRE, 5}}},
        {"PURE untouched", 50, 5, {{DamageType::PURE, 20}}, {{DamageType::PURE, 20}}},
        {"heals untouched", 50, 5, {{DamageType::HEALTH, -30}}, {{DamageType::HEALTH, -30}}},
        {"zero is a heal, untouched", 50, 5, {{DamageType::FIRE, 0}}, {{DamageType::FIRE, 0}}},
        {"HEALTH damage is reduced", 50, 0, {{DamageType::HEALTH, 30}}, {{DamageType::HEALTH, 15}}},
        {"above 100 counts as 100", 150, 0, {{DamageType::STORM, 20}}, {{DamageType::STORM, 0}}},
        {"negative armor adds", -50, 0, {{DamageType::EARTH, 10}}, {{DamageType::EARTH, 15}}},
        {"never below 0", 0, 10, {{DamageType::FIRE, 5}}, {{DamageType::FIRE, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto unit = Unit(100, 100);
        auto armor = unit->Add<Brevane::ArmorComponent>();
        armor->ArmorPercent = c.armorPercent;
        armor->FixedDamageDecreasing = c.fixed;
        auto data = std::make_shared<Brevane::DamageData>(c.in, false);
        // The event is handled before SendEvent returns, so the shared data can be compared
        // straight away.
        unit->SendEvent(Brevane::DealDamageEvent({}, data));
        EXPECT_EQ(data->Damages, c.out) << "the sender reads the rewritten entries";
    }
}

TEST_F(DamagePipelineTest, FullArmorTurnsAHitIntoAZeroHeal) {
    auto unit = Unit(100, 100);
    unit->Add<Brevane::ArmorComponent>()->ArmorPercent = 150;
    // FIRE drops from 40 to 0 while PURE ignores armor, so health ends at 100 + 0 - 7 = 93.
    Hit(unit, {{DamageType::FIRE, 40}, {DamageType::PURE, 7}});
    EXPECT_EQ(HPDeltas(), (std::vector<float>{0, -7})) << "the zeroed entry counts as a heal, so it goes first";
    EXPECT_EQ(Health(unit).CurrentHealth, 93);
}

TEST_F(DamagePipelineTest, ShieldsAbsorbHealthChangesFollowHealsFirstTruncated) {
    struct Case {
        const char* name;
        float shield;
        Entries hit;
        // Shield decreases keep their fractions, while health deltas are cut toward zero. With a
        // shield of 8, HEALTH 4 passes untouched as -4, then EARTH 10 loses 8 and arrives as -2. A
        // fully absorbed entry yields no health change at all.
        std::vector<float> decreases, hpDeltas;
        float totalShieldAfter;
    } cases[] = {
        {"shield takes its part", 20, {{DamageType::FIRE, 30}}, {20}, {-10}, 0},
        {"HEALTH passes shields", 20, {{DamageType::HEALTH, 30}}, {}, {-30}, 20},
        {"absorption stops at the budget", 5, {{DamageType::FIRE, 5}, {DamageType::FIRE, 5}}, {5}, {-5}, 0},
        {"fully absorbed: the shield loses exactly what it took", 20, {{DamageType::STORM, 10.7f}}, {10.7f}, {},
         9.3f},
        {"heals before damage", 0, {{DamageType::FIRE, 10}, {DamageType::HEALTH, -5}}, {}, {5, -10}, 0},
        {"heal truncated toward zero", 0, {{DamageType::HEALTH, -12.8f}}, {}, {12}, 0},
        {"zero heal still reported", 0, {{DamageType::HEALTH, 0}}, {}, {0}, 0},
        {"damage truncated toward zero", 0, {{DamageType::FIRE, 10.7f}}, {}, {-10}, 0},
        {"HEALTH skipped, later entry absorbed", 8,
         {{DamageType::HEALTH, 4}, {DamageType::EARTH, 10}}, {8}, {-4, -2}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto unit = ShieldedUnit(100, 100, c.shield);
        Hit(unit, c.hit);
        EXPECT_EQ(rec.ShieldDecreases, c.decreases);
        EXPECT_EQ(HPDeltas(), c.hpDeltas);
        // Compared with a float tolerance because 20 - 10.7 has no exact float result.
        EXPECT_FLOAT_EQ(unit->Get<Brevane::ShieldComponent>()->TotalShield, c.totalShieldAfter);
        for (const auto& change : rec.HealthChanges) EXPECT_TRUE(change.IsVisual);
    }
}

// A fractional share wears down to nothing and breaks instead of absorbing a little of every hit.
TEST_F(DamagePipelineTest, AFractionalShieldShareEndsAndBreaks) {
    auto unit = ShieldedUnit(100, 100, 7.5f);
    Hit(unit, {{DamageType::FIRE, 10}});
    // The whole 7.5 is spent, fraction included. The remaining 2.5 damage is truncated to 2, so
    // health falls to 98.
    EXPECT_EQ(unit->Get<Brevane::ShieldComponent>()->TotalShield, 0.0f);
    EXPECT_EQ(rec.BrokenSources.size(), 1u);
    EXPECT_EQ(HPDeltas(), (std::vector<float>{-2}));
    // Clearing the record lets the next two hits prove that the spent share absorbs nothing more;
    // they take 10 each, from 98 down to 78.
    rec = Record{};
    Hit(unit, {{DamageType::FIRE, 10}});
    Hit(unit, {{DamageType::FIRE, 10}});
    EXPECT_TRUE(rec.ShieldDecreases.empty());
    EXPECT_EQ(HPDeltas(), (std::vector<float>{-10, -10}));
    EXPECT_EQ(Health(unit).CurrentHealth, 78);
}

// Without a shield the entries are split on the stack up to eight of them, and in lists beyond:
// either way heals (zeros among them) go first in hit order, then every damage entry.
TEST_F(DamagePipelineTest, AnUnshieldedUnitTakesHealsFirstWhateverTheHitsLength) {
    // The heals -1, 0, -2 and 0 are reported first as 1, 0, 2, 0, followed by the damage 10, 2, 3
    // and 4 in its own order.
    const Entries eight = {{DamageType::FIRE, 10}, {DamageType::HEALTH, -1}, {DamageType::FIRE, 0},
                           {DamageType::STORM, 2}, {DamageType::HEALTH, -2}, {DamageType::EARTH, 3},
                           {DamageType::HEALTH, 0}, {DamageType::PURE, 4}};
    Entries nine = eight;
    // The ninth entry takes the hit past the stack limit, and 5.9 also checks truncation to 5 on
    // that path.
    nine.emplace_back(DamageType::FIRE, 5.9f);
    struct Case {
        const char* name;
        Entries hit;
        std::vector<float> hpDeltas;
    } cases[] = {
        {"one entry", {{DamageType::FIRE, 6}}, {-6}},
        {"eight entries", eight, {1, 0, 2, 0, -10, -2, -3, -4}},
        {"nine entries", nine, {1, 0, 2, 0, -10, -2, -3, -4, -5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The unit starts at full health, yet the first heal is still expected as 1: the delta
        // reports the amount of the heal, not how much health rose.
        auto unit = Unit(1000, 1000);
        rec = Record{};
        Hit(unit, c.hit);
        EXPECT_EQ(HPDeltas(), c.hpDeltas);
        for (const auto& change : rec.HealthChanges) EXPECT_TRUE(change.IsVisual);
    }
}

TEST_F(DamagePipelineTest, CritFlagReachesEveryHealthChange) {
    auto unit = Unit(100, 100);
    auto data = std::make_shared<Brevane::DamageData>(Entries{{DamageType::FIRE, 3}, {DamageType::HEALTH, -1}}, true);
    unit->SendEvent(Brevane::DealDamageEvent({}, data));
    // Stops the test if the count is wrong, since the next line indexes both changes.
    ASSERT_EQ(rec.HealthChanges.size(), 2u);
    EXPECT_TRUE(rec.HealthChanges[0].IsCrit && rec.HealthChanges[1].IsCrit);
}

TEST_F(DamagePipelineTest, VampirismHealsTheFirstUnitOfTheChainByTheSummedShare) {
    struct Case {
        const char* name;
        bool casterIsUnit;
        // The factors are summed and applied to the hit's total before shields: 100 x (0.2 + 0.1)
        // = 30, and a fully absorbed 10 still pays 5 at factor 0.5. Heals in the same hit count
        // against the total, so 10 and -10 cancel out and nothing is paid.
        float casterFactor, skillFactor;
        Entries hit;
        float shield;
        // No value means that no health change may be recorded for the caster, not even one of 0.
        std::optional<float> heal;
    } cases[] = {
        {"caster and skill add up", true, 0.2f, 0.1f, {{DamageType::FIRE, 100}}, 0, 30.0f},
        {"not rounded", true, 0.25f, 0, {{DamageType::FIRE, 10.5f}}, 0, 2.625f},
        {"paid although shields absorbed it", true, 0.5f, 0, {{DamageType::FIRE, 10}}, 50, 5.0f},
        {"no unit in the chain", false, 0.5f, 0.5f, {{DamageType::FIRE, 10}}, 0, std::nullopt},
        {"a heal mixed in that outweighs", true, 0.5f, 0, {{DamageType::FIRE, 10}, {DamageType::HEALTH, -10}}, 0,
         std::nullopt},
        {"no factor", true, 0, 0, {{DamageType::FIRE, 10}}, 0, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starting at 50 of 100 leaves room for the largest heal in the table, 30.
        auto caster = Unit(50, 100, "caster");
        if (!c.casterIsUnit) caster->Remove<Brevane::UnitComponent>();
        // A factor of 0 adds no component, so the "no factor" case covers a missing component
        // rather than one holding zero.
        if (c.casterFactor > 0) caster->Add<Brevane::VampiricComponent>()->VampiricFactor = c.casterFactor;
        auto skill = OstrumEcs::Ecs::CreateEntity(std::string("skill"));
        if (c.skillFactor > 0) skill->Add<Brevane::VampiricComponent>()->VampiricFactor = c.skillFactor;
        // This has to follow the caster's creation, because the helper clears the record on its
        // way out.
        auto target = ShieldedUnit(1000, 1000, c.shield);
        target->Add<Brevane::HealthBonusComponent>();
        Hit(target, c.hit, {caster, skill});
        std::optional<float> paid;
        for (const auto& change : rec.HealthChanges) {
            // The target's own changes are in the same record and are skipped.
            if (change.Unit != caster->Id()) continue;
            EXPECT_FALSE(paid.has_value()) << "one heal per hit";
            paid = change.HPDelta;
            // The heal carries the full chain of the hit, caster and skill.
            EXPECT_EQ(change.SourcesCount, 2u);
        }
        // The test must stop on a mismatch here, as the block below dereferences both values.
        ASSERT_EQ(paid.has_value(), c.heal.has_value());
        if (paid) {
            EXPECT_FLOAT_EQ(*paid, *c.heal);
        }
    }
}

TEST_F(DamagePipelineTest, AUnitWithoutHealthOnlyHasItsEntriesRewritten) {
    auto wall = OstrumEcs::Ecs::CreateEntity(std::string("wall"));
    // Armor works without any health on the entity: 10 becomes 5 in the sender's data, and no
    // change is reported.
    wall->Add<Brevane::ArmorComponent>()->ArmorPercent = 50;
    auto data = std::make_shared<Brevane::DamageData>(Entries{{DamageType::FIRE, 10}}, false);
    wall->SendEvent(Brevane::DealDamageEvent({}, data));
    EXPECT_EQ(data->Damages, (Entries{{DamageType::FIRE, 5}}));
    EXPECT_TRUE(rec.HealthChanges.empty());
}

} // namespace
} // namespace BattleTest

namespace BattleTest {
namespace {

using Brevane::DamageType;

class RecordUnitPipelineTest : public VitalsFixture {};

TEST_F(RecordUnitPipelineTest, AUnitFromItsRecordTakesHitsThroughArmorShieldsAndHealth) {
    auto knight = configs->CreateEntity("units/knight");
    auto healer = configs->CreateEntity("units/healer");
    ASSERT_EQ(Health(knight).CurrentHealth, 90.0f);
    // FIRE 20 is halved and loses 5 more, leaving 5; with PURE 20 the knight loses 25 of its 90.
    Hit(knight, {{DamageType::FIRE, 20}, {DamageType::PURE, 20}});
    EXPECT_EQ(Health(knight).CurrentHealth, 65.0f) << "armor 50% and 5 on FIRE, none on PURE";

    knight->SendEvent(Brevane::IncreaseShieldEvent(12, healer));
    // The shield of 12 leaves 8 of the PURE entry. HEALTH 30 becomes 15 and then 10 through armor,
    // so health drops from 65 to 47.
    Hit(knight, {{DamageType::PURE, 20}, {DamageType::HEALTH, 30}});
    EXPECT_EQ(knight->Get<Brevane::ShieldComponent>()->TotalShield, 0.0f);
    EXPECT_EQ(Health(knight).CurrentHealth, 65.0f - 8 - 10) << "HEALTH damage passes the shield, not the armor";

    // A heal of 100 on 47 health would reach 147. Health stops at 100, and half of the 47 left
    // over becomes the size of the shield checked below.
    Hit(knight, {{DamageType::HEALTH, -100}}, {healer});
    EXPECT_EQ(Health(knight).CurrentHealth, 100.0f);
    // Exactly one buff use is expected over all three hits, which also makes the index below
    // valid.
    ASSERT_EQ(rec.BuffUses.size(), 1u);
    EXPECT_FLOAT_EQ(rec.BuffUses[0].ShieldSize, 23.5f) << "47 + 100 - 100 overheal x 0.5";
}

} // namespace
} // namespace BattleTest
