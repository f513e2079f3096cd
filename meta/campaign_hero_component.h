#pragma once
#include <cstdint>

#include <boost/describe.hpp>

#include "ecs/component.h"
#include "registry/component_ids.h"

namespace Brevane {

// The selected hero takes part in the running campaign: put on when the battle loader places the
// "player" slot or a stored run is restored, taken off when the campaign ends.
struct CampaignHeroComponent : OstrumEcs::Component<CampaignHeroComponent> {
    static constexpr int16_t TYPE_ID = 283;
};
BOOST_DESCRIBE_STRUCT(CampaignHeroComponent, (), ())

} // namespace Brevane
