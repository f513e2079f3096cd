#pragma once
#include <cstdint>

#include "ecs/engine/entity_behaviour.h"
#include "platform/input.h"
#include "platform/object.h"
#include "platform/scene_object.h"
#include "platform/signal.h"
#include "platform/widgets.h"
#include "ui/battle/input/circle_input_controller.h"

namespace Brevane {

// On every unit hex view: starts gestures from pointer-downs on its hex image and turns the
// gestures that started on its own hex into game events for the unit standing there. Every
// targeter hears every gesture; only the one whose hex started it acts.
class UnitTargeter : public Platform::BehaviourOf<UnitTargeter>, public Platform::IPointerDownHandler {
public:
    // The hex view's entity, whose EntityLinkComponent names the unit on the hex.
    Platform::Ref<OstrumEcs::EntityBehaviour> entityLinkComponent;
    Platform::Ref<CircleInputController> skillsInput;
    // The hex image that takes the pointer.
    Platform::Ref<Platform::Image> raycastable;

    // Only pixels at least half opaque take the pointer.
    static constexpr float kAlphaThreshold = 0.5f;

    // Hands in the recogniser; the targeter listens to the new one from now on.
    void SetInput(CircleInputController* input);
    void OnPointerDown(const Platform::PointerEventData& eventData) override;
    void SendTargetEventIfNeed(int32_t circleSegment, const Platform::Ref<Platform::SceneObject>& source);
    void UseTapSkillIfPossible(const Platform::Ref<Platform::SceneObject>& source);
    // The unit on the hex, or none.
    OstrumEcs::EntityPtr LinkedEntity() const;

    void Awake() override;
    void OnDestroy() override;

private:
    void Subscribe();
    void Unsubscribe();
    Platform::RuntimeState<Platform::Ref<CircleInputController>> subscribedTo_;
    Platform::RuntimeState<Platform::Signal<>::Token> selectToken_;
    Platform::RuntimeState<Platform::Signal<>::Token> tapToken_;
};

// Reports every release of the pointer that no element on the blocking layer caught, as TapEvent
// on the stub entity.
class TapEventor : public Platform::BehaviourOf<TapEventor> {
public:
    void Update() override;
};

} // namespace Brevane
