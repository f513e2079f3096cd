/*
 * Types dialog texts out and runs the opening and closing of the box around them. PlayText stores
 * the text and sets the SHOW trigger; the animation's event then leads to OnReadyToShowText, which
 * starts the typing. The end of typing comes back through OnAnimationEnd to OnTypingEnd, which may
 * start the auto-hide routine. A box already open skips the animation and types at once. Start has
 * to run first, since it adds the listener that auto-hiding depends on.
 */
#include "ui/text/dialog_controller.h"

#include "interfaces/api/translations.h"

namespace Brevane::UI {

void AnimatedText::PresetTextForResize(const std::string& value) {
    std::string written;
    written.reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
        // Only a backslash directly before n is replaced; any other backslash, also one at the
        // very end, is kept.
        if (value[i] == '\\' && i + 1 < value.size() && value[i + 1] == 'n') {
            written += '\n';
            ++i;
        } else {
            written += value[i];
        }
    }
    if (auto* t = text.Get()) {
        t->SetText(std::move(written));
        t->maxVisibleCharacters = 0;
    }
}

void AnimatedText::AnimateText(const std::string& value) {
    PresetTextForResize(value);
    auto* t = text.Get();
    // On an inactive object the text is written but stays invisible, and no routine starts.
    if (!t || !t->GetSceneObject() || !t->GetSceneObject()->ActiveInHierarchy()) return;
    // A new text replaces the one being typed.
    if (*typing_) StopRoutine(**typing_);
    *typing_ = StartRoutine(Type());
}

int AnimatedText::GetLengthWithoutTags(const std::string& value) {
    int count = 0;
    bool outside = true;
    for (const char c : value) {
        // A tag runs from "<" to the next ">", and neither bracket counts: "<b>Hi</b>" gives 2. A
        // ">" outside a tag is counted.
        if (outside && c != '<') ++count;
        outside = (outside && c != '<') || c == '>';
    }
    return count;
}

Platform::Routine AnimatedText::Type() {
    auto* t = text.Get();
    if (!t) co_return;
    const int length = GetLengthWithoutTags(t->GetText());
    while (true) {
        // The widget is looked up again on each pass because it may have gone during the wait.
        t = text.Get();
        if (!t) co_return;
        if (t->maxVisibleCharacters >= length) {
            // The handle is cleared before the listeners run, so one that starts a new text does
            // not stop the routine it is called from. An empty text gets here on the first pass,
            // without waiting.
            t->maxVisibleCharacters = -1;
            *typing_ = std::nullopt;
            OnAnimationEnd->Invoke();
            co_return;
        }
        ++t->maxVisibleCharacters;
        co_await Platform::WaitRealSeconds{timePerSymbol};
    }
}

void DialogController::Start() {
    std::weak_ptr<Platform::Object> self = weak_from_this();
    if (auto* typing = animatedText.Get())
        typing->OnAnimationEnd->AddListener([this, self] {
            // The signal belongs to the typing text and may outlive this dialog, so the raw
            // pointer is used only after the weak one locks.
            if (const auto alive = self.lock(); alive && !IsDestroyed()) OnTypingEnd();
        });
}

void DialogController::OnAnimationEvent(std::string_view name) {
    if (name == READY_TO_SHOW_TEXT) OnReadyToShowText();
}

void DialogController::PlayTextKey(const std::string& textKey, float timeToAutoHide,
                                   std::optional<std::vector<MultiLanguage::TextParameter>> textParams) {
    PlayTextKey(MultiLanguage::TextStateData{textKey, std::move(textParams)}, timeToAutoHide);
}

void DialogController::PlayTextKey(MultiLanguage::TextStateData textStateData, float timeToAutoHide) {
    // The state is kept beside the rendered string so that UpdateTranslation can render it again
    // in another language.
    textData_ = std::move(textStateData);
    timeToAutoHide_ = timeToAutoHide;
    PlayText(MultiLanguage::Render(textData_), timeToAutoHide);
}

void DialogController::PlayText(const std::string& text, float timeToAutoHide) {
    if (!CanBeReplaced) return;
    auto* typing = animatedText.Get();
    // Written invisibly before the box opens, so the previous text is not seen during the
    // animation.
    if (typing) typing->PresetTextForResize(text);
    textToShow_ = text;
    timeToAutoHide_ = timeToAutoHide;
    // A pending auto-hide belongs to the previous text and would close the box on the new one.
    if (*hidingRoutine_) StopRoutine(**hidingRoutine_);
    *hidingRoutine_ = std::nullopt;
    if (isShowing_) {
        if (typing) typing->AnimateText(textToShow_);
        return;
    }
    auto* a = animator.Get();
    if (!a || !a->controller) {
        OnReadyToShowText(); // a bubble without an opening animation is open at once
        return;
    }
    // A HIDE trigger still waiting from an earlier close must not act on the box being opened.
    a->ResetTrigger(HIDE);
    a->SetTrigger(SHOW);
    opening_ = true;
}

void DialogController::UpdateTranslation() {
    // A box that was never given a text state has nothing to say again: it stays as it is.
    if (!textData_.TranslationKey) return;
    PlayText(MultiLanguage::Render(textData_), timeToAutoHide_);
}

void DialogController::OnReadyToShowText() {
    isShowing_ = true;
    opening_ = false;
    if (auto* typing = animatedText.Get()) typing->AnimateText(textToShow_);
}

void DialogController::Hide() {
    isShowing_ = false;
    opening_ = false;
    if (auto* a = animator.Get()) a->SetTrigger(HIDE);
}

void DialogController::Clear() {
    if (*hidingRoutine_) StopRoutine(**hidingRoutine_);
    *hidingRoutine_ = std::nullopt;
    // Without a translation key, a later language change finds nothing to play again.
    textData_ = {};
    textToShow_.clear();
    if (auto* typing = animatedText.Get()) typing->PresetTextForResize(std::string());
    CanBeReplaced = true;
    Hide();
}

bool DialogController::IsTyping() const {
    if (!GetSceneObject() || !GetSceneObject()->ActiveInHierarchy()) return false;
    // While the box opens the typing has not begun, so the visible count cannot tell yet.
    if (opening_) return true;
    const AnimatedText* typing = animatedText.Get();
    const Platform::Text* t = typing ? typing->text.Get() : nullptr;
    // Typing ends by showing every character (a negative count).
    return isShowing_ && t && !t->GetText().empty() && t->maxVisibleCharacters >= 0;
}

void DialogController::SetTextSpeed(float seconds) {
    if (auto* typing = animatedText.Get()) typing->SetTextSpeed(seconds);
}

void DialogController::OnTypingEnd() {
    // The delay runs from the end of typing, not from PlayText; zero closes the box after a zero
    // wait.
    if (timeToAutoHide_ < 0.0f || !GetSceneObject() || !GetSceneObject()->ActiveInHierarchy()) return;
    *hidingRoutine_ = StartRoutine(AutoHide(timeToAutoHide_));
}

// The handle is dropped before Hide, so a later PlayText or Clear does not try to stop a routine
// that has finished.
Platform::Routine DialogController::AutoHide(float seconds) {
    co_await Platform::WaitRealSeconds{seconds};
    *hidingRoutine_ = std::nullopt;
    Hide();
    CanBeReplaced = true;
}

} // namespace Brevane::UI
