#pragma once
#include <cstdint>
#include <utility>

#include "battle/damage_data.h"
#include "ecs/event.h"
#include "registry/event_ids.h"

namespace Brevane {

// Told to each affection buff of a Priest simple heal right after its DamageDataAffectEvent. It
// carries the heal being built, the very object the heal goes on with: a buff changes the heal by
// rewriting it in place.
struct PriestSimpleHealAffectEvent : OstrumEcs::EventOf<PriestSimpleHealAffectEvent> {
    static constexpr int16_t TYPE_ID = 85;
    DamageDataPtr DamageData;

    explicit PriestSimpleHealAffectEvent(DamageDataPtr damageData) : DamageData(std::move(damageData)) {}
};

// The same for a Priest strong heal.
struct PriestStrongHealAffectEvent : OstrumEcs::EventOf<PriestStrongHealAffectEvent> {
    static constexpr int16_t TYPE_ID = 86;
    DamageDataPtr DamageData;

    explicit PriestStrongHealAffectEvent(DamageDataPtr damageData) : DamageData(std::move(damageData)) {}
};

} // namespace Brevane
