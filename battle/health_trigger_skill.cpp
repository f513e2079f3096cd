/*
 * Fails each trigger skill lookup by throwing; FireTrigger catches that, logs it and leaves IsUsed
 * unset.
 */
#include <stdexcept>

#include "battle/health_system.h"

namespace Brevane {

OstrumEcs::EntityPtr HealthSystem::TriggerSkill(const std::string& skillPath) {
    throw std::logic_error("the entity cache is not available for " + skillPath);
}

} // namespace Brevane
