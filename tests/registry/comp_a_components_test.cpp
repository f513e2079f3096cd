/*
 * Pins down how a group of component types describe, construct and clone themselves. Field names
 * are read through Boost.Describe and compared in order, then default values are checked, then
 * clones are compared with their originals. The clone tests fall into two kinds: configured values
 * must reach the copy, while state gathered during play must come back at its starting value. Each
 * test sets a field to something other than its default first, so that a dropped value and a
 * carried one can be told apart.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <boost/describe.hpp>
#include <boost/mp11.hpp>

#include "ecs/ecs.h"
#include "registry/component_ids.h"
#include "registry/declared/comp-a.h"
#include "ecs/type_name.h"
#include "tests/registry/component_test_support.h"

namespace {

using namespace Brevane;
using CompAComponentsTest = ComponentTest;

// Holds a pointer to the name function rather than its result, so the names are gathered inside
// the loop, under the trace that tells which component failed.
struct FieldCase {
    std::string_view Component;
    std::vector<std::string> (*Names)();
    std::vector<std::string> Expected;
};

// The comparison is of whole lists, so a renamed, added, removed or reordered field fails here. An
// empty expected list means the type describes no public fields of its own.
TEST_F(CompAComponentsTest, DescriptionsListTheFieldsInDeclarationOrder) {
    const FieldCase cases[] = {
        {"AINextPossibleSkillsComponent", &FieldNames<AINextPossibleSkillsComponent>,
         {"PossibleSkillAndDelay", "AnyRotationSkillDelay", "DynamicSkillDelay", "DelayRandom"}},
        {"RandomFilterComponent", &FieldNames<RandomFilterComponent>, {"Minimum", "Count"}},
        {"UnitClassFilterComponent", &FieldNames<UnitClassFilterComponent>, {"UnitClass"}},
        {"BattleStatisticsComponent", &FieldNames<BattleStatisticsComponent>,
         {"StartTime", "EndTime", "HealthPerSecond", "TotalHeal", "BossHealth", "BossHealthLeft", "Overheal",
          "TotalDebuffsCount", "DispelledDebuffsCount", "DeadUnitsCount"}},
        {"MephistoCurseBuffComponent", &FieldNames<MephistoCurseBuffComponent>, {"RuneUnitPath", "SkillToUse"}},
        {"BuffTicksComponent", &FieldNames<BuffTicksComponent>,
         {"IsInstantFirstTick", "TicksPeriod", "TicksCount", "SkillsPath"}},
        {"LightGemBuffComponent", &FieldNames<LightGemBuffComponent>,
         {"Priest1SkillBonus", "Priest2SkillBonus", "Priest4SkillBonus", "Priest4SkillWeakestUnitHealBonus",
          "PriestDoublePowerChance", "PriestDoublePowerBuff"}},
        {"StormTotemBuffComponent", &FieldNames<StormTotemBuffComponent>,
         {"DispelBuffs", "DispelPowerLeft", "DispelBuffConfigPath", "ManaGainOnDispel", "DispelPower"}},
        {"CounterDamageBuffComponent", &FieldNames<CounterDamageBuffComponent>,
         {"SkillPath", "IsCasterTarget", "IsAffectSubskills", "CounterableDamageType"}},
        {"BuffGroupComponent", &FieldNames<BuffGroupComponent>, {}},
        {"StunBuffComponent", &FieldNames<StunBuffComponent>, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Component));
        EXPECT_EQ(c.Names(), c.Expected);
    }
}

// An empty optional is a state of its own, distinct from a present zero or an empty map, so these
// defaults are checked with has_value.
TEST_F(CompAComponentsTest, DefaultsThatAreNotZero) {
    EXPECT_FLOAT_EQ(AITimerControllerComponent{}.UpdateTime, 0.5f);
    EXPECT_FALSE(RandomFilterComponent{}.Minimum.has_value());
    EXPECT_FALSE(AINextPossibleSkillsComponent{}.PossibleSkillAndDelay.has_value());
    EXPECT_FALSE(SkillsBuffComponent{}.BuffsToEverySkill.has_value());
}

// A copy clone carries nested values; the constructors that name their own argument order put
// each argument in its field.
TEST_F(CompAComponentsTest, CopyClonesCarryValues) {
    AITargetComponent target;
    // The second inner list is empty on purpose: the clone must keep it, since dropping it would
    // change the number of filter groups.
    target.Filters = {{"filters/ally", "filters/min-hp"}, {}};
    // The cast is unchecked, so this relies on Clone making an object of the same type as the
    // original.
    auto targetClone = std::static_pointer_cast<AITargetComponent>(target.Clone());
    EXPECT_EQ(targetClone->Filters, target.Filters);

    // The arguments don't follow the declaration order: after the map come DynamicSkillDelay (2),
    // DelayRandom (0.25) and AnyRotationSkillDelay (1), though AnyRotationSkillDelay is declared
    // second. The three values differ, so a swap shows up in the checks below.
    AINextPossibleSkillsComponent next({{{"skills/a", 0.5f}}}, 2.0f, 0.25f, 1.0f);
    auto nextClone = std::static_pointer_cast<AINextPossibleSkillsComponent>(next.Clone());
    // Reading through an empty optional is undefined, so the test must stop here if the map was
    // lost.
    ASSERT_TRUE(nextClone->PossibleSkillAndDelay.has_value());
    EXPECT_FLOAT_EQ(nextClone->PossibleSkillAndDelay->at("skills/a"), 0.5f);
    EXPECT_EQ(nextClone->DynamicSkillDelay, 2.0f);
    EXPECT_FLOAT_EQ(nextClone->DelayRandom, 0.25f);
    EXPECT_EQ(nextClone->AnyRotationSkillDelay, 1.0f);

    // Count comes first and Minimum second, the reverse of the field order. Both take whole
    // numbers, so the compiler would accept a swap.
    RandomFilterComponent random(2, 3);
    EXPECT_EQ(random.Count, 2);
    EXPECT_EQ(random.Minimum, 3);

    // Both arguments are strings, the skill before the rune unit, while the fields are declared
    // the other way round.
    MephistoCurseBuffComponent curse("skills/punish", "units/rune-2");
    EXPECT_EQ(curse.SkillToUse, "skills/punish");
    EXPECT_EQ(curse.RuneUnitPath, "units/rune-2");

    // The clone must carry the per-type bonus list as well as the plain factor beside it.
    DamageBuffComponent damage;
    damage.DamageBonus = {{DamageType::FIRE, 1.5f}};
    damage.BaseFactor = 2.0f;
    auto damageClone = std::static_pointer_cast<DamageBuffComponent>(damage.Clone());
    EXPECT_EQ(damageClone->DamageBonus, damage.DamageBonus);
    EXPECT_FLOAT_EQ(damageClone->BaseFactor, 2.0f);
}

// Run-time state that belongs to one entity is not carried by its clones.
TEST_F(CompAComponentsTest, ClonesDropRunTimeState) {
    // A clone of a used skill can be used once itself.
    OneOffSkillComponent oneOff;
    oneOff.IsUsed = true;
    EXPECT_FALSE(std::static_pointer_cast<OneOffSkillComponent>(oneOff.Clone())->IsUsed);

    // The two skill fields part ways: the configured one is copied, while the remembered one
    // returns to no value rather than to an empty string.
    RepeatCounterBuffComponent repeat;
    repeat.SkillToUse = "skills/counter";
    repeat.LastUsedSkill = "skills/seen";
    auto repeatClone = std::static_pointer_cast<RepeatCounterBuffComponent>(repeat.Clone());
    EXPECT_EQ(repeatClone->SkillToUse, "skills/counter");
    EXPECT_FALSE(repeatClone->LastUsedSkill.has_value());

    ExecutionBuffComponent execution;
    execution.PercentToKill = 0.2f;
    execution.IsExecuted = true;
    auto executionClone = std::static_pointer_cast<ExecutionBuffComponent>(execution.Clone());
    EXPECT_FLOAT_EQ(executionClone->PercentToKill, 0.2f);
    EXPECT_FALSE(executionClone->IsExecuted);

    // Stands in for a buff entity made during play. The clones must not hold it, or two buffs
    // would refer to the same child.
    auto child = OstrumEcs::MakeEntity();
    MultiBuffComponent multi;
    multi.Buffs = {"buffs/a", "buffs/b"};
    multi.SubBuffs = {child};
    auto multiClone = std::static_pointer_cast<MultiBuffComponent>(multi.Clone());
    EXPECT_EQ(multiClone->Buffs, multi.Buffs);
    EXPECT_TRUE(multiClone->SubBuffs.empty());

    // The factor and the path come from configuration and are kept. The linked buffs and the
    // capacity of 120 are run-time state, so the clone has no buffs and a capacity of 0.
    EarthTotemBuffComponent earth(0.4f, "buffs/earth-protection");
    earth.Buffs = {child};
    earth.DamageCapacity = 120.0f;
    auto earthClone = std::static_pointer_cast<EarthTotemBuffComponent>(earth.Clone());
    EXPECT_FLOAT_EQ(earthClone->DamageReducingFactor, 0.4f);
    EXPECT_EQ(earthClone->DamageReducingBuffConfigPath, "buffs/earth-protection");
    EXPECT_TRUE(earthClone->Buffs.empty());
    EXPECT_FLOAT_EQ(earthClone->DamageCapacity, 0.0f);

    StormTotemBuffComponent storm("buffs/storm-dispel", 5, 2);
    storm.DispelBuffs = {child};
    // Set to 1 so that three outcomes differ: a plain copy would give 1, a refill from DispelPower
    // would give 2, and the expected result is 0. The clone therefore starts with no power left,
    // not with full power.
    storm.DispelPowerLeft = 1;
    auto stormClone = std::static_pointer_cast<StormTotemBuffComponent>(storm.Clone());
    EXPECT_EQ(stormClone->DispelBuffConfigPath, "buffs/storm-dispel");
    EXPECT_EQ(stormClone->ManaGainOnDispel, 5);
    EXPECT_EQ(stormClone->DispelPower, 2);
    EXPECT_TRUE(stormClone->DispelBuffs.empty());
    EXPECT_EQ(stormClone->DispelPowerLeft, 0);

    // The same rule for the buff that does the dispelling: its full power of 3 is copied, while
    // the remaining 2 becomes 0.
    StormTotemDispelBuffComponent dispel(3);
    dispel.DispelPowerLeft = 2;
    auto dispelClone = std::static_pointer_cast<StormTotemDispelBuffComponent>(dispel.Clone());
    EXPECT_EQ(dispelClone->DispelPower, 3);
    EXPECT_EQ(dispelClone->DispelPowerLeft, 0);
}

} // namespace
