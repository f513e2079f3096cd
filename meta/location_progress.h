#pragma once
#include <algorithm>
#include <cstdint>
#include <map>
#include <utility>

#include <boost/describe.hpp>

namespace Brevane {

// A location's best campaign result as the server's user data carries it.
struct LocationProgress {
    int32_t Difficulty = 0;
    int32_t Progress = 0;
};
BOOST_DESCRIBE_STRUCT(LocationProgress, (), (Difficulty, Progress))

// The per-location summary of the server's user data. DifficultyProgress is the highest difficulty
// among the locations, -1 while there are none.
struct Progress {
    std::map<int32_t, LocationProgress> ProgressPerLocation;
    int32_t DifficultyProgress = -1;

    Progress() = default;
    explicit Progress(std::map<int32_t, LocationProgress> progressPerLocation)
        : ProgressPerLocation(std::move(progressPerLocation)) {
        for (const auto& [location, progress] : ProgressPerLocation)
            DifficultyProgress = std::max(DifficultyProgress, progress.Difficulty);
    }
};
BOOST_DESCRIBE_STRUCT(Progress, (), (ProgressPerLocation, DifficultyProgress))

} // namespace Brevane
