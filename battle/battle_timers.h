#pragma once
#include "ecs/entity.h"

namespace Brevane {

// The per-battle routines of the battle scene's controllers: AI rotations, buff duration and tick
// timers, mana regeneration, cooldowns, casts and channel ticks.
class BattleTimers {
public:
    // Stops every running routine of each controller's maps, in that order, and clears the maps.
    // A missing controller is logged; the others are still stopped.
    static void StopAll();
    // Stops whatever routine the entity has in any of those maps and forgets it: an entity that
    // leaves in the middle of a battle takes its timers along. No controller, nothing to stop.
    static void StopTimersOf(const OstrumEcs::EntityPtr& entity);
};

} // namespace Brevane
