#pragma once
#include <cstdint>
#include <vector>

#include <boost/describe.hpp>

#include "ecs/component.h"
#include "registry/component_ids.h"

namespace Brevane {

// Buffs that raise a progression stat of every hero the player owns, whichever entity holds them.
// Each list holds one value per level, read at the buff's own level.

struct UserHeroesHealthStatBuffComponent : OstrumEcs::Component<UserHeroesHealthStatBuffComponent> {
    static constexpr int16_t TYPE_ID = 109;
    std::vector<int32_t> Delta;
};
BOOST_DESCRIBE_STRUCT(UserHeroesHealthStatBuffComponent, (), (Delta))

// Raises the heroes' mastery and, with it, their party health stat.
struct UserHeroesMasteryBuffComponent : OstrumEcs::Component<UserHeroesMasteryBuffComponent> {
    static constexpr int16_t TYPE_ID = 55;
    std::vector<int32_t> StatDelta;
};
BOOST_DESCRIBE_STRUCT(UserHeroesMasteryBuffComponent, (), (StatDelta))

struct UserHeroesPartyArmorBuffComponent : OstrumEcs::Component<UserHeroesPartyArmorBuffComponent> {
    static constexpr int16_t TYPE_ID = 97;
    std::vector<int32_t> StatDelta;
};
BOOST_DESCRIBE_STRUCT(UserHeroesPartyArmorBuffComponent, (), (StatDelta))

struct UserHeroesPartyDamageBuffComponent : OstrumEcs::Component<UserHeroesPartyDamageBuffComponent> {
    static constexpr int16_t TYPE_ID = 111;
    std::vector<float> StatDelta;
};
BOOST_DESCRIBE_STRUCT(UserHeroesPartyDamageBuffComponent, (), (StatDelta))

struct UserHeroesPartyHealthBuffComponent : OstrumEcs::Component<UserHeroesPartyHealthBuffComponent> {
    static constexpr int16_t TYPE_ID = 112;
    std::vector<int32_t> StatDelta;
};
BOOST_DESCRIBE_STRUCT(UserHeroesPartyHealthBuffComponent, (), (StatDelta))

struct UserHeroesPowerBuffComponent : OstrumEcs::Component<UserHeroesPowerBuffComponent> {
    static constexpr int16_t TYPE_ID = 113;
    std::vector<int32_t> StatDelta;
};
BOOST_DESCRIBE_STRUCT(UserHeroesPowerBuffComponent, (), (StatDelta))

struct MachineHealthStatBuffComponent : OstrumEcs::Component<MachineHealthStatBuffComponent> {
    static constexpr int16_t TYPE_ID = 110;
    std::vector<int32_t> Delta;
};
BOOST_DESCRIBE_STRUCT(MachineHealthStatBuffComponent, (), (Delta))

} // namespace Brevane
