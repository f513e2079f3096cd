#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include <boost/describe.hpp>

#include "battle/damage_data.h"
#include "ecs/component.h"
#include "registry/component_ids.h"

namespace Brevane {

// Buffs that step into a hit while it is being assembled.

// Hands hits of DamageType on to the buff that placed this one, which may shrink them.
struct DamageReceiverBuffComponent : OstrumEcs::Component<DamageReceiverBuffComponent> {
    static constexpr int16_t TYPE_ID = 124;
    Brevane::DamageType DamageType = Brevane::DamageType::STORM;
};
BOOST_DESCRIBE_STRUCT(DamageReceiverBuffComponent, (), (DamageType))

// Copies a share (Factor) of each hit of TransferableDamageType, as pure damage, onto a unit
// chosen by the filter record at TargetFiltersPath.
struct TransferDamageBuffComponent : OstrumEcs::Component<TransferDamageBuffComponent> {
    static constexpr int16_t TYPE_ID = 43;
    DamageType TransferableDamageType = DamageType::STORM;
    std::string TargetFiltersPath;
    float Factor = 0.0f;
};
BOOST_DESCRIBE_STRUCT(TransferDamageBuffComponent, (), (TransferableDamageType, TargetFiltersPath, Factor))

// Marker: a hit that would kill the owner becomes a zero heal, and the buff ends.
struct SafeDeathDamageBuffComponent : OstrumEcs::Component<SafeDeathDamageBuffComponent> {
    static constexpr int16_t TYPE_ID = 102;
};
BOOST_DESCRIBE_STRUCT(SafeDeathDamageBuffComponent, (), ())

// Scales the entries of a hit: per damage type, and by a base factor.
struct DamageBuffComponent : OstrumEcs::Component<DamageBuffComponent> {
    static constexpr int16_t TYPE_ID = 88;
    std::map<DamageType, float> DamageBonus;
    float BaseFactor = 0.0f;
};
BOOST_DESCRIBE_STRUCT(DamageBuffComponent, (), (DamageBonus, BaseFactor))

// Turns a share of each damaging hit into a burn dealt to the owner in Duration one-second ticks.
struct DamageToDotBuffComponent : OstrumEcs::Component<DamageToDotBuffComponent> {
    static constexpr int16_t TYPE_ID = 89;
    float ConversionFactor = 0.0f; // the hit keeps 1 - ConversionFactor
    int32_t Duration = 0;          // number of burn ticks
};
BOOST_DESCRIBE_STRUCT(DamageToDotBuffComponent, (), (ConversionFactor, Duration))

// Kills the owner once its health falls to PercentToKill of its maximum (a fraction).
struct ExecutionBuffComponent : OstrumEcs::Component<ExecutionBuffComponent> {
    static constexpr int16_t TYPE_ID = 90;
    float PercentToKill = 0.0f;
    bool IsExecuted = false;

    // Whether this buff has struck is its own: a clone has not executed anyone.
    std::shared_ptr<OstrumEcs::IComponent> Clone() const override {
        auto copy = OstrumEcs::NewComponent<ExecutionBuffComponent>();
        copy->PercentToKill = PercentToKill;
        return copy;
    }
};
BOOST_DESCRIBE_STRUCT(ExecutionBuffComponent, (), (PercentToKill, IsExecuted))

// Multiplies the owner's outgoing entries of each listed damage type by its factor.
struct RecoveryBuffComponent : OstrumEcs::Component<RecoveryBuffComponent> {
    static constexpr int16_t TYPE_ID = 120;
    std::map<DamageType, float> DamageBonus;
};
BOOST_DESCRIBE_STRUCT(RecoveryBuffComponent, (), (DamageBonus))

} // namespace Brevane
