#pragma once
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "ecs/entity.h"

namespace Brevane {

struct CampaignScalingConfig;

// One range of a range-wise progression: from LevelRangeStart on, every level multiplies by Factor.
struct LevelFactorTuple {
    int32_t LevelRangeStart = 0;
    float Factor = 0.0f;
};

// The arithmetic of level scaling. A progression maps a level step (1, 2, 3, ...) to that step's
// multiplier; a step without an entry repeats the multiplier before it, and before step 1 it is 1.
class BossScalingUtils {
public:
    using Progression = std::map<int32_t, float>;

    // The unit's own damage (health) progression when it holds one, else the configured default;
    // empty, which scales by 1, when neither can be read.
    static Progression GetBossDamageScalingProgression(const OstrumEcs::EntityPtr& unit);
    static Progression GetBossHealthScalingProgression(const OstrumEcs::EntityPtr& unit);

    // F(P, n): the product of the multipliers of steps 1 to n; 1 for n below 1.
    static float GetFactorFromProgression(const Progression& progression, int32_t steps);

    // The range-wise factor of a level: each range's Factor raised to the levels spent in it,
    // counting from the first range whatever its start. `ranges` is sorted by LevelRangeStart.
    static float GetProgressionFactor(int32_t level, const std::vector<LevelFactorTuple>& ranges);
    // The levels out of `level` (the levels still to place) that range `index` takes: its width,
    // or all of them for the last range.
    static int32_t GetPower(int32_t level, const std::vector<LevelFactorTuple>& ranges, std::size_t index,
                            const LevelFactorTuple& range);
    // `multiply(value, factor)` with the range-wise factor of the level.
    template <class T, class Multiply>
    static T ModifyValueByProgression(int32_t level, const T& value, Multiply multiply,
                                      const std::vector<LevelFactorTuple>& ranges) {
        return multiply(value, GetProgressionFactor(level, ranges));
    }

    // 1 + the configured extra damage of the difficulty; a difficulty beyond the list reads its
    // last entry.
    static float GetDifficultyBonus(const CampaignScalingConfig& config, int32_t difficulty);

    // "campaign-scaling-config", or none, logged when `logMissing`, when it cannot be read.
    static std::shared_ptr<const CampaignScalingConfig> Config(bool logMissing = true);
};

} // namespace Brevane
