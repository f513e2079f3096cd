#pragma once
#include <optional>
#include <string>

#include "ecs/entity.h"
#include "platform/math.h"
#include "platform/object.h"
#include "platform/scene_object.h"
#include "platform/widgets.h"

namespace Brevane {

namespace UI {
class ChestStorageScreen;
class ChestStorageUIElement;
} // namespace UI

// The chest storage over the main menu and the menu's button that shows it.
struct ChestStorageLayout {
    // Clear of the tab bar, whose top edge stands at -790.
    Platform::Vector2 buttonPosition{0, -715};
    Platform::Vector2 buttonSize{360, 120};
    std::string buttonSprite = "button";
    std::string buttonKey = "chest-storage.button";
    Platform::Vector2 panelSize{880, 560};
    std::string panelSprite = "dialog-panel";
    std::string titleKey = "chest-storage.title";
    Platform::Vector2 titlePosition{0, 180};
    Platform::Vector2 openPosition{0, -100};
    Platform::Vector2 openSize{360, 120};
    std::string openSprite = "button";
    std::string openKey = "chest-storage.open";
    // Under the open control: what it did, or why it has nothing to do.
    Platform::Vector2 statusPosition{0, -220};
    Platform::Vector2 statusSize{800, 80};
    float statusFontSize = 32.0f;
    std::string noChestKey = "chest-storage.none";
    std::string openedKey = "chest-storage.opened";
    Platform::Vector2 closePosition{380, 220};
    Platform::Vector2 closeSize{96, 96};
    std::string closeSprite = "close-button";
    float titleFontSize = 44.0f;
    float buttonFontSize = 36.0f;
};

// The menu's button stands only while the main menu is the active screen, and leaving the menu
// puts the storage away, so neither stands over a battle.
class ChestStorageMenuButton : public Platform::BehaviourOf<ChestStorageMenuButton> {
public:
    OstrumEcs::EntityPtr menuScreen;
    Platform::Ref<Platform::SceneObject> button;
    Platform::Ref<UI::ChestStorageScreen> storage;

    void Awake() override;
    // Follows the menu's being shown, then sleeps until it changes.
    void Update() override;
    void OnDestroy() override;

private:
    Platform::RuntimeState<std::optional<uint64_t>> menuWatch_;
};

struct ChestStorageObjects {
    Platform::SceneObject* root = nullptr;
    UI::ChestStorageScreen* screen = nullptr;
    Platform::Button* showButton = nullptr;
    ChestStorageMenuButton* menuButton = nullptr;
};

// The storage (hidden) and the button that shows it, under the parent; the caller hands the menu
// button its main menu screen entity.
ChestStorageObjects BuildChestStorage(Platform::SceneObject* parent, const ChestStorageLayout& layout);

} // namespace Brevane
