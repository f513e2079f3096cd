#include "ui/battle/battle_ui_skill_view.h"

#include <cmath>
#include <utility>
#include <vector>

#include "interfaces/api/translations.h"
#include "presentation/number_formatter.h"
#include "presentation/text_state.h"

namespace Brevane {

void BattleUISkillView::Init(Platform::SpritePtr sprite) {
    if (auto* icon = skillIcon.Get()) icon->sprite = std::move(sprite);
    if (auto format = Translations::GetString(COOLDOWN_FORMAT_KEY)) cooldownFormat_ = std::move(*format);
}

void BattleUISkillView::SetTimerText(const std::string& text) {
    if (auto* t = timerText.Get()) t->SetText(text);
}

void BattleUISkillView::SetCooldownState() {
    SetTimerText(MultiLanguage::Render({COOLDOWN_KEY, std::nullopt}));
}

void BattleUISkillView::SetCastingState() {
    SetTimerText(MultiLanguage::Render({CASTING_KEY, std::nullopt}));
}

void BattleUISkillView::UpdateCooldownTimer(float seconds, float totalCooldown) {
    // The format's own number form ("F1") is written here: one decimal, '.' whatever the locale.
    SetTimerText(MultiLanguage::FormatComposite(cooldownFormat_, {NumberFormatter::GetFloatFormat(seconds)}));
    // A cooldown without length leaves nothing to fill, rather than a share of infinity.
    const float share = totalCooldown > 0.0f && std::isfinite(seconds) ? seconds / totalCooldown : 0.0f;
    if (auto* image = cooldownImage.Get()) image->SetFillAmount(share);
}

void BattleUISkillView::SetSelection(bool isSelected) {
    if (auto* o = selector.Get()) o->SetActive(isSelected);
}

} // namespace Brevane
