#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include <boost/describe.hpp>

#include "ecs/component.h"
#include "ecs/entity.h"
#include "registry/component_ids.h"

namespace Brevane {

// The chain of entities that caused an effect, from the first cause to the latest: a skill used by
// a unit holds [unit], a buff that skill applied holds [unit, skill]. A clone holds the same
// entities; they are shared, not cloned.
struct SourceComponent : OstrumEcs::Component<SourceComponent> {
    static constexpr int16_t TYPE_ID = 192;
    std::vector<OstrumEcs::EntityPtr> Sources;

    SourceComponent() = default;
    explicit SourceComponent(std::vector<OstrumEcs::EntityPtr> sources) : Sources(std::move(sources)) {}
};
BOOST_DESCRIBE_STRUCT(SourceComponent, (), (Sources))

} // namespace Brevane
