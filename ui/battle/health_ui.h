#pragma once
#include "ecs/engine/curve_timer.h"
#include "platform/object.h"
#include "platform/scene_object.h"
#include "platform/widgets.h"

namespace Brevane {

// A health view of a unit frame: the bars and texts that show a unit's health, shield and
// potential heal (all in health points).
class HealthUI : public Platform::Behaviour {
public:
    virtual void SetHealth(float maxHealth, float currentHealth, float potentialHeal, float shield) = 0;
};

// The animated bar of a frame. Its four images fill cumulatively (health, then the damage trail,
// then the potential heal, then the shield at the back); a hit leaves a trail that the damage curve
// shrinks over damageAnimationDuration.
class HealthFillBarUI : public Platform::BehaviourOf<HealthFillBarUI, HealthUI> {
public:
    Platform::Ref<Platform::Image> healthHex;
    Platform::Ref<Platform::Image> shieldHex;
    Platform::Ref<Platform::Image> damageHex;
    Platform::Ref<Platform::Image> potentialHealHex;
    Platform::Ref<Platform::Text> healthText;
    Platform::Ref<Pellwick::CurveTimer> damageCurve;
    float damageAnimationDuration = 0.5f;

    void SetHealth(float maxHealth, float newHealth, float potentialHeal, float shield) override;
    // One frame of the trail: the curve's value at the elapsed share of the animation.
    void UpdateHealthAnimationStep(float damagePart, bool isEnd);
    // Draws the given values at once.
    void Draw(float maxHealth, float currentHealth, float potentialHeal, float shield, float damage);

    float DamageLeft() const { return damageLeft_; }

private:
    bool isInitialized_ = false;
    float currentHealth_ = 0.0f;
    float maxHealth_ = 0.0f;
    float potentialHeal_ = 0.0f;
    float shield_ = 0.0f;
    float initialDamage_ = 0.0f;
    float damageLeft_ = 0.0f;
};

// Shows the current health as a whole number.
class TextHealthUI : public Platform::BehaviourOf<TextHealthUI, HealthUI> {
public:
    Platform::Ref<Platform::Text> healthText;
    void SetHealth(float maxHealth, float currentHealth, float potentialHeal, float shield) override;
};

// Shows the maximum health as a whole number.
class MaxHealthUI : public Platform::BehaviourOf<MaxHealthUI, HealthUI> {
public:
    Platform::Ref<Platform::Text> healthText;
    void SetHealth(float maxHealth, float currentHealth, float potentialHeal, float shield) override;
};

} // namespace Brevane
