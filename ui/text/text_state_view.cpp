/*
 * Writes text to textMesh, with a stored text state taking precedence over translationKey each
 * time UpdateTranslation runs.
 */
#include "ui/text/text_state_view.h"

#include "interfaces/api/translations.h"

namespace MultiLanguage {

void TextState::Start() {
    if (isAutofillableOnStart) UpdateTranslation();
}

void TextState::SetTextKey(TextStateData data) {
    *textData_ = std::move(data);
    UpdateTranslation();
}

void TextState::SetTextKey(std::string key, std::optional<std::vector<TextParameter>> parameters) {
    SetTextKey(TextStateData{std::move(key), std::move(parameters)});
}

void TextState::SetText(std::string text) {
    translationKey.clear();
    Write(std::move(text));
}

void TextState::UpdateTranslation() {
    if (*textData_) {
        Write(Render(**textData_));
        return;
    }
    // A key the language table lacks shows as an empty text, so no earlier text stays on view.
    Write(Brevane::Translations::GetString(translationKey).value_or(std::string()));
}

void TextState::Write(std::string text) {
    if (auto* t = textMesh.Get()) t->SetText(std::move(text));
}

} // namespace MultiLanguage
