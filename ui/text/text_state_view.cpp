#include "ui/text/text_state_view.h"

#include "app/api/translations.h"

namespace MultiLanguage {

void TextState::Awake() {
    if (*subscription_) return;
    // The view may go without being destroyed in its scene (never woken): the listener checks.
    std::weak_ptr<Platform::Object> self = weak_from_this();
    *subscription_ = Brevane::Translations::Changed().AddListener([this, self] {
        if (const auto alive = self.lock(); alive && !IsDestroyed()) UpdateTranslation();
    });
}

void TextState::Unsubscribe() {
    if (*subscription_) Brevane::Translations::Changed().RemoveListener(**subscription_);
    *subscription_ = std::nullopt;
}

void TextState::Start() {
    if (isAutofillableOnStart) UpdateTranslation();
}

void TextState::OnDestroy() { Unsubscribe(); }

void TextState::SetTextKey(TextStateData data) {
    Awake(); // a view set before it woke still follows the language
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
    Write(Brevane::Translations::GetString(translationKey).value_or(std::string()));
}

void TextState::Write(std::string text) {
    if (auto* t = textMesh.Get()) t->SetText(std::move(text));
}

} // namespace MultiLanguage
