/*
 * Runs the cast bars from a routine that reads the live cast component once a frame. StartCast
 * hands the cast to Follow, the routine passes it to Step, and Step feeds its times to SetCast,
 * which draws them. EndCast can come from outside or from the routine itself, and both ways it
 * stops the following.
 */
#include "ui/battle/cast_ui.h"

#include <algorithm>
#include <cmath>

#include "presentation/number_formatter.h"
#include "presentation/text_state.h"

namespace Brevane {

namespace {
void Show(const Platform::Ref<Platform::SceneObject>& object, bool isVisible) {
    if (auto* o = object.Get()) o->SetActive(isVisible);
}

// The share of a cast still to run; a cast without a length has none left.
float RemainingShare(float maxSeconds, float currentSeconds) {
    // The negated test also catches a NaN length. Otherwise 0.5 s left of 2 s gives 0.25, and
    // times below zero or above the length are held at 0 and 1.
    if (!(maxSeconds > 0.0f) || !std::isfinite(currentSeconds)) return 0.0f;
    return std::clamp(currentSeconds / maxSeconds, 0.0f, 1.0f);
}
} // namespace

void CastUI::Follow(std::shared_ptr<CastingCasterComponent> cast, OstrumEcs::EntityPtr caster) {
    // Stopping comes first, so two routines never drive one bar; a null cast therefore just ends
    // the following.
    StopFollowing();
    if (!cast) return;
    castUpdateRoutine_ = StartRoutine(FollowRoutine(std::move(cast), caster));
}

void CastUI::StopFollowing() {
    if (castUpdateRoutine_) StopRoutine(*castUpdateRoutine_);
    castUpdateRoutine_.reset();
}

// The caster is held weakly so that a bar doesn't keep a removed entity alive. The cast is held
// strongly, so its address can't be reused by a new component and fool the comparison below.
Platform::Routine CastUI::FollowRoutine(std::shared_ptr<CastingCasterComponent> cast,
                                        OstrumEcs::EntityWeak caster) {
    for (;;) {
        co_await Platform::NextFrame{};
        const auto holder = caster.lock();
        if (!holder || holder->Get<CastingCasterComponent>() != cast.get()) {
            // The cast was broken or replaced without an end: nothing is left to show.
            EndCast();
            co_return;
        }
        Step(*cast);
    }
}

void CastSliderUI::StartCast(const std::string& name, std::shared_ptr<CastingCasterComponent> cast,
                             OstrumEcs::EntityPtr caster) {
    Show(objectToToggle, true);
    // The skill comes by its name key; the player reads the name in the current language, and a
    // name with no text shows no bare dots.
    if (auto* t = nameText.Get()) {
        const std::string shown = MultiLanguage::Render({name, std::nullopt});
        t->SetText(shown.empty() ? std::string() : shown + "...");
    }
    Follow(std::move(cast), std::move(caster));
}

void CastSliderUI::Step(const CastingCasterComponent& cast) { SetCast(cast.Time, cast.TimeLeft); }

void CastSliderUI::SetCast(float maxSeconds, float currentSeconds) {
    if (auto* s = slider.Get()) s->SetValue(RemainingShare(maxSeconds, currentSeconds));
}

void CastSliderUI::EndCast() {
    Show(objectToToggle, false);
    StopFollowing();
}

void CastSliderUI::SetVisible(bool isVisible) { Show(objectToToggle, isVisible); }

void PlayerCastUI::StartCast(const std::string&, std::shared_ptr<CastingCasterComponent> cast,
                             OstrumEcs::EntityPtr caster) {
    // The name is not used here, and unlike the slider bar this one leaves objectToToggle to
    // SetVisible.
    Follow(std::move(cast), std::move(caster));
}

void PlayerCastUI::Step(const CastingCasterComponent& cast) { SetCast(cast.Time, cast.TimeLeft); }

void PlayerCastUI::SetCast(float maxSeconds, float currentSeconds) {
    if (auto* image = durationImage.Get())
        image->SetFillAmount(maxFill * (1.0f - RemainingShare(maxSeconds, currentSeconds)));
    if (auto* t = timeText.Get()) {
        t->Owner().SetActive(true);
        t->SetText(NumberFormatter::GetFloatFormat(currentSeconds));
    }
}

void PlayerCastUI::EndCast() {
    // SetCast switches the time text on, so it has to run before the text is hidden below. A full
    // remaining share also brings the fill to 0.
    SetCast(1, 1);
    if (auto* image = durationImage.Get()) image->SetFillAmount(0);
    StopFollowing();
    if (auto* t = timeText.Get()) t->Owner().SetActive(false);
    if (auto* a = animator.Get()) a->SetTrigger("EndCast");
}

void PlayerCastUI::SetVisible(bool isVisible) { Show(objectToToggle, isVisible); }

} // namespace Brevane
