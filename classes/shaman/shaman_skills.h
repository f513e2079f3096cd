#pragma once
#include <cstdint>
#include <string>
#include <utility>

#include <boost/describe.hpp>

#include "ecs/component.h"
#include "registry/component_ids.h"

namespace Brevane {

// Heals the target, then jumps to the most wounded other party members: JumpsCount heals in all
// (the first included), JumpDelay seconds of game time apart, each PowerDecreasing times the last.
struct ChainHealSkillComponent : OstrumEcs::Component<ChainHealSkillComponent> {
    static constexpr int16_t TYPE_ID = 383;
    int32_t JumpsCount = 0;
    float JumpDelay = 0.0f;
    float PowerDecreasing = 0.0f;
};
BOOST_DESCRIBE_STRUCT(ChainHealSkillComponent, (), (JumpsCount, JumpDelay, PowerDecreasing))

// Totem skills: each replaces the target hex's unit by the totem unit of TotemConfigPath.

struct ShamanEarthTotemSkillComponent : OstrumEcs::Component<ShamanEarthTotemSkillComponent> {
    static constexpr int16_t TYPE_ID = 384;
    std::string TotemConfigPath;
};
BOOST_DESCRIBE_STRUCT(ShamanEarthTotemSkillComponent, (), (TotemConfigPath))

struct ShamanFireTotemSkillComponent : OstrumEcs::Component<ShamanFireTotemSkillComponent> {
    static constexpr int16_t TYPE_ID = 385;
    std::string TotemConfigPath;
};
BOOST_DESCRIBE_STRUCT(ShamanFireTotemSkillComponent, (), (TotemConfigPath))

struct ShamanStormTotemSkillComponent : OstrumEcs::Component<ShamanStormTotemSkillComponent> {
    static constexpr int16_t TYPE_ID = 387;
    std::string TotemConfigPath;
};
BOOST_DESCRIBE_STRUCT(ShamanStormTotemSkillComponent, (), (TotemConfigPath))

// The rite: heals its target and gives the caster ManaDelta mana, with the effect ManaGainVfxPath
// on the caster.
struct ShamanRiteSkillComponent : OstrumEcs::Component<ShamanRiteSkillComponent> {
    static constexpr int16_t TYPE_ID = 386;
    int32_t ManaDelta = 0;
    std::string ManaGainVfxPath;
};
BOOST_DESCRIBE_STRUCT(ShamanRiteSkillComponent, (), (ManaDelta, ManaGainVfxPath))

// The storm totem's tick: strips DispelPower stacks from the worst dispellable debuff around the
// totem, or else shields the weakest neighbour with ShieldBuff.
struct ShamanStormTotemTickSkillComponent : OstrumEcs::Component<ShamanStormTotemTickSkillComponent> {
    static constexpr int16_t TYPE_ID = 388;
    int32_t DispelPower = 0;
    std::string ShieldBuff;

    ShamanStormTotemTickSkillComponent() = default;
    ShamanStormTotemTickSkillComponent(int32_t dispelPower, std::string shieldBuff)
        : DispelPower(dispelPower), ShieldBuff(std::move(shieldBuff)) {}
};
BOOST_DESCRIBE_STRUCT(ShamanStormTotemTickSkillComponent, (), (DispelPower, ShieldBuff))

// Marks the tide, the Shaman's plain direct heal.
struct ShamanTideSkillComponent : OstrumEcs::Component<ShamanTideSkillComponent> {
    static constexpr int16_t TYPE_ID = 389;
};
BOOST_DESCRIBE_STRUCT(ShamanTideSkillComponent, (), ())

} // namespace Brevane
