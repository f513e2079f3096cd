#pragma once
#include <cstdint>
#include <memory>
#include <unordered_set>
#include <vector>

#include "ecs/stub.h"
#include "ecs/system.h"
#include "items/calendar_data.h"
#include "items/calendar_system.h"
#include "registry/nodes/items.h"
#include "ui/items/calendar_reward_ui.h"

namespace Brevane {
class ICalendarApi;
struct CalendarRewardConfig;
struct CalendarStateComponent;
} // namespace Brevane

namespace Brevane::UI {

class CalendarScreen;

// Fills the calendar screen while it is active: a page of daily entries and the streak entries,
// refilled as the calendar state is replaced, and the detail panel with a claim's counted rewards.
class CalendarScreenSystem : public OstrumEcs::EcsSystem {
public:
    using ScreenNode = Nodes::CalendarScreenSystem_ScreenNode;
    using ActiveScreenNode = Nodes::CalendarScreenSystem_ActiveScreenNode;
    using CalendarStateNode = CalendarSystem::CalendarStateNode;
    using CalendarRewardNode = CalendarSystem::CalendarRewardNode;

    struct Rewards {
        std::vector<CalendarRewardUIData> Daily;
        std::vector<CalendarRewardUIData> Streak;
    };

    ~CalendarScreenSystem() override;
    // Listens to the calendar service in the locator: a refused claim releases the blocker.
    void Activate() override;
    void Deactivate() override;

    void ShowScreen(OstrumEcs::NodeAddedEvent& e, ActiveScreenNode& node);
    void HideScreen(OstrumEcs::NodeRemoveEvent& e, ActiveScreenNode& node);
    void UpdateScreen(OstrumEcs::NodeAddedEvent& e, CalendarStateNode& node);
    void ShowDetailRewardIfNeed(CalendarRewardCreatedEvent& e, OstrumEcs::EntityStubNode& node);

    // The page of pageSize daily entries that holds the next claim, and every streak entry. Days
    // past the daily list show as empty entries without a take button.
    static Rewards GetRewards(const CalendarRewardConfig& config, const CalendarStateComponent& state,
                              int pageSize, int64_t serverTicks);

    static void Bind(OstrumEcs::Binder<CalendarScreenSystem>& b) {
        using S = CalendarScreenSystem;
        b.On<&S::UpdateScreen>(2);
        b.On<&S::ShowDetailRewardIfNeed>(0);
        b.On<&S::ShowScreen>(0);
        b.On<&S::HideScreen>(0);
    }

private:
    static void FillScreen(CalendarScreen& screen);
    void Unsubscribe();

    std::shared_ptr<ICalendarApi> calendarApi_;
    uint64_t answerToken_ = 0;
    // The calendar rewards already listed, so the panel shows only what the latest claim gave.
    std::unordered_set<uint64_t> listedRewards_;
};

} // namespace Brevane::UI
