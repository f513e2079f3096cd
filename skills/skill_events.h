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

} // namespace Brevane
