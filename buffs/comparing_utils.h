#pragma once
#include "ecs/entity.h"

namespace Brevane {

class ComparingUtils {
public:
    // True when both entities hold ComparableComponent with equal keys. Either side without the
    // component is a configuration fault: it is logged and answers false.
    static bool IsComparable(const OstrumEcs::EntityPtr& entity, const OstrumEcs::EntityPtr& comparisonTarget);
};

} // namespace Brevane
