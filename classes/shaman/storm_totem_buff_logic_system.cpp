/*
 * Runs the storm aura's life from its node's arrival to its removal. On arrival the totem comes
 * from the aura's buff group and the caster from its source chain; the ticks start first, then the
 * perks that need the caster. On removal the ticks stop before the totem dies and the perks are
 * taken back. The shared steps sit in TotemAuraUtils, and no state is held here.
 */
#include "classes/shaman/storm_totem_buff_logic_system.h"

#include <cstdint>
#include <vector>

#include "battle/source_component.h"
#include "buffs/buff_components.h"
#include "buffs/buff_kind_utils.h"
#include "classes/shaman/shaman_perk_markers.h"
#include "classes/shaman/totem_aura_utils.h"
#include "platform/log.h"
#include "skills/kinds/damage_road.h"

namespace Brevane::Logic {

using OstrumEcs::EntityPtr;

void StormTotemBuffLogicSystem::Buff(OstrumEcs::NodeAddedEvent&, AppliedBuffNode& node) {
    const EntityPtr aura = node.EntityPtr();
    const EntityPtr totem = BuffKindUtils::FirstUnitOfGroup(node.Get<BuffGroupComponent>());
    const std::vector<EntityPtr> chain = node.Get<SourceComponent>().Sources;
    if (!totem) {
        Platform::Log::Error("Storm aura " + DamageRoad::NameOf(aura) + " is on no unit: it does nothing");
        return;
    }
    const EntityPtr caster = BuffKindUtils::FirstUnit(chain);
    const auto* improved = caster ? caster->Get<ImprovedStormTotemPerkComponent>() : nullptr;
    const int32_t bonusTicks = improved ? improved->TicksBonus : 0;
    // The tick caster is the chain's first entity, not the caster looked up above. Ticks start
    // before the caster check, so an aura without a caster still ticks, with 0 bonus ticks.
    TotemAuraUtils::StartTicks(aura, totem, chain.empty() ? nullptr : chain.front(), bonusTicks);
    if (!caster) {
        Platform::Log::Error("Storm aura " + DamageRoad::NameOf(aura) + " was summoned by no unit: no perk acts");
        return;
    }
    TotemAuraUtils::ApplySpellPowerPerk(caster, chain);
    TotemAuraUtils::ApplyTwoKindsPerk(caster, totem, chain);
}

void StormTotemBuffLogicSystem::RevertBuff(OstrumEcs::NodeRemoveEvent&, AppliedBuffNode& node) {
    // Whoever is missing, the ticks stop and the totem dies with its aura; only the perks need
    // the caster.
    TotemAuraUtils::StopTicks(node.EntityPtr());
    const EntityPtr totem = BuffKindUtils::FirstUnitOfGroup(node.Get<BuffGroupComponent>());
    const EntityPtr caster = BuffKindUtils::FirstUnit(node.Get<SourceComponent>().Sources);
    TotemAuraUtils::EndAura(totem, caster);
}

} // namespace Brevane::Logic
