#pragma once
#include <any>
#include <cstdint>
#include <utility>
#include <vector>

#include "ecs/entity.h"
#include "ecs/event.h"
#include "registry/event_ids.h"
#include "skills/targeting/target_restriction_types.h"

namespace Brevane {

// May Caster use the entity in question (a skill, a buff, an area filter) on Target? Sent to that
// entity; the answer is in IsAvailable right after the send, and when refused in
// TargetRestrictionType and ReasonData (the missing mana, for NOT_ENOUGH_MANA). An absent caster
// skips the caster's tests; an absent target is refused.
struct CheckTargetAvailableEvent : OstrumEcs::EventOf<CheckTargetAvailableEvent> {
    static constexpr int16_t TYPE_ID = 92;
    OstrumEcs::EntityPtr Caster;
    OstrumEcs::EntityPtr Target;
    std::any ReasonData;
    TargetRestrictionTypes TargetRestrictionType = TargetRestrictionTypes::NOT_ENOUGH_MANA;
    bool IsAvailable = true;

    CheckTargetAvailableEvent(OstrumEcs::EntityPtr caster, OstrumEcs::EntityPtr target)
        : Caster(std::move(caster)), Target(std::move(target)) {}
};

// Sent to the stub entity when a use by the player's own unit is refused. RestrictionData holds the
// silencing buff for SILENCE and the missing mana for NOT_ENOUGH_MANA; otherwise nothing.
struct PlayerSkillRestrictedEvent : OstrumEcs::EventOf<PlayerSkillRestrictedEvent> {
    static constexpr int16_t TYPE_ID = 118;
    OstrumEcs::EntityPtr Caster;
    OstrumEcs::EntityPtr Target;
    OstrumEcs::EntityPtr Skill;
    std::any RestrictionData;
    TargetRestrictionTypes RestrictionType = TargetRestrictionTypes::NOT_ENOUGH_MANA;

    PlayerSkillRestrictedEvent(OstrumEcs::EntityPtr caster, OstrumEcs::EntityPtr target, OstrumEcs::EntityPtr skill,
                               std::any restrictionData, TargetRestrictionTypes restrictionType)
        : Caster(std::move(caster)), Target(std::move(target)), Skill(std::move(skill)),
          RestrictionData(std::move(restrictionData)), RestrictionType(restrictionType) {}
    PlayerSkillRestrictedEvent(const CheckTargetAvailableEvent& check, OstrumEcs::EntityPtr skill)
        : Caster(check.Caster), Target(check.Target), Skill(std::move(skill)), RestrictionData(check.ReasonData),
          RestrictionType(check.TargetRestrictionType) {}
};

// Tells an affection buff that Skill is about to be applied by Caster to Target; one new event per
// buff, the caster's outgoing buffs first, then the target's incoming ones.
struct AffectApplySkillEvent : OstrumEcs::EventOf<AffectApplySkillEvent> {
    static constexpr int16_t TYPE_ID = 74;
    OstrumEcs::EntityPtr Skill;
    OstrumEcs::EntityPtr Caster;
    OstrumEcs::EntityPtr Target;

    AffectApplySkillEvent(OstrumEcs::EntityPtr skill, OstrumEcs::EntityPtr caster, OstrumEcs::EntityPtr target)
        : Skill(std::move(skill)), Caster(std::move(caster)), Target(std::move(target)) {}
};

// A cast starts: sent to the skill by the gate, then the same object to the caster.
struct StartCastEvent : OstrumEcs::EventOf<StartCastEvent> {
    static constexpr int16_t TYPE_ID = 89;
    OstrumEcs::EntityPtr Caster;
    OstrumEcs::EntityPtr Target;

    StartCastEvent(OstrumEcs::EntityPtr caster, OstrumEcs::EntityPtr target)
        : Caster(std::move(caster)), Target(std::move(target)) {}
};

// A cast has run out: sent to the skill, then a new one to the caster.
struct EndCastEvent : OstrumEcs::EventOf<EndCastEvent> {
    static constexpr int16_t TYPE_ID = 82;
    OstrumEcs::EntityPtr Caster;
    OstrumEcs::EntityPtr Target;

