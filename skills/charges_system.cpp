/*
 * Keeps the charge counts of skills as the battle changes them. A skill's count starts from its
 * initial value, change events then shift the maximum and both counts, and the end of the
 * countdown asks every charged skill to start its cooldown.
 */
#include "skills/charges_system.h"

#include <algorithm>

#include "ecs/ecs.h"
#include "skills/charges_component.h"

namespace Brevane {

namespace {

// Raises a value below 0 to 0, else lowers one above the maximum to it (a negative maximum, which
// no record gives, is passed on as it is).
int32_t Clamp(int64_t value, int32_t max) {
    // Two steps rather than std::clamp, whose behaviour is undefined when the maximum lies below
    // 0.
    if (value < 0) return 0;
    return static_cast<int32_t>(std::min<int64_t>(value, max));
}

int32_t SaturatingAdd(int32_t a, int32_t b) {
    // Summed in 64 bits, so 2147483647 + 1 stays at 2147483647 instead of overflowing.
    const int64_t sum = static_cast<int64_t>(a) + b;
    return static_cast<int32_t>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
}

} // namespace

void ChargesSystem::SetStartValue(OstrumEcs::NodeAddedEvent&, ChargesNode& node) {
    ChargesCountComponent& charges = node.Get<ChargesCountComponent>();
    charges.ChargesCount = charges.InitialCount;
}

void ChargesSystem::ChangeCharges(ChargesChangeEvent& e, ChargesNode& node) {
    ChargesCountComponent& charges = node.Get<ChargesCountComponent>();
    // The maximum moves first because both clamps below use the new one: at 3 of 3, a maximum
    // delta of -2 alone cuts the count to 1.
    charges.MaxChargesCount = SaturatingAdd(charges.MaxChargesCount, e.MaxChargesDelta);
    charges.InitialCount =
        Clamp(static_cast<int64_t>(charges.InitialCount) + e.InitialChargesDelta, charges.MaxChargesCount);
    charges.ChargesCount =
        Clamp(static_cast<int64_t>(charges.ChargesCount) + e.CurrentChargesDelta, charges.MaxChargesCount);
}

void ChargesSystem::StartAllChargesCooldowns(BattleCountedDownEvent&, OstrumEcs::EntityStubNode&) {
    for (const auto& node : OstrumEcs::Ecs::NodesOf<ChargesNode>()) {
        if (OstrumEcs::EntityPtr skill = node->EntityPtr()) skill->SendEvent(StartCooldownEvent(false));
    }
}

} // namespace Brevane
