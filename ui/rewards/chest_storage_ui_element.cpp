/*
 * Passes a click on the bound button on to the element's listeners.
 */
#include "ui/rewards/chest_storage_ui_element.h"

namespace Brevane::UI {

void ChestStorageUIElement::Start() {
    if (auto* b = button.Get()) b->onClick.AddListener([this] { onClick_.Invoke(this); });
}

} // namespace Brevane::UI
