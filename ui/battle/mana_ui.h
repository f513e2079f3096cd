#pragma once
#include "platform/object.h"
#include "platform/scene_object.h"
#include "platform/widgets.h"

namespace Brevane {

// A mana view of a frame (mana points).
class ManaUI : public Platform::Behaviour {
public:
    virtual void SetMana(float max, float current) = 0;
};

// A filled image with the text "current/max".
class ManaFillUI : public Platform::BehaviourOf<ManaFillUI, ManaUI> {
public:
    Platform::Ref<Platform::Image> fill;
    Platform::Ref<Platform::Text> manaText;
    void SetMana(float max, float current) override;
};

// A slider (value as the share of the maximum) with the text "current/max".
class ManaSliderUI : public Platform::BehaviourOf<ManaSliderUI, ManaUI> {
public:
    Platform::Ref<Platform::Slider> slider;
    Platform::Ref<Platform::Text> manaText;
    void SetMana(float max, float current) override;
};

} // namespace Brevane
