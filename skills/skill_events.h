#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include "ecs/entity.h"
#include "ecs/event.h"
#include "registry/event_ids.h"

namespace Brevane {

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

// Sent to a unit that takes a hex: its first stage starts. The unit stages handle it.
struct ActivateFirstUnitStageEvent : OstrumEcs::EventOf<ActivateFirstUnitStageEvent> {
    static constexpr int16_t TYPE_ID = 102;
};

} // namespace Brevane
