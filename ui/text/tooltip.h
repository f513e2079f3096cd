#pragma once
#include <cstdint>
#include <string>

#include "platform/object.h"
#include "platform/scene_object.h"
#include "presentation/text_state.h"

namespace Brevane::UI {

enum class TooltipType : int32_t { OnTap = 0, OnHold = 1 };

// The explanation an icon carries: a title and a description for the tooltip window. The scene
// may name fixed keys; screens that know more (a stat's values, a reward's count) set the texts.
class Tooltip : public Platform::BehaviourOf<Tooltip> {
public:
    static constexpr float HOLD_DURATION = 0.3f;

    TooltipType type = TooltipType::OnTap;
    std::string titleKey;
    std::string descriptionKey;
    MultiLanguage::TextStateData title;
    MultiLanguage::TextStateData description;

    void Set(MultiLanguage::TextStateData titleData, MultiLanguage::TextStateData descriptionData);

    void Start() override;
};

} // namespace Brevane::UI
