#pragma once
#include "battle/battle_events.h"
#include "ecs/stub.h"
#include "ecs/system.h"

namespace Brevane {

// In a campaign battle, the marked skills of active units start the fight on cooldown.
class StartBattleSystem : public OstrumEcs::EcsSystem {
public:
    void StartInitialCooldowns(BattleCountedDownEvent& e, OstrumEcs::EntityStubNode& node);

    static void Bind(OstrumEcs::Binder<StartBattleSystem>& b) { b.On<&StartBattleSystem::StartInitialCooldowns>(100); }
};

} // namespace Brevane
