#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include <boost/describe.hpp>

#include "ecs/component.h"
#include "registry/component_ids.h"

namespace Brevane {

// The boss's berserker buff: entry i of each list is the whole bonus the owner holds at stack
// count i (not a step per stack).
struct BerserkerBuffComponent : OstrumEcs::Component<BerserkerBuffComponent> {
    static constexpr int16_t TYPE_ID = 82;
    std::vector<float> DamageFactor;
    std::vector<float> ArmorFactor;

    BerserkerBuffComponent() = default;
    BerserkerBuffComponent(std::vector<float> damageFactor, std::vector<float> armorFactor)
        : DamageFactor(std::move(damageFactor)), ArmorFactor(std::move(armorFactor)) {}
};
BOOST_DESCRIBE_STRUCT(BerserkerBuffComponent, (), (DamageFactor, ArmorFactor))

} // namespace Brevane
