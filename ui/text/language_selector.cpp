/*
 * Fills the language list from the configured code and name pairs and routes each entry's tap to
 * its selection; an entry with no text or mark set is left as it is.
 */
#include "ui/text/language_selector.h"

namespace MultiLanguage {

std::string LanguageElement::Name() const {
    const Platform::Text* t = languageName.Get();
    return t ? t->GetText() : std::string();
}

void LanguageElement::Set(const std::string& name) {
    if (auto* t = languageName.Get()) t->SetText(name);
}

void LanguageElement::SetSelection(bool isSelected) {
    if (auto* mark = selector.Get()) mark->SetActive(isSelected);
}

void LanguageSelector::Init() {
    AbstractSingleTargetSelector::Init();
    for (const StringStringTuple& language : initialItems) {
        LanguageElement* element = AddItem(language.Key);
        if (!element) continue;
        element->Set(language.Value);
        // Moving each new entry to the end shows the list in the order of initialItems.
        element->GetSceneObject()->SetAsLastSibling();
    }
    OnClick.AddListener([this](LanguageElement* element) { SelectItem(element); });
}

} // namespace MultiLanguage
