#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include "ecs/entity.h"
#include "ecs/event.h"
#include "registry/event_ids.h"

namespace Brevane {

// Changes of a hero's progression stats, sent to the hero by the stat buffs: the delta when a buff
// takes effect, its negation when the buff ends. Sources, where present, are the entities that
// caused the change (the buff's own source chain).

struct ChangeHeroHealthStatEvent : OstrumEcs::EventOf<ChangeHeroHealthStatEvent> {
    static constexpr int16_t TYPE_ID = 96;
    std::vector<OstrumEcs::EntityPtr> Sources;
    int32_t Delta = 0;
    ChangeHeroHealthStatEvent(std::vector<OstrumEcs::EntityPtr> sources, int32_t delta)
        : Sources(std::move(sources)), Delta(delta) {}
};

struct ChangeHeroMasteryStatEvent : OstrumEcs::EventOf<ChangeHeroMasteryStatEvent> {
    static constexpr int16_t TYPE_ID = 97;
    int32_t Delta = 0;
    explicit ChangeHeroMasteryStatEvent(int32_t delta) : Delta(delta) {}
};

struct ChangeHeroPowerStatEvent : OstrumEcs::EventOf<ChangeHeroPowerStatEvent> {
    static constexpr int16_t TYPE_ID = 98;
    int32_t Delta = 0;
    explicit ChangeHeroPowerStatEvent(int32_t delta) : Delta(delta) {}
};

// Only the fixed part is used: the hero's machine health stat is a whole number of health points.
struct ChangeMachineHealthStatEvent : OstrumEcs::EventOf<ChangeMachineHealthStatEvent> {
    static constexpr int16_t TYPE_ID = 54;
    float FactorDelta = 0.0f;
    int32_t FixedDelta = 0;
    ChangeMachineHealthStatEvent(float factorDelta, int32_t fixedDelta)
        : FactorDelta(factorDelta), FixedDelta(fixedDelta) {}
};

struct ChangePartyArmorStatEvent : OstrumEcs::EventOf<ChangePartyArmorStatEvent> {
    static constexpr int16_t TYPE_ID = 99;
    std::vector<OstrumEcs::EntityPtr> Sources;
    float Delta = 0.0f;
    ChangePartyArmorStatEvent(std::vector<OstrumEcs::EntityPtr> sources, float delta)
        : Sources(std::move(sources)), Delta(delta) {}
};

struct ChangePartyDamageStatEvent : OstrumEcs::EventOf<ChangePartyDamageStatEvent> {
    static constexpr int16_t TYPE_ID = 100;
    float Delta = 0.0f;
    explicit ChangePartyDamageStatEvent(float delta) : Delta(delta) {}
};

struct ChangePartyHealthStatEvent : OstrumEcs::EventOf<ChangePartyHealthStatEvent> {
    static constexpr int16_t TYPE_ID = 101;
    std::vector<OstrumEcs::EntityPtr> Sources;
    int32_t Delta = 0;
    ChangePartyHealthStatEvent(std::vector<OstrumEcs::EntityPtr> sources, int32_t delta)
        : Sources(std::move(sources)), Delta(delta) {}
};

} // namespace Brevane
