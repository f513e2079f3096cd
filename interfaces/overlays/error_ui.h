#pragma once
#include <deque>
#include <exception>
#include <functional>
#include <optional>
#include <string>

#include "platform/scene_object.h"
#include "platform/widgets.h"

namespace Ostrum::Quarn {

// The one modal error dialog: title, message, close button, over the dimming fade, with an action
// run when the player closes it (quit, restart, retry).
//
// An error that arrives while another is open waits for its turn: each error keeps its own close
// action and its own fade request, and closing one shows the next.
class ErrorUI : public Platform::BehaviourOf<ErrorUI> {
public:
    using Action = std::function<void()>;

    Platform::Ref<Platform::Canvas> canvas;
    Platform::Ref<Platform::SceneObject> fadePosition;
    Platform::Ref<Platform::Button> closeButton;
    Platform::Ref<Platform::Text> closeButtonText;
    Platform::Ref<Platform::Button> contactButton;
    Platform::Ref<Platform::SceneObject> objectToToggle;
    Platform::Ref<Platform::Text> title;
    Platform::Ref<Platform::Text> errorText;
    std::string defaultTitleKey = "errors.title";
    std::string defaultButtonKey = "errors.close";
    // The players' chat-server invitation that the contact button opens.
    std::string contactLink;

    void Awake() override;
    void OnDestroy() override;

    // Empty keys mean the default title and button text.
    void ShowError(const std::string& messageKey, const std::string& buttonTextKey, const std::string& titleKey,
                   Action additionalActionOnClose);
    void ShowError(const std::string& messageKey, Action additionalActionOnClose);
    // The failure's message key (UserException::GetText) with the default button.
    void ShowError(const std::exception& ex, const std::string& titleKey, Action additionalActionOnClose);
    // Fills and opens the dialog without a fade request of its own (after the open one, if any).
    void Show(const std::string& titleKey, const std::string& buttonTextKey, const std::string& messageKey,
              Action additionalActionOnClose);
    // Bound to the close button.
    void Close();

    bool IsOpen() const { return state_->open; }
    const std::string& MessageKey() const { return state_->shown.messageKey; }
    std::size_t WaitingErrors() const { return state_->waiting.size(); }

private:
    struct Request {
        std::string titleKey;
        std::string buttonTextKey;
        std::string messageKey;
        Action onClose;
        bool withFade = true;
    };
    struct State {
        bool open = false;
        bool holdsFade = false;
        Request shown;
        std::deque<Request> waiting;
        std::optional<uint64_t> languageToken;
    };
    // Opens the request now, or after the open one when the dialog is in use.
    void Enqueue(Request request);
    void Open(Request request);
    void RenderTexts();
    Platform::RuntimeState<State> state_;
};

} // namespace Ostrum::Quarn
