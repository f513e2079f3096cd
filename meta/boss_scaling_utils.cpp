/*
 * Does the arithmetic that turns levels and difficulty into multipliers, with progressions taken
 * from a unit's own component or the campaign configuration. Two models stand side by side: a map
 * of step multipliers walked by GetFactorFromProgression, and a list of level ranges that
 * GetProgressionFactor works through while GetPower deals out the levels. Nothing here changes a
 * unit, and an empty progression or range list yields a neutral 1.
 */
#include "meta/boss_scaling_utils.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "meta/campaign_scaling_config.h"
#include "meta/level_scaling_components.h"
#include "meta/level_utils.h"
#include "platform/log.h"

namespace Brevane {

std::shared_ptr<const CampaignScalingConfig> BossScalingUtils::Config(bool logMissing) {
    try {
        return CampaignScalingConfig::INSTANCE();
    } catch (const std::exception& error) {
        if (logMissing)
            Platform::Log::Error(std::string("No \"campaign-scaling-config\": nothing is scaled: ") + error.what());
        return nullptr;
    }
}

BossScalingUtils::Progression BossScalingUtils::GetBossDamageScalingProgression(const OstrumEcs::EntityPtr& unit) {
    // A component on the unit wins even when its map is empty: that gives a factor of 1, not the
    // configured default.
    if (unit)
        if (const auto* own = unit->Get<BossDamageProgressionComponent>()) return own->Progression;
    const auto config = Config();
    return config ? config->BossDamageProgressionPerCampaignLevel : Progression{};
}

BossScalingUtils::Progression BossScalingUtils::GetBossHealthScalingProgression(const OstrumEcs::EntityPtr& unit) {
    if (unit)
        if (const auto* own = unit->Get<BossHealthProgressionComponent>()) return own->Progression;
    const auto config = Config();
    return config ? config->BossHealthProgressionPerCampaignLevel : Progression{};
}

// With {1: 1.5, 3: 2} and 4 steps the product is 1.5 * 1.5 * 2 * 2 = 9.
float BossScalingUtils::GetFactorFromProgression(const Progression& progression, int32_t steps) {
    float result = 1.0f;
    float multiplier = 1.0f;
    const int32_t lastStep = progression.empty() ? 0 : progression.rbegin()->first;
    for (int32_t k = 1; k <= steps; ++k) {
        if (const auto it = progression.find(k); it != progression.end()) multiplier = it->second;
        result *= multiplier;
        if (k < lastStep) continue;
        // Past the last entry the multiplier stays the same: once further steps cannot change the
        // product any more, the remaining ones are not walked (a huge level would take for ever).
        if (!std::isfinite(result) || result == 0.0f || multiplier == 1.0f) break;
        if (multiplier == -1.0f) {
            // Each remaining step would only flip the sign, so their parity decides it: at step 3
            // of 8, five are left and the result is negated.
            if ((steps - k) % 2 != 0) result = -result;
            break;
        }
    }
    return result;
}

int32_t BossScalingUtils::GetPower(int32_t level, const std::vector<LevelFactorTuple>& ranges, std::size_t index,
                                   const LevelFactorTuple& range) {
    // This also keeps the clamp below valid, as its upper bound must not be less than 0.
    if (level <= 0) return 0;
    if (index + 1 >= ranges.size()) return level;
    const int64_t width = static_cast<int64_t>(ranges[index + 1].LevelRangeStart) - range.LevelRangeStart;
    // An unsorted list gives a range no width rather than a negative one.
    return static_cast<int32_t>(std::clamp<int64_t>(width, 0, level));
}

// With starts 1 and 3 and factors 2 and 3, level 5 puts two levels in the first range and three in
// the last: 4 * 27 = 108.
float BossScalingUtils::GetProgressionFactor(int32_t level, const std::vector<LevelFactorTuple>& ranges) {
    float result = 1.0f;
    int32_t remaining = level;
    for (std::size_t i = 0; i < ranges.size() && remaining > 0; ++i) {
        const int32_t spent = GetPower(remaining, ranges, i, ranges[i]);
        result *= static_cast<float>(std::pow(static_cast<double>(ranges[i].Factor), static_cast<double>(spent)));
        remaining -= spent;
    }
    return result;
}

// The configured value is added as a fraction: 0.25 gives 1.25.
float BossScalingUtils::GetDifficultyBonus(const CampaignScalingConfig& config, int32_t difficulty) {
    return 1.0f + LevelUtils::GetLeveledValue(config.DamagePercentPerDifficultyLevel, difficulty);
}

} // namespace Brevane
