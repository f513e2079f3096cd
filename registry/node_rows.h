#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "ecs/node.h"

namespace Brevane::Registry {

// One node type's metadata values, read from its class's compile-time constants. The registry keeps
// these plain rows and builds NodeMetaData from them in one non-generic loop, so the only per-type
// code the compiler makes for a node type is its factory: NodeOf::MetaData's per-type shared_ptr and
// vector code, times 563 node types, made the registry very slow to build.
struct NodeRow {
    int16_t Id;
    int16_t KeyId;
    int32_t Counted;
    std::span<const int16_t> ComponentIds;
    std::span<const bool> IsNot;
    std::string_view Name;
    OstrumEcs::NodeFactory Create;
};

// A new empty node owned through its base: one shared_ptr control block type serves every node type
// (Node's destructor is virtual).
template <class N>
OstrumEcs::NodePtr CreateNode() {
    return OstrumEcs::NodePtr(static_cast<OstrumEcs::Node*>(new N()));
}

template <class N>
constexpr NodeRow RowOf() {
    return NodeRow{N::TYPE_ID, N::KEY_ID, N::COUNTED, N::COMPONENTS_IDS, N::IS_NOT, N::Name(), &CreateNode<N>};
}

template <class... Ns>
constexpr std::array<NodeRow, sizeof...(Ns)> RowsOf() {
    return {RowOf<Ns>()...};
}

template <std::size_t Count>
constexpr bool RowIdsAscend(const std::array<NodeRow, Count>& rows) {
    for (std::size_t i = 1; i < Count; ++i)
        if (rows[i].Id <= rows[i - 1].Id) return false;
    return true;
}

} // namespace Brevane::Registry
