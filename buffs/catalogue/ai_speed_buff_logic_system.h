#pragma once
#include "buffs/buff_events.h"
#include "ecs/system.h"
#include "registry/nodes/buffs_catalogue.h"

namespace Brevane::Logic {

// Adds to the owner's AI speed factor and sets its cast duration factor to the inverse.
class AISpeedBuffLogicSystem : public OstrumEcs::EcsSystem {
public:
    using BuffNode = Nodes::AISpeedBuffLogicSystem_BuffNode;
    using AppliedBuffNode = Nodes::AISpeedBuffLogicSystem_AppliedBuffNode;

    void ChangeStat(AddBuffEvent& e, AppliedBuffNode& node);
    void RevertStat(EndBuffEvent& e, AppliedBuffNode& node);

    static void Bind(OstrumEcs::Binder<AISpeedBuffLogicSystem>& b) {
        b.On<&AISpeedBuffLogicSystem::ChangeStat>(0);
        b.On<&AISpeedBuffLogicSystem::RevertStat>(0);
    }

    // The cast duration factor follows the speed factor, overwriting what was there; a speed
    // factor of 0 or less has no inverse and leaves it as it is.
    static void SetCastFactor(const OstrumEcs::EntityPtr& owner, float speedFactor);
};

} // namespace Brevane::Logic
