#pragma once
#include <cmath>
#include <optional>

#include "battle/health_components.h"
#include "ecs/entity.h"

namespace Brevane {

struct HealthUtils {
    // The entity's health, or none.
    static HealthComponent* GetHealth(const OstrumEcs::EntityPtr& entity) {
        return entity ? entity->Get<HealthComponent>() : nullptr;
    }
    // The share of its maximum the health stands at, or none for a health without a positive,
    // finite maximum: such a unit has no share to compare, and is never the weakest nor the fullest.
    static std::optional<float> ShareOf(const HealthComponent& health) {
        if (!(health.MaxHealth > 0.0f) || !std::isfinite(health.MaxHealth) || !std::isfinite(health.CurrentHealth))
            return std::nullopt;
        return health.CurrentHealth / health.MaxHealth;
    }
};

} // namespace Brevane
