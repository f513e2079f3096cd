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

} // namespace Brevane
