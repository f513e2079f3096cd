#include "battle/shield_system.h"

#include <algorithm>

#include "battle/finite_values.h"
#include "battle/number_utils.h"
#include "battle/shield_components.h"
#include "platform/log.h"

namespace Brevane {

void ShieldSystem::IncreaseShield(IncreaseShieldEvent& e, ShieldNode& node) {
    if (!e.Source) return;
    OstrumEcs::EntityPtr unit = node.EntityPtr();
    // A negative share would add to every hit and a NaN or infinite one absorb everything (and
    // poison the total when removed). A share of 0 is entered like any other.
    if (!FiniteOrIgnored({e.Delta}, "A shield share", *unit)) return;
    if (e.Delta < 0.0f) {
        Platform::Log::Error("A negative shield share (" + FloatToText(e.Delta) + ") for " + unit->ToString() +
                             " is refused");
        return;
    }
    std::shared_ptr<ShieldComponent> shield = unit->GetShared<ShieldComponent>();
    if (float* share = shield->ShieldsValue.Find(e.Source)) {
        *share += e.Delta;
    } else {
        // A source whose share was removed and that grants again still holds its first amount.
        auto initial = OstrumEcs::NewComponent<InitialShieldValueComponent>();
        initial->Shield = e.Delta;
        e.Source->AddComponentIfAbsent(initial);
        shield->ShieldsValue.Insert(e.Source, e.Delta);
    }
    shield->TotalShield += e.Delta;
    unit->SendEvent(ShieldChangedEvent(e.Delta));
}

void ShieldSystem::DecreaseShield(DecreaseShieldEvent& e, ShieldNode& node) {
    OstrumEcs::EntityPtr unit = node.EntityPtr();
    if (!FiniteOrIgnored({e.Delta}, "A shield decrease", *unit)) return;
    std::shared_ptr<ShieldComponent> shield = unit->GetShared<ShieldComponent>();
    float remaining = e.Delta;
    // A broken source may end itself and remove its share while this walk runs.
    for (const OstrumEcs::EntityPtr& source : shield->ShieldsValue.Keys()) {
        if (remaining == 0.0f) break;
        float* share = shield->ShieldsValue.Find(source);
        if (!share || *share == 0.0f) continue;
        const float taken = std::min(*share, remaining);
        *share -= taken;
        const bool broken = *share == 0.0f;
        shield->TotalShield -= taken;
        remaining -= taken;
        unit->SendEvent(ShieldChangedEvent(-taken));
        if (broken) source->SendEvent(ShieldBreakedEvent());
    }
}

void ShieldSystem::RemoveShield(RemoveShieldEvent& e, ShieldNode& node) {
    OstrumEcs::EntityPtr unit = node.EntityPtr();
    std::shared_ptr<ShieldComponent> shield = unit->GetShared<ShieldComponent>();
    const float* found = shield->ShieldsValue.Find(e.Source);
    if (!found) return;
    const float share = *found;
    shield->ShieldsValue.Erase(e.Source);
    shield->TotalShield -= share;
    unit->SendEvent(ShieldChangedEvent(-share));
}

} // namespace Brevane
