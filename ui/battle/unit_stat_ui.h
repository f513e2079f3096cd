#pragma once
#include <string>

#include "platform/object.h"
#include "platform/scene_object.h"
#include "platform/widgets.h"

namespace Brevane {

// A frame's armor: "<percent>%".
class ArmorUI : public Platform::BehaviourOf<ArmorUI> {
public:
    Platform::Ref<Platform::Text> armorValue;
    void Set(float armorPercent);
};

// A frame's health factor: "(x1.5)".
class HealthBonusUI : public Platform::BehaviourOf<HealthBonusUI> {
public:
    Platform::Ref<Platform::Text> factorText;
    void Set(float factor);
};

// A frame's auto-attack damage per hit: "75(x1.5)".
class UnitDamageUI : public Platform::BehaviourOf<UnitDamageUI> {
public:
    Platform::Ref<Platform::Text> unitDamageText;
    // Reads the auto-attack record; a missing or foreign record is logged and shows 0.
    void Set(const std::string& autoAttackSkillPath, float damageFactor, float damageBonus);
    void Set(float value);
};

} // namespace Brevane
