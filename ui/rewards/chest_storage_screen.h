#pragma once
#include "platform/object.h"
#include "platform/scene_object.h"
#include "platform/widgets.h"
#include "ui/rewards/chest_storage_ui_element.h"
#include "ui/text/text_state_view.h"

namespace Brevane::UI {

// Where the player opens the chests they hold: its open control opens one chest each click.
class ChestStorageScreen : public Platform::BehaviourOf<ChestStorageScreen> {
public:
    Platform::Ref<Platform::SceneObject> objectToToggle;
    // The control bound to OpenAnyChest.
    Platform::Ref<ChestStorageUIElement> openControl;
    Platform::Ref<Platform::Button> closeButton;
    // What the last press did, or why there is nothing to press for.
    Platform::Ref<MultiLanguage::TextState> statusText;
    std::string noChestKey;
    std::string openedKey;

    void Show();
    void Hide();
    // Opens the first chest the player holds; false, and nothing opened, when they hold none.
    static bool OpenAnyChest();
    // Whether the player holds a chest that can be opened.
    static bool HoldsChest();
    // The open control's press: a chest opened, or word that none is held.
    void OpenAndTell();

    void Start() override;

private:
    // Shows the text of the key under the control; an empty key says nothing.
    void Tell(const std::string& key);
};

} // namespace Brevane::UI
