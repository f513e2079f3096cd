#pragma once
#include "ecs/system.h"
#include "registry/nodes/ui_text.h"

namespace Brevane {

// Fills a description view with its owner's line once, when the view joins the owner's
// user-interface group; the text widget follows language changes by itself.
class DescriptionUISystem : public OstrumEcs::EcsSystem {
public:
    using DescriptionUINode = Nodes::DescriptionUISystem_DescriptionUINode;
    void SetNameUI(OstrumEcs::NodeAddedEvent& e, DescriptionUINode& node);
    static void Bind(OstrumEcs::Binder<DescriptionUISystem>& b) {
        b.On<OstrumEcs::NodeAddedEvent, DescriptionUINode, &DescriptionUISystem::SetNameUI>(0);
    }
};

} // namespace Brevane
