#pragma once
#include "battle/vitals_events.h"
#include "ecs/system.h"
#include "registry/nodes/ui_battle.h"

namespace Brevane {

// Sums every visible health change of the boss into the boss panel's flying numbers.
class FlyingTextBossSystem : public OstrumEcs::EcsSystem {
public:
    using HealthWithUINode = Nodes::FlyingTextBossSystem_HealthWithUINode;
    using BossWithFlyingTextNode = Nodes::FlyingTextBossSystem_BossWithFlyingTextNode;

    void LaunchText(HealthChangeEvent& e, HealthWithUINode& node);

    static void Bind(OstrumEcs::Binder<FlyingTextBossSystem>& b) { b.On<&FlyingTextBossSystem::LaunchText>(0); }
};

} // namespace Brevane
