#pragma once
#include <boost/describe.hpp>

#include "ecs/component.h"
#include "registry/component_ids.h"

namespace Brevane {

// Marks a Necro hero; the skeleton and golem perks and the Oracle unit lookup test for it.
struct NecroComponent : OstrumEcs::Component<NecroComponent> {
    static constexpr int16_t TYPE_ID = 422;
};
BOOST_DESCRIBE_STRUCT(NecroComponent, (), ())

// Marks a Priest hero.
struct PriestComponent : OstrumEcs::Component<PriestComponent> {
    static constexpr int16_t TYPE_ID = 426;
};
BOOST_DESCRIBE_STRUCT(PriestComponent, (), ())

// Marks a Shaman hero; part of the Shaman hero record.
struct ShamanComponent : OstrumEcs::Component<ShamanComponent> {
    static constexpr int16_t TYPE_ID = 429;
};
BOOST_DESCRIBE_STRUCT(ShamanComponent, (), ())

} // namespace Brevane
