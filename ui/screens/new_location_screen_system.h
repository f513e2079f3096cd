#pragma once
#include <optional>
#include <utility>

#include "battle/battle_config.h"
#include "ecs/system.h"
#include "presentation/screen_events.h"
#include "registry/nodes/ui_screens.h"

namespace Brevane {

class NewLocationScreen;

// Shows the new location screen on each of its show-screen events with the move from the island
// of the stage the run leaves to the island of the stage the next battle begins, and hides it
// when another screen takes over.
class NewLocationScreenSystem : public OstrumEcs::EcsSystem {
public:
    using ScreenNode = Nodes::NewLocationScreenSystem_ScreenNode;
    using ActiveScreenNode = Nodes::NewLocationScreenSystem_ActiveScreenNode;

    void ShowScreen(ShowScreenEvent& e, ScreenNode& node);
    void HideScreen(OstrumEcs::NodeRemoveEvent& e, ActiveScreenNode& node);

    static void Bind(OstrumEcs::Binder<NewLocationScreenSystem>& b) {
        using S = NewLocationScreenSystem;
        b.On<ShowScreenEvent, ScreenNode, &S::ShowScreen>(0);
        b.On<OstrumEcs::NodeRemoveEvent, ActiveScreenNode, &S::HideScreen>(0);
    }

    // The stage the run leaves (that of the campaign's level) and the one it enters (the entry of
    // the next level); none, logged, without a campaign, a hero or the run's location.
    static std::optional<std::pair<Backgrounds, Backgrounds>> LocationChange();
    static void FillScreen(NewLocationScreen& screen);
};

} // namespace Brevane
