#include "buffs/stack_system.h"

#include <algorithm>
#include <cstdint>

#include "buffs/buff_stack_components.h"

namespace Brevane {

void StackSystem::ChangeStack(ChangeStackEvent& e, StackNode& node) {
    StackComponent& stack = node.Get<StackComponent>();
    // Summed in 64 bits: a request near the ends of the 32-bit range must not overflow.
    const int64_t wanted = int64_t{stack.Count} + int64_t{e.Delta};
    const int64_t top = std::max<int64_t>(0, stack.MaxCount);
    const auto next = static_cast<int32_t>(std::clamp<int64_t>(wanted, 0, top));
    e.Delta = next - stack.Count;
    e.TotalDelta = e.Delta;
    stack.Count = next;
}

} // namespace Brevane
