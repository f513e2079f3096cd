#include "ui/battle/health_ui.h"

#include <algorithm>
#include <string>

#include "battle/number_utils.h"

namespace Brevane {

namespace {
void SetFill(const Platform::Ref<Platform::Image>& image, float value) {
    if (auto* i = image.Get()) i->SetFillAmount(value);
}
void SetWholeNumber(const Platform::Ref<Platform::Text>& text, float value) {
    if (auto* t = text.Get()) t->SetText(std::to_string(TruncateToInt(value)));
}
} // namespace

void HealthFillBarUI::SetHealth(float maxHealth, float newHealth, float potentialHeal, float shield) {
    maxHealth_ = maxHealth;
    potentialHeal_ = potentialHeal;
    shield_ = shield;
    if (!isInitialized_) {
        currentHealth_ = newHealth;
        Draw(maxHealth_, currentHealth_, potentialHeal_, shield_, 0.0f);
        isInitialized_ = true;
        return;
    }
    // A trail still running carries its remainder into the new one; a heal eats into it first.
    initialDamage_ = std::max(0.0f, damageLeft_ + currentHealth_ - newHealth);
    currentHealth_ = newHealth;
    if (auto* timer = damageCurve.Get()) {
        Platform::Ref<HealthFillBarUI> self(this);
        // With no trail left to shrink (a heal, a shield, a heal eating the whole trail) every step
        // of the curve would draw the same values: the first step draws them and the timer rests
        // until the next change starts it again.
        const bool flat = initialDamage_ == 0.0f;
        timer->Set(damageAnimationDuration, [self, flat](float value, bool finished) {
            auto* bar = self.Get();
            if (!bar) return;
            bar->UpdateHealthAnimationStep(value, finished);
            if (flat)
                if (auto* curve = bar->damageCurve.Get()) curve->Pause();
        });
        timer->StartTimer();
    } else {
        // Without a timer the bar cannot animate: it shows the end of the trail at once.
        UpdateHealthAnimationStep(0.0f, true);
    }
}

void HealthFillBarUI::UpdateHealthAnimationStep(float damagePart, bool) {
    damageLeft_ = initialDamage_ * damagePart;
    Draw(maxHealth_, currentHealth_, potentialHeal_, shield_, damageLeft_);
}

void HealthFillBarUI::Draw(float maxHealth, float currentHealth, float potentialHeal, float shield, float damage) {
    const float total = maxHealth + shield;
    const float h = currentHealth / total;
    const float s = shield / total;
    const float f = 1.0f - (h + s);
    // Small units (a maximum of 100 or less) never show a trail.
    const float d = maxHealth > 100.0f ? std::min(damage / total, f) : 0.0f;
    const float p = std::min(f - d, potentialHeal / total);
    SetFill(healthHex, h);
    SetFill(damageHex, h + d);
    SetFill(potentialHealHex, h + d + p);
    SetFill(shieldHex, s + (h + d) + p);
    SetWholeNumber(healthText, currentHealth);
}

void TextHealthUI::SetHealth(float, float currentHealth, float, float) { SetWholeNumber(healthText, currentHealth); }

void MaxHealthUI::SetHealth(float maxHealth, float, float, float) { SetWholeNumber(healthText, maxHealth); }

} // namespace Brevane
