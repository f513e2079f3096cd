#pragma once
#include <cstdint>

#include <boost/describe.hpp>

#include "ecs/component.h"
#include "registry/component_ids.h"
#include "presentation/screen_types.h"
#include "ui/screens/battle_background.h"
#include "ui/screens/main_menu_controller.h"

namespace Brevane {

// Screens and menu panels are scene objects bound to entities by the scene; clones never carry
// them. Their scene fields (named below) arrive with the screens that draw them.

// Every screen's entity: the kind of screen (its AnimatorEventor is a scene object).
struct ScreenComponent : OstrumEcs::SceneComponent<ScreenComponent> {
    static constexpr int16_t TYPE_ID = 514;
    ScreenTypes ScreenType = ScreenTypes::BATTLE;
};
BOOST_DESCRIBE_STRUCT(ScreenComponent, (), (ScreenType))

// Marks a modal screen, shown over the active full screen.
struct ModalScreenComponent : OstrumEcs::SceneComponent<ModalScreenComponent> {
    static constexpr int16_t TYPE_ID = 513;
};
BOOST_DESCRIBE_STRUCT(ModalScreenComponent, (), ())

// Holds the canvas order switcher of the entity's scene object (CanvasOrderSwitcher).
struct CanvasOrderSwitcherComponent : OstrumEcs::SceneComponent<CanvasOrderSwitcherComponent> {
    static constexpr int16_t TYPE_ID = 459;
};
BOOST_DESCRIBE_STRUCT(CanvasOrderSwitcherComponent, (), ())

// Holds the battle scene's background (Background).
struct BackgroundUIComponent : Platform::BehaviourOf<BackgroundUIComponent>,
                               OstrumEcs::SceneComponent<BackgroundUIComponent> {
    static constexpr int16_t TYPE_ID = 450;
    Platform::Ref<Brevane::BattleBackground> Background;
};
BOOST_DESCRIBE_STRUCT(BackgroundUIComponent, (), ())

// Holds the top panel of the menu screens (TopPanelController).
struct TopPanelControllerComponent : OstrumEcs::SceneComponent<TopPanelControllerComponent> {
    static constexpr int16_t TYPE_ID = 516;
};
BOOST_DESCRIBE_STRUCT(TopPanelControllerComponent, (), ())

// Holds the tab bar of the menu screens (BottomPanelController).
struct BottomPanelControllerComponent : OstrumEcs::SceneComponent<BottomPanelControllerComponent> {
    static constexpr int16_t TYPE_ID = 502;
};
BOOST_DESCRIBE_STRUCT(BottomPanelControllerComponent, (), ())

// Holds the main menu (MainMenuController).
struct MainMenuComponent : Platform::BehaviourOf<MainMenuComponent>, OstrumEcs::SceneComponent<MainMenuComponent> {
    static constexpr int16_t TYPE_ID = 510;
    Platform::Ref<Brevane::MainMenuController> MainMenuController;
};
BOOST_DESCRIBE_STRUCT(MainMenuComponent, (), ())

} // namespace Brevane
