/*
 * Rolls the contents of drop packs and works out the chances that drop previews show. A roll takes
 * the variants for a level, either as configured or scaled, turns their weights into running sums,
 * and draws one number against them; the single variant it hits hands out all its entries, each
 * with its own drawn count and level. The preview side draws nothing: it spreads a variant's share
 * over an item's levels in whole units of chanceRoundFactor, then joins neighbouring levels of
 * equal share into ranges.
 */
#include "items/reward_randomizer.h"

#include <climits>
#include <cmath>
#include <exception>

#include "battle/number_utils.h"
#include "config/service/ecs_config_service.h"
#include "platform/log.h"
#include "platform/random.h"

namespace Brevane {

namespace {

std::string Where(std::string_view packPath, int32_t level) {
    return "drop pack \"" + std::string(packPath) + "\" at level " + std::to_string(level);
}

// A uniform whole number from min to max, both included; none when both bounds are 0. Equal
// bounds give that number without a draw. A maximum below its minimum reads as the minimum.
std::optional<int32_t> DrawBetween(int32_t min, int32_t max, const char* what, const std::string& path,
                                   std::string_view packPath, int32_t level) {
    if (min == 0 && max == 0) return std::nullopt;
    if (max < min) {
        Platform::Log::Error("RewardRandomizer: \"" + path + "\" in the " + Where(packPath, level) +
                             " has Max" + what + " " + std::to_string(max) + " below Min" + what + " " +
                             std::to_string(min) + ": it drops with " + std::to_string(min));
        max = min;
    }
    if (min == max) return min;
    // The engine's integer draw excludes its upper end; at the very top of the range the last
    // number cannot be drawn rather than overflow.
    return Platform::Random::Range(min, max < INT32_MAX ? max + 1 : max);
}

// Ten gold per level, so level 7 gives 70. The product is taken in 64 bits because a level of
// 300000000 would give 3000000000, which does not fit an int32_t and is cut to INT32_MAX.
int32_t ScaledGold(int32_t level) {
    const int64_t count = static_cast<int64_t>(level) * 10;
    // Below level 0 gold would get a negative count, which takes gold away when given.
    if (count < 0) return 0;
    return count > INT32_MAX ? INT32_MAX : static_cast<int32_t>(count);
}

} // namespace

std::vector<DropData> RewardRandomizer::GetDrop(const std::string& dropConfigPath, int32_t level) {
    std::shared_ptr<const DropPackConfig> pack;
    try {
        pack = OstrumEcs::EcsConfigService::Current().GetConfig<DropPackConfig>(dropConfigPath);
    } catch (const std::exception& error) {
        Platform::Log::Error("RewardRandomizer: no " + Where(dropConfigPath, level) +
                             ": nothing drops: " + error.what());
        return {};
    }
    return GetDrop(*pack, level, dropConfigPath);
}

std::vector<DropData> RewardRandomizer::GetDrop(const DropPackConfig& dropPack, int32_t level,
                                                std::string_view packPath) {
    std::vector<DropConfig> variants;
    // A pack that is not scalable needs an entry for exactly this level; a scalable one can use an
    // entry of a lower level.
    if (dropPack.Scalable) {
        variants = GetScalableDrop(dropPack, level, packPath);
    } else if (const auto* list = dropPack.Drop.Find(level)) {
        variants = *list;
    } else {
        Platform::Log::Error("RewardRandomizer: the " + Where(packPath, level) +
                             " has no entry for that level: nothing drops");
        return {};
    }

    float total = 0.0f;
    const std::vector<DropConfig> summed = GetDropVariantsWithSummedWeight(variants, total);
    // Variants that all weigh 0 leave nothing to choose from, so the roll ends before any draw.
    if (summed.empty() || !(total > 0.0f)) return {};
    const float r = Platform::Random::Range(0.0f, total);
    const DropConfig* chosen = nullptr;
    // Takes the first running sum above the draw. Weights 2, 0 and 3 give the sums 2, 2 and 5: a
    // draw of 1.9 takes the first variant and a draw of 2 the third. The second is never hit,
    // since its sum equals the one before it.
    for (const DropConfig& variant : summed)
        if (variant.Weight > r) {
            chosen = &variant;
            break;
        }
    if (!chosen) {
        // The draw range is closed: a draw of exactly the total takes the last variant that has
        // any weight of its own.
        for (std::size_t i = summed.size(); i-- > 0;) {
            // With the sums 2, 5 and 5, a draw of 5 passes over the last variant, which added
            // nothing, and takes the second.
            const float below = i > 0 ? summed[i - 1].Weight : 0.0f;
            if (summed[i].Weight > below) {
                chosen = &summed[i];
                break;
            }
        }
    }
    std::vector<DropData> drops;
    if (!chosen) return drops;
    drops.reserve(chosen->DropVariants.size());
    for (const DropLevelCountRangeConfig& entry : chosen->DropVariants) {
        DropData drop;
        // Count and level are drawn separately. Bounds of 3 and 5 give 3, 4 or 5; bounds of 0 and
        // 0 leave the field unset.
        drop.Count = DrawBetween(entry.MinCount, entry.MaxCount, "Count", entry.ConfigPath, packPath, level);
        drop.Level = DrawBetween(entry.MinLevel, entry.MaxLevel, "Level", entry.ConfigPath, packPath, level);
        drop.ConfigPath = entry.ConfigPath;
        drops.push_back(std::move(drop));
    }
    return drops;
}

std::vector<DropConfig> RewardRandomizer::GetScalableDrop(const DropPackConfig& dropPack, int32_t level,
                                                          std::string_view packPath) {
    const std::vector<DropConfig>* list = nullptr;
    // Each key not above the level overwrites the one before, so the keys must come in ascending
    // order: with 1, 10 and 20, level 15 ends on the entry of 10.
    dropPack.Drop.ForEach([&](int32_t key, const std::vector<DropConfig>& value) {
        if (key <= level) list = &value;
    });
    std::vector<DropConfig> scaled;
    if (!list) {
        Platform::Log::Error("RewardRandomizer: the scalable " + Where(packPath, level) +
                             " has no entry at or below that level: nothing drops");
        return scaled;
    }
    // Half the level, rounded up: 4 gives 2 and 5 gives 3. A double holds the half of any int32_t
    // exactly.
    const int32_t levelShift = static_cast<int32_t>(std::ceil(static_cast<double>(level) * 0.5));
    scaled.reserve(list->size());
    for (const DropConfig& variant : *list) {
        // The changes go into a clone because the pack is const configuration that other rolls
        // read again.
        DropConfig copy = variant.Clone();
        for (DropLevelCountRangeConfig& entry : copy.DropVariants) {
            if (entry.ConfigPath == GOLD_PATH) {
                // Gold ignores its configured counts; equal bounds make the amount fixed, with no
                // draw.
                entry.MinCount = entry.MaxCount = ScaledGold(level);
            } else {
                // Only the levels move, not the counts: at level 5 an entry for levels 1 to 2
                // drops at levels 4 to 5.
                entry.MinLevel = AddSaturated(entry.MinLevel, levelShift);
                entry.MaxLevel = AddSaturated(entry.MaxLevel, levelShift);
            }
        }
        scaled.push_back(std::move(copy));
    }
    return scaled;
}

std::vector<DropConfig>
RewardRandomizer::GetDropVariantsWithSummedWeight(const std::vector<DropConfig>& dropConfigs,
                                                  float& totalWeight) {
    std::vector<DropConfig> summed;
    summed.reserve(dropConfigs.size());
    float running = 0.0f;
    for (const DropConfig& variant : dropConfigs) {
        DropConfig copy = variant.Clone();
        float weight = variant.Weight;
        if (!std::isfinite(weight) || weight < 0.0f) {
            Platform::Log::Error("RewardRandomizer: a drop variant has the weight " + FloatToText(weight) +
                                 ": it counts 0");
            // The search in GetDrop needs sums that never fall. Counting 0, the variant repeats
            // the sum before it and cannot be chosen, yet keeps its place in the list.
            weight = 0.0f;
        }
        running = weight + running;
        copy.Weight = running;
        summed.push_back(std::move(copy));
    }
    totalWeight = running;
    return summed;
}

ItemDropChanceData RewardRandomizer::GetItemLevelChances(const std::vector<DropConfig>& dropForLevel,
                                                         float totalWeight, const std::string& item) {
    ItemDropChanceData data;
    data.ItemConfigPath = item;
    if (!(totalWeight > 0.0f)) return data;
    std::map<int32_t, int32_t> shares;
    float total = 0.0f;
    for (const DropConfig& variant : dropForLevel) {
        // Expects each variant's own weight, not the running sums GetDrop works with: a weight of
        // 1 in a total of 4 is worth a quarter of chanceRoundFactor.
        const int32_t w = TruncateToInt(variant.Weight / totalWeight * static_cast<float>(chanceRoundFactor));
        for (const DropLevelCountRangeConfig& entry : variant.DropVariants) {
            if (entry.ConfigPath != item || entry.MaxLevel < entry.MinLevel) continue;
            // Both ends count, so levels 3 to 5 are 3 wide. The 64-bit difference cannot overflow,
            // even for bounds at opposite ends of the range.
            const int64_t width = static_cast<int64_t>(entry.MaxLevel) - entry.MinLevel + 1;
            if (width > MAX_PREVIEW_LEVELS) {
                Platform::Log::Error("RewardRandomizer: \"" + item + "\" drops over " +
                                     std::to_string(width) + " levels: the preview leaves it out");
                continue;
            }
            // Each level gets an equal whole share: 100 over 3 levels gives 33 each. The lost
            // remainder makes the total 99, so TotalChance can fall slightly short of the exact
            // chance.
            const int32_t s = TruncateToInt(1.0f / static_cast<float>(width) * static_cast<float>(w));
            // The 64-bit counter lets the loop end when MaxLevel is INT32_MAX.
            for (int64_t l = entry.MinLevel; l <= entry.MaxLevel; ++l) {
                total += static_cast<float>(s);
                int32_t& share = shares[static_cast<int32_t>(l)];
                share = AddSaturated(share, s);
            }
        }
    }
    data.LevelChances = GroupByChance(shares);
    data.TotalChance = total / static_cast<float>(chanceRoundFactor);
    return data;
}

std::vector<std::pair<Range<int32_t>, float>>
RewardRandomizer::GroupByChance(const std::map<int32_t, int32_t>& levelChances) {
    std::vector<std::pair<Range<int32_t>, float>> ranges;
    if (levelChances.empty()) return ranges;
    // The chance given out is that of the whole range, not of one level: three levels with a share
    // of 33 give 99 / chanceRoundFactor.
    const auto emit = [&](int32_t start, int32_t end, int32_t share) {
        const int64_t levels = static_cast<int64_t>(end) - start + 1;
        ranges.emplace_back(Range<int32_t>(start, end),
                            static_cast<float>(static_cast<int64_t>(share) * levels) /
                                static_cast<float>(chanceRoundFactor));
    };
    auto it = levelChances.begin();
    int32_t start = it->first, previous = it->first, rangeShare = it->second;
    for (++it; it != levelChances.end(); ++it) {
        // Shares of 33 at levels 3, 4 and 6 and of 10 at level 7 give the ranges 3 to 4, 6 to 6
        // and 7 to 7.
        if (IsRangeEnd(it->first, it->second, rangeShare, previous)) {
            emit(start, previous, rangeShare);
            start = it->first;
            rangeShare = it->second;
        }
        previous = it->first;
    }
    // The loop closes a range only on meeting the level after it, so the last one is still open
    // here.
    emit(start, previous, rangeShare);
    return ranges;
}

bool RewardRandomizer::IsRangeEnd(int32_t level, int32_t chance, int32_t rangeChance,
                                  std::optional<int32_t> previousLevel) {
    if (chance != rangeChance) return true;
    // A gap ends a range even when the shares are equal; without a previous level only the share
    // decides.
    return previousLevel && static_cast<int64_t>(level) - *previousLevel > 1;
}

} // namespace Brevane
