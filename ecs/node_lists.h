#pragma once
#include <cstdint>

#include "ecs/ecs.h"

namespace OstrumEcs {

// Looks at the built nodes of a type without a call into the registry or a reference count: for
// code asked every frame that only counts the nodes or peeks at the first one.
namespace detail {
// The registry's lists of built nodes by node type id, as its node tables hold them: set whenever
// the tables are filled or cleared (none while the registry is empty).
extern constinit const NodeList* builtNodeLists;
extern constinit uint16_t builtNodeListCount;
} // namespace detail

// The built nodes of the type; ids outside the table read the registry's empty list.
inline const NodeList& BuiltNodesOf(int16_t nodeTypeId) {
    // A negative id reads as a large one: one comparison rejects both.
    const auto at = static_cast<uint16_t>(nodeTypeId);
    return at < detail::builtNodeListCount ? detail::builtNodeLists[at] : Ecs::EntitiesWithNode(nodeTypeId);
}

// The first node of the type in build order, or none, without taking a reference: for a look that
// ends before any handler can run (a handler may take the node down).
template <class N>
N* FirstNodeOf() {
    const NodePtr* first = BuiltNodesOf(N::TYPE_ID).First();
    return first ? static_cast<N*>(first->get()) : nullptr;
}

} // namespace OstrumEcs
