/*
 * Shows one error at a time and queues the rest in the shared state. Both ShowError and Show end
 * in Enqueue, which opens a request at once or parks it while another is open. Open fills and
 * shows the panel; Close hides it, runs the request's action and then brings up the next in line.
 * The fade is borrowed from FadeUI, so a Set made here has to be answered by one Hide.
 */
#include "interfaces/overlays/error_ui.h"

#include "interfaces/api/translations.h"
#include "interfaces/injection.h"
#include "app/overlays/fade_ui.h"
#include "interfaces/overlays/user_exception.h"
#include "platform/application.h"
#include "platform/log.h"

namespace Ostrum::Quarn {

void ErrorUI::Awake() {
    Platform::SceneObject::DontDestroyOnLoad(GetSceneObject());
    if (Platform::Button* button = closeButton.Get()) button->onClick.AddListener([this] { Close(); });
    if (Platform::Button* button = contactButton.Get())
        button->onClick.AddListener([this] {
            if (!contactLink.empty()) Platform::Application::OpenURL(contactLink);
        });
    state_->languageToken = Brevane::Translations::Changed().AddListener([this] {
        if (state_->open) RenderTexts();
    });
    // An error may have been requested before this object wakes, so the panel is hidden only when
    // none is open.
    if (!state_->open)
        if (Platform::SceneObject* root = objectToToggle.Get()) root->SetActive(false);
}

// The listener captures this, so it must leave the signal before the object goes.
void ErrorUI::OnDestroy() {
    if (state_->languageToken) Brevane::Translations::Changed().RemoveListener(*state_->languageToken);
    state_->languageToken.reset();
}

void ErrorUI::ShowError(const std::string& messageKey, const std::string& buttonTextKey, const std::string& titleKey,
                        Action additionalActionOnClose) {
    Enqueue(Request{titleKey, buttonTextKey, messageKey, std::move(additionalActionOnClose), true});
}

void ErrorUI::ShowError(const std::string& messageKey, Action additionalActionOnClose) {
    // The empty keys make RenderTexts fall back to the default title and button.
    ShowError(messageKey, std::string(), std::string(), std::move(additionalActionOnClose));
}

void ErrorUI::ShowError(const std::exception& ex, const std::string& titleKey, Action additionalActionOnClose) {
    ShowError(UserException::GetText(ex), std::string(), titleKey, std::move(additionalActionOnClose));
}

void ErrorUI::Show(const std::string& titleKey, const std::string& buttonTextKey, const std::string& messageKey,
                   Action additionalActionOnClose) {
    // The order here is title, button, message, unlike ShowError, and the false means no fade.
    Enqueue(Request{titleKey, buttonTextKey, messageKey, std::move(additionalActionOnClose), false});
}

void ErrorUI::Enqueue(Request request) {
    if (state_->open) {
        // The open error keeps its close action; this one is shown when that one is closed.
        state_->waiting.push_back(std::move(request));
        return;
    }
    Open(std::move(request));
}

void ErrorUI::Open(Request request) {
    // holdsFade is set only when a FadeUI was there to ask, so Close does not hide a fade this
    // panel never set.
    if (request.withFade && !state_->holdsFade) {
        if (FadeUI* fade = Brevane::Injection::FADE_UI.Get()) {
            fade->Set(fadePosition.Get(), std::nullopt);
            state_->holdsFade = true;
        }
    }
    if (Platform::SceneObject* root = objectToToggle.Get()) root->SetActive(true);
    state_->shown = std::move(request);
    state_->open = true;
    RenderTexts();
}

void ErrorUI::RenderTexts() {
    const Request& r = state_->shown;
    if (Platform::Text* t = title.Get())
        t->SetText(Brevane::Translations::GetString(r.titleKey.empty() ? defaultTitleKey : r.titleKey).value_or(""));
    if (Platform::Text* t = closeButtonText.Get())
        t->SetText(
            Brevane::Translations::GetString(r.buttonTextKey.empty() ? defaultButtonKey : r.buttonTextKey).value_or(""));
    if (Platform::Text* t = errorText.Get()) {
        // A key without a translation is shown as it is, which lets the text of an exception pass
        // through as a message.
        std::optional<std::string> translated = Brevane::Translations::GetString(r.messageKey);
        t->SetText(translated && !translated->empty() ? *translated : r.messageKey);
    }
}

void ErrorUI::Close() {
    if (!state_->open) return;
    if (state_->holdsFade) {
        if (FadeUI* fade = Brevane::Injection::FADE_UI.Get()) fade->Hide();
        state_->holdsFade = false;
    }
    if (Platform::SceneObject* root = objectToToggle.Get()) root->SetActive(false);
    // Cleared before the action runs, so an error shown by the action opens at once instead of
    // queueing. With A open and B waiting, if A's action shows C, then C opens now and B follows
    // when C closes.
    state_->open = false;
    // Moved out first, because an error opened by the action overwrites shown.
    Action action = std::move(state_->shown.onClose);
    state_->shown.onClose = nullptr;
    if (action) action();
    // The action may itself have shown an error; otherwise the next waiting one comes up.
    if (!state_->open && !state_->waiting.empty()) {
        Request next = std::move(state_->waiting.front());
        state_->waiting.pop_front();
        Open(std::move(next));
    }
}

} // namespace Ostrum::Quarn
