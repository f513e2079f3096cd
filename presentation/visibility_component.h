#pragma once
#include <cstdint>

#include <boost/describe.hpp>

#include "ecs/component.h"
#include "registry/component_ids.h"

namespace Brevane {

// On skill and buff records: the boss's skill-queue bar and the buff bars show only what has
// IsVisible set.
struct VisibilityComponent : OstrumEcs::Component<VisibilityComponent> {
    static constexpr int16_t TYPE_ID = 73;
    bool IsVisible = false;

    VisibilityComponent() = default;
    explicit VisibilityComponent(bool isVisible) : IsVisible(isVisible) {}
};
BOOST_DESCRIBE_STRUCT(VisibilityComponent, (), (IsVisible))

} // namespace Brevane
