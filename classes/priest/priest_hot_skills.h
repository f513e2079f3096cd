#pragma once
#include <cstdint>
#include <string>

#include <boost/describe.hpp>

#include "ecs/component.h"
#include "registry/component_ids.h"

namespace Brevane {

// The Priest's heal-over-time skill: puts the buff BuffConfigPath on its target.
struct PriestHotSkillComponent : OstrumEcs::Component<PriestHotSkillComponent> {
    static constexpr int16_t TYPE_ID = 373;
    std::string BuffConfigPath;
};
BOOST_DESCRIBE_STRUCT(PriestHotSkillComponent, (), (BuffConfigPath))

// Marks the tick skill of the Priest's heal over time.
struct PriestHotTickSkillComponent : OstrumEcs::Component<PriestHotTickSkillComponent> {
    static constexpr int16_t TYPE_ID = 374;
};
BOOST_DESCRIBE_STRUCT(PriestHotTickSkillComponent, (), ())

} // namespace Brevane
