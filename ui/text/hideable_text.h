#pragma once
#include <cstdint>

#include "platform/object.h"
#include "platform/scene_object.h"
#include "platform/widgets.h"
#include "presentation/text_state.h"
#include "ui/text/text_state_view.h"

namespace Brevane {

// Decides whether a value is worth showing.
template <class T>
class HideableObjectChecker : public Platform::Behaviour {
public:
    virtual bool IsCheckPassed(T value) const = 0;
};

enum class FloatConditionType : int32_t { Less = 0, LessOrEqual = 1, Equal = 2, Greater = 3, GreaterOrEqual = 4 };

// Compares the value with a threshold.
class FloatChecker : public Platform::BehaviourOf<FloatChecker, HideableObjectChecker<float>> {
public:
    float threshold = 0.0f;
    FloatConditionType conditionType = FloatConditionType::Greater;
    bool IsCheckPassed(float value) const override;
};

// A number shown only while its check value passes (a stack count above 1, say); the widget's own
// object is hidden otherwise, keeping its last text.
class HideableTextInt : public Platform::BehaviourOf<HideableTextInt> {
public:
    Platform::Ref<Platform::Text> text;
    Platform::Ref<HideableObjectChecker<float>> checker;
    void Set(int32_t value, int32_t valueForCheck);
};

// A text state shown only while its check value passes (a dialog's cooldown or mana line): the
// widget's own object is hidden otherwise, keeping the text state it showed last.
class HideableTextStateFloat : public Platform::BehaviourOf<HideableTextStateFloat> {
public:
    Platform::Ref<MultiLanguage::TextState> textState;
    Platform::Ref<HideableObjectChecker<float>> checker;
    void Set(const MultiLanguage::TextStateData& textStateData, float valueForCheck);
};

} // namespace Brevane
