#pragma once
#include <cstdint>
#include <string>

#include <boost/describe.hpp>

#include "ecs/component.h"
#include "registry/component_ids.h"

namespace Brevane {

// On the skill that applies the recovery buff, while the perk is held: the buff BuffConfigPath is
// put on the recovery buff's owner for as long as the recovery buff lasts.
struct RecoveryCritPerkBuffComponent : OstrumEcs::Component<RecoveryCritPerkBuffComponent> {
    static constexpr int16_t TYPE_ID = 263;
    std::string BuffConfigPath;
};
BOOST_DESCRIBE_STRUCT(RecoveryCritPerkBuffComponent, (), (BuffConfigPath))

} // namespace Brevane
