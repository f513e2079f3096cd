#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include <boost/describe.hpp>

#include "ecs/component.h"
#include "registry/component_ids.h"

namespace Brevane {

// The Priest's heal over time; the tick skill itself is the first path of its BuffTicksComponent.
struct PriestHotBuffComponent : OstrumEcs::Component<PriestHotBuffComponent> {
    static constexpr int16_t TYPE_ID = 119;
    std::string TickSkillConfig; // configuration path of the tick skill, for the skill description
    // The armor this heal over time added to its unit, taken back exactly when it ends. Its own: a
    // clone has given nothing.
    float GivenArmorPercent = 0.0f;

    std::shared_ptr<OstrumEcs::IComponent> Clone() const override {
        auto copy = OstrumEcs::NewComponent<PriestHotBuffComponent>();
        copy->TickSkillConfig = TickSkillConfig;
        return copy;
    }
};
BOOST_DESCRIBE_STRUCT(PriestHotBuffComponent, (), (TickSkillConfig))

// Marker of the Priest shield buff kind; its size is the buff's ShieldDataComponent or spell power.
struct PriestShieldBuffComponent : OstrumEcs::Component<PriestShieldBuffComponent> {
    static constexpr int16_t TYPE_ID = 121;
};
BOOST_DESCRIBE_STRUCT(PriestShieldBuffComponent, (), ())

// Strengthens the Priest's simple and strong heals on the unit that carries it.
struct PriestSimpleAndStrongHealBuffComponent : OstrumEcs::Component<PriestSimpleAndStrongHealBuffComponent> {
    static constexpr int16_t TYPE_ID = 122;
    float DamageFactor = 0.0f;
};
BOOST_DESCRIBE_STRUCT(PriestSimpleAndStrongHealBuffComponent, (), (DamageFactor))

} // namespace Brevane
