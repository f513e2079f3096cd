/*
 * Splits one heal amount over an area and sends each living target its own copy. The cast first
 * settles its targets, then the amount, the number of party members, the caster's bonuses and the
 * critical roll; the loop after that applies what differs per unit. Perk components found on the
 * skill change a share or add a buff. The description uses the factor and the owner hero's power
 * alone, without looking at targets.
 */
#include "classes/priest/priest_mass_heal_skill_system.h"
#include "battle/health_utils.h"

#include <cmath>
#include <optional>
#include <vector>

#include "battle/crit_utils.h"
#include "battle/health_components.h"
#include "battle/number_utils.h"
#include "battle/spell_power_factor_component.h"
#include "battle/unit_kind_markers.h"
#include "battle/unit_state_markers.h"
#include "buffs/buffs_utils.h"
#include "classes/priest/priest_heal_utils.h"
#include "classes/priest/priest_perk_components.h"
#include "platform/log.h"
#include "skills/kinds/damage_road.h"
#include "skills/skill_components.h"
#include "skills/targeting/cached_or_temporary_entity.h"
#include "presentation/vfx_events.h"
#include "presentation/vfx_record_components.h"

namespace Brevane {

using OstrumEcs::EntityPtr;

EntityPtr PriestMassHealSkillSystem::GetWeakestUnit(const std::vector<EntityPtr>& units) {
    EntityPtr weakest;
    // Starts at the largest finite float, so the first ordinary share replaces it. Units whose
    // share cannot be worked out are passed over rather than treated as empty.
    float lowest = 3.4028235e38f;
    for (const EntityPtr& unit : units) {
        if (!unit || unit->Has<DeadComponent>() || !unit->Has<PartyMemberComponent>()) continue;
        const HealthComponent* health = unit->Get<HealthComponent>();
        const std::optional<float> share = health ? HealthUtils::ShareOf(*health) : std::nullopt;
        if (!share) continue;
        // The strict comparison keeps the earlier unit on a tie: shares of 0.4, 0.3 and 0.3 pick
        // the second unit.
        if (*share < lowest) {
            lowest = *share;
            weakest = unit;
        }
    }
    return weakest;
}

void PriestMassHealSkillSystem::UseSimpleAoeDamageSkill(ApplySkillEvent& e, SkillNode& node) {
    const EntityPtr skill = node.EntityPtr();
    const SourceComponent& source = node.Get<SourceComponent>();
    std::vector<EntityPtr> targets;
    // Targets already fixed on the skill take precedence, and the area filter is then not run at
    // all.
    if (const auto* fixed = skill->Get<CastTargetDefinitionComponent>()) {
        targets = fixed->Targets;
    } else {
        auto chosen = CachedOrTemporaryEntity::AreaTargets(node.Get<CustomAoeComponent>().TargetFiltersPath, e.Caster,
                                                           "The mass heal " + DamageRoad::NameOf(skill));
        if (!chosen) return;
        targets = std::move(*chosen);
    }
    const EntityPtr caster = DamageRoad::CasterOf(e.Caster, source);
    const DamageDataPtr cast = PriestHealUtils::HealAmount(
        caster, node.Get<SpellPowerFactorComponent>().SpellPowerFactor, PriestHealProduct::FactorTimesPowerFirst, skill);
    if (!cast) return;
    int members = 0;
    for (const EntityPtr& target : targets)
        if (target && target->Has<PartyMemberComponent>()) ++members;
    // Without a party member to share among, no share can be worked out: nobody is healed.
    if (members == 0) {
        if (!targets.empty())
            Platform::Log::Error("The mass heal " + DamageRoad::NameOf(skill) +
                                 " reached no party member to share its heal among: nobody is healed");
        return;
    }
    // The division comes before the caster's buffs are told, so they see the share and not the
    // whole: 900 among 3 members becomes 300 first. The divisor counts party members, while the
    // loop below sends a share to each living target.
    for (auto& entry : cast->Damages) entry.Value = entry.Value / static_cast<float>(members);
    const EntityList chain = DamageRoad::ChainWithSkill(source, skill);
    // Told once per cast on the common record; repeating this inside the loop would apply the
    // caster's side again for each target.
    DamageRoad::TellBuffs(DamageRoad::AffectionBuffsOf(caster, false), cast, chain);

    const ApplySkillVfxComponent* vfx = skill->Get<ApplySkillVfxComponent>();
    float critPower = 1.0f;
    // Rolled before the loop, so one result and one critPower hold for all targets.
    const bool isCrit = CritUtils::IsCrit(caster, skill, critPower);
    const AoeSkillAutoAttackBuffComponent* buffPerk = skill->Get<AoeSkillAutoAttackBuffComponent>();
    // A one-shot clone of the skill is not equipped: its buffs then take no slot.
    const std::optional<Slot> buffSlot = PriestHealUtils::SlotOf(*skill);
    const std::optional<int32_t> slot = buffSlot ? std::optional<int32_t>(buffSlot->SlotNumber) : std::nullopt;
    const AoeHealsWeakestPerkBuffComponent* weakestPerk = skill->Get<AoeHealsWeakestPerkBuffComponent>();
    // Chosen before any share is sent, so this cast's own heals cannot change who counts as the
    // weakest.
    const EntityPtr weakest = weakestPerk ? GetWeakestUnit(targets) : nullptr;

    for (const EntityPtr& unit : targets) {
        if (!unit || unit->Has<DeadComponent>()) continue;
        // When no weakest unit was found the pointer is null and matches nobody, since null units
        // were skipped above.
        const float modifier = weakestPerk && unit == weakest ? weakestPerk->Factor : 1.0f;
        // Each unit gets its own copy, so its buffs cannot alter another unit's share. With a
        // share of 300, a perk factor of 1.5 and a critPower of 2, the weakest gets 900 on a
        // critical cast and the others 600.
        auto share = std::make_shared<DamageData>(*cast * (isCrit ? modifier * critPower : modifier));
        share->IsCrit = isCrit;
        DamageRoad::TellBuffs(DamageRoad::AffectionBuffsOf(unit, true), share, chain);
        unit->SendEvent(DealDamageEvent(chain, share));
        if (buffPerk && unit->Has<PartyMemberComponent>())
            BuffsUtils::ApplyBuff(unit, buffPerk->BuffConfigPath, chain, slot);
        // The event's own target gets the skill's target effect from the effect triggers.
        if (vfx && unit != e.Target) unit->SendEvent(AddVfxEvent(vfx->TargetEffectName, unit, vfx->IsScalable, false));
    }
}

void PriestMassHealSkillSystem::GetDescription(GetDescriptionEvent& e, SkillNode& node) {
    if (e.DescriptionType != DescriptionTypes::NARRATIVE) return;
    const EntityPtr skill = node.EntityPtr();
    // A mass heal no hero owns is left to its plain key.
    const std::optional<float> power = PriestHealUtils::OwnerHeroPower(*skill);
    if (!power) return;
    const float total = node.Get<SpellPowerFactorComponent>().SpellPowerFactor * *power;
    // The sign is dropped before the conversion to a whole number, so a negative factor still
    // reads as a positive heal.
    PriestHealUtils::AnswerNarrative(e, skill, {static_cast<int64_t>(TruncateToInt(std::fabs(total)))});
}

} // namespace Brevane
