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
    if (HoldsChest()) Tell({});
    else Tell(noChestKey);
}

void ChestStorageScreen::OpenAndTell() { Tell(OpenAnyChest() ? openedKey : noChestKey); }

void ChestStorageScreen::Tell(const std::string& key) {
    auto* status = statusText.Get();
    if (!status) return;
    status->GetSceneObject()->SetActive(!key.empty());
    if (!key.empty()) status->SetTextKey(key);
}

void ChestStorageScreen::Hide() {
    if (auto* o = objectToToggle.Get()) o->SetActive(false);
}

namespace {

// Chest cards of the daily quests and drop previews are containers too, cloned for show: only
// what the player holds may open, or looking at a chest would pay out its loot. An empty stack
// holds no chest.
OstrumEcs::EntityPtr HeldChest() {
    for (const auto& node : Ecs::NodesOf<LootContainerSystem::ContainerNode>()) {
        const OstrumEcs::EntityPtr chest = node->EntityPtr();
        if (!chest->Has<SelfComponent>()) continue;
        if (const auto* count = chest->Get<CountComponent>(); count && count->Count < 1) continue;
        return chest;
    }
    return nullptr;
}

} // namespace

bool ChestStorageScreen::HoldsChest() { return HeldChest() != nullptr; }

bool ChestStorageScreen::OpenAnyChest() {
    const OstrumEcs::EntityPtr chest = HeldChest();
    if (!chest) return false;
    chest->SendEvent(OpenContainerEvent{});
    return true;
}

void ChestStorageScreen::Start() {
    if (auto* control = openControl.Get()) control->AddOnClick([this](ChestStorageUIElement*) { OpenAndTell(); });
    if (auto* button = closeButton.Get()) button->onClick.AddListener([this] { Hide(); });
}

} // namespace Brevane::UI
