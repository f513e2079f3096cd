#pragma once
#include "battle/health_components.h"
#include "ecs/entity.h"

namespace Brevane {

struct HealthUtils {
    // The entity's health, or none.
    static HealthComponent* GetHealth(const OstrumEcs::EntityPtr& entity) {
        return entity ? entity->Get<HealthComponent>() : nullptr;
    }
};

} // namespace Brevane
