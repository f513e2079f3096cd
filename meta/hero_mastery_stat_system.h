/*
 * Ties mastery changes to the entity holding the stat: Bind names just the method, so UpdateStat's
 * parameter types decide which event and node it serves.
 */
#pragma once
#include "ecs/system.h"
#include "meta/stat_events.h"
#include "registry/nodes/meta.h"

namespace Brevane {

// Keeps the hero's mastery stat.
class HeroMasteryStatSystem : public OstrumEcs::EcsSystem {
public:
    using StatNode = Nodes::HeroMasteryStatSystem_StatNode;

    void UpdateStat(ChangeHeroMasteryStatEvent& e, StatNode& node);

    static void Bind(OstrumEcs::Binder<HeroMasteryStatSystem>& b) {
        b.On<&HeroMasteryStatSystem::UpdateStat>(0);
    }
};

} // namespace Brevane
