#pragma once

namespace OstrumEcs {

// Puts the engine-facing holders back to their start for tests: the scheduler queue, the
// dispatcher, time-scale requests, the entity factory, then the whole platform layer. Call it
// beside Ecs::Reset().
class EngineHolders {
public:
    static void Reset();
};

} // namespace OstrumEcs
