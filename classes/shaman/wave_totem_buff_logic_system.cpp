/*
 * Runs the periodic skill of an aura that sits on a totem and hands out the perk buffs that come
 * with it. The totem is the first unit of the aura's group, while the perks are read from the
 * caster, the first unit in the source chain. Applying goes from the ticks to the spell power
 * perk, the armor and the two-kinds perk; removal stops the ticks, ends the aura and then takes
 * the armor back. No list of armored units is kept: both ends work out the hexes anew from the
 * totem's place and the tick skill's offsets.
 */
#include "classes/shaman/wave_totem_buff_logic_system.h"

#include <optional>
#include <string>
#include <vector>

#include "battle/battle_field_util.h"
#include "battle/coord.h"
#include "battle/source_component.h"
#include "battle/unit_kind_markers.h"
#include "buffs/buff_components.h"
#include "buffs/buff_kind_utils.h"
#include "buffs/buffs_utils.h"
#include "buffs/tick_buff_components.h"
#include "classes/priest/priest_heal_utils.h"
#include "classes/shaman/shaman_perk_markers.h"
#include "classes/shaman/totem_aura_utils.h"
#include "classes/shaman/totem_component.h"
#include "classes/shaman/totem_summon_utils.h"
#include "platform/log.h"
#include "skills/kinds/damage_road.h"
#include "skills/skill_components.h"

namespace Brevane::Logic {

using OstrumEcs::EntityPtr;

namespace {

// The hexes the wave's heal covers, from its tick skill's record; none (logged) without one.
std::optional<std::vector<Coord>> CoveredOffsets(const BuffTicksComponent& ticks, const EntityPtr& aura) {
    // Only the first tick path is read. A missing path, record or area component all come back as
    // no offsets, which the callers treat as an empty list.
    if (ticks.SkillsPath.empty()) return std::nullopt;
    const EntityPtr tick =
        PriestHealUtils::ReadRecord(ticks.SkillsPath.front(), "Wave armor of " + DamageRoad::NameOf(aura));
    const auto* area = tick ? tick->Get<CustomAoeComponent>() : nullptr;
    if (!area) return std::nullopt;
    return area->CubicDeltaCoords;
}

} // namespace

void WaveTotemBuffLogicSystem::Buff(OstrumEcs::NodeAddedEvent&, AppliedBuffNode& node) {
    const EntityPtr aura = node.EntityPtr();
    const EntityPtr totem = BuffKindUtils::FirstUnitOfGroup(node.Get<BuffGroupComponent>());
    const std::vector<EntityPtr> chain = node.Get<SourceComponent>().Sources;
    if (!totem) {
        Platform::Log::Error("Wave aura " + DamageRoad::NameOf(aura) + " is on no unit: it does nothing");
        return;
    }
    // The ticks get the first entry of the chain, whatever it is, while the perks need an entry
    // that is a unit. An aura without such a caster therefore still ticks.
    TotemAuraUtils::StartTicks(aura, totem, chain.empty() ? nullptr : chain.front());
    const EntityPtr caster = BuffKindUtils::FirstUnit(chain);
    if (!caster) return;
    TotemAuraUtils::ApplySpellPowerPerk(caster, chain);

    if (const auto* perk = caster->Get<WaveArmorPerkComponent>()) {
        const std::string armor = perk->Buff;
        const auto offsets = CoveredOffsets(node.Get<BuffTicksComponent>(), aura);
        const auto centre = TotemAuraUtils::CoordOf(totem);
        if (!centre) return; // off the field: neither armor nor the two-kinds perk
        // Missing offsets only leave this loop empty and the two-kinds perk still follows, unlike
        // a missing centre, which returns above.
        for (const Coord& offset : offsets.value_or(std::vector<Coord>{})) {
            const EntityPtr unit = TotemAuraUtils::UnitAt(*centre, offset);
            // A totem inside the area is passed over even when it is a party member.
            if (!unit || !unit->Has<PartyMemberComponent>() || unit->Has<EmptyUnitComponent>() ||
                unit->Has<TotemComponent>())
                continue;
            BuffsUtils::ApplyBuff(unit, armor, chain);
        }
    }
    TotemAuraUtils::ApplyTwoKindsPerk(caster, totem, chain);
}

void WaveTotemBuffLogicSystem::RevertBuff(OstrumEcs::NodeRemoveEvent&, AppliedBuffNode& node) {
    const EntityPtr aura = node.EntityPtr();
    // Whoever is missing, the ticks stop and the totem dies with its aura; only the perks need
    // the caster.
    TotemAuraUtils::StopTicks(aura);
    const EntityPtr totem = BuffKindUtils::FirstUnitOfGroup(node.Get<BuffGroupComponent>());
    const EntityPtr caster = BuffKindUtils::FirstUnit(node.Get<SourceComponent>().Sources);
    const BattleFieldComponent* field = BattleFieldUtil::GetBattleField();
    // Without a field there are no hexes to search for armored units, so marking the totem dead is
    // all that is done.
    if (!field || !field->Units) {
        TotemAuraUtils::MarkDead(totem);
        return;
    }
    // The place is read before EndAura, so that the armor loop below works from where the totem
    // stood while its aura was still on.
    const auto centre = TotemAuraUtils::CoordOf(totem);
    TotemAuraUtils::EndAura(totem, caster);
    if (!caster) return;

    const auto* perk = caster->Get<WaveArmorPerkComponent>();
    if (!perk || !centre) return;
    const std::string armor = perk->Buff;
    const auto offsets = CoveredOffsets(node.Get<BuffTicksComponent>(), aura);
    // Whoever stands around the totem now loses one such buff, whether the aura gave it or not.
    for (const Coord& offset : offsets.value_or(std::vector<Coord>{})) {
        const EntityPtr unit = TotemAuraUtils::UnitAt(*centre, offset);
        if (!unit || !unit->Has<PartyMemberComponent>() || unit->Has<EmptyUnitComponent>()) continue;
        BuffsUtils::EndBuff(unit, armor, true);
    }
}

} // namespace Brevane::Logic
