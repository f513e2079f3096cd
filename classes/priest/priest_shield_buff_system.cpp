/*
 * Ties a shield on the owner to the life of a buff. A joining buff raises it, either from the
 * source chain and spell power factor or at the stored ShieldSize. The two ways out meet in
 * EndShield: a broken shield ends the buff, and the ending buff takes the shield off.
 */
#include "classes/priest/priest_shield_buff_system.h"

#include <memory>
#include <optional>
#include <string>

#include "battle/shield_data.h"
#include "battle/source_component.h"
#include "battle/spell_power_factor_component.h"
#include "battle/unit_kind_markers.h"
#include "buffs/buff_components.h"
#include "buffs/catalogue/buff_owner_utils.h"
#include "classes/shield_buff_utils.h"
#include "ecs/ecs.h"
#include "meta/progression_stat_components.h"
#include "platform/log.h"
#include "registry/nodes/battle.h"
#include "skills/kinds/damage_road.h"

namespace Brevane {

using OstrumEcs::EntityPtr;

void PriestShieldBuffSystem::AddNewShield(OstrumEcs::NodeAddedEvent&, NewShieldBuffNode& node) {
    ShieldBuffUtils::JoinShield(node.EntityPtr(), BuffOwnerUtils::GroupOwnerOf(node), node.Get<SourceComponent>().Sources,
                                node.Get<SpellPowerFactorComponent>().SpellPowerFactor, "shield buff");
}

void PriestShieldBuffSystem::AddNewShield(OstrumEcs::NodeAddedEvent&, NoSpellPowerBuffNode& node) {
    ShieldBuffUtils::RaiseShield(node.EntityPtr(), BuffOwnerUtils::GroupOwnerOf(node),
                                 node.Get<ShieldDataComponent>().ShieldSize, "shield buff");
}

void PriestShieldBuffSystem::EndShield(EndBuffEvent&, ShieldNode& node) {
    const EntityPtr owner = BuffOwnerUtils::GroupOwnerOf(node);
    // A buff whose group has no owner has nobody to take the shield from.
    if (!owner) return;
    owner->SendEvent(RemoveShieldEvent(node.EntityPtr()));
}

void PriestShieldBuffSystem::BreakShield(ShieldBreakedEvent&, ShieldNode& node) {
    // Ends only the buff; RemoveShieldEvent follows from EndShield, which handles the event sent
    // here.
    node.EntityPtr()->SendEvent(EndBuffEvent(false, false));
}

} // namespace Brevane
