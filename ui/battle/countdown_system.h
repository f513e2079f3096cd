#pragma once
#include "battle/battle_events.h"
#include "ecs/stub.h"
#include "ecs/system.h"

namespace Brevane {

// Starts the fight once the battle screen is loaded: the boss becomes active at once and, 0.8 s of
// real time later (a paused game does not hold it up), the battle is counted down.
class CountdownSystem : public OstrumEcs::EcsSystem {
public:
    static constexpr float COUNTDOWN_SECONDS = 0.8f;
    static constexpr int64_t TIME_SCALE_CHANNEL = 64;

    void StartCountdown(BattleUILoadedEvent& e, OstrumEcs::EntityStubNode& node);

    static void Bind(OstrumEcs::Binder<CountdownSystem>& b) { b.On<&CountdownSystem::StartCountdown>(0); }
};

} // namespace Brevane
