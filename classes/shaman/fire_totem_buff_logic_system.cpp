/*
 * Ties the totem perks to the aura's life: Buff gives them to the caster, and RevertBuff looks up
 * totem and caster the same way and hands them to EndAura.
 */
#include "classes/shaman/fire_totem_buff_logic_system.h"

#include <vector>

#include "battle/source_component.h"
#include "buffs/buff_components.h"
#include "buffs/buff_kind_utils.h"
#include "classes/shaman/totem_aura_utils.h"
#include "platform/log.h"
#include "skills/kinds/damage_road.h"

namespace Brevane::Logic {

using OstrumEcs::EntityPtr;

void FireTotemBuffLogicSystem::Buff(OstrumEcs::NodeAddedEvent&, AppliedBuffNode& node) {
    const EntityPtr totem = BuffKindUtils::FirstUnitOfGroup(node.Get<BuffGroupComponent>());
    // A copy, so both perk calls get the same chain even if the first changes the aura's sources.
    const std::vector<EntityPtr> chain = node.Get<SourceComponent>().Sources;
    const EntityPtr caster = BuffKindUtils::FirstUnit(chain);
    if (!caster) {
        Platform::Log::Error("Fire aura " + DamageRoad::NameOf(node.EntityPtr()) + " was summoned by no unit: no perk acts");
        return;
    }
    TotemAuraUtils::ApplySpellPowerPerk(caster, chain);
    TotemAuraUtils::ApplyTwoKindsPerk(caster, totem, chain);
}

void FireTotemBuffLogicSystem::RevertBuff(OstrumEcs::NodeRemoveEvent&, AppliedBuffNode& node) {
    const EntityPtr totem = BuffKindUtils::FirstUnitOfGroup(node.Get<BuffGroupComponent>());
    // Buff's early return does not keep this from running, so the caster may be null here; the
    // totem still goes to EndAura.
    const EntityPtr caster = BuffKindUtils::FirstUnit(node.Get<SourceComponent>().Sources);
    TotemAuraUtils::EndAura(totem, caster);
}

} // namespace Brevane::Logic