    EndCastEvent(OstrumEcs::EntityPtr caster, OstrumEcs::EntityPtr target)
        : Caster(std::move(caster)), Target(std::move(target)) {}
};

// A cast is broken (its caster died): sent to the caster, then a new one to the skill being cast.
struct BreakCastEvent : OstrumEcs::EventOf<BreakCastEvent> {
    static constexpr int16_t TYPE_ID = 76;
    OstrumEcs::EntityPtr Caster;
    OstrumEcs::EntityPtr Target;

    BreakCastEvent(OstrumEcs::EntityPtr caster, OstrumEcs::EntityPtr target)
        : Caster(std::move(caster)), Target(std::move(target)) {}
};

// A skill's cooldown has run out; sent by its cooldown routine.
struct EndCooldownEvent : OstrumEcs::EventOf<EndCooldownEvent> {
    static constexpr int16_t TYPE_ID = 83;
};

// Changes a skill's charges: the maximum first, then the initial and current counts, each clamped
// between 0 and the new maximum.
struct ChargesChangeEvent : OstrumEcs::EventOf<ChargesChangeEvent> {
    static constexpr int16_t TYPE_ID = 80;
    int32_t InitialChargesDelta = 0;
    int32_t CurrentChargesDelta = 0;
    int32_t MaxChargesDelta = 0;

    explicit ChargesChangeEvent(int32_t currentChargesDelta) : CurrentChargesDelta(currentChargesDelta) {}
    ChargesChangeEvent(int32_t initialChargesDelta, int32_t currentChargesDelta, int32_t maxChargesDelta)
        : InitialChargesDelta(initialChargesDelta), CurrentChargesDelta(currentChargesDelta),
          MaxChargesDelta(maxChargesDelta) {}
};

// A tap on a party member's hex: the member uses its tap skill.
struct UseTapSkillEvent : OstrumEcs::EventOf<UseTapSkillEvent> {
    static constexpr int16_t TYPE_ID = 94;
};

// Asks a party member whether its tap skill is ready; Result stays false when nobody answers.
struct CheckTapSkillAvailabilityEvent : OstrumEcs::EventOf<CheckTapSkillAvailabilityEvent> {
    static constexpr int16_t TYPE_ID = 81;
    bool Result = false;
};

// The unit moves on to its next stage.
struct ActivateNextUnitStageEvent : OstrumEcs::EventOf<ActivateNextUnitStageEvent> {
    static constexpr int16_t TYPE_ID = 103;
};

// Results of a skill use that nothing sends: refusals reach the interface through
// PlayerSkillRestrictedEvent. The tutorial's input restriction listens for some of them.
struct CantCastEvent : OstrumEcs::EventOf<CantCastEvent> {
    static constexpr int16_t TYPE_ID = 77;
    OstrumEcs::EntityPtr Reason;
    OstrumEcs::EntityPtr Target;
};
struct CantCastWhenCastingEvent : OstrumEcs::EventOf<CantCastWhenCastingEvent> {
    static constexpr int16_t TYPE_ID = 78;
    OstrumEcs::EntityPtr Target;
    float TimeLeft = 0.0f;
};
struct CantTargetDeadEvent : OstrumEcs::EventOf<CantTargetDeadEvent> {
    static constexpr int16_t TYPE_ID = 79;
    OstrumEcs::EntityPtr Target;
};
struct NotEnoughResourceEvent : OstrumEcs::EventOf<NotEnoughResourceEvent> {
    static constexpr int16_t TYPE_ID = 84;
    OstrumEcs::EntityPtr Target;
    int32_t CurrentResource = 0;
    int32_t ResourceCost = 0;
};
struct SkillInCooldownEvent : OstrumEcs::EventOf<SkillInCooldownEvent> {
    static constexpr int16_t TYPE_ID = 87;
    float TimeLeft = 0.0f;
    OstrumEcs::EntityPtr Target;
};
struct SkillUsingSuccessEvent : OstrumEcs::EventOf<SkillUsingSuccessEvent> {
    static constexpr int16_t TYPE_ID = 88;
    OstrumEcs::EntityPtr Target;
};
struct StartGlobalCooldownEvent : OstrumEcs::EventOf<StartGlobalCooldownEvent> {
    static constexpr int16_t TYPE_ID = 91;
};

// A swipe from the unit's hex chose this segment of the skill circle.
struct UnitTargetedEvent : OstrumEcs::EventOf<UnitTargetedEvent> {
    static constexpr int16_t TYPE_ID = 93;
    int32_t SkillSlot = 0;

