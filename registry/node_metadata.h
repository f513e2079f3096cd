#pragma once
#include <cstdint>
#include <span>

#include "ecs/node.h"

namespace Brevane::Registry {

// Node type ids run from 0 to 565; 355, 431 and 432 name no node type, so 563 types exist. The node
// tables hold ids 0 to NODES_COUNT whatever number of node types the game declares.
inline constexpr int16_t NODES_COUNT = 566;
inline constexpr int NODE_TYPES_COUNT = 563;

// The metadata of every node type, in ascending node type id: the order in which FillNodesIds files
// them, and so the order of every component's node collection.
std::span<const OstrumEcs::NodeMetaData> AllNodeMetaData();

} // namespace Brevane::Registry
