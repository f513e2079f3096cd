#include "items/count_system.h"

#include "items/ownership_components.h"

namespace Brevane {

// Signed 64-bit, no bounds, and an empty stack stays: payers check the count before paying.
void CountSystem::ChangeCount(ChangeCountEvent& e, CountNode& node) {
    CountComponent& count = node.Get<CountComponent>();
    count.Count = static_cast<int64_t>(static_cast<uint64_t>(count.Count) + static_cast<uint64_t>(e.Delta));
}

} // namespace Brevane
