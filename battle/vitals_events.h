#pragma once
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "battle/damage_data.h"
#include "ecs/entity.h"
#include "ecs/event.h"
#include "registry/event_ids.h"

namespace Brevane {

using EntityList = std::vector<OstrumEcs::EntityPtr>;

// The one way a hit or heal reaches a unit. Armor, the damage system and vampirism rewrite or read
// the same DamageData in turn, and the sender may read it after the dispatch.
struct DealDamageEvent : OstrumEcs::EventOf<DealDamageEvent> {
    static constexpr int16_t TYPE_ID = 39;
    EntityList Sources; // the source chain of the hit; empty when none was given
    DamageDataPtr DamageData;

    DealDamageEvent() = default;
    DealDamageEvent(EntityList sources, DamageDataPtr damageData)
        : Sources(std::move(sources)), DamageData(std::move(damageData)) {}
};

// Every change of a unit's health. RealHPDelta is written by the health system at priority 2: the
// handlers that run before it see only the requested HPDelta.
struct HealthChangeEvent : OstrumEcs::EventOf<HealthChangeEvent> {
    static constexpr int16_t TYPE_ID = 115;
    EntityList Sources;
    float RealHPDelta = 0.0f;
    float HPDelta = 0.0f;    // positive heals
    float MaxHPDelta = 0.0f; // applied before HPDelta
    bool IsCrit = false;
    bool IsVisual = false;   // shown as a flying number
    // Set by the health system when it left the health untouched (the unit was dead already, or
    // the change was not a finite number): later handlers, the health triggers among them, see no
    // change happened.
    bool Ignored = false;

    HealthChangeEvent(EntityList sources, float delta, float maxHPDelta, bool isCrit, bool isVisual)
        : Sources(std::move(sources)), HPDelta(delta), MaxHPDelta(maxHPDelta), IsCrit(isCrit), IsVisual(isVisual) {}
    HealthChangeEvent(EntityList sources, float delta, bool isCrit, bool isVisual)
        : HealthChangeEvent(std::move(sources), delta, 0.0f, isCrit, isVisual) {}
};

// Healing beyond the maximum: Overheal is the excess, Heal the requested change that caused it.
struct OverhealEvent : OstrumEcs::EventOf<OverhealEvent> {
    static constexpr int16_t TYPE_ID = 116;
    EntityList Sources;
    float Overheal = 0.0f;
    float Heal = 0.0f;

    OverhealEvent(EntityList sources, float overheal, float heal)
        : Sources(std::move(sources)), Overheal(overheal), Heal(heal) {}
};

struct ChangeArmorEvent : OstrumEcs::EventOf<ChangeArmorEvent> {
    static constexpr int16_t TYPE_ID = 4;
    EntityList Sources;
    float ArmorPercentDelta = 0.0f;

    ChangeArmorEvent() = default;
    ChangeArmorEvent(EntityList sources, float armorPercentDelta)
        : Sources(std::move(sources)), ArmorPercentDelta(armorPercentDelta) {}
};

// Sent one at a time to each affection buff of the caster and the target; handlers rewrite the
// DamageData in place and the sender reads the same object afterwards.
struct DamageDataAffectEvent : OstrumEcs::EventOf<DamageDataAffectEvent> {
    static constexpr int16_t TYPE_ID = 18;
    DamageDataPtr DamageData;
    EntityList Sources;

