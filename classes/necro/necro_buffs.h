#pragma once
#include <cstdint>
#include <string>

#include <boost/describe.hpp>

#include "ecs/component.h"
#include "registry/component_ids.h"

namespace Brevane {

// The bones a bone buff holds; each is one mana point returned to the caster when the buff ends.
struct BoneBuffComponent : OstrumEcs::Component<BoneBuffComponent> {
    static constexpr int16_t TYPE_ID = 115;
    int32_t BonesCount = 0;
};
BOOST_DESCRIBE_STRUCT(BoneBuffComponent, (), (BonesCount))

// The Necro's heal over time; the tick routine takes its skill from BuffTicksComponent.SkillsPath.
struct NecroHotBuffComponent : OstrumEcs::Component<NecroHotBuffComponent> {
    static constexpr int16_t TYPE_ID = 116;
    std::string TickSkillConfig;
};
BOOST_DESCRIBE_STRUCT(NecroHotBuffComponent, (), (TickSkillConfig))

// Marker of the bone shield buff kind.
struct BoneShieldBuffComponent : OstrumEcs::Component<BoneShieldBuffComponent> {
    static constexpr int16_t TYPE_ID = 117;
};
BOOST_DESCRIBE_STRUCT(BoneShieldBuffComponent, (), ())

} // namespace Brevane
