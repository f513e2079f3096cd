#pragma once
#include <cstdint>

namespace Brevane {

// Where a total stands within a level: the total the level began at, the total the next one
// begins at and the current total.
struct ExperienceLevelData {
    int64_t LevelStartExp = 0;
    int64_t ExpToLevel = 0;
    int64_t CurrentExp = 0;

    ExperienceLevelData() = default;
    ExperienceLevelData(int64_t levelStartExp, int64_t expToLevel, int64_t currentExp)
        : LevelStartExp(levelStartExp), ExpToLevel(expToLevel), CurrentExp(currentExp) {}

    // The share of the level gathered (a quarter of the way through gives 0.25); 0 at the last
    // stage, where the level has no span.
    float LevelPart() const {
        if (ExpToLevel == LevelStartExp) return 0.0f;
        // In double, so that no difference of two totals can overflow.
        const double gathered = static_cast<double>(CurrentExp) - static_cast<double>(LevelStartExp);
        const double span = static_cast<double>(ExpToLevel) - static_cast<double>(LevelStartExp);
        return static_cast<float>(gathered / span);
    }
};

// Experience gathered within the current level and the span of that level.
struct ExperienceProgress {
    int64_t CurrentExp = 0;
    int64_t ExpToLevel = 0;

    ExperienceProgress() = default;
    ExperienceProgress(int64_t currentExp, int64_t expToLevel)
        : CurrentExp(currentExp), ExpToLevel(expToLevel) {}
};

} // namespace Brevane
