#pragma once
#include <cstdint>

#include <boost/describe.hpp>

#include "ecs/component.h"
#include "registry/component_ids.h"

namespace Brevane {

// Markers carried by damage, safe-death and recovery buff records. The affection lists are built
// from the buff engine's own income and outcome markers, so nothing selects buffs by these.
struct DamageDataIncomeAffectionComponent : OstrumEcs::Component<DamageDataIncomeAffectionComponent> {
    static constexpr int16_t TYPE_ID = 68;
};
BOOST_DESCRIBE_STRUCT(DamageDataIncomeAffectionComponent, (), ())

struct DamageDataOutcomeAffectionComponent : OstrumEcs::Component<DamageDataOutcomeAffectionComponent> {
    static constexpr int16_t TYPE_ID = 69;
};
BOOST_DESCRIBE_STRUCT(DamageDataOutcomeAffectionComponent, (), ())

} // namespace Brevane
