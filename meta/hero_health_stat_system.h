#pragma once
#include "ecs/system.h"
#include "meta/stat_events.h"
#include "registry/nodes/meta.h"

namespace Brevane {

// Keeps the hero's own health stat and hands every change on to its health bonus.
class HeroHealthStatSystem : public OstrumEcs::EcsSystem {
public:
    using StatNode = Nodes::HeroHealthStatSystem_StatNode;

    void UpdateStat(ChangeHeroHealthStatEvent& e, StatNode& node);

    static void Bind(OstrumEcs::Binder<HeroHealthStatSystem>& b) {
        b.On<&HeroHealthStatSystem::UpdateStat>(0);
    }
};

} // namespace Brevane
