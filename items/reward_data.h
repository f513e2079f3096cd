#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ecs/utils/range.h"
#include "items/item_types.h"
#include "presentation/text_state.h"

namespace Brevane {

// The answer to a battle reward request. A list may be absent: a tutorial answer has no one-off
// list, and only a server fills the daily-quest list.
class TotalRewardData {
public:
    TotalRewardData() = default;
    TotalRewardData(std::optional<std::vector<DropData>> oneOffReward,
                    std::optional<std::vector<DropData>> repeatReward,
                    std::optional<std::vector<DropData>> dailyQuestReward)
        : oneOffReward_(std::move(oneOffReward)), repeatReward_(std::move(repeatReward)),
          dailyQuestReward_(std::move(dailyQuestReward)) {}

    const std::optional<std::vector<DropData>>& OneOffReward() const { return oneOffReward_; }
    const std::optional<std::vector<DropData>>& RepeatReward() const { return repeatReward_; }
    const std::optional<std::vector<DropData>>& DailyQuestReward() const { return dailyQuestReward_; }
    void SetOneOffReward(std::optional<std::vector<DropData>> v) { oneOffReward_ = std::move(v); }
    void SetRepeatReward(std::optional<std::vector<DropData>> v) { repeatReward_ = std::move(v); }
    void SetDailyQuestReward(std::optional<std::vector<DropData>> v) { dailyQuestReward_ = std::move(v); }

private:
    std::optional<std::vector<DropData>> oneOffReward_;
    std::optional<std::vector<DropData>> repeatReward_;
    std::optional<std::vector<DropData>> dailyQuestReward_;
};

// How likely one item is to drop from a variant list, for the drop previews: in total and per run
// of levels of equal chance, in ascending level order. Chances are fractions (1 = certain).
struct ItemDropChanceData {
    std::string ItemConfigPath;
    float TotalChance = 0.0f;
    std::vector<std::pair<Range<int32_t>, float>> LevelChances;
};

// One row of a drop preview: its level text and its chance text.
struct DropChanceTextData {
    MultiLanguage::TextStateData LevelData;
    MultiLanguage::TextStateData ChanceData;
};

} // namespace Brevane
