#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include "ecs/entity.h"
#include "ecs/event.h"
#include "registry/event_ids.h"
#include "presentation/description_components.h"
#include "presentation/text_state.h"

namespace Brevane {

// Asks an entity for its description of one kind. The first handler that answers writes Result
// and cancels the request, so later handlers stay silent; nobody answering leaves Result empty.
// SourceContext holds the entities on whose behalf the entity is described (the hero, the boss),
// empty when there is no context.
struct GetDescriptionEvent : OstrumEcs::EventOf<GetDescriptionEvent> {
    static constexpr int16_t TYPE_ID = 42;
    DescriptionTypes DescriptionType = DescriptionTypes::BUFF_BONUS;
    std::vector<OstrumEcs::EntityPtr> SourceContext;
    std::vector<MultiLanguage::TextStateData> Result;

    explicit GetDescriptionEvent(DescriptionTypes type) : DescriptionType(type) {}
    GetDescriptionEvent(DescriptionTypes type, std::vector<OstrumEcs::EntityPtr> sourceContext)
        : DescriptionType(type), SourceContext(std::move(sourceContext)) {}
    template <class... Entities>
    GetDescriptionEvent(DescriptionTypes type, OstrumEcs::EntityPtr first, Entities... more)
        : DescriptionType(type), SourceContext{std::move(first), std::move(more)...} {}
};

} // namespace Brevane
