#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ecs/engine/abstract_container.h"
#include "platform/object.h"
#include "platform/scene_object.h"
#include "platform/widgets.h"
#include "presentation/text_state.h"
#include "ui/battle/duration_ui.h"
#include "ui/text/text_state_view.h"

namespace MultiLanguage {

// A list of text rows in the order they were added. Keys are one byte and wrap: after 255 rows
// the next one takes over key 0.
class TextStateContainer
    : public Platform::BehaviourOf<TextStateContainer, Pellwick::AbstractContainer<uint8_t, TextState>> {
public:
    void AddItems(const std::vector<TextStateData>& items);
    TextState* AddItem(const TextStateData& data);
    uint8_t LastId() const { return *lastId_; }

private:
    Platform::RuntimeState<uint8_t> lastId_;
};

// Two text states side by side (a name and its value).
class DoubleText : public Platform::BehaviourOf<DoubleText> {
public:
    Platform::Ref<TextState> firstText;
    Platform::Ref<TextState> secondText;
    void Set(const TextStateData& firstData, const TextStateData& secondData);
};

// A picture with its text.
class TextImage : public Platform::BehaviourOf<TextImage> {
public:
    Platform::Ref<Platform::Image> icon;
    Platform::Ref<TextState> text;
    void Set(Platform::SpritePtr picture, const TextStateData& textData);
};

// A text that lives in another branch of the layout (drawn over something else) yet follows this
// widget's visibility.
class AnchoredText : public Platform::BehaviourOf<AnchoredText> {
public:
    Platform::Ref<Platform::Text> text;
    Platform::Ref<Platform::SceneObject> targetTransform;
    void Start() override;
    void OnEnable() override { Show(true); }
    void OnDisable() override { Show(false); }

private:
    void Show(bool shown);
};

// Something shown or hidden as a whole.
class HideableObject : public Platform::BehaviourOf<HideableObject> {
public:
    Platform::Ref<Platform::SceneObject> objectToToggle;

protected:
    void Toggle(bool shown);
};

// A text shown only while it has something to say.
class HideableText : public Platform::BehaviourOf<HideableText, HideableObject> {
public:
    Platform::Ref<TextState> text;
    // Shown for a key that is neither missing nor empty; the text state is stored either way.
    void SetTextKey(std::optional<std::string> translationKey, std::optional<std::vector<std::string>> translationParams);
    void SetText(const std::string& value);
};

} // namespace MultiLanguage

namespace Brevane {

// A sliced image filled by the share of a duration.
class SlicedFilledProgressUI : public Platform::BehaviourOf<SlicedFilledProgressUI, DurationUI> {
public:
    Platform::Ref<Platform::Image> durationImage;
    void Set(float maxValue, float currentValue) override;
};

// Brings a scrolled list back to its top whenever the list goes out of sight.
class ScrollReseter : public Platform::BehaviourOf<ScrollReseter> {
public:
    Platform::Ref<Platform::SceneObject> listTransform;
    void ResetScroll();
    void OnDisable() override { ResetScroll(); }
};

// A button that knows its label.
class UsefullButton : public Platform::BehaviourOf<UsefullButton, Platform::Button> {
public:
    Platform::Ref<MultiLanguage::TextState> buttonText;
    // The stored label, else the first text state on the button or below it (hidden ones too).
    MultiLanguage::TextState* ButtonText();
    void SetButtonText(MultiLanguage::TextState* value) { buttonText = value; }
};

// Logs where a node stands, every frame (for laying out screens).
class PositionDebugger : public Platform::BehaviourOf<PositionDebugger> {
public:
    Platform::Ref<Platform::SceneObject> rectTransform;
    void Update() override;
};

} // namespace Brevane
