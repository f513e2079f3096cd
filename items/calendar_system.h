#pragma once
#include <optional>
#include <cstdint>
#include <memory>

#include "ecs/system.h"
#include "items/calendar_data.h"
#include "registry/nodes/items.h"

namespace Brevane {

class ICalendarApi;
struct CalendarStateComponent;

// Applies the calendar service's answers: the claim's rewards become entities that are handed to
// the player at once, and the calendar state is replaced by the answer's. It has no handlers: it
// listens to the service in the locator while it is switched on.
class CalendarSystem : public OstrumEcs::EcsSystem {
public:
    using CalendarStateNode = Nodes::CalendarSystem_CalendarStateNode;
    using CalendarRewardNode = Nodes::CalendarSystem_CalendarRewardNode;

    static constexpr const char* STATE_ENTITY_NAME = "CalendarState";

    CalendarSystem() = default;
    ~CalendarSystem() override;
    CalendarSystem(const CalendarSystem&) = delete;
    CalendarSystem& operator=(const CalendarSystem&) = delete;

    void Activate() override;
    void Deactivate() override;

    // The state of the first entity holding the state node; none before start-up made it.
    static CalendarStateComponent* GetState();
    // Makes the state entity: the stored state, or a new player's (now in client time, nothing
    // taken, no streak).
    static void CreateState(const std::optional<CalendarStateComponent>& stored);
    // Creates the answer's rewards, announces them, hands them over, then replaces the state.
    // An empty answer changes nothing.
    static void ApplyReward(const CalendarRewardRequestData& answer);

private:
    std::shared_ptr<ICalendarApi> calendarApi_;
    uint64_t answerToken_ = 0;
};

} // namespace Brevane
