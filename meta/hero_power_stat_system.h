#pragma once
#include "ecs/system.h"
#include "meta/stat_events.h"
#include "registry/nodes/meta.h"

namespace Brevane {

// Keeps the hero's power, which class heals read when they are cast.
class HeroPowerStatSystem : public OstrumEcs::EcsSystem {
public:
    using StatNode = Nodes::HeroPowerStatSystem_StatNode;
    using SelfHeroNode = Nodes::HeroPowerStatSystem_SelfHeroNode;

    void UpdateStat(ChangeHeroPowerStatEvent& e, StatNode& node);

    static void Bind(OstrumEcs::Binder<HeroPowerStatSystem>& b) { b.On<&HeroPowerStatSystem::UpdateStat>(0); }
};

} // namespace Brevane
