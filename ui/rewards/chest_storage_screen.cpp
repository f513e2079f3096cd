#include "ui/rewards/chest_storage_screen.h"

#include <memory>
#include <vector>

#include "battle/self_component.h"
#include "ecs/ecs.h"
#include "items/ownership_components.h"
#include "items/loot_container_system.h"
#include "items/reward_events.h"

namespace Brevane::UI {

using OstrumEcs::Ecs;

void ChestStorageScreen::Show() {
    if (auto* o = objectToToggle.Get()) o->SetActive(true);
}

void ChestStorageScreen::Hide() {
    if (auto* o = objectToToggle.Get()) o->SetActive(false);
}

bool ChestStorageScreen::OpenAnyChest() {
    // Chest cards of the daily quests and drop previews are containers too, cloned for show: only
    // what the player holds may open, or looking at a chest would pay out its loot. An empty stack
    // holds no chest.
    for (const auto& node : Ecs::NodesOf<LootContainerSystem::ContainerNode>()) {
        const OstrumEcs::EntityPtr chest = node->EntityPtr();
        if (!chest->Has<SelfComponent>()) continue;
        if (const auto* count = chest->Get<CountComponent>(); count && count->Count < 1) continue;
        chest->SendEvent(OpenContainerEvent{});
        return true;
    }
    return false;
}

void ChestStorageScreen::Start() {
    if (auto* control = openControl.Get()) control->AddOnClick([](ChestStorageUIElement*) { OpenAnyChest(); });
    if (auto* button = closeButton.Get()) button->onClick.AddListener([this] { Hide(); });
}

} // namespace Brevane::UI
