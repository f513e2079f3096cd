#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/animation.h"
#include "platform/object.h"
#include "platform/routine.h"
#include "platform/scene_object.h"
#include "platform/signal.h"
#include "platform/widgets.h"
#include "presentation/text_state.h"
#include "ui/text/translatable.h"

namespace Brevane::UI {

// A text that types itself out one visible character at a time, on real time.
class AnimatedText : public Platform::BehaviourOf<AnimatedText> {
public:
    Platform::Ref<Platform::Text> text;
    float timePerSymbol = 0.03f;
    Platform::RuntimeState<Platform::Signal<>> OnAnimationEnd;

    // Writes the text ("\n" written as backslash n becomes a line break) with nothing visible yet.
    void PresetTextForResize(const std::string& value);
    // Writes it and, when the text is shown in the scene, starts typing it.
    void AnimateText(const std::string& value);
    void SetTextSpeed(float seconds) { timePerSymbol = seconds; }
    // Drops every listener of the end of typing.
    void ClearOnAnimationEndHandlers() { OnAnimationEnd->RemoveAllListeners(); }
    // Characters outside markup tags.
    static int GetLengthWithoutTags(const std::string& value);

private:
    Platform::Routine Type();
    Platform::RuntimeState<std::optional<Platform::RoutineHandle>> typing_;
};

// A speech bubble: opens with its "Show" animation, types its text, and closes by itself after a
// delay of real time (a negative delay keeps it open until Hide). It follows language changes.
class DialogController : public Platform::BehaviourOf<DialogController>, public MultiLanguage::ITranslatable {
public:
    static constexpr const char* SHOW = "Show";
    static constexpr const char* HIDE = "Hide";
    // The show animation's event once the box is open.
    static constexpr const char* READY_TO_SHOW_TEXT = "ReadyToShowText";

    Platform::Ref<AnimatedText> animatedText;
    Platform::Ref<Platform::Animator> animator;
    bool CanBeReplaced = true;

    void PlayTextKey(const std::string& textKey, float timeToAutoHide,
                     std::optional<std::vector<MultiLanguage::TextParameter>> textParams = std::nullopt);
    void PlayTextKey(MultiLanguage::TextStateData textStateData, float timeToAutoHide);
    void PlayText(const std::string& text, float timeToAutoHide);
    void UpdateTranslation() override;
    // Called by the show animation once the bubble is open.
    void OnReadyToShowText();
    void Hide();
    // Drops what the box says and closes it: a later opening shows nothing of it.
    void Clear();
    void SetTextSpeed(float seconds);
    bool IsShowing() const { return isShowing_; }
    // Whether a text given to the box is still on its way: the box opening for it, or typing it.
    // A box out of the scene types nothing and is never typing.
    bool IsTyping() const;
    const std::string& TextToShow() const { return textToShow_; }

    void Start() override;
    void OnDisable() override {
        isShowing_ = false;
        opening_ = false;
    }
    void OnDestroy() override { StopTranslating(); }
    void OnAnimationEvent(std::string_view name) override;

private:
    void OnTypingEnd();
    Platform::Routine AutoHide(float seconds);

    MultiLanguage::TextStateData textData_;
    bool isShowing_ = false;
    bool opening_ = false; // the show animation runs for a text it has not shown yet
    std::string textToShow_;
    float timeToAutoHide_ = -1.0f;
    Platform::RuntimeState<std::optional<Platform::RoutineHandle>> hidingRoutine_;
};

} // namespace Brevane::UI
