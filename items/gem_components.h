#pragma once
#include <cstdint>
#include <vector>

#include <boost/describe.hpp>

#include "ecs/component.h"
#include "registry/component_ids.h"

namespace Brevane {

// Colour of a gem.
enum class GemTypes : int32_t { Green = 0, Blue = 1, Red = 2, White = 3, Black = 4, Yellow = 5, None = 6 };
BOOST_DESCRIBE_ENUM(GemTypes, Green, Blue, Red, White, Black, Yellow, None)

// The colour of a gem item.
struct GemTypeComponent : OstrumEcs::Component<GemTypeComponent> {
    static constexpr int16_t TYPE_ID = 204;
    GemTypes GemType = GemTypes::Green;
};
BOOST_DESCRIBE_STRUCT(GemTypeComponent, (), (GemType))

// Gem sockets per item level.
struct IncrustationProgressComponent : OstrumEcs::Component<IncrustationProgressComponent> {
    static constexpr int16_t TYPE_ID = 205;
    std::vector<int32_t> SocketCountPerLevel;
};
BOOST_DESCRIBE_STRUCT(IncrustationProgressComponent, (), (SocketCountPerLevel))

} // namespace Brevane
