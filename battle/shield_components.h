#pragma once
#include <cstdint>
#include <memory>
#include <utility>

#include <boost/describe.hpp>

#include "ecs/component.h"
#include "ecs/entity.h"
#include "ecs/ordered_map.h"
#include "ecs/registry/component_ids.h"

namespace Brevane {

// A unit's shield: one share per source (a shield buff, as a rule) and their sum. Hits consume the
// shares in the map's order. A clone copies the shares and starts its total at 0, as templates
// carry no shares.
struct ShieldComponent : OstrumEcs::Component<ShieldComponent> {
    static constexpr int16_t TYPE_ID = 295;
    OstrumEcs::OrderedMap<OstrumEcs::EntityPtr, float> ShieldsValue;
    float TotalShield = 0.0f;

    ShieldComponent() = default;
    explicit ShieldComponent(OstrumEcs::OrderedMap<OstrumEcs::EntityPtr, float> shieldsValue)
        : ShieldsValue(std::move(shieldsValue)) {}

    std::shared_ptr<OstrumEcs::IComponent> Clone() const override {
        return std::make_shared<ShieldComponent>(ShieldsValue);
    }
};
BOOST_DESCRIBE_STRUCT(ShieldComponent, (), (ShieldsValue, TotalShield))

// Put on a shield source the first time it grants a share: that first amount, which battle
// statistics count as healing done when the share is removed.
struct InitialShieldValueComponent : OstrumEcs::Component<InitialShieldValueComponent> {
    static constexpr int16_t TYPE_ID = 294;
    float Shield = 0.0f;
};
BOOST_DESCRIBE_STRUCT(InitialShieldValueComponent, (), (Shield))

} // namespace Brevane
