#pragma once
#include "ecs/ordered_map.h"

namespace Brevane {

// An insertion-ordered map whose freed slots are reused last-freed first: an entry added after a
// removal takes the place of the most recently removed entry. Shield shares are consumed in this
// order, so a new shield that arrives after one ended is spent where the ended one stood.
template <class K, class V>
using SlotReuseMap = OstrumEcs::OrderedMap<K, V, true>;

} // namespace Brevane
