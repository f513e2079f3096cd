#pragma once
#include "buffs/buff_events.h"
#include "ecs/system.h"
#include "registry/nodes/buffs_catalogue.h"

namespace Brevane::Logic {

// Raises the mastery stat of the hero holding the buff, by one value for every level.
class HeroMasteryBuffLogicSystem : public OstrumEcs::EcsSystem {
public:
    using AppliedHeroMasteryStatBuffNode = Nodes::HeroMasteryBuffLogicSystem_AppliedHeroMasteryStatBuffNode;
    using HeroMasteryStatBuffNode = Nodes::HeroMasteryBuffLogicSystem_HeroMasteryStatBuffNode;

    void ChangeStat(AddBuffEvent& e, AppliedHeroMasteryStatBuffNode& node);
    void RevertStat(EndBuffEvent& e, AppliedHeroMasteryStatBuffNode& node);

    static void Bind(OstrumEcs::Binder<HeroMasteryBuffLogicSystem>& b) {
        b.On<&HeroMasteryBuffLogicSystem::ChangeStat>(0);
        b.On<&HeroMasteryBuffLogicSystem::RevertStat>(0);
    }

private:
    static void Change(AppliedHeroMasteryStatBuffNode& node, bool isRevert);
};

} // namespace Brevane::Logic
