/*
 * Keeps a stack of open fade requests and shows the dimming image while the stack holds any. Set
 * pushes a request, colours the image and moves the fade behind the asking element; Hide pops one.
 * Each Set therefore needs its own Hide: after two Sets, the first Hide leaves the fade up.
 */
#include "app/overlays/fade_ui.h"

#include "platform/log.h"

namespace Ostrum::Quarn {

void FadeUI::Awake() {
    Platform::SceneObject::DontDestroyOnLoad(GetSceneObject());
    // A Set that came before Awake keeps its fade.
    if (stack_->empty()) SetFadeShown(false);
}

void FadeUI::Set(Platform::SceneObject* fadePosition, std::optional<Platform::Color> color) {
    Set(fadePosition, color.value_or(defaultColor));
}

void FadeUI::Set(Platform::SceneObject* fadePosition, Platform::Color color) {
    SetFadeShown(true);
    stack_->push_back(FadeData{fadePosition, color});
    if (Platform::Image* image = fade.Get()) image->color = color;
    Platform::SceneObject* m = movable.Get();
    // Skips a move under itself or its own descendant, which would close a loop in the hierarchy.
    if (m && fadePosition && m != fadePosition && !fadePosition->IsChildOf(m)) {
        m->SetParent(fadePosition);
        m->SetAsFirstSibling(); // behind the element that asked for it
    }
}

void FadeUI::Hide() {
    if (stack_->empty()) {
        Platform::Log::Warning("FadeUI: a fade was hidden with no open request");
        return;
    }
    stack_->pop_back();
    if (stack_->empty()) SetFadeShown(false);
}

bool FadeUI::IsShown() const {
    const Platform::Image* image = fade.Get();
    return image && image->GetSceneObject()->ActiveSelf();
}

void FadeUI::SetFadeShown(bool shown) {
    if (Platform::Image* image = fade.Get()) image->GetSceneObject()->SetActive(shown);
}

} // namespace Ostrum::Quarn
