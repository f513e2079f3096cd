/*
 * Gives the first unit of the buff's node a shield when the node appears, and asks for its removal
 * when the buff ends.
 */
#include "buffs/catalogue/shield_buff_logic_system.h"

#include "battle/shield_data.h"
#include "battle/vitals_events.h"
#include "buffs/catalogue/buff_owner_utils.h"

namespace Brevane::Logic {

void ShieldBuffLogicSystem::AddNewShield(OstrumEcs::NodeAddedEvent&, NewShieldBuffNode& node) {
    auto owner = BuffOwnerUtils::FirstUnitOf(node);
    if (!owner) return;
    owner->SendEvent(IncreaseShieldEvent(node.Get<ShieldDataComponent>().ShieldSize, node.EntityPtr()));
}

void ShieldBuffLogicSystem::EndShield(EndBuffEvent&, NewShieldBuffNode& node) {
    auto owner = BuffOwnerUtils::FirstUnitOf(node);
    if (!owner) return;
    // The buff entity identifies the shield, so this must be the same entity that was sent with
    // the increase.
    owner->SendEvent(RemoveShieldEvent(node.EntityPtr()));
}

} // namespace Brevane::Logic
