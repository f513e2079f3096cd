#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include "ecs/entity.h"
#include "ecs/event.h"
#include "registry/event_ids.h"

namespace Brevane {

// One step of a target query: sent to a filter entity with the current target list. Filters read
// Targets and never change it; each either adds to Result or replaces it.
struct FilterTargetsEvent : OstrumEcs::EventOf<FilterTargetsEvent> {
    static constexpr int16_t TYPE_ID = 2;
    OstrumEcs::EntityPtr Caster;
    OstrumEcs::EntityPtr Retranslator; // the unit relaying the query, when one does
    std::vector<OstrumEcs::EntityPtr> Targets;
    std::vector<OstrumEcs::EntityPtr> Result;

    FilterTargetsEvent(OstrumEcs::EntityPtr caster, OstrumEcs::EntityPtr retranslator,
                       std::vector<OstrumEcs::EntityPtr> targets)
        : Caster(std::move(caster)), Retranslator(std::move(retranslator)), Targets(std::move(targets)) {}
};

} // namespace Brevane
