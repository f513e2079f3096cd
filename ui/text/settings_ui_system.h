#pragma once
#include "ecs/system.h"
#include "registry/nodes/ui_text.h"

namespace Brevane {

// Opens the settings dialog while its screen is the active one and closes it when the screen
// stops being active.
class SettingsUISystem : public OstrumEcs::EcsSystem {
public:
    using ActiveScreenNode = Nodes::SettingsUISystem_ActiveScreenNode;
    void ShowScreen(OstrumEcs::NodeAddedEvent& e, ActiveScreenNode& node);
    void ShowScreen(OstrumEcs::NodeRemoveEvent& e, ActiveScreenNode& node);
    static void Bind(OstrumEcs::Binder<SettingsUISystem>& b) {
        using S = SettingsUISystem;
        b.On<OstrumEcs::NodeAddedEvent, ActiveScreenNode, &S::ShowScreen>(0);
        b.On<OstrumEcs::NodeRemoveEvent, ActiveScreenNode, &S::ShowScreen>(0);
    }
};

} // namespace Brevane
