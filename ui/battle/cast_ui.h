#pragma once
#include <memory>
#include <optional>
#include <string>

#include "ecs/entity.h"
#include "platform/animation.h"
#include "platform/object.h"
#include "platform/routine.h"
#include "platform/scene_object.h"
#include "platform/widgets.h"
#include "skills/cast_components.h"

namespace Brevane {

// A cast bar. It follows the caster's cast component every frame; once the caster no longer holds
// that component (a broken cast is never announced to the views) the bar ends by itself.
class CastUI : public Platform::Behaviour {
public:
    // A new start replaces a cast still shown.
    virtual void StartCast(const std::string& name, std::shared_ptr<CastingCasterComponent> cast,
                           OstrumEcs::EntityPtr caster) = 0;
    virtual void SetCast(float maxSeconds, float currentSeconds) = 0;
    virtual void EndCast() = 0;
    virtual void SetVisible(bool isVisible) = 0;

protected:
    // Waits a frame, then every frame calls Step with the cast until the caster drops it.
    void Follow(std::shared_ptr<CastingCasterComponent> cast, OstrumEcs::EntityPtr caster);
    void StopFollowing();
    virtual void Step(const CastingCasterComponent& cast) = 0;

private:
    Platform::Routine FollowRoutine(std::shared_ptr<CastingCasterComponent> cast, OstrumEcs::EntityWeak caster);
    std::optional<Platform::RoutineHandle> castUpdateRoutine_;
};

// A frame's cast bar: the slider drains from full to empty, with the skill's name.
class CastSliderUI : public Platform::BehaviourOf<CastSliderUI, CastUI> {
public:
    Platform::Ref<Platform::Slider> slider;
    Platform::Ref<Platform::Text> nameText;
    Platform::Ref<Platform::SceneObject> objectToToggle;

    void StartCast(const std::string& name, std::shared_ptr<CastingCasterComponent> cast,
                   OstrumEcs::EntityPtr caster) override;
    void SetCast(float maxSeconds, float currentSeconds) override;
    void EndCast() override;
    void SetVisible(bool isVisible) override;

protected:
    void Step(const CastingCasterComponent& cast) override;
};

// The player's own cast bar: the fill grows to maxFill and the remaining seconds count down.
class PlayerCastUI : public Platform::BehaviourOf<PlayerCastUI, CastUI> {
public:
    Platform::Ref<Platform::Image> durationImage;
    float maxFill = 1.0f;
    Platform::Ref<Platform::Text> timeText;
    Platform::Ref<Platform::Animator> animator;
    Platform::Ref<Platform::SceneObject> objectToToggle;

    void StartCast(const std::string& name, std::shared_ptr<CastingCasterComponent> cast,
                   OstrumEcs::EntityPtr caster) override;
    void SetCast(float maxSeconds, float currentSeconds) override;
    void EndCast() override;
    void SetVisible(bool isVisible) override;

protected:
    void Step(const CastingCasterComponent& cast) override;
};

} // namespace Brevane
