#include "ui/screens/loading_screen.h"

#include <cmath>
#include <string>

#include "platform/time.h"

namespace Brevane::UI {

void LoaderView::Awake() {
    if (instance_.Get() && instance_.Get() != this) return; // the first loader stays the one
    instance_ = this;
    Platform::SceneObject::DontDestroyOnLoad(GetSceneObject());
}

void LoaderView::Update() {
    Platform::Image* image = fillableImage.Get();
    if (!image) return;
    const float next = image->FillAmount() + fillSpeed * Platform::Time::DeltaTime();
    if (currentMaxPercent_ != 100 && next >= static_cast<float>(currentMaxPercent_) / 100.0f) return;
    image->SetFillAmount(next);
    if (Platform::Text* text = loadingPercent.Get()) {
        // The fill lies within 0 and 1, so the whole percentage always fits an int.
        const int percent = static_cast<int>(std::trunc(image->FillAmount() * 100.0f));
        text->SetText(std::to_string(percent) + "%");
    }
    if (image->FillAmount() == 1.0f && !isLoadInvoked_) {
        isLoadInvoked_ = true;
        OnLoad.Invoke();
    }
}

void LoaderView::SetActive(bool isActive) {
    if (Platform::SceneObject* root = objectToToggle.Get()) root->SetActive(isActive);
    if (Platform::Canvas* c = canvas.Get()) c->SetEnabled(isActive);
}

void LoaderView::ResetLoading() {
    if (Platform::Image* image = fillableImage.Get()) image->SetFillAmount(0.0f);
    isLoadInvoked_ = false;
    currentMaxPercent_ = 0;
}

float LoaderView::Fill() const {
    const Platform::Image* image = fillableImage.Get();
    return image ? image->FillAmount() : 0.0f;
}

bool LoaderView::IsShown() const {
    const Platform::SceneObject* root = objectToToggle.Get();
    return root && root->ActiveSelf();
}

} // namespace Brevane::UI
