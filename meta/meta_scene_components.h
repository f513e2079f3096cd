#pragma once
#include <boost/describe.hpp>

#include "ecs/component.h"
#include "platform/object.h"
#include "registry/component_ids.h"

namespace Brevane::UI {
class LevelUI;
class PerkSelectionDialogController;
class LevelUpScreen;
}

namespace Brevane {

// Scene views of the hero and perk screens, bound to entities by the scene; clones never carry them.
// Their view fields arrive with the screens that draw them.

// Holds the level label view (LevelUI) that shows its owner's level.
struct LevelUIComponent : OstrumEcs::SceneComponent<LevelUIComponent> {
    static constexpr int16_t TYPE_ID = 486;
    Platform::Ref<UI::LevelUI> LevelUI;
};
BOOST_DESCRIBE_STRUCT(LevelUIComponent, (), ())

// Holds the perk offer dialog (PerkSelectionDialogController).
struct PerkSelectionDialogControllerComponent : OstrumEcs::SceneComponent<PerkSelectionDialogControllerComponent> {
    static constexpr int16_t TYPE_ID = 468;
    Platform::Ref<UI::PerkSelectionDialogController> PerkSelectionDialogController;
};
BOOST_DESCRIBE_STRUCT(PerkSelectionDialogControllerComponent, (), ())

// Holds the hero level-up screen (LevelUpScreen).
struct LevelUpScreenComponent : OstrumEcs::SceneComponent<LevelUpScreenComponent> {
    static constexpr int16_t TYPE_ID = 509;
    Platform::Ref<UI::LevelUpScreen> LevelUpScreen;
};
BOOST_DESCRIBE_STRUCT(LevelUpScreenComponent, (), ())

} // namespace Brevane
