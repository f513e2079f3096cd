/*
 * Hands a text state to the name widget, when one is set.
 */
#include "ui/text/description_ui.h"

#include <utility>

namespace Brevane::UI {

void DescriptionUI::SetDescription(MultiLanguage::TextStateData textStateData) {
    if (auto* text = nameText.Get()) text->SetTextKey(std::move(textStateData));
}

} // namespace Brevane::UI
