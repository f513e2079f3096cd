#pragma once
#include "ecs/event.h"
#include "ecs/system.h"
#include "items/disintegration_data.h"
#include "registry/event_ids.h"
#include "registry/nodes/items.h"

namespace Brevane {

// Sent to an item to take it apart for the user's first item of its slot type.
struct DisintegrateItemEvent : OstrumEcs::EventOf<DisintegrateItemEvent> {
    static constexpr int16_t TYPE_ID = 44;
};

// Settles the pending rewards: gold, hard currency and experience items reach the player,
// equipment of the slot types with a slot item is sorted into one block per slot type, where each
// item group keeps at most its highest-level new item (possibly at a rarer item's rarity) and the
// rest feeds the slot item's experience, and every other reward is handed over unchanged.
class DisintegrationSystem : public OstrumEcs::EcsSystem {
public:
    using EquipableItemNode = Nodes::DisintegrationSystem_EquipableItemNode;

    void DisintegrateItem(DisintegrateItemEvent& e, EquipableItemNode& node);

    static void Bind(OstrumEcs::Binder<DisintegrationSystem>& b) { b.On<&DisintegrationSystem::DisintegrateItem>(0); }

    // The decisions for the pending rewards and the player's items as they are now; changes nothing.
    static DisintegrationPlan BuildBlocks();
    // Carries the decisions out, then tells the stub entity that the rewards are given.
    static void ApplyDecisions(const DisintegrationPlan& plan);
    // Both in one call, as the disintegration screen opens: the plan it shows comes back.
    static DisintegrationPlan SettlePendingRewards();
    // Whether the pending reward is equipment the disintegration screen sorts into a slot's block:
    // a hand-over of the rewards leaves it pending for that screen, as only there do duplicates
    // crumble into the slot's experience.
    static bool WaitsForDisintegration(const OstrumEcs::Entity& reward);
    // Whether any pending reward waits for the screen.
    static bool AnyWaitsForDisintegration();
};

} // namespace Brevane
