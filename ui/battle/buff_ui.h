#pragma once
#include <cstdint>

#include "platform/object.h"
#include "platform/scene_object.h"
#include "platform/widgets.h"
#include "ui/battle/duration_ui.h"
#include "ui/text/hideable_text.h"

namespace Brevane {

// One buff icon: picture, border by sign, running duration and stack number.
class BuffUI : public Platform::BehaviourOf<BuffUI> {
public:
    Platform::Ref<Platform::Image> buffImage;
    Platform::Ref<Platform::Image> border;
    Platform::SpritePtr positiveBorderSprite;
    Platform::SpritePtr negativeBorderSprite;
    Platform::Ref<DurationUI> duration;
    Platform::Ref<HideableTextInt> hideableStacks;

    void Init(Platform::SpritePtr buffSprite, bool isPositive, int32_t stacksCount);
    void SetStacks(int32_t stacksCount);
    void SetDuration(float maxDuration, float currentDuration);
    // Moves the stack number under the canvas, so it draws in that canvas's layer.
    void SeparateTextToCanvas(Platform::SceneObject* canvas);
    // Destroys the stack number, which may live outside the icon once separated.
    void Destroy();

    void OnDisable() override;
};

// One segment of a hex frame: the running duration of the buff equipped in that slot.
class SkillBuffUI : public Platform::BehaviourOf<SkillBuffUI> {
public:
    Platform::Ref<DurationUI> duration;
    void SetDuration(float maxDuration, float currentDuration);
};

// A buff picture with a darkening fill for the time gone.
class BattleUIBuffView : public Platform::BehaviourOf<BattleUIBuffView> {
public:
    Platform::Ref<Platform::Image> buffIcon;
    Platform::Ref<Platform::Image> durationImage;
    Platform::Ref<Platform::SceneObject> rect;

    void Init(Platform::SpritePtr buffSprite);
    void UpdateDuration(float partLeft);
    void SetSize(Platform::Vector2 size);
};

} // namespace Brevane
