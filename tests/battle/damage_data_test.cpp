/*
 * Covers the plain value code under the damage system: conversion to int, saturated addition, and
 * the arithmetic, copying and text form of damage entries. No entities or events are involved, so
 * each test builds its values and compares results directly.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "battle/damage_data.h"
#include "battle/number_utils.h"

namespace Brevane {
namespace {

TEST(TruncateToInt, TowardZeroWithDefinedEnds) {
    // Casting a NaN or an out-of-range double to int is undefined in C++, so those inputs need
    // fixed results. 3e10 exceeds 2147483647 and gives the maximum, and NaN gives 0.
    struct Case {
        double in;
        int32_t out;
    } cases[] = {
        {10.7, 10},
        {-12.8, -12},
        {-0.4, 0},
        {0.0, 0},
        {std::numeric_limits<double>::quiet_NaN(), 0},
        {std::numeric_limits<double>::infinity(), std::numeric_limits<int32_t>::max()},
        {-std::numeric_limits<double>::infinity(), std::numeric_limits<int32_t>::min()},
        {3e10, std::numeric_limits<int32_t>::max()},
        {-3e10, std::numeric_limits<int32_t>::min()},
    };
    for (const auto& c : cases) EXPECT_EQ(TruncateToInt(c.in), c.out) << c.in;
    EXPECT_EQ(TruncateToInt(std::numeric_limits<float>::infinity()), std::numeric_limits<int32_t>::max());
}

TEST(DamageData, OperatorsMakeNewValuesAndKeepTheCritFlag) {
    DamageData d({{DamageType::FIRE, 10.0f}, {DamageType::HEALTH, -4.0f}}, true);
    DamageData times = d * 2.0f;
    DamageData half = d / 2.0f;
    // The addend goes to each entry, so 10 and -4 become 11 and -3.
    DamageData plus = d + 1.0f;
    EXPECT_EQ(times.Damages, (std::vector<DamageTypeFloatTuple>{{DamageType::FIRE, 20.0f}, {DamageType::HEALTH, -8.0f}}));
    EXPECT_EQ(half.Damages[0].Value, 5.0f);
    EXPECT_EQ(plus.Damages[1].Value, -3.0f) << "addition applies to heal entries too";
    EXPECT_TRUE(times.IsCrit && half.IsCrit && plus.IsCrit);
    EXPECT_EQ(d.Damages[0].Value, 10.0f) << "the operand is unchanged";
    // Scaling by zero keeps the entry with value 0 instead of dropping it.
    DamageData zero = DamageData(DamageType::FIRE, 10.0f) * 0.0f;
    EXPECT_EQ(zero.Damages, (std::vector<DamageTypeFloatTuple>{{DamageType::FIRE, 0.0f}}));
}

TEST(DamageData, CloneSharesNothing) {
    DamageData empty;
    auto emptyClone = empty.Clone();
    // Growing the clone tests the list itself; the second half edits an existing element.
    emptyClone->Damages.push_back({DamageType::PURE, 1.0f});
    EXPECT_TRUE(empty.Damages.empty());

    DamageData d(DamageType::EARTH, 3.0f);
    auto clone = d.Clone();
    clone->Damages[0].Value = 99.0f;
    EXPECT_EQ(d.Damages[0].Value, 3.0f);
}

TEST(DamageData, EntryTextForm) {
    // Whole values print without a decimal part.
    EXPECT_EQ(DamageTypeFloatTuple(DamageType::FIRE, 10.0f).ToString(), "FIRE:10");
    EXPECT_EQ(DamageTypeFloatTuple(DamageType::HEALTH, -2.5f).ToString(), "HEALTH:-2.5");
}

} // namespace
} // namespace Brevane

namespace Brevane {
namespace {

TEST(AddSaturated, HoldsAtTheEndsOfTheRange) {
    EXPECT_EQ(AddSaturated(2, -5), -3);
    // Plain signed addition would overflow here, which is undefined, so the result must stop at
    // the limit.
    EXPECT_EQ(AddSaturated(std::numeric_limits<int32_t>::max(), 1), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(AddSaturated(std::numeric_limits<int32_t>::min(), -1), std::numeric_limits<int32_t>::min());
}

} // namespace
} // namespace Brevane
