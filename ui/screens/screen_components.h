#pragma once
#include <cstdint>

#include <boost/describe.hpp>

#include "ecs/component.h"
#include "platform/object.h"
#include "platform/scene_object.h"
#include "registry/component_ids.h"
#include "presentation/screen_types.h"
#include "ui/screens/battle_background.h"
#include "ui/screens/bottom_panel_controller.h"
#include "ui/screens/canvas_order_switcher.h"
#include "ui/screens/main_menu_controller.h"
#include "ui/screens/top_panel_controller.h"
#include "ui/text/animator_eventor.h"

namespace Brevane {

// Screens and menu panels are scene objects bound to entities by the scene; clones never carry
// them. Their scene fields (named below) arrive with the screens that draw them.

// Every screen's entity, a behaviour of the screen's scene object: the kind of screen and the
// relay of its animations' events.
struct ScreenComponent : Platform::BehaviourOf<ScreenComponent>, OstrumEcs::SceneComponent<ScreenComponent> {
    static constexpr int16_t TYPE_ID = 514;
    Platform::Ref<UI::AnimatorEventor> AnimatorEventor;
    ScreenTypes ScreenType = ScreenTypes::BATTLE;
};
BOOST_DESCRIBE_STRUCT(ScreenComponent, (), (ScreenType))

// Marks a modal screen, shown over the active full screen.
struct ModalScreenComponent : Platform::BehaviourOf<ModalScreenComponent>,
                              OstrumEcs::SceneComponent<ModalScreenComponent> {
    static constexpr int16_t TYPE_ID = 513;
};
BOOST_DESCRIBE_STRUCT(ModalScreenComponent, (), ())

// Holds the canvas order switcher of the entity's scene object.
struct CanvasOrderSwitcherComponent : Platform::BehaviourOf<CanvasOrderSwitcherComponent>,
                                      OstrumEcs::SceneComponent<CanvasOrderSwitcherComponent> {
    static constexpr int16_t TYPE_ID = 459;
    Platform::Ref<Brevane::CanvasOrderSwitcher> CanvasOrderSwitcher;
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
struct TopPanelControllerComponent : Platform::BehaviourOf<TopPanelControllerComponent>,
                                     OstrumEcs::SceneComponent<TopPanelControllerComponent> {
    static constexpr int16_t TYPE_ID = 516;
    Platform::Ref<UI::TopPanelController> TopPanelController;
};
BOOST_DESCRIBE_STRUCT(TopPanelControllerComponent, (), ())

// Holds the tab bar of the menu screens (BottomPanelController).
struct BottomPanelControllerComponent : Platform::BehaviourOf<BottomPanelControllerComponent>,
                                        OstrumEcs::SceneComponent<BottomPanelControllerComponent> {
    static constexpr int16_t TYPE_ID = 502;
    Platform::Ref<UI::BottomPanelController> BottomPanelController;
};
BOOST_DESCRIBE_STRUCT(BottomPanelControllerComponent, (), ())

// Holds the main menu (MainMenuController).
struct MainMenuComponent : Platform::BehaviourOf<MainMenuComponent>, OstrumEcs::SceneComponent<MainMenuComponent> {
    static constexpr int16_t TYPE_ID = 510;
    Platform::Ref<Brevane::MainMenuController> MainMenuController;
};
BOOST_DESCRIBE_STRUCT(MainMenuComponent, (), ())

} // namespace Brevane
