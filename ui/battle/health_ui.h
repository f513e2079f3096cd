#pragma once
#include "platform/scene_object.h"

namespace Brevane {

// A health view of a unit frame: the bars and texts that show a unit's health, shield and
// potential heal (all in health points).
class HealthUI : public Platform::Behaviour {
public:
    virtual void SetHealth(float maxHealth, float currentHealth, float potentialHeal, float shield) = 0;
};

} // namespace Brevane
