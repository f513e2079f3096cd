#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "platform/input.h"
#include "platform/math.h"
#include "platform/object.h"
#include "platform/routine.h"
#include "platform/scene_object.h"
#include "presentation/text_state.h"

namespace Brevane::UI {

enum class TooltipType : int32_t { OnTap = 0, OnHold = 1 };

// The explanation an icon carries: a title and a description for the tooltip window, opened by a
// tap or by resting the finger on the icon. The scene may name fixed keys; screens that know more
// (a stat's values, a reward's count) set the texts.
class Tooltip : public Platform::BehaviourOf<Tooltip>, public Platform::IPointerDownHandler,
                public Platform::IPointerUpHandler {
public:
    static constexpr float HOLD_DURATION = 0.3f;

    TooltipType type = TooltipType::OnTap;
    std::string titleKey;
    std::string descriptionKey;
    MultiLanguage::TextStateData title;
    MultiLanguage::TextStateData description;

    void Set(MultiLanguage::TextStateData titleData, MultiLanguage::TextStateData descriptionData);
    Platform::Vector2 TapPoint() const { return tapPoint_; }

    void Start() override;
    void OnPointerDown(const Platform::PointerEventData& data) override;
    void OnPointerUp(const Platform::PointerEventData& data) override;

private:
    Platform::Routine Hold();
    Platform::RuntimeState<std::optional<Platform::RoutineHandle>> holdRoutine_;
    Platform::Vector2 tapPoint_{0, 0};
};

} // namespace Brevane::UI
