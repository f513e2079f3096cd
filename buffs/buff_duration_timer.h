#pragma once
#include <memory>

#include "buffs/buff_components.h"
#include "ecs/entity.h"
#include "platform/routine.h"

namespace Brevane {

struct BuffsTimersControllerComponent;

// The duration timer of a buff: one per-frame routine per timed buff, kept by the battle scene's
// timers controller and advanced by game time (it stands still while the game is paused).
class BuffDurationTimer {
public:
    // The one way a buff's timer starts, at the join and at a restart on a stack change: the bonus
    // of the caster is added to Duration (at every start, so each restart adds it again),
    // CurrentDuration is set to it, and a new routine replaces the buff's running one. A buff
    // without DurationComponent or whose length is not above 0 gets no timer; a length that is not
    // a finite number is refused with an error. Owner is the holder of the buff's group: a totem
    // shows a life-duration buff's time on its health bars.
    static void StartDurationTimer(const OstrumEcs::EntityPtr& buff, const OstrumEcs::EntityPtr& owner);
    // Stops the buff's running timer, if it has one, and forgets it.
    static void StopDurationTimer(const OstrumEcs::EntityPtr& buff);

    // The DurationDelta of the first entity of the buff's source chain that holds
    // BonusDurationComponent; 0 when none does.
    static float BonusDuration(const OstrumEcs::Entity& buff);

    // The battle scene's keeper of buff routines: the first holder of the controller node, or none
    // when no battle is loaded.
    static BuffsTimersControllerComponent* TimersController();

    // Counts CurrentDuration down by game time and tells the buff DurationEndedEvent on the first
    // frame that finds nothing left (never in the frame it starts, unless it starts with nothing).
    static Platform::Routine PlainRoutine(OstrumEcs::EntityPtr buff, std::shared_ptr<DurationComponent> duration);
    // The same, drawing the time left on the totem's health views each frame. A totem without a
    // health view has nothing to show the time on: the routine ends at once and the buff does not
    // end by time.
    static Platform::Routine TotemRoutine(OstrumEcs::EntityPtr buff, std::shared_ptr<DurationComponent> duration,
                                          OstrumEcs::EntityPtr owner);
};

} // namespace Brevane
