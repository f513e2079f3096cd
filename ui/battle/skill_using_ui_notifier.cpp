#include "ui/battle/skill_using_ui_notifier.h"

#include "battle/number_utils.h"
#include "presentation/number_formatter.h"

namespace Brevane {

namespace {
std::string Fill(const char* format, const std::string& value) {
    std::string text = format;
    if (const auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, value);
    return text;
}
} // namespace

void SkillUsingUINotifier::Play(const std::string& text, const char* trigger) {
    if (auto* t = notificationText.Get()) t->SetText(text);
    if (auto* a = animator.Get()) a->SetTrigger(trigger);
}

void SkillUsingUINotifier::PlayNoMana(float neededMana) {
    Play(Fill(MANA_FORMAT, std::to_string(TruncateToInt(neededMana))), "Cooldown");
}

void SkillUsingUINotifier::PlayCD(std::optional<float> timeLeft) {
    Play(Fill(CD_FORMAT, timeLeft ? NumberFormatter::GetFloatFormat(*timeLeft) : std::string()), "Cooldown");
}

void SkillUsingUINotifier::PlaySilence(std::optional<float> timeLeft) {
    Play(Fill(SILENCE_FORMAT, timeLeft ? NumberFormatter::GetFloatFormat(*timeLeft) : std::string()), "Silence");
}

void SkillUsingUINotifier::PlayCantCastDead() { Play(HERO_DEAD_TEXT, "Cooldown"); }

void SkillUsingUINotifier::PlayCantCastOnDead() { Play(TARGET_DEAD_TEXT, "Cooldown"); }

void SkillUsingUINotifier::SetSector(int32_t sectorNumber) {
    if (auto* position = skillUIPositionComponent.Get()) position->Segment = sectorNumber;
    const float degrees = rotationDegreePerSlot * static_cast<float>(sectorNumber);
    // Rotations grow counter-clockwise: the marker turns clockwise, its icon back upright.
    if (auto* r = rotatableObject.Get()) r->Rect().rotation = -degrees;
    if (auto* i = icon.Get()) i->Rect().rotation = degrees;
}

void SkillUsingUINotifier::SetPosition(Platform::Vector2 position) {
    if (auto* m = movableObject.Get()) m->Rect().SetPosition(position);
}

void SkillUsingUINotifier::SetScale(float scale) {
    if (auto* m = movableObject.Get()) m->Rect().localScale = {scale, scale};
}

void SkillUsingUINotifier::PlayBossPhrase(const MultiLanguage::TextStateData& textStateData, bool canBeReplaced) {
    OnBossPhrase.Invoke(textStateData, canBeReplaced, BOSS_PHRASE_TIME);
}

} // namespace Brevane
