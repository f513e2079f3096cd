#include "ui/battle/skill_ui.h"

#include "skills/cooldown_components.h"
#include "presentation/number_formatter.h"

namespace Brevane {

namespace {
void Show(const Platform::Ref<Platform::SceneObject>& object, bool visible) {
    if (auto* o = object.Get()) o->SetActive(visible);
}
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
    resting_ = false;
}

bool SkillUI::OnShrunkPart() const {
    const Platform::SceneObject* part = shrinkingPart.Get();
    return part && (part->Rect().localScale.x == 0.0f || part->Rect().localScale.y == 0.0f);
}

void SkillUI::StartCooldown(std::shared_ptr<const CooldowningComponent> cooldowningComponent) {
    if (auto* text = cooldownText.Get()) text->Owner().SetActive(true);
    // A hidden button runs no routine: it catches up at the next cooldown or attach.
    if (!GetSceneObject() || !Owner().ActiveInHierarchy() || !cooldowningComponent) return;
    StopCooldownRoutine();
    shownCooldown_ = std::move(cooldowningComponent);
    shownSpan_ = {};
    cooldownRoutine_ = StartRoutine(FollowCooldown(shownCooldown_, [this](const CooldowningComponent& c) {
        // Nothing of the button is drawn while its part stands shrunk: the values wait for it to open.
        resting_ = OnShrunkPart();
        if (!resting_) ShowCooldown(c);
    }));
    if (auto* a = animator.Get()) a->SetTrigger("StartCd");
}

void SkillUI::ShowCooldown(const CooldowningComponent& c) {
    if (auto* view = cooldown.Get()) view->Set(c.Time, c.TimeLeft);
    // The seconds are written to tenths ("0.0"), so the text changes about every sixth frame: it is
    // written again only when the value leaves the span of floats written as the last text.
    // Values without a span (NaN, huge ones) are always written.
    auto* text = cooldownText.Get();
    if (!text || shownSpan_.Holds(c.TimeLeft)) return;
    shownSpan_ = NumberFormatter::FloatFormatSpan(c.TimeLeft).value_or(NumberFormatter::FloatSpan{});
    text->SetText(NumberFormatter::GetFloatFormat(c.TimeLeft));
}

void SkillUI::WakeFromShrunkPart() {
    // The part may open after this frame's step: the values of this moment are shown at once.
    if (!resting_ || !shownCooldown_) return;
    resting_ = false;
    ShowCooldown(*shownCooldown_);
}

void SkillUI::EndCooldown() {
    StopCooldownRoutine();
    shownCooldown_.reset();
    if (auto* view = cooldown.Get()) view->Set(1, 0);
    if (auto* text = cooldownText.Get()) text->Owner().SetActive(false);
    if (auto* a = animator.Get()) a->SetTrigger("EndCd");
}

void SkillUI::SetManaLayer(bool isEnoughMana) { Show(noMana, !isEnoughMana); }

void SkillUI::SetCastLayer(bool isActive) { Show(cast, isActive); }

void SkillUI::ResetUI() {
    StopCooldownRoutine();
    shownCooldown_.reset();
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
