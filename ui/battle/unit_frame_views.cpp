/*
 * Pushes values into the widgets of unit frames and the boss panel. The setters check their widget
 * references first, so a partly wired frame updates what it has. Most of these views keep no state
 * of their own; the boss picture is the exception, since it owns the scene copy it last made and
 * must destroy it before showing another.
 */
#include "ui/battle/unit_frame_views.h"

#include "battle/number_utils.h"
#include "platform/log.h"

namespace Brevane {

void NameUI::SetName(const std::string& nameKey) {
    if (auto* t = nameText.Get()) t->SetTextKey(nameKey);
}

void SpriteUI::SetSprite(const std::string& spriteId) {
    if (auto* i = image.Get()) i->Set(spriteId);
}

void UnitClassUI::SetClass(UnitClass unitClass) {
    // Both badges get the class sprite now, so SetDead needs no class and only drives the animator
    // and the total-death sprite.
    if (auto* i = classImage.Get(); i && classImages) i->sprite = classImages->Get(unitClass);
    if (auto* i = deadClassImage.Get(); i && deadClassImages) i->sprite = deadClassImages->Get(unitClass);
}

void UnitClassUI::SetDead(bool isTotallyDead) {
    if (isTotallyDead)
        if (auto* i = deadImage.Get()) i->sprite = totallyDeadSprite;
    if (auto* a = animator.Get()) {
        a->SetBool(TAP_SKILL_READY, false);
        a->SetBool(DEAD, true);
    }
}

void UnitClassUI::SetAlive() {
    if (auto* a = animator.Get()) a->SetBool(DEAD, false);
}

void BossHealthBarUI::SetHealth(float maxHealth, float currentHealth, float, float) {
    // A maximum of 0 draws an empty bar rather than a share of nothing.
    if (auto* bar = healthBar.Get()) bar->SetFillAmount(maxHealth > 0.0f ? currentHealth / maxHealth : 0.0f);
    if (auto* text = healthText.Get())
        text->SetText(std::to_string(TruncateToInt(currentHealth)) + "/" + std::to_string(TruncateToInt(maxHealth)));
}

void BossImageUI::SetSprite(const std::string& bossImageId) {
    // Clearing comes before the checks, so a failed lookup leaves no picture rather than the
    // previous boss's.
    Clear();
    Platform::SceneObject* parent = position.Get();
    if (!bossImages || !parent) {
        Platform::Log::Error("The boss picture \"" + bossImageId + "\" has no map or place to be shown");
        return;
    }
    const Platform::SceneObject* picture = bossImages->Get(bossImageId).Get();
    if (!picture) {
        Platform::Log::Error("No boss picture for \"" + bossImageId + "\" and no fallback");
        return;
    }
    Platform::SceneObject* copy = Platform::SceneObject::Instantiate(*picture, parent);
    // The copy is switched on explicitly because a template may be stored inactive.
    if (copy) copy->SetActive(true);
    *currentImage_ = copy;
}

void BossImageUI::Clear() {
    if (auto* shown = currentImage_->Get()) Platform::SceneObject::Destroy(shown);
    *currentImage_ = nullptr;
}

} // namespace Brevane
