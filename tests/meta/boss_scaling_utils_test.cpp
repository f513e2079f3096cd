// The level-scaling arithmetic: per-step progressions, range-wise factors and the difficulty bonus.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "meta/boss_scaling_utils.h"
#include "meta/campaign_scaling_config.h"
#include "platform/log.h"

namespace {

using Brevane::BossScalingUtils;
using Brevane::LevelFactorTuple;

// Step n multiplies in its own entry, or repeats the last entry before it. With entries at 1 and 3
// the steps are 2, 2, 1.5, 1.5 and 1.5, giving 2, 4, 6, 9 and 13.5. Steps before the first entry
// multiply by 1, as in the second case.
TEST(BossScalingUtils, ProgressionFactorMultipliesTheStepsRepeatingAStepWithoutEntry) {
    struct Case {
        BossScalingUtils::Progression progression;
        std::vector<float> byStep; // F for n = 0, 1, 2, ...
    };
    for (const Case& c : std::vector<Case>{
             {{{1, 2.0f}, {3, 1.5f}}, {1, 2, 4, 6, 9, 13.5f}},
             {{{2, 1.25f}}, {1, 1, 1.25f, 1.5625f}},
             {{}, {1, 1, 1}},
             {{{1, 0.5f}}, {1, 0.5f, 0.25f}},
         })
        for (int n = 0; n < static_cast<int>(c.byStep.size()); ++n)
            EXPECT_FLOAT_EQ(BossScalingUtils::GetFactorFromProgression(c.progression, n), c.byStep[n]) << "n " << n;

    const BossScalingUtils::Progression p{{1, 2.0f}, {3, 1.5f}};
    EXPECT_FLOAT_EQ(BossScalingUtils::GetFactorFromProgression(p, -3), 1);
    // A level beyond reason ends at once: the product is already infinite, or cannot change.
    const int32_t huge = std::numeric_limits<int32_t>::max();
    EXPECT_TRUE(std::isinf(BossScalingUtils::GetFactorFromProgression(p, huge)));
    EXPECT_FLOAT_EQ(BossScalingUtils::GetFactorFromProgression({{1, 1.0f}}, huge), 1);
    // The largest int32 is odd, so the result must be -1. A product that flips sign has to keep
    // its parity when the loop is cut short.
    EXPECT_FLOAT_EQ(BossScalingUtils::GetFactorFromProgression({{1, -1.0f}}, huge), -1);
    EXPECT_FLOAT_EQ(BossScalingUtils::GetFactorFromProgression({{1, 0.5f}}, huge), 0);
}

// Each range takes as many levels as its distance to the next start, and the last takes whatever
// remains. Level 5 spends 3 levels at 2.0 and 2 at 1.5, so 8 x 2.25 = 18.
TEST(BossScalingUtils, RangeWiseFactorSpendsTheLevelsRangeByRange) {
    const std::vector<LevelFactorTuple> ranges{{0, 2.0f}, {3, 1.5f}};
    struct Case {
        int32_t level;
        std::vector<LevelFactorTuple> ranges;
        float factor;
    };
    for (const Case& c : std::vector<Case>{
             {5, ranges, 18.0f}, // 2^3 x 1.5^2
             {2, ranges, 4.0f},
             {0, ranges, 1.0f},
             {-2, ranges, 1.0f},
             {4, {{5, 3.0f}}, 81.0f}, // counting starts at the first range whatever its start
             {4, {}, 1.0f},
             {3, {{3, 2.0f}, {0, 5.0f}}, 125.0f}, // an unsorted range has no width
         })
        EXPECT_FLOAT_EQ(BossScalingUtils::GetProgressionFactor(c.level, c.ranges), c.factor) << "level " << c.level;

    // The first range is capped at its width of 3 although 5 levels are left. The last range has
    // no cap, so the next line gets both remaining levels.
    EXPECT_EQ(BossScalingUtils::GetPower(5, ranges, 0, ranges[0]), 3);
    EXPECT_EQ(BossScalingUtils::GetPower(2, ranges, 1, ranges[1]), 2);
    EXPECT_EQ(BossScalingUtils::ModifyValueByProgression(
                  5, 10, [](int v, float f) { return static_cast<int>(static_cast<float>(v) * f); }, ranges),
              180);
}

// The difficulty is used directly as an index, and 1 is added to the entry: difficulty 1 reads
// 0.25 and gives 1.25. Difficulty 7 stops at the last entry, 0.5.
TEST(BossScalingUtils, DifficultyBonusReadsTheLastEntryBeyondTheList) {
    Brevane::CampaignScalingConfig config;
    config.DamagePercentPerDifficultyLevel = {0.0f, 0.25f, 0.5f};
    EXPECT_FLOAT_EQ(BossScalingUtils::GetDifficultyBonus(config, 1), 1.25f);
    EXPECT_FLOAT_EQ(BossScalingUtils::GetDifficultyBonus(config, 7), 1.5f);
    config.DamagePercentPerDifficultyLevel.clear();
    // Starts capturing only now, so the single error counted comes from the empty list, which
    // yields the neutral factor 1.
    Platform::ScopedLogCapture log;
    EXPECT_FLOAT_EQ(BossScalingUtils::GetDifficultyBonus(config, 1), 1.0f);
    EXPECT_EQ(log.Count(Platform::LogLevel::Error), 1);
}

} // namespace
