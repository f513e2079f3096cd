#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ecs/utils/range.h"
#include "items/drop_pack_config.h"
#include "items/item_types.h"
#include "items/reward_data.h"

namespace Brevane {

// Rolls drop packs on the engine's random numbers and computes their chances for the previews.
// Stateless; the cached records are never changed: every step that alters weights, counts or
// levels works on clones. Bad packs are logged with their path and level and drop nothing.
class RewardRandomizer {
public:
    // Chances are counted in whole ten-thousandths.
    static constexpr int32_t chanceRoundFactor = 10000;
    static constexpr const char* GOLD_PATH = "items/gold";

    // The pack under the configuration path rolled at the level; empty (logged) without a record.
    static std::vector<DropData> GetDrop(const std::string& dropConfigPath, int32_t level);
    // The given pack rolled at the level. Draws the variant, then per entry its count and its level.
    // `packPath` only names the pack in the log.
    static std::vector<DropData> GetDrop(const DropPackConfig& dropPack, int32_t level,
                                         std::string_view packPath = {});

    // The variant list of a scalable pack at the level, cloned and scaled (plain weights); empty,
    // logged, when no key lies at or below the level.
    static std::vector<DropConfig> GetScalableDrop(const DropPackConfig& dropPack, int32_t level,
                                                   std::string_view packPath = {});
    // Clones of the variants with cumulative weights; totalWeight is the sum. A negative or
    // non-finite weight counts 0 (logged).
    static std::vector<DropConfig> GetDropVariantsWithSummedWeight(const std::vector<DropConfig>& dropConfigs,
                                                                   float& totalWeight);

    // How likely `item` is to drop from the variants (plain weights summing to totalWeight).
    static ItemDropChanceData GetItemLevelChances(const std::vector<DropConfig>& dropForLevel,
                                                  float totalWeight, const std::string& item);
    // Runs of neighbouring levels of equal share, each with the summed chance of its levels.
    static std::vector<std::pair<Range<int32_t>, float>>
    GroupByChance(const std::map<int32_t, int32_t>& levelChances);
    static bool IsRangeEnd(int32_t level, int32_t chance, int32_t rangeChance,
                           std::optional<int32_t> previousLevel);

    // A preview spreads an entry's share over each of its levels; a wider entry is bad content.
    static constexpr int64_t MAX_PREVIEW_LEVELS = 1000;
};

} // namespace Brevane
