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

// One side of a comparison of two entities' descriptions: the text and whether it reads as the
// better side.
class DescriptionComparingResult {
public:
    bool IsGood = false;
    MultiLanguage::TextStateData TextStateData;

    DescriptionComparingResult() = default;
    DescriptionComparingResult(bool isGood, MultiLanguage::TextStateData textStateData)
        : IsGood(isGood), TextStateData(std::move(textStateData)) {}
};

// Asks an entity how its description of one kind compares with ComparingTarget's; the receiver
// stands on the left when IsLeftComparison is set.
struct GetComparingDescriptionEvent : OstrumEcs::EventOf<GetComparingDescriptionEvent> {
    static constexpr int16_t TYPE_ID = 40;
    OstrumEcs::EntityPtr ComparingTarget;
    bool IsLeftComparison = false;
    DescriptionTypes DescriptionType = DescriptionTypes::BUFF_BONUS;
    DescriptionComparingResult Result;

    GetComparingDescriptionEvent(OstrumEcs::EntityPtr comparingTarget, DescriptionTypes descriptionType,
                                 bool isLeftComparison)
        : ComparingTarget(std::move(comparingTarget)), IsLeftComparison(isLeftComparison),
          DescriptionType(descriptionType) {}
};

// Asks an entity for a description built by code alone, without a source context.
struct GetCustomDescriptionEvent : OstrumEcs::EventOf<GetCustomDescriptionEvent> {
    static constexpr int16_t TYPE_ID = 41;
    DescriptionTypes DescriptionType = DescriptionTypes::BUFF_BONUS;
    std::vector<MultiLanguage::TextStateData> Result;

    explicit GetCustomDescriptionEvent(DescriptionTypes descriptionType) : DescriptionType(descriptionType) {}
};

} // namespace Brevane
