#pragma once
#include "ecs/stub.h"
#include "ecs/system.h"
#include "registry/nodes/ui_screens.h"
#include "presentation/screen_events.h"

namespace Brevane {

// Makes screens active and inactive: at most one full screen and one modal screen over it.
class ScreenSystem : public OstrumEcs::EcsSystem {
public:
    using ScreenNode = Nodes::ScreenSystem_ScreenNode;

    void InitFirstActiveScreen(OstrumEcs::NodeAddedEvent& e, ScreenNode& node);
    void ChangeScreen(ChangeScreenEvent& e, OstrumEcs::EntityStubNode& node);
    void ChangeScreen(HideScreenEvent& e, ScreenNode& node);

    static void Bind(OstrumEcs::Binder<ScreenSystem>& b) {
        using S = ScreenSystem;
        b.On<&S::InitFirstActiveScreen>(0);
        b.On<ChangeScreenEvent, OstrumEcs::EntityStubNode, &S::ChangeScreen>(0);
        b.On<HideScreenEvent, ScreenNode, &S::ChangeScreen>(0);
    }
};

} // namespace Brevane