    explicit UnitTargetedEvent(int32_t skillSlot) : SkillSlot(skillSlot) {}
};

// Asks a skill, buff or target-rule entity that chooses its own targets for them; the answer is in
// Results right after the send returns.
struct GetTargetByAIEvent : OstrumEcs::EventOf<GetTargetByAIEvent> {
    static constexpr int16_t TYPE_ID = 3;
    bool IsCasterRaidMember = false; // the caster is a party member
    std::vector<OstrumEcs::EntityPtr> Results;
    OstrumEcs::EntityPtr Caster;
    OstrumEcs::EntityPtr Retranslator; // the unit relaying the query, when one does

    GetTargetByAIEvent(bool isCasterRaidMember, OstrumEcs::EntityPtr caster)
        : IsCasterRaidMember(isCasterRaidMember), Caster(std::move(caster)) {}
    GetTargetByAIEvent(bool isCasterRaidMember, OstrumEcs::EntityPtr caster, OstrumEcs::EntityPtr retranslator)
        : IsCasterRaidMember(isCasterRaidMember), Caster(std::move(caster)), Retranslator(std::move(retranslator)) {}

    OstrumEcs::EntityPtr FirstResult() const { return Results.empty() ? nullptr : Results.front(); }
};

// Asks that a skill be used by Caster on Target; the skill-use gate validates, pays and casts.
struct UseSkillEvent : OstrumEcs::EventOf<UseSkillEvent> {
    static constexpr int16_t TYPE_ID = 95;
    OstrumEcs::EntityPtr Caster;
    OstrumEcs::EntityPtr Target;

    UseSkillEvent(OstrumEcs::EntityPtr caster, OstrumEcs::EntityPtr target)
        : Caster(std::move(caster)), Target(std::move(target)) {}
};

// Starts (or restarts) a skill's cooldown: its own length, or its global cooldown length when
// IsGlobal; a length of 0 starts nothing. The skill core handles it.
struct StartCooldownEvent : OstrumEcs::EventOf<StartCooldownEvent> {
    static constexpr int16_t TYPE_ID = 90;
    bool IsGlobal = false;

    StartCooldownEvent() = default;
    explicit StartCooldownEvent(bool isGlobal) : IsGlobal(isGlobal) {}
};

// The skill takes effect now, from Caster on Target; the skill kinds produce the effect.
struct ApplySkillEvent : OstrumEcs::EventOf<ApplySkillEvent> {
    static constexpr int16_t TYPE_ID = 75;
    OstrumEcs::EntityPtr Caster;
    OstrumEcs::EntityPtr Target;

    ApplySkillEvent(OstrumEcs::EntityPtr caster, OstrumEcs::EntityPtr target)
        : Caster(std::move(caster)), Target(std::move(target)) {}
};

// Sent by the battle flow to a unit it adds to a running battle; nothing handles it.
struct ActivateFirstUnitStageEvent : OstrumEcs::EventOf<ActivateFirstUnitStageEvent> {
    static constexpr int16_t TYPE_ID = 102;
};

// The unit enters stage Stage (an index into its UnitStagesComponent.Stages).
struct ActivateUnitStageEvent : OstrumEcs::EventOf<ActivateUnitStageEvent> {
    static constexpr int16_t TYPE_ID = 104;
    int32_t Stage = 0;

    explicit ActivateUnitStageEvent(int32_t stage) : Stage(stage) {}
};

} // namespace Brevane
