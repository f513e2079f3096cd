/*
 * Compares two entities by the ComparisonKey of their ComparableComponent, treating a null entity
 * like one without the component.
 */
#include "buffs/comparing_utils.h"

#include <string>

#include "buffs/buff_stack_components.h"
#include "platform/log.h"

namespace Brevane {

namespace {
std::string Describe(const OstrumEcs::EntityPtr& e) {
    if (!e) return "none";
    return std::to_string(e->Id()) + (e->ConfigPath ? " (" + *e->ConfigPath + ")" : std::string());
}
} // namespace

bool ComparingUtils::IsComparable(const OstrumEcs::EntityPtr& entity, const OstrumEcs::EntityPtr& comparisonTarget) {
    const ComparableComponent* a = entity ? entity->Get<ComparableComponent>() : nullptr;
    const ComparableComponent* b = comparisonTarget ? comparisonTarget->Get<ComparableComponent>() : nullptr;
    if (!a || !b) {
        // One entity is named per call: the target if only it lacks the component, otherwise the
        // first entity, even when both lack it.
        Platform::Log::Error("ComparingUtils.IsComparable: no ComparableComponent on " + Describe(a ? comparisonTarget : entity));
        return false;
    }
    return a->ComparisonKey == b->ComparisonKey;
}

} // namespace Brevane
