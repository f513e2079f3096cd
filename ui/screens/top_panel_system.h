#pragma once
#include "ecs/stub.h"
#include "ecs/system.h"
#include "items/item_events.h"
#include "presentation/screen_events.h"
#include "registry/nodes/ui_screens.h"

namespace Brevane {

namespace UI {
class TopPanelController;
}

// Keeps the top panel in step with the player: amounts and level as the panel appears, each later
// change of gold or hard currency played as a delta, and the panel shown or hidden by the screen
// asked for.
class TopPanelSystem : public OstrumEcs::EcsSystem {
public:
    using TopPanelNode = Nodes::TopPanelSystem_TopPanelNode;
    using SelfGoldNode = Nodes::TopPanelSystem_SelfGoldNode;
    using SelfHardCurrencyNode = Nodes::TopPanelSystem_SelfHardCurrencyNode;
    using SelfUserNode = Nodes::TopPanelSystem_SelfUserNode;

    void InitTopPanel(OstrumEcs::NodeAddedEvent& e, TopPanelNode& node);
    void UpdateGold(ChangeCountEvent& e, SelfGoldNode& node);
    void UpdateHard(ChangeCountEvent& e, SelfHardCurrencyNode& node);
    void ShowOrHide(ChangeScreenEvent& e, OstrumEcs::EntityStubNode& node);

    // The panel of the first entity holding one, or none.
    static UI::TopPanelController* GetTopPanelController();

    static void Bind(OstrumEcs::Binder<TopPanelSystem>& b) {
        using S = TopPanelSystem;
        b.On<&S::InitTopPanel>(0);
        b.On<&S::UpdateGold>(100);
        b.On<&S::UpdateHard>(100);
        b.On<&S::ShowOrHide>(0);
    }
};

} // namespace Brevane
