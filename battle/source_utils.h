#pragma once
#include "battle/source_component.h"
#include "ecs/entity.h"

namespace Brevane {

// Passes the chain of causes from a parent effect to a child effect: the child's chain becomes the
// parent's chain followed by the parent.
struct SourceUtils {
    static void SetSourceToChild(const OstrumEcs::EntityPtr& parent, const OstrumEcs::EntityPtr& child);
    // The child must hold a SourceComponent; the parent's chain is copied, never shared.
    static void SetSourceToChild(const SourceComponent* parentSource, const OstrumEcs::EntityPtr& parent,
                                 const OstrumEcs::EntityPtr& child);
};

} // namespace Brevane
