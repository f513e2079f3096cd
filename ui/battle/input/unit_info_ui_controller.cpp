/*
 * Opens the panel when a hold lands on a hex with a unit: the panel moves above that hex, its own
 * position component receives the hex's coordinate, and the root object is activated. The end of a
 * touch closes it again, depending on how the touch ended. The lock flag gates the gesture
 * handlers and ShowIfPossible, while Show and Hide do not check it, and Hide clears it. Awake
 * keeps the recogniser and the listener tokens that OnDestroy needs to detach.
 */
#include "ui/battle/input/unit_info_ui_controller.h"

#include "ui/battle/input/circle_input_ui_controller.h"

namespace Brevane {

using Platform::SceneObject;
using SceneObjectRef = Platform::Ref<SceneObject>;

void UnitInfoUIController::Awake() {
    auto* in = input.Get();
    if (!in) return;
    *subscribedTo_ = in;
    *tapToken_ = in->OnTap.AddListener([](const SceneObjectRef&) {});
    *holdToken_ = in->OnHold.AddListener([this](const SceneObjectRef& hex) {
        if (IsInputControlLocked || !hex.Get() || !HexHoldsUnit(hex.Get())) return;
        const auto [coordinate, position] = GetUnitPositionData(hex.Get());
        if (IsVisible()) Hide();
        Show(coordinate, position);
        // Stored last, because the Hide above clears selectedHex_ when the panel was already open
        // on another hex.
        selectedHex_ = hex;
    });
    *touchEndToken_ = in->OnTouchEnd.AddListener([this](const SceneObjectRef&, bool isHold, bool isDeadZone) {
        // After a hold any release closes the panel; after a shorter touch only one with
        // isDeadZone false does.
        if ((isHold || !isDeadZone) && !IsInputControlLocked) Hide();
    });
}

void UnitInfoUIController::OnDestroy() {
    if (auto* in = subscribedTo_->Get()) {
        in->OnTap.RemoveListener(*tapToken_);
        in->OnHold.RemoveListener(*holdToken_);
        in->OnTouchEnd.RemoveListener(*touchEndToken_);
    }
}

std::pair<Coord, Platform::Vector2> UnitInfoUIController::GetUnitPositionData(SceneObject* hexObject) const {
    if (!hexObject) return {};
    // With the default offset of 120, a hex at y = 200 puts the panel at y = 320.
    const Platform::Vector2 position = hexObject->Rect().anchoredPosition + Platform::Vector2{0.0f, infoOffset};
    Coord coordinate;
    if (const auto* hexPosition = hexObject->GetBehaviourInParent<UnitUIPositionComponent>())
        coordinate = {hexPosition->X(), hexPosition->Y(), 0};
    return {coordinate, position};
}

void UnitInfoUIController::Show(Coord unitBattleFieldPosition, Platform::Vector2 position) {
    // The previous closing routine is stopped first, so it cannot hide the panel that is being
    // shown now.
    if (hideInputRoutine_) StopRoutine(*hideInputRoutine_);
    hideInputRoutine_ = StartRoutine(HideOnRelease(&IsInputControlLocked, [this] { Hide(); }));
    if (auto* own = unitUIPositionComponent.Get()) {
        own->x = unitBattleFieldPosition.X;
        own->y = unitBattleFieldPosition.Y;
    }
    if (auto* moved = objectToMove.Get()) moved->Rect().anchoredPosition = position;
    if (auto* root = objectToToggle.Get()) root->SetActive(true);
}

void UnitInfoUIController::ShowIfPossible(Coord unitBattleFieldPosition, Platform::Vector2 position) {
    if (!IsInputControlLocked) Show(unitBattleFieldPosition, position);
}

void UnitInfoUIController::Hide() {
    if (auto* root = objectToToggle.Get()) root->SetActive(false);
    selectedHex_ = nullptr;
    IsInputControlLocked = false;
}

} // namespace Brevane
