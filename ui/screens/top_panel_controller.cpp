/*
 * Writes currency amounts, level and experience to the top strip and plays currency changes as an
 * animation. SetDelta on a resource passes the amounts to its UI object, which sets the animator's
 * flags; the clip's events return through OnAnimationEvent and either clear the start flag or
 * raise OnReadyForValueUpdate. The resource relays that signal to the controller's listeners,
 * which call the emitter. Both relays are wired in the Start methods.
 */
#include "ui/screens/top_panel_controller.h"

#include <string>

#include "presentation/number_formatter.h"

namespace Brevane::UI {

void TopPanelResourceUI::SetValue(int64_t currency) {
    if (Platform::Text* t = resourceValueText.Get()) t->SetText(NumberFormatter::GetCurrencyFormat(currency));
}

void TopPanelResourceUI::SetDeltaValue(int64_t currency) {
    if (Platform::Text* t = resourceDeltaText.Get()) t->SetText(NumberFormatter::GetCurrencyFormat(currency));
}

void TopPanelResourceUI::StartDelta(bool isGood) {
    Platform::Animator* a = animator.Get();
    if (!a) return;
    // The direction is set before the start flag, so it is already right when the delta begins.
    a->SetBool(GOOD, isGood);
    a->SetBool(START_DELTA, true);
}

void TopPanelResourceUI::EndDelta() {
    // Without this the flag would stay true, and the next StartDelta would change nothing about
    // it.
    if (Platform::Animator* a = animator.Get()) a->SetBool(START_DELTA, false);
}

void TopPanelResourceUI::EndDeltaUpdateValueMoment() { OnReadyForValueUpdate.Invoke(); }

void TopPanelResourceUI::OnAnimationEvent(std::string_view name) {
    if (name == UPDATE_VALUE_EVENT) EndDeltaUpdateValueMoment();
    else if (name == END_DELTA_EVENT) EndDelta();
}

void TopPanelResource::Start() {
    TopPanelResourceUI* ui = topPanelResourceUI.Get();
    if (!ui) return;
    // The listener lives in the UI object's signal, so it holds a Ref instead of a bare this and
    // does nothing once the resource is gone.
    Platform::Ref<TopPanelResource> self(this);
    ui->OnReadyForValueUpdate.AddListener([self] {
        if (TopPanelResource* resource = self.Get()) resource->OnReadyForValueUpdate.Invoke();
    });
}

void TopPanelResource::SetValue(int64_t value) {
    if (TopPanelResourceUI* ui = topPanelResourceUI.Get()) ui->SetValue(value);
}

void TopPanelResource::SetDelta(int64_t value, int64_t delta) {
    TopPanelResourceUI* ui = topPanelResourceUI.Get();
    if (!ui) return;
    ui->SetValue(value);
    // A delta of 0 counts as not good. For value 120 and delta -30, the amount shows 120 at once,
    // Good is false and the delta text is formatted from -30.
    ui->StartDelta(delta > 0);
    ui->SetDeltaValue(delta);
}

void TopPanelController::Start() {
    // The Ref is copied into both listeners, so they don't depend on the controller; an emitter
    // assigned after Start would not reach them.
    Platform::Ref<TopPanelEcsEmitter> emitter = topPanelEcsEmitter;
    if (TopPanelResource* g = gold.Get())
        g->OnReadyForValueUpdate.AddListener([emitter] {
            if (TopPanelEcsEmitter* e = emitter.Get()) e->UpdateGoldValue();
        });
    if (TopPanelResource* h = hardCurrency.Get())
        h->OnReadyForValueUpdate.AddListener([emitter] {
            if (TopPanelEcsEmitter* e = emitter.Get()) e->UpdateHardValue();
        });
}

void TopPanelController::SetLevel(int32_t level) {
    if (Platform::Text* t = levelText.Get()) t->SetText(std::to_string(level));
}

void TopPanelController::SetExp(const ExperienceLevelData& expData) {
    if (DeltaBar* bar = expBar.Get()) bar->SetAsAbsolute(expData.LevelPart(), 0.0f);
}

void TopPanelController::Show() {
    if (Platform::SceneObject* o = objectToToggle.Get()) o->SetActive(true);
}

void TopPanelController::Hide() {
    if (Platform::SceneObject* o = objectToToggle.Get()) o->SetActive(false);
}

} // namespace Brevane::UI
