#pragma once
#include <string>
#include <vector>

#include "platform/object.h"
#include "platform/scene_object.h"
#include "presentation/hero_stat_data.h"
#include "presentation/text_state.h"
#include "ui/text/text_state_view.h"
#include "ui/text/tooltip.h"

namespace Brevane {

// One stat line of the hero screen: the value through the line's own format, and a tooltip that
// says what the stat does.
class HeroStatUI : public Platform::BehaviourOf<HeroStatUI> {
public:
    Platform::Ref<UI::Tooltip> tooltip;
    Platform::Ref<MultiLanguage::TextState> statValue;
    // The line's format key, set on the scene object; its placeholders take the values in order.
    std::string statFormat;

    void Set(const MultiLanguage::TextStateData& tooltipTitle, const MultiLanguage::TextStateData& tooltipData,
             const std::vector<float>& values);
    void Set(const HeroStatData& data);
};

} // namespace Brevane
