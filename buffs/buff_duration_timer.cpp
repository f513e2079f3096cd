/*
 * Counts timed buffs down with one coroutine per buff, resumed each frame. StartDurationTimer
 * works out the length, writes it to the buff's DurationComponent and hands a routine to the
 * scene's timers controller, which starts and stops routines by buff. The routine shares that
 * component, so a change made to CurrentDuration elsewhere moves the moment it ends. Running out
 * only sends DurationEndedEvent; what becomes of the buff is up to that event's handlers.
 */
#include "buffs/buff_duration_timer.h"

#include <cmath>
#include <string>
#include <utility>

#include "battle/source_component.h"
#include "buffs/bonus_duration_component.h"
#include "buffs/buff_events.h"
#include "buffs/buff_timers_controller.h"
#include "classes/shaman/totem_component.h"
#include "ecs/ecs.h"
#include "ecs/group.h"
#include "platform/log.h"
#include "platform/time.h"
#include "presentation/battle_view_requests.h"
#include "registry/nodes/buffs.h"

namespace Brevane {

namespace {

// One frame of game time off the clock; nothing while the game is paused.
void CountDown(DurationComponent& duration) {
    if (Platform::Time::TimeScale() != 0.0f) duration.CurrentDuration -= Platform::Time::DeltaTime();
}

// Negated so that NaN counts as over; a plain test for <= 0 would be false for NaN and the routine
// would never finish.
bool IsOver(const DurationComponent& duration) { return !(duration.CurrentDuration > 0.0f); }

} // namespace

float BuffDurationTimer::BonusDuration(const OstrumEcs::Entity& buff) {
    const SourceComponent* source = buff.Get<SourceComponent>();
    if (!source) return 0.0f;
    // The first holder wins and nothing is summed: bonuses of 2 and 5 in chain order give 2. Empty
    // entries are skipped.
    for (const OstrumEcs::EntityPtr& cause : source->Sources)
        if (cause)
            if (const auto* bonus = cause->Get<BonusDurationComponent>()) return bonus->DurationDelta;
    return 0.0f;
}

BuffsTimersControllerComponent* BuffDurationTimer::TimersController() {
    const auto node = OstrumEcs::Ecs::FirstNode<Nodes::BuffsSystem_BuffsTimersControllerNode>();
    return node ? &node->Get<BuffsTimersControllerComponent>() : nullptr;
}

void BuffDurationTimer::StartDurationTimer(const OstrumEcs::EntityPtr& buff, const OstrumEcs::EntityPtr& owner) {
    const float bonus = BonusDuration(*buff);
    std::shared_ptr<DurationComponent> duration = buff->GetShared<DurationComponent>();
    if (!duration) return;
    const float length = duration->Duration + bonus;
    // Must come before the sign test: positive infinity would pass that one and never count down
    // to 0.
    if (!std::isfinite(length)) {
        Platform::Log::Error("Buff " + std::to_string(buff->Id()) + (buff->ConfigPath ? " (" + *buff->ConfigPath + ")" : "") +
                             " has a duration that is not a finite number: no timer started");
        return;
    }
    // A base of 3 with a bonus of -3 stops here: Duration stays 3 and no timer is started.
    if (!(length > 0.0f)) return;
    // The sum is stored, so a base of 10 with a bonus of 2 runs 12 seconds at first and 14 after a
    // restart.
    duration->Duration = length;
    duration->CurrentDuration = duration->Duration;

    BuffsTimersControllerComponent* controller = TimersController();
    // Without a controller the values above stay set, but nothing counts them down.
    if (!controller) return;
    const bool showsTotemLife = owner && owner->Has<TotemComponent>() && buff->Has<LifeDurationUIBuffComponent>();
    Platform::Routine routine =
        showsTotemLife ? TotemRoutine(buff, duration, owner) : PlainRoutine(buff, std::move(duration));
    controller->DurationTimers.Start(controller->Host, buff, std::move(routine));
}

void BuffDurationTimer::StopDurationTimer(const OstrumEcs::EntityPtr& buff) {
    BuffsTimersControllerComponent* controller = TimersController();
    if (controller) controller->DurationTimers.Stop(controller->Host, buff);
}

// Parameters are taken by value because they live in the coroutine frame; references could dangle
// after the first wait.
Platform::Routine BuffDurationTimer::PlainRoutine(OstrumEcs::EntityPtr buff,
                                                  std::shared_ptr<DurationComponent> duration) {
    // With 0.05 seconds left and frames of 0.02, the value passes 0.03 and 0.01 and falls below 0
    // in the third frame, which sends the event.
    while (!IsOver(*duration)) {
        co_await Platform::NextFrame{};
        CountDown(*duration);
    }
    buff->SendEvent(DurationEndedEvent{});
}

Platform::Routine BuffDurationTimer::TotemRoutine(OstrumEcs::EntityPtr buff,
                                                  std::shared_ptr<DurationComponent> duration,
                                                  OstrumEcs::EntityPtr owner) {
    const std::shared_ptr<HealthUIComponent> views = BattleViewRequests::FindHealthViews(owner);
    // The views are looked up once, then the owner is let go so that a long timer does not keep
    // the entity alive.
    owner.reset();
    if (!views) co_return;
    while (!IsOver(*duration)) {
        co_await Platform::NextFrame{};
        CountDown(*duration);
        BattleViewRequests::ShowOnHealthViews(*views, duration->Duration, duration->CurrentDuration);
    }
    buff->SendEvent(DurationEndedEvent{});
}

} // namespace Brevane
