/*
 * Hands pointer-downs on a hex to the recogniser together with the hex's scene object, and gets
 * that object back as the source of the segment and tap signals. A handler compares the source
 * with its own object before it sends an event to the linked unit. Subscribing and unsubscribing
 * go through one pair of methods, shared by Awake, SetInput and OnDestroy. TapEventor is
 * independent of this path and polls the pointer each frame.
 */
#include "ui/battle/input/unit_targeter.h"

#include "ecs/ecs.h"
#include "skills/skill_events.h"
#include "ui/battle/input/input_events.h"
#include "presentation/ui_group_components.h"

namespace Brevane {

void UnitTargeter::Awake() {
    if (auto* image = raycastable.Get()) image->alphaHitTestMinimumThreshold = kAlphaThreshold;
    Subscribe();
}

void UnitTargeter::SetInput(CircleInputController* input) {
    skillsInput = input;
    // Without a scene object only the field is set, and Awake subscribes with it later.
    if (GetSceneObject()) Subscribe();
}

void UnitTargeter::Subscribe() {
    // Dropping the old listeners first keeps a repeated call from registering twice, which would
    // send each event twice.
    Unsubscribe();
    auto* input = skillsInput.Get();
    if (!input) return;
    *subscribedTo_ = input;
    *selectToken_ = input->OnSegmentSelect.AddListener(
        [this](int32_t segment, const Platform::Ref<Platform::SceneObject>& source) {
            SendTargetEventIfNeed(segment, source);
        });
    *tapToken_ = input->OnTap.AddListener(
        [this](const Platform::Ref<Platform::SceneObject>& source) { UseTapSkillIfPossible(source); });
}

void UnitTargeter::OnDestroy() { Unsubscribe(); }

void UnitTargeter::Unsubscribe() {
    // Uses the recogniser that issued the tokens, since SetInput has already replaced skillsInput
    // when this runs.
    if (auto* input = subscribedTo_->Get()) {
        input->OnSegmentSelect.RemoveListener(*selectToken_);
        input->OnTap.RemoveListener(*tapToken_);
    }
    *subscribedTo_ = nullptr;
}

void UnitTargeter::OnPointerDown(const Platform::PointerEventData& eventData) {
    if (auto* input = skillsInput.Get()) input->StartInputDefining(eventData.position, GetSceneObject());
}

OstrumEcs::EntityPtr UnitTargeter::LinkedEntity() const {
    auto* behaviour = entityLinkComponent.Get();
    // Two steps lead to the unit: the behaviour's entity, then the link component on it. A gap at
    // either step gives null, and the senders then send nothing.
    if (!behaviour || !behaviour->Entity()) return nullptr;
    const auto* link = behaviour->Entity()->Get<EntityLinkComponent>();
    return link ? link->LinkedEntity : nullptr;
}

void UnitTargeter::SendTargetEventIfNeed(int32_t circleSegment, const Platform::Ref<Platform::SceneObject>& source) {
    if (source.Get() != GetSceneObject()) return;
    if (auto unit = LinkedEntity()) unit->SendEvent(UnitTargetedEvent(circleSegment));
}

void UnitTargeter::UseTapSkillIfPossible(const Platform::Ref<Platform::SceneObject>& source) {
    if (source.Get() != GetSceneObject()) return;
    if (auto unit = LinkedEntity()) unit->SendEvent(UseTapSkillEvent());
}

void TapEventor::Update() {
    if (!Platform::Input::PointerReleasedThisFrame()) return;
    // The whole hit list is searched, so a blocker suppresses the tap even when it lies beneath
    // other elements.
    for (const auto& hit : Platform::Input::RaycastAll(Platform::Input::PointerPosition()))
        if (hit.sceneObject && hit.sceneObject->Layer() == static_cast<int>(Layers::TapEventorBlocker)) return;
    if (const auto& stub = OstrumEcs::Ecs::STUB()) stub->SendEvent(TapEvent());
}

} // namespace Brevane
