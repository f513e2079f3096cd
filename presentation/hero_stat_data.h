#pragma once
#include <utility>
#include <vector>

#include "presentation/text_state.h"

namespace Brevane {

// One line of a hero's stats as the hero screen shows it: the tooltip's title and text, and the
// values the line's own format shows, in the format's order.
struct HeroStatData {
    MultiLanguage::TextStateData TooltipTitle;
    MultiLanguage::TextStateData TooltipData;
    std::vector<float> Values;

    HeroStatData() = default;
    HeroStatData(MultiLanguage::TextStateData tooltipTitle, MultiLanguage::TextStateData tooltipData,
                 std::vector<float> values)
        : TooltipTitle(std::move(tooltipTitle)), TooltipData(std::move(tooltipData)), Values(std::move(values)) {}
};

} // namespace Brevane
