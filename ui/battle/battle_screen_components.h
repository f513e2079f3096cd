#pragma once
#include <cstdint>

#include <boost/describe.hpp>

#include "ecs/component.h"
#include "ecs/engine/curve_timer.h"
#include "platform/widgets.h"
#include "ui/battle/battle_field_ui.h"
#include "ui/battle/main_target_controller.h"
#include "registry/component_ids.h"
#include "ui/battle/battle_statistics_ui.h"

namespace Brevane {

// Controllers of the battle screen, one of each in the battle scene; clones never carry them.
// Each is the scene behaviour that holds its controller.

// Holds the main-target marker (MainTargetController).
struct MainTargetControllerComponent : Platform::BehaviourOf<MainTargetControllerComponent>, OstrumEcs::SceneComponent<MainTargetControllerComponent> {
    static constexpr int16_t TYPE_ID = 454;
    Platform::Ref<Brevane::MainTargetController> MainTargetController;
};
BOOST_DESCRIBE_STRUCT(MainTargetControllerComponent, (), ())

// Holds the battle canvas and its rectangle (Canvas, RectTransform).
struct CanvasComponent : Platform::BehaviourOf<CanvasComponent>, OstrumEcs::SceneComponent<CanvasComponent> {
    static constexpr int16_t TYPE_ID = 460;
    Platform::Ref<Platform::Canvas> Canvas;
    // The canvas's rectangle.
    Platform::RectTransform* RectTransform() const { return Canvas ? &Canvas->Rect() : nullptr; }
};
BOOST_DESCRIBE_STRUCT(CanvasComponent, (), ())

// Holds the battle statistics panel.
struct BattleStatisticsUIComponent : Platform::BehaviourOf<BattleStatisticsUIComponent>,
                                     OstrumEcs::SceneComponent<BattleStatisticsUIComponent> {
    static constexpr int16_t TYPE_ID = 464;
    Platform::Ref<Brevane::BattleStatisticsUI> BattleStatisticsUI;
};
BOOST_DESCRIBE_STRUCT(BattleStatisticsUIComponent, (), ())

// Holds the battlefield view that lays out the unit frames (BattleFieldUI).
struct BattleFieldUIComponent : Platform::BehaviourOf<BattleFieldUIComponent>, OstrumEcs::SceneComponent<BattleFieldUIComponent> {
    static constexpr int16_t TYPE_ID = 478;
    Platform::Ref<Brevane::BattleFieldUI> BattleFieldUI;
};
BOOST_DESCRIBE_STRUCT(BattleFieldUIComponent, (), ())

// Holds the skill circle hint (CircleInputUIController).
struct CircleInputUIControllerComponent : OstrumEcs::SceneComponent<CircleInputUIControllerComponent> {
    static constexpr int16_t TYPE_ID = 485;
};
BOOST_DESCRIBE_STRUCT(CircleInputUIControllerComponent, (), ())

// Holds the in-battle skill information dialog (BattleSkillsInfoController).
struct BattleSkillsInfoControllerComponent : OstrumEcs::SceneComponent<BattleSkillsInfoControllerComponent> {
    static constexpr int16_t TYPE_ID = 490;
};
BOOST_DESCRIBE_STRUCT(BattleSkillsInfoControllerComponent, (), ())

// Holds the skill restriction notice (SkillUsingUINotifier).
struct SkillUsingUINotifierComponent : OstrumEcs::SceneComponent<SkillUsingUINotifierComponent> {
    static constexpr int16_t TYPE_ID = 491;
};
BOOST_DESCRIBE_STRUCT(SkillUsingUINotifierComponent, (), ())

// Holds the unit information panel (UnitInfoUIController).
struct UnitInfoUIComponent : OstrumEcs::SceneComponent<UnitInfoUIComponent> {
    static constexpr int16_t TYPE_ID = 496;
};
BOOST_DESCRIBE_STRUCT(UnitInfoUIComponent, (), ())

// Holds the battle screen's root object and pause button (ObjectToToggle, PauseButton).
struct BattleUIScreenComponent : Platform::BehaviourOf<BattleUIScreenComponent>, OstrumEcs::SceneComponent<BattleUIScreenComponent> {
    static constexpr int16_t TYPE_ID = 497;
    Platform::Ref<Platform::SceneObject> ObjectToToggle;
    // Visible while nothing asks it hidden; the countdown hides it until the fight starts.
    Platform::Ref<Pellwick::GameObjectToggler> PauseButton;
    // The pause button's hide requests that the battles on this screen left for tutorials.
    Platform::RuntimeState<int> TutorialHideRequests;
};
BOOST_DESCRIBE_STRUCT(BattleUIScreenComponent, (), ())

// Holds the gesture recogniser of the field (CircleInputController).
struct CircleInputComponent : OstrumEcs::SceneComponent<CircleInputComponent> {
    static constexpr int16_t TYPE_ID = 498;
};
BOOST_DESCRIBE_STRUCT(CircleInputComponent, (), ())

} // namespace Brevane
