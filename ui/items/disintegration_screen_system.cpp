#include "ui/items/disintegration_screen_system.h"

#include "ecs/ecs.h"
#include "items/disintegration_system.h"
#include "items/economy_screen_components.h"
#include "platform/log.h"
#include "presentation/screen_events.h"
#include "ui/items/disintegration_screen_controller.h"

namespace Brevane::UI {

void DisintegrationScreenSystem::ShowScreen(OstrumEcs::NodeAddedEvent&, ActiveScreenNode& node) {
    const DisintegrationPlan plan = DisintegrationSystem::BuildBlocks();
    if (plan.Blocks.empty() && plan.OtherRewards.empty()) {
        OstrumEcs::Ecs::STUB()->SendEvent(ChangeScreenEvent(ScreenTypes::MAIN_MENU));
        DisintegrationSystem::ApplyDecisions(plan);
        return;
    }
    DisintegrationScreenController* screen =
        node.Get<DisintegrationScreenControllerComponent>().DisintegrationScreenController.Get();
    if (screen) {
        screen->Show();
        screen->Set(plan.Blocks, plan.OtherRewards);
    } else {
        Platform::Log::Error("The disintegration screen has no view: the rewards are settled unseen");
    }
    DisintegrationSystem::ApplyDecisions(plan);
}

} // namespace Brevane::UI
