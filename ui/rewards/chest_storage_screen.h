#pragma once
#include "platform/object.h"
#include "platform/scene_object.h"
#include "platform/widgets.h"
#include "ui/rewards/chest_storage_ui_element.h"

namespace Brevane::UI {

// Where the player opens the chests they hold: its open control opens one chest each click.
class ChestStorageScreen : public Platform::BehaviourOf<ChestStorageScreen> {
public:
    Platform::Ref<Platform::SceneObject> objectToToggle;
    // The control bound to OpenAnyChest.
    Platform::Ref<ChestStorageUIElement> openControl;
    Platform::Ref<Platform::Button> closeButton;

    void Show();
    void Hide();
    // Opens the first chest the player holds; false, and nothing opened, when they hold none.
    static bool OpenAnyChest();

    void Start() override;
};

} // namespace Brevane::UI
