/*
 * Ties the settings screen's entity to its dialog: the dialog opens when the entity's node is
 * added to the active screens and closes when it is removed.
 */
#include "ui/text/settings_ui_system.h"

#include "ui/text/dialog_scene_components.h"

namespace Brevane {

void SettingsUISystem::ShowScreen(OstrumEcs::NodeAddedEvent&, ActiveScreenNode& node) {
    if (auto* dialog = node.Get<SettingsDialogControllerComponent>().SettingsDialogController.Get()) dialog->Show();
}

void SettingsUISystem::ShowScreen(OstrumEcs::NodeRemoveEvent&, ActiveScreenNode& node) {
    if (auto* dialog = node.Get<SettingsDialogControllerComponent>().SettingsDialogController.Get()) dialog->Close();
}

} // namespace Brevane
