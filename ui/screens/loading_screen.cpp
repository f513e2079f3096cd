#include "ui/screens/loading_screen.h"

#include <cmath>
#include <string>

#include "platform/log.h"
#include "platform/time.h"
#include "battle/number_utils.h"
#include "presentation/text_state.h"
#include "ui/text/i18n.h"

namespace Brevane::UI {

void LoaderView::Awake() {
    if (instance_.Get() && instance_.Get() != this) return; // the first loader stays the one
    instance_ = this;
    Platform::SceneObject::DontDestroyOnLoad(GetSceneObject());
}

void LoaderView::Update() {
    Platform::Image* image = fillableImage.Get();
    if (!image) return;
    const float before = image->FillAmount();
    const float next = before + fillSpeed * Platform::Time::DeltaTime();
    if (currentMaxPercent_ != 100 && next >= static_cast<float>(currentMaxPercent_) / 100.0f) return;
    image->SetFillAmount(next);
    // The text follows the bar: a bar that stands still (no speed, stopped time, already full)
    // leaves it as it is.
    if (Platform::Text* text = loadingPercent.Get(); text && image->FillAmount() != before) {
        const int percent = Brevane::TruncateToInt(image->FillAmount() * 100.0f);
        const auto format = MultiLanguage::I18N::Find(LOADING_FORMAT);
        if (!format && !*missingFormatLogged_) {
            *missingFormatLogged_ = true;
            Platform::Log::Error(std::string("The language table has no \"") + LOADING_FORMAT +
                                 "\": the loader shows the bare percent");
        }
        text->SetText(MultiLanguage::FormatComposite(format.value_or("{0}%"), {std::to_string(percent)}));
    }
    if (image->FillAmount() == 1.0f && !isLoadInvoked_) {
        isLoadInvoked_ = true;
        OnLoad.Invoke();
    }
    // A full bar that has told of its load stands still until the next loading starts.
    if (image->FillAmount() == 1.0f && isLoadInvoked_ && fillSpeed >= 0.0f) Sleep();
}

void LoaderView::SetActive(bool isActive) {
    if (Platform::SceneObject* root = objectToToggle.Get()) root->SetActive(isActive);
    if (Platform::Canvas* c = canvas.Get()) c->SetEnabled(isActive);
}

void LoaderView::ResetLoading() {
    if (Platform::Image* image = fillableImage.Get()) image->SetFillAmount(0.0f);
    isLoadInvoked_ = false;
    currentMaxPercent_ = 0;
    Wake();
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
