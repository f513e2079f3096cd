#pragma once
#include <cstdint>
#include <string>

#include <boost/describe.hpp>

#include "ecs/component.h"
#include "registry/component_ids.h"

namespace Brevane {

// Marks the target dead.
struct KillSkillComponent : OstrumEcs::Component<KillSkillComponent> {
    static constexpr int16_t TYPE_ID = 348;
};
BOOST_DESCRIBE_STRUCT(KillSkillComponent, (), ())

// Sets the target's health to Health, or to Health per cent of its maximum when IsPercent.
struct SetHealthSkillComponent : OstrumEcs::Component<SetHealthSkillComponent> {
    static constexpr int16_t TYPE_ID = 355;
    int32_t Health = 0;
    bool IsPercent = false;
};
BOOST_DESCRIBE_STRUCT(SetHealthSkillComponent, (), (Health, IsPercent))

// Pools the living party's health and deals it out again. MinHp is configured only.
struct SwapHealthSkillComponent : OstrumEcs::Component<SwapHealthSkillComponent> {
    static constexpr int16_t TYPE_ID = 363;
    float MinHp = 0.0f;
};
BOOST_DESCRIBE_STRUCT(SwapHealthSkillComponent, (), (MinHp))

// The well gives up its health and shields; the other living party members are healed by their sum
// times Factor.
struct SunWellSkillComponent : OstrumEcs::Component<SunWellSkillComponent> {
    static constexpr int16_t TYPE_ID = 362;
    float Factor = 0.0f;
};
BOOST_DESCRIBE_STRUCT(SunWellSkillComponent, (), (Factor))

// On a unit: each cast it starts on a target of its own side shields the target with this buff
// for the length of the cast.
struct CastShieldComponent : OstrumEcs::Component<CastShieldComponent> {
    static constexpr int16_t TYPE_ID = 266;
    std::string ShieldBuffConfig;
};
BOOST_DESCRIBE_STRUCT(CastShieldComponent, (), (ShieldBuffConfig))

} // namespace Brevane
