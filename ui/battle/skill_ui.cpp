#include "ui/battle/skill_ui.h"

#include "skills/cooldown_components.h"
#include "presentation/number_formatter.h"

namespace Brevane {

namespace {
void Show(const Platform::Ref<Platform::SceneObject>& object, bool visible) {
    if (auto* o = object.Get()) o->SetActive(visible);
}

// The cooldown's seconds are written to tenths ("0.0"): the text changes about every sixth frame,
// so it is written again only when the value has left the span of floats the formatter writes as
// it wrote the last one. Values without such a span (NaN, huge ones) are always written.
class TenthsWatch {
public:
    // Whether the value's text is surely the one of the last value seen.
    bool Unchanged(float value) {
        if (shown_.Holds(value)) return true;
        shown_ = NumberFormatter::FloatFormatSpan(value).value_or(NumberFormatter::FloatSpan{});
        return false;
    }

private:
    NumberFormatter::FloatSpan shown_; // empty until a value is seen
};
} // namespace

Platform::Routine FollowCooldown(std::shared_ptr<const CooldowningComponent> cooldown,
                                 std::function<void(const CooldowningComponent&)> step) {
    for (;;) {
        co_await Platform::NextFrame{};
        step(*cooldown);
    }
}

void SkillUI::SetImage(const std::string& spriteId) {
    if (auto* image = skillImage.Get()) image->sprite = imagesMap.Get(spriteId);
}

void SkillUI::StopCooldownRoutine() {
    if (cooldownRoutine_) StopRoutine(*cooldownRoutine_);
    cooldownRoutine_.reset();
}

void SkillUI::StartCooldown(std::shared_ptr<const CooldowningComponent> cooldowningComponent) {
    if (auto* text = cooldownText.Get()) text->Owner().SetActive(true);
    // A hidden button runs no routine: it catches up at the next cooldown or attach.
    if (!GetSceneObject() || !Owner().ActiveInHierarchy() || !cooldowningComponent) return;
    StopCooldownRoutine();
    cooldownRoutine_ = StartRoutine(FollowCooldown(std::move(cooldowningComponent),
                                                   [this, shown = TenthsWatch()](const CooldowningComponent& c) mutable {
        if (auto* view = cooldown.Get()) view->Set(c.Time, c.TimeLeft);
        if (auto* text = cooldownText.Get(); text && !shown.Unchanged(c.TimeLeft))
            text->SetText(NumberFormatter::GetFloatFormat(c.TimeLeft));
    }));
    if (auto* a = animator.Get()) a->SetTrigger("StartCd");
}

void SkillUI::EndCooldown() {
    StopCooldownRoutine();
    if (auto* view = cooldown.Get()) view->Set(1, 0);
    if (auto* text = cooldownText.Get()) text->Owner().SetActive(false);
    if (auto* a = animator.Get()) a->SetTrigger("EndCd");
}

void SkillUI::SetManaLayer(bool isEnoughMana) { Show(noMana, !isEnoughMana); }

void SkillUI::SetCastLayer(bool isActive) { Show(cast, isActive); }

void SkillUI::ResetUI() {
    StopCooldownRoutine();
    SetCastLayer(false);
    SetManaLayer(true);
    if (auto* image = skillImage.Get()) image->sprite = defaultSkillImage;
    if (auto* view = cooldown.Get()) view->Set(1, 0);
    if (auto* a = animator.Get()) {
        a->ResetTrigger("StartCd");
        a->ResetTrigger("EndCd");
        a->SetTrigger("Reset");
    }
    if (auto* text = cooldownText.Get()) text->Owner().SetActive(false);
}

void SkillUI::SetSelection(bool isSelected) { Show(selector, isSelected); }

void TapSkillUI::StartCooldown(std::shared_ptr<const CooldowningComponent> cooldowningComponent) {
    if (!GetSceneObject() || !Owner().ActiveInHierarchy() || !cooldowningComponent) return;
    if (cooldownRoutine_) StopRoutine(*cooldownRoutine_);
    cooldownRoutine_ = StartRoutine(FollowCooldown(std::move(cooldowningComponent), [this](const CooldowningComponent& c) {
        if (auto* view = durationUI.Get()) view->Set(c.Time, c.TimeLeft);
    }));
}

void TapSkillUI::EndCooldown() {
    if (cooldownRoutine_) StopRoutine(*cooldownRoutine_);
    cooldownRoutine_.reset();
    if (auto* view = durationUI.Get()) view->Set(1, 0);
}

} // namespace Brevane