    DamageDataAffectEvent(DamageDataPtr damageData, EntityList sources)
        : DamageData(std::move(damageData)), Sources(std::move(sources)) {}
};

// Shield events, sent to the shielded unit (ShieldBreakedEvent: to the source whose share broke).
struct DecreaseShieldEvent : OstrumEcs::EventOf<DecreaseShieldEvent> {
    static constexpr int16_t TYPE_ID = 69;
    float Delta = 0.0f;
    explicit DecreaseShieldEvent(float delta) : Delta(delta) {}
};

struct IncreaseShieldEvent : OstrumEcs::EventOf<IncreaseShieldEvent> {
    static constexpr int16_t TYPE_ID = 70;
    float Delta = 0.0f;
    OstrumEcs::EntityPtr Source;
    IncreaseShieldEvent(float delta, OstrumEcs::EntityPtr source) : Delta(delta), Source(std::move(source)) {}
};

struct RemoveShieldEvent : OstrumEcs::EventOf<RemoveShieldEvent> {
    static constexpr int16_t TYPE_ID = 71;
    OstrumEcs::EntityPtr Source;
    explicit RemoveShieldEvent(OstrumEcs::EntityPtr source) : Source(std::move(source)) {}
};

struct ShieldBreakedEvent : OstrumEcs::EventOf<ShieldBreakedEvent> {
    static constexpr int16_t TYPE_ID = 72;
};

// Readers redraw from TotalShield; Delta is informative only.
struct ShieldChangedEvent : OstrumEcs::EventOf<ShieldChangedEvent> {
    static constexpr int16_t TYPE_ID = 73;
    float Delta = 0.0f;
    explicit ShieldChangedEvent(float delta) : Delta(delta) {}
};

// Stat bonus deltas. Whoever sends a delta for an effect sends its exact negation when it ends.
struct ChangeHealthBonusEvent : OstrumEcs::EventOf<ChangeHealthBonusEvent> {
    static constexpr int16_t TYPE_ID = 51;
    EntityList Sources; // empty when none was given
    float HealthBonusDelta = 0.0f;
    float HealthBonusFactorDelta = 0.0f;

    ChangeHealthBonusEvent(EntityList sources, float healthBonusDelta, float healthBonusFactorDelta)
        : Sources(std::move(sources)), HealthBonusDelta(healthBonusDelta),
          HealthBonusFactorDelta(healthBonusFactorDelta) {}
};

struct ChangePartyHealthBonusEvent : OstrumEcs::EventOf<ChangePartyHealthBonusEvent> {
    static constexpr int16_t TYPE_ID = 53;
    float FactorDelta = 0.0f;
    float FixedDelta = 0.0f;
    ChangePartyHealthBonusEvent(float factorDelta, float fixedDelta) : FactorDelta(factorDelta), FixedDelta(fixedDelta) {}
};

// Sent to a hero by the machine health stat and the machine health buff; the health bonus system
// hands it on to the machine units on the field.
struct ChangeMachineHealthBonusEvent : OstrumEcs::EventOf<ChangeMachineHealthBonusEvent> {
    static constexpr int16_t TYPE_ID = 52;
    float FactorDelta = 0.0f;
    int32_t FixedDelta = 0;
    ChangeMachineHealthBonusEvent(float factorDelta, int32_t fixedDelta)
        : FactorDelta(factorDelta), FixedDelta(fixedDelta) {}
};

struct ChangeAutoAttackFactorEvent : OstrumEcs::EventOf<ChangeAutoAttackFactorEvent> {
    static constexpr int16_t TYPE_ID = 35;
    float FactorDelta = 0.0f;
    float FixedDelta = 0.0f;
    ChangeAutoAttackFactorEvent(float factorDelta, float fixedDelta) : FactorDelta(factorDelta), FixedDelta(fixedDelta) {}
};

struct ChangePartyAutoAttackEvent : OstrumEcs::EventOf<ChangePartyAutoAttackEvent> {
    static constexpr int16_t TYPE_ID = 37;
    float FactorDelta = 0.0f;
    float FixedDelta = 0.0f;
    ChangePartyAutoAttackEvent(float factorDelta, float fixedDelta) : FactorDelta(factorDelta), FixedDelta(fixedDelta) {}
};

struct ChangeDamageBonusEvent : OstrumEcs::EventOf<ChangeDamageBonusEvent> {
    static constexpr int16_t TYPE_ID = 36;
    int32_t BonusDelta = 0;
    float BonusFactorDelta = 0.0f;
    ChangeDamageBonusEvent(int32_t bonusDelta, float bonusFactorDelta)
        : BonusDelta(bonusDelta), BonusFactorDelta(bonusFactorDelta) {}
};

struct ChangeSpellDamageBonusEvent : OstrumEcs::EventOf<ChangeSpellDamageBonusEvent> {
    static constexpr int16_t TYPE_ID = 38;
    float FactorDelta = 0.0f;
    explicit ChangeSpellDamageBonusEvent(float factorDelta) : FactorDelta(factorDelta) {}
};

} // namespace Brevane
