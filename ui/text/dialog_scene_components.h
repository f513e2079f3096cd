#pragma once
#include <cstdint>

#include <boost/describe.hpp>

#include "ecs/component.h"
#include "ui/text/description_ui.h"
#include "ui/text/dialog_controller.h"
#include "ui/text/pause_dialog.h"
#include "ui/text/settings_dialog_controller.h"
#include "registry/component_ids.h"

namespace Brevane {

// Dialogs and description views are scene objects bound to entities by the scene; clones never
// carry them. Each holds the object named, added with the dialog that draws it.

// Holds the sprite maps of skills, buffs and items by id (SkillsImages, BuffsImages, ItemImages).
struct SpriteStorageComponent : OstrumEcs::SceneComponent<SpriteStorageComponent> {
    static constexpr int16_t TYPE_ID = 461;
};
BOOST_DESCRIBE_STRUCT(SpriteStorageComponent, (), ())

// Holds a description view (DescriptionUI).
struct DescriptionUIComponent : Platform::BehaviourOf<DescriptionUIComponent>,
                                OstrumEcs::SceneComponent<DescriptionUIComponent> {
    static constexpr int16_t TYPE_ID = 476;
    Platform::Ref<Brevane::UI::DescriptionUI> DescriptionUI;
};
BOOST_DESCRIBE_STRUCT(DescriptionUIComponent, (), ())

// Holds a dialog box, such as the boss's speech bubble (DialogController).
struct DialogControllerComponent : Platform::BehaviourOf<DialogControllerComponent>,
                                   OstrumEcs::SceneComponent<DialogControllerComponent> {
    static constexpr int16_t TYPE_ID = 477;
    Platform::Ref<Brevane::UI::DialogController> DialogController;
};
BOOST_DESCRIBE_STRUCT(DialogControllerComponent, (), ())

// Holds the battle's pause dialog (PauseDialog).
struct PauseDialogComponent : OstrumEcs::SceneComponent<PauseDialogComponent> {
    static constexpr int16_t TYPE_ID = 489;
    Platform::Ref<Brevane::PauseDialog> PauseDialog;
};
BOOST_DESCRIBE_STRUCT(PauseDialogComponent, (), ())

// Holds the settings dialog (SettingsDialogController).
struct SettingsDialogControllerComponent : Platform::BehaviourOf<SettingsDialogControllerComponent>,
                                           OstrumEcs::SceneComponent<SettingsDialogControllerComponent> {
    static constexpr int16_t TYPE_ID = 515;
    Platform::Ref<Brevane::UI::SettingsDialogController> SettingsDialogController;
};
BOOST_DESCRIBE_STRUCT(SettingsDialogControllerComponent, (), ())

} // namespace Brevane
