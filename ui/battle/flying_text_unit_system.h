#pragma once
#include "battle/vitals_events.h"
#include "ecs/system.h"
#include "registry/nodes/ui_battle.h"

namespace Brevane {

// Sums every visible health change of a unit into its frames' flying numbers, per source key.
class FlyingTextUnitSystem : public OstrumEcs::EcsSystem {
public:
    using HealthWithUINode = Nodes::FlyingTextUnitSystem_HealthWithUINode;
    using UnitWithFlyingTextNode = Nodes::FlyingTextUnitSystem_UnitWithFlyingTextNode;

    void LaunchText(HealthChangeEvent& e, HealthWithUINode& node);

    // The key of the change: the FlyingId of the last source that carries one, or none.
    static std::optional<int32_t> FlyingKey(const HealthChangeEvent& e, const OstrumEcs::Entity& unit);

    static void Bind(OstrumEcs::Binder<FlyingTextUnitSystem>& b) { b.On<&FlyingTextUnitSystem::LaunchText>(0); }
};

} // namespace Brevane
