#pragma once
#include <cstdint>

#include "platform/math.h"
#include "platform/object.h"
#include "platform/scene_object.h"
#include "platform/widgets.h"

namespace Brevane {

// A progress view: a running timer or a share of a maximum.
class DurationUI : public Platform::Behaviour {
public:
    virtual void Set(float maxValue, float currentValue) = 0;
};

// An image filled by the share (or by what is left of it, unless reversed).
class FillDurationUI : public Platform::BehaviourOf<FillDurationUI, DurationUI> {
public:
    Platform::Ref<Platform::Image> durationImage;
    bool isReversed = false;
    void Set(float maxValue, float currentValue) override;
};

// A slider with the text "current/max".
class SliderDurationUI : public Platform::BehaviourOf<SliderDurationUI, DurationUI> {
public:
    Platform::Ref<Platform::Slider> slider;
    Platform::Ref<Platform::Text> text;
    void Set(float maxValue, float currentValue) override;
};

// A rectangle whose width follows the share; its height stays.
class WidthDurationUI : public Platform::BehaviourOf<WidthDurationUI, DurationUI> {
public:
    float maxWidth = 100.0f;
    Platform::Ref<Platform::SceneObject> rectToSize;
    void Set(float maxValue, float currentValue) override;
};

// A rectangle sized between its smallest and largest size by the share (held within 0 and 1).
class RectDurationUI : public Platform::BehaviourOf<RectDurationUI, DurationUI> {
public:
    Platform::Ref<Platform::SceneObject> rect;
    Platform::Vector2 maxSize{100, 100};
    Platform::Vector2 minSize{0, 0};
    void Set(float maxValue, float currentValue) override;
};

// A slider whose maximum follows a cap; its value is the player's to move.
class CappedSlider : public Platform::BehaviourOf<CappedSlider> {
public:
    Platform::Ref<Platform::Slider> slider;
    float Value() const;
    void Set(int32_t max, int32_t current);
};

} // namespace Brevane
