/*
 * Puts one stat's numbers and tooltip texts on the hero screen. The HeroStatData overload unpacks
 * its fields into the other one, which skips a missing tooltip or value label without dropping its
 * partner.
 */
#include "ui/heroes/hero_stat_ui.h"

namespace Brevane {

void HeroStatUI::Set(const MultiLanguage::TextStateData& tooltipTitle,
                     const MultiLanguage::TextStateData& tooltipData, const std::vector<float>& values) {
    if (auto* t = tooltip.Get()) t->Set(tooltipTitle, tooltipData);
    std::vector<MultiLanguage::TextParameter> parameters;
    parameters.reserve(values.size());
    for (float value : values) parameters.emplace_back(static_cast<double>(value));
    if (auto* text = statValue.Get()) text->SetTextKey(statFormat, std::move(parameters));
}

void HeroStatUI::Set(const HeroStatData& data) { Set(data.TooltipTitle, data.TooltipData, data.Values); }

} // namespace Brevane
