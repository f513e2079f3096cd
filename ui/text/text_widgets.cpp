/*
 * Small widgets that pass text states, sprites, fill shares and visibility on to the scene parts
 * they refer to. Each reference is looked up at the moment of use, and a missing one skips just
 * the work that needs it. Text states go to a TextState, which stores them and renders them again
 * at a language switch, so the widgets keep no copy.
 */
#include "ui/text/text_widgets.h"

#include "platform/log.h"
#include "presentation/number_formatter.h"

namespace MultiLanguage {

void TextStateContainer::AddItems(const std::vector<TextStateData>& items) {
    for (const TextStateData& item : items) AddItem(item);
}

TextState* TextStateContainer::AddItem(const TextStateData& data) {
    InitIfNeed();
    TextState* row = AbstractContainer::AddItem(*lastId_);
    if (row) {
        row->SetTextKey(data);
        // A row is put after its siblings, whatever place the container gave it.
        row->GetSceneObject()->SetAsLastSibling();
    }
    ++*lastId_; // one byte: 255 is followed by 0
    return row;
}

void DoubleText::Set(const TextStateData& firstData, const TextStateData& secondData) {
    if (auto* t = firstText.Get()) t->SetTextKey(firstData);
    if (auto* t = secondText.Get()) t->SetTextKey(secondData);
}

void TextImage::Set(Platform::SpritePtr picture, const TextStateData& textData) {
    if (auto* i = icon.Get()) i->sprite = std::move(picture);
    if (auto* t = text.Get()) t->SetTextKey(textData);
}

// Once moved under the target, the text is no longer below this widget and would not be hidden
// with it; OnEnable and OnDisable pass the visibility on.
void AnchoredText::Start() {
    Platform::Text* t = text.Get();
    Platform::SceneObject* target = targetTransform.Get();
    if (t && target) t->GetSceneObject()->SetParent(target, true);
}

void AnchoredText::Show(bool shown) {
    if (Platform::Text* t = text.Get()) t->GetSceneObject()->SetActive(shown);
}

void HideableObject::Toggle(bool shown) {
    if (Platform::SceneObject* o = objectToToggle.Get()) o->SetActive(shown);
}

void HideableText::SetTextKey(std::optional<std::string> translationKey,
                              std::optional<std::vector<std::string>> translationParams) {
    // Worked out before the key is moved into the text state below; a moved-from string says
    // nothing reliable about its former content.
    const bool shown = translationKey && !translationKey->empty();
    std::optional<std::vector<TextParameter>> parameters;
    if (translationParams) parameters = std::vector<TextParameter>(translationParams->begin(), translationParams->end());
    if (auto* t = text.Get()) t->SetTextKey(TextStateData{std::move(translationKey), std::move(parameters)});
    Toggle(shown);
}

void HideableText::SetText(const std::string& value) {
    if (auto* t = text.Get()) t->SetText(value);
    Toggle(!value.empty());
}

} // namespace MultiLanguage

namespace Brevane {

// A maximum of 4 with a current value of 1 fills 0.25 of the image.
void SlicedFilledProgressUI::Set(float maxValue, float currentValue) {
    // An empty maximum has no share to show.
    if (auto* image = durationImage.Get()) image->SetFillAmount(maxValue != 0.0f ? currentValue / maxValue : 0.0f);
}

void ScrollReseter::ResetScroll() {
    if (Platform::SceneObject* list = listTransform.Get()) list->Rect().anchoredPosition.y = 0.0f;
}

MultiLanguage::TextState* UsefullButton::ButtonText() {
    if (auto* stored = buttonText.Get()) return stored;
    // A label found by the search is stored for later calls; while none is found, each call
    // searches again.
    if (Platform::SceneObject* o = GetSceneObject())
        buttonText = o->GetBehaviourInChildren<MultiLanguage::TextState>(true);
    return buttonText.Get();
}

void PositionDebugger::Update() {
    Platform::SceneObject* o = rectTransform.Get();
    if (!o) return;
    const Platform::Vector2 p = o->Rect().Position();
    Platform::Log::Info("pos: (" + NumberFormatter::GetFloatFormat(p.x) + ", " + NumberFormatter::GetFloatFormat(p.y) +
                        ", 0.0)");
}

} // namespace Brevane
