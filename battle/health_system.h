#pragma once
#include <optional>
#include <string>
#include <vector>

#include "battle/health_trigger_component.h"
#include "battle/vitals_events.h"
#include "registry/nodes/battle.h"
#include "ecs/system.h"

namespace Brevane {

// Applies every change of a unit's health, marks a living unit dead at zero, reports overheal and
// fires the unit's health triggers when its percentage crosses their thresholds.
class HealthSystem : public OstrumEcs::EcsSystem {
public:
    using HealthNode = Nodes::HealthSystem_HealthNode;
    using HealthTriggerNode = Nodes::HealthSystem_HealthTriggerNode;

    void UpdateHealth(HealthChangeEvent& e, HealthNode& node);
    void UpdateHealth(HealthChangeEvent& e, HealthTriggerNode& node);

    static void Bind(OstrumEcs::Binder<HealthSystem>& b) {
        b.On<HealthChangeEvent, HealthNode, &HealthSystem::UpdateHealth>(2);
        b.On<HealthChangeEvent, HealthTriggerNode, &HealthSystem::UpdateHealth>(3);
    }

    // The health percentages before and after a change that has been applied. None when either
    // maximum is not above 0: a unit without health to speak of crosses no threshold.
    struct Percentages {
        float Before = 0.0f;
        float Now = 0.0f;
    };
    static std::optional<Percentages> PercentagesOf(float currentHealth, float maxHealth, float realHPDelta,
                                                    float maxHPDelta);

    // The triggers whose thresholds lie between the two percentages, both ends included, in the
    // order health passed them; none when no whole percentage was crossed.
    struct Crossing {
        int32_t Percent = 0;
        HealthTriggerData* Trigger = nullptr;
    };
    static std::vector<Crossing> SelectTriggers(HealthTriggerComponent& triggers, Percentages p);
    // The path of the skill a selected trigger uses, or none when the trigger ends the walk: no
    // skill for the direction, or a one-off trigger already used.
    static const std::string* SkillToFire(const HealthTriggerData& trigger, bool isUp);

private:
    void FireTrigger(const OstrumEcs::EntityPtr& unit, HealthTriggerData& trigger, const std::string& skillPath);
    // The trigger's skill: the cached entity of the path, or a new one made from its record.
    static OstrumEcs::EntityPtr TriggerSkill(const std::string& skillPath);
    // Uses the skill and then removes it, unless it is a shared cached one.
    static void UseTriggerSkill(const OstrumEcs::EntityPtr& skill, const OstrumEcs::EntityPtr& unit,
                                const OstrumEcs::EntityPtr& target);
};

} // namespace Brevane
