#pragma once
#include <optional>
#include <string>
#include <vector>

namespace Brevane {

// The stored progress as the loader read it at start-up, shared with the screens that take a
// stored offer once and then drop it from the record. The other stored fields join it with the
// stored progress.
struct GameProgressData {
    // Paths of the perks on offer when the game stopped; none once shown.
    std::optional<std::vector<std::string>> CurrentRandomedPerks;
};

} // namespace Brevane
