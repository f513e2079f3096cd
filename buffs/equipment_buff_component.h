#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <boost/describe.hpp>

#include "ecs/component.h"
#include "registry/component_ids.h"

namespace Brevane {

// Buffs put on the holder while the item or perk carrying this is equipped.
struct EquipmentBuffComponent : OstrumEcs::Component<EquipmentBuffComponent> {
    static constexpr int16_t TYPE_ID = 180;
    std::vector<std::string> BuffConfigPaths;
};
BOOST_DESCRIBE_STRUCT(EquipmentBuffComponent, (), (BuffConfigPaths))

} // namespace Brevane
