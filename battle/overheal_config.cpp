/*
 * Hands out the loaded record, or throws std::logic_error naming its key when none is held.
 */
#include "battle/overheal_config.h"

#include <stdexcept>
#include <string>

namespace Brevane {

const OverhealConfig& OverhealConfig::INSTANCE() {
    if (INSTANCE_OBJ) return *INSTANCE_OBJ;
    throw std::logic_error("the record \"" + std::string(KEY) + "\" has not been loaded");
}

} // namespace Brevane
