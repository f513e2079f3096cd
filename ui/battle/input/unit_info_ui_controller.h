/*
 * Holds the scene references of the panel, the lock that suspends its gesture handling, and the
 * private state that ties it to one recogniser.
 */
#pragma once
#include <cstdint>
#include <optional>
#include <utility>

#include "battle/coord.h"
#include "platform/math.h"
#include "platform/object.h"
#include "platform/routine.h"
#include "platform/scene_object.h"
#include "ui/battle/input/circle_input_controller.h"
#include "presentation/ui_group_components.h"

namespace Brevane {

// The unit information panel: opens just above a held hex and closes when the finger is lifted.
class UnitInfoUIController : public Platform::BehaviourOf<UnitInfoUIController> {
public:
    Platform::Ref<Platform::SceneObject> objectToToggle;
    Platform::Ref<Platform::SceneObject> objectToMove;
    Platform::Ref<UnitUIPositionComponent> unitUIPositionComponent;
    Platform::Ref<CircleInputController> input;
    float infoOffset = 120.0f;

    // While true, holds and touch ends are ignored and ShowIfPossible does nothing. The closing
    // routine receives its address, so the flag has to stay a member that lives as long as the
    // routine.
    bool IsInputControlLocked = false;

    void Show(Coord unitBattleFieldPosition, Platform::Vector2 position);
    void ShowIfPossible(Coord unitBattleFieldPosition, Platform::Vector2 position);
    void Hide();
    std::pair<Coord, Platform::Vector2> GetUnitPositionData(Platform::SceneObject* hexObject) const;
    bool IsVisible() const { return objectToToggle.Get() && objectToToggle->ActiveInHierarchy(); }
    Platform::SceneObject* SelectedHex() const { return selectedHex_.Get(); }

    void Awake() override;
    void OnDestroy() override;

private:
    // Set by a hold and cleared by Hide; a direct call to Show leaves it as it was.
    Platform::Ref<Platform::SceneObject> selectedHex_;
    std::optional<Platform::RoutineHandle> hideInputRoutine_;
    // The recogniser that issued the tokens, kept apart from input so that OnDestroy still
    // detaches from the right one if input is reassigned.
    Platform::RuntimeState<Platform::Ref<CircleInputController>> subscribedTo_;
    Platform::RuntimeState<uint64_t> tapToken_, holdToken_, touchEndToken_;
};

} // namespace Brevane
