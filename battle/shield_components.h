#pragma once
#include <cstdint>
#include <memory>
#include <utility>

#include <boost/describe.hpp>

#include "battle/slot_reuse_map.h"
#include "ecs/component.h"
#include "ecs/entity.h"
#include "registry/component_ids.h"

namespace Brevane {

using ShieldShares = SlotReuseMap<OstrumEcs::EntityPtr, float>;

// A unit's shield: one share per source (a shield buff, as a rule) and their sum. Hits consume the
// shares in the map's order. A clone copies the shares and starts its total at 0, as templates
// carry no shares. A share added after a removal takes the removed share's place in the order.
struct ShieldComponent : OstrumEcs::Component<ShieldComponent> {
    static constexpr int16_t TYPE_ID = 295;
    ShieldShares ShieldsValue;
    float TotalShield = 0.0f;

    ShieldComponent() = default;
    explicit ShieldComponent(ShieldShares shieldsValue)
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
