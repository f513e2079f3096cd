#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/object.h"
#include "platform/scene_object.h"
#include "platform/signal.h"
#include "platform/widgets.h"
#include "presentation/text_state.h"
#include "ui/text/translatable.h"

namespace MultiLanguage {

// A text view that shows a translated text and shows it again whenever the language changes.
class TextState : public Platform::BehaviourOf<TextState>, public ITranslatable {
public:
    Platform::Ref<Platform::Text> textMesh;
    // Shown as it stands in the language table while no text state was given.
    std::string translationKey;
    bool isAutofillableOnStart = false;

    void SetTextKey(TextStateData data);
    void SetTextKey(std::string key, std::optional<std::vector<TextParameter>> parameters = std::nullopt);
    // Writes the text as given; a stored text state stays and comes back with the next language.
    void SetText(std::string text);
    void UpdateTranslation() override;
    const std::optional<TextStateData>& TextData() const { return *textData_; }

    void Start() override;
    void OnDestroy() override { StopTranslating(); }

private:
    void Write(std::string text);
    Platform::RuntimeState<std::optional<TextStateData>> textData_;
};

} // namespace MultiLanguage
