#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <boost/describe.hpp>

#include "ecs/component.h"
#include "ecs/entity.h"
#include "registry/component_ids.h"

namespace Brevane {

// The Shaman's totem auras and the heat buff. What an aura gathers while it runs (its protective
// buffs, its capacity left, its dispel power left) belongs to that aura: clones start without it.

// Earth aura: shields the units around the totem with protective buffs and absorbs the hits they
// hand on from a damage capacity.
struct EarthTotemBuffComponent : OstrumEcs::Component<EarthTotemBuffComponent> {
    static constexpr int16_t TYPE_ID = 123;
    std::vector<OstrumEcs::EntityPtr> Buffs; // protective buffs put on units, in creation order
    float DamageCapacity = 0.0f;             // capacity left
    float DamageReducingFactor = 0.0f;       // share of the covered part of a hit that still lands
    std::string DamageReducingBuffConfigPath;

    EarthTotemBuffComponent() = default;
    EarthTotemBuffComponent(float damageReducingFactor, std::string damageReducingBuffConfigPath)
        : DamageReducingFactor(damageReducingFactor),
          DamageReducingBuffConfigPath(std::move(damageReducingBuffConfigPath)) {}

    std::shared_ptr<OstrumEcs::IComponent> Clone() const override {
        return std::make_shared<EarthTotemBuffComponent>(DamageReducingFactor, DamageReducingBuffConfigPath);
    }
};
BOOST_DESCRIBE_STRUCT(EarthTotemBuffComponent, (),
                      (Buffs, DamageCapacity, DamageReducingFactor, DamageReducingBuffConfigPath))

// Marker of the fire aura.
struct FireTotemBuffComponent : OstrumEcs::Component<FireTotemBuffComponent> {
    static constexpr int16_t TYPE_ID = 125;
};
BOOST_DESCRIBE_STRUCT(FireTotemBuffComponent, (), ())

// The storm totem's dispel buff; the dispel itself is done by the tick skill's own power.
struct StormTotemDispelBuffComponent : OstrumEcs::Component<StormTotemDispelBuffComponent> {
    static constexpr int16_t TYPE_ID = 127;
    int32_t DispelPowerLeft = 0;
    int32_t DispelPower = 0;

    StormTotemDispelBuffComponent() = default;
    explicit StormTotemDispelBuffComponent(int32_t dispelPower) : DispelPower(dispelPower) {}

    std::shared_ptr<OstrumEcs::IComponent> Clone() const override {
        return std::make_shared<StormTotemDispelBuffComponent>(DispelPower);
    }
};
BOOST_DESCRIBE_STRUCT(StormTotemDispelBuffComponent, (), (DispelPowerLeft, DispelPower))

// Storm aura; the dispel is done by its tick skill, whose own dispel power counts.
struct StormTotemBuffComponent : OstrumEcs::Component<StormTotemBuffComponent> {
    static constexpr int16_t TYPE_ID = 128;
    std::vector<OstrumEcs::EntityPtr> DispelBuffs;
    int32_t DispelPowerLeft = 0;
    std::string DispelBuffConfigPath;
    int32_t ManaGainOnDispel = 0;
    int32_t DispelPower = 0;

    StormTotemBuffComponent() = default;
    StormTotemBuffComponent(std::string dispelBuffConfigPath, int32_t manaGainOnDispel, int32_t dispelPower)
        : DispelBuffConfigPath(std::move(dispelBuffConfigPath)), ManaGainOnDispel(manaGainOnDispel),
          DispelPower(dispelPower) {}

    std::shared_ptr<OstrumEcs::IComponent> Clone() const override {
        return std::make_shared<StormTotemBuffComponent>(DispelBuffConfigPath, ManaGainOnDispel, DispelPower);
    }
};
BOOST_DESCRIBE_STRUCT(StormTotemBuffComponent, (),
                      (DispelBuffs, DispelPowerLeft, DispelBuffConfigPath, ManaGainOnDispel, DispelPower))

// Marker of the heat buff that warm fire puts on units.
struct WarmFireBuffComponent : OstrumEcs::Component<WarmFireBuffComponent> {
    static constexpr int16_t TYPE_ID = 129;
};
BOOST_DESCRIBE_STRUCT(WarmFireBuffComponent, (), ())

// Marker of the wave aura.
struct WaveTotemBuffComponent : OstrumEcs::Component<WaveTotemBuffComponent> {
    static constexpr int16_t TYPE_ID = 130;
};
BOOST_DESCRIBE_STRUCT(WaveTotemBuffComponent, (), ())

} // namespace Brevane
