#pragma once
#include <cstdint>
#include <string>

#include <boost/describe.hpp>

#include "ecs/component.h"
#include "registry/component_ids.h"

namespace Brevane {

// Shaman perks: each reaches the hero as one of these components, which the skill and aura systems
// look for on the caster.

// A tide that leaves its target at full health gives one mana back.
struct CheapTidePerkComponent : OstrumEcs::Component<CheapTidePerkComponent> {
    static constexpr int16_t TYPE_ID = 267;
};
BOOST_DESCRIBE_STRUCT(CheapTidePerkComponent, (), ())

// The wave totem skill also heals the most wounded party member around the new totem by this
// spell-power factor (negative for a heal).
struct EarthTotemHealWeakestPerkComponent : OstrumEcs::Component<EarthTotemHealWeakestPerkComponent> {
    static constexpr int16_t TYPE_ID = 268;
    float SpellPowerFactor = 0.0f;
};
BOOST_DESCRIBE_STRUCT(EarthTotemHealWeakestPerkComponent, (), (SpellPowerFactor))

// The buff put on a heated unit while the heat lasts.
struct HeatCastSpeedPerkComponent : OstrumEcs::Component<HeatCastSpeedPerkComponent> {
    static constexpr int16_t TYPE_ID = 269;
    std::string Buff;
};
BOOST_DESCRIBE_STRUCT(HeatCastSpeedPerkComponent, (), (Buff))

// A new heat adds its duration to a running one.
struct HeatDurationStacksPerkComponent : OstrumEcs::Component<HeatDurationStacksPerkComponent> {
    static constexpr int16_t TYPE_ID = 270;
};
BOOST_DESCRIBE_STRUCT(HeatDurationStacksPerkComponent, (), ())

// The chain heal makes one more jump per active totem.
struct ImprovedChainHealComponent : OstrumEcs::Component<ImprovedChainHealComponent> {
    static constexpr int16_t TYPE_ID = 271;
};
BOOST_DESCRIBE_STRUCT(ImprovedChainHealComponent, (), ())

// Extra ticks per storm totem aura.
struct ImprovedStormTotemPerkComponent : OstrumEcs::Component<ImprovedStormTotemPerkComponent> {
    static constexpr int16_t TYPE_ID = 272;
    int32_t TicksBonus = 0;
};
BOOST_DESCRIBE_STRUCT(ImprovedStormTotemPerkComponent, (), (TicksBonus))

// The buff put on the rite's target.
struct RiteHealBuffPerkComponent : OstrumEcs::Component<RiteHealBuffPerkComponent> {
    static constexpr int16_t TYPE_ID = 275;
    std::string Buff;
};
BOOST_DESCRIBE_STRUCT(RiteHealBuffPerkComponent, (), (Buff))

// A rite on a heated unit ends the heat for one more mana.
struct RiteHeatSynergyPerkComponent : OstrumEcs::Component<RiteHeatSynergyPerkComponent> {
    static constexpr int16_t TYPE_ID = 276;
};
BOOST_DESCRIBE_STRUCT(RiteHeatSynergyPerkComponent, (), ())

// Rite heal bonus per whole point of the caster's mana.
struct RiteManaBonusHealPerkComponent : OstrumEcs::Component<RiteManaBonusHealPerkComponent> {
    static constexpr int16_t TYPE_ID = 277;
    float BonusPerMana = 0.0f;
};
BOOST_DESCRIBE_STRUCT(RiteManaBonusHealPerkComponent, (), (BonusPerMana))

// The rite also heals this share of the target's missing health (0.1 is 10 per cent).
struct RitePercentHealPerkComponent : OstrumEcs::Component<RitePercentHealPerkComponent> {
    static constexpr int16_t TYPE_ID = 278;
    float Percent = 0.0f;
};
BOOST_DESCRIBE_STRUCT(RitePercentHealPerkComponent, (), (Percent))

// Shown by the tide-dispel perk's description; no system reads it.
struct TideDispelPerkComponent : OstrumEcs::Component<TideDispelPerkComponent> {
    static constexpr int16_t TYPE_ID = 279;
    int32_t DispelPower = 0;
};
BOOST_DESCRIBE_STRUCT(TideDispelPerkComponent, (), (DispelPower))

// The buff the hero holds while two kinds of totem are active (the two-kinds perk).
struct TotemsAttackPerkComponent : OstrumEcs::Component<TotemsAttackPerkComponent> {
    static constexpr int16_t TYPE_ID = 280;
    std::string Buff;
};
BOOST_DESCRIBE_STRUCT(TotemsAttackPerkComponent, (), (Buff))

// The spell power buff that comes with the totem auras (the totems-spell-power perk).
struct TotemsSpellPowerBuffComponent : OstrumEcs::Component<TotemsSpellPowerBuffComponent> {
    static constexpr int16_t TYPE_ID = 281;
    std::string BuffConfig;
};
BOOST_DESCRIBE_STRUCT(TotemsSpellPowerBuffComponent, (), (BuffConfig))

// The armor buff the wave totem aura puts on the party members around it.
struct WaveArmorPerkComponent : OstrumEcs::Component<WaveArmorPerkComponent> {
    static constexpr int16_t TYPE_ID = 282;
    std::string Buff;
};
BOOST_DESCRIBE_STRUCT(WaveArmorPerkComponent, (), (Buff))

} // namespace Brevane
