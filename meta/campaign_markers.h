#pragma once
#include <cstdint>

#include <boost/describe.hpp>

#include "ecs/component.h"
#include "registry/component_ids.h"

namespace Brevane {

// Markers of campaign runs, battles, skills and key items.

// A won battle of the run beat the location's best progress.
struct BestRunComponent : OstrumEcs::Component<BestRunComponent> {
    static constexpr int16_t TYPE_ID = 143;
};
BOOST_DESCRIBE_STRUCT(BestRunComponent, (), ())

// The run may still be continued once after a loss by watching an advert.
struct CampaignAdsContinueComponent : OstrumEcs::Component<CampaignAdsContinueComponent> {
    static constexpr int16_t TYPE_ID = 146;
};
BOOST_DESCRIBE_STRUCT(CampaignAdsContinueComponent, (), ())

// On a skill: in a campaign battle its cooldown starts when the countdown ends.
struct CampaignCountedDownCooldownComponent : OstrumEcs::Component<CampaignCountedDownCooldownComponent> {
    static constexpr int16_t TYPE_ID = 149;
};
BOOST_DESCRIBE_STRUCT(CampaignCountedDownCooldownComponent, (), ())

// On the battlefield entity while a campaign battle is loaded.
struct CampaignLevelComponent : OstrumEcs::Component<CampaignLevelComponent> {
    static constexpr int16_t TYPE_ID = 151;
};
BOOST_DESCRIBE_STRUCT(CampaignLevelComponent, (), ())

// The run's first battle countdown has ended.
struct FirstBattleCountedDownComponent : OstrumEcs::Component<FirstBattleCountedDownComponent> {
    static constexpr int16_t TYPE_ID = 160;
};
BOOST_DESCRIBE_STRUCT(FirstBattleCountedDownComponent, (), ())

// Marks a key item: enough of them open further campaign locations.
struct LocationKeyComponent : OstrumEcs::Component<LocationKeyComponent> {
    static constexpr int16_t TYPE_ID = 212;
};
BOOST_DESCRIBE_STRUCT(LocationKeyComponent, (), ())

} // namespace Brevane
