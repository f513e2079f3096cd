/*
 * Applies a skill that acts in one of two ways, chosen by whether its target is an empty hex, and
 * supplies the numbers for its narrative text. On an empty hex a unit is summoned, made active,
 * strengthened by a perk and given bones; on anything else a computed shield goes out first and
 * further buffs follow. Buffs are created from configuration records, filled in while still
 * private to this code, and only then sent to their target with the skill's source chain and slot.
 * The description applies nothing: it recomputes plain amounts from the records and the owner's
 * hero power.
 */
#include "classes/necro/skulls_skill_logic_system.h"

#include <cmath>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "battle/battle_unit_component.h"
#include "battle/bonus_components.h"
#include "battle/shield_data.h"
#include "battle/source_component.h"
#include "battle/spell_power_factor_component.h"
#include "battle/unit_kind_markers.h"
#include "battle/unit_state_markers.h"
#include "buffs/buff_components.h"
#include "buffs/buff_events.h"
#include "buffs/buff_kind_utils.h"
#include "buffs/tick_buff_components.h"
#include "classes/necro/bone_skill_logic_system.h"
#include "classes/necro/necro_buffs.h"
#include "classes/necro/necro_heal_utils.h"
#include "classes/necro/necro_perk_components.h"
#include "classes/necro/necro_skills.h"
#include "classes/priest/priest_heal_utils.h"
#include "config/service/ecs_config_service.h"
#include "ecs/ecs.h"
#include "items/equipment_components.h"
#include "meta/progression_stat_components.h"
#include "platform/log.h"
#include "skills/kinds/damage_road.h"
#include "skills/kinds/summon_utils.h"
#include "skills/skill_components.h"
#include "skills/unit_skill_components.h"

namespace Brevane {

using OstrumEcs::EntityPtr;

namespace {

std::string Purpose(const EntityPtr& skill) { return "Skulls " + DamageRoad::NameOf(skill); }

// Sends a buff made from its record to the target with the skill's chain and slot.
void SendBuff(const EntityPtr& buff, const EntityPtr& target, const EntityPtr& skill, const SourceComponent& source) {
    // The chain is set before the event goes out, so whatever handles the event finds the buff's
    // sources already in place.
    BuffKindUtils::SetSources(buff, DamageRoad::ChainWithSkill(source, skill));
    buff->SendEvent(UseBuffEvent(target, NecroHealUtils::SkillSlotOf(skill)));
}

// A record that yields no entity skips only this buff; the caller carries on with the next one.
void ApplyBuff(const std::string& path, const EntityPtr& target, const EntityPtr& skill, const SourceComponent& source,
               const std::string& purpose) {
    if (const EntityPtr buff = PriestHealUtils::CreateFromRecord(path, purpose)) SendBuff(buff, target, skill, source);
}

// Reads the record without applying it. An empty result means that the record or its duration is
// missing, while a duration of zero still counts as a value.
std::optional<float> DurationOf(const std::string& path, const std::string& purpose) {
    const EntityPtr record = PriestHealUtils::ReadRecord(path, purpose);
    if (!record) return std::nullopt;
    const auto* duration = record->Get<DurationComponent>();
    if (!duration) {
        Platform::Log::Error(purpose + ": \"" + path + "\" has no duration");
        return std::nullopt;
    }
    return duration->Duration;
}

} // namespace

// Creates the buff, checks it, writes the bone count and only then sends it. Both branches of
// UseSkill come through here, so a summon and a shielded unit get bones by the same rule and
// differ only in the record.
void SkullsSkillLogicSystem::AddBoneBuff(const EntityPtr& target, SkillNode& node, const std::string& boneBuffPath) {
    const EntityPtr skill = node.EntityPtr();
    const std::string purpose = Purpose(skill);
    const EntityPtr bone = PriestHealUtils::CreateFromRecord(boneBuffPath, purpose);
    if (!bone) return;
    auto* bones = bone->Get<BoneBuffComponent>();
    // The entity already exists at this point, so a record of the wrong kind has to be removed
    // here, since it will not be sent to anyone.
    if (!bones || !bone->Has<BuffComponent>()) {
        Platform::Log::Error(purpose + ": \"" + boneBuffPath +
                             "\" is not a bone buff; no bones are put and the mana is not returned");
        OstrumEcs::Ecs::RemoveEntity(bone);
        return;
    }
    // Must come before the send, because handlers of the event may read the count at once.
    bones->BonesCount = node.Get<ManaCostComponent>().ManaCost;
    SendBuff(bone, target, skill, node.Get<SourceComponent>());
}

// Missing caster or target ends the call before anything changes. Later failures differ in reach:
// without a summon, hero power or shield data nothing more is put, whereas a missing perk or a
// failed later buff costs only its own effect.
void SkullsSkillLogicSystem::UseSkill(ApplySkillEvent& e, SkillNode& node) {
    const EntityPtr skill = node.EntityPtr();
    const std::string purpose = Purpose(skill);
    const SourceComponent& source = node.Get<SourceComponent>();
    const EntityPtr caster = NecroHealUtils::CasterOf(e.Caster, source);
    if (!caster) {
        Platform::Log::Error(purpose + " has no caster: nothing is done");
        return;
    }
    const EntityPtr target = e.Target;
    if (!target) {
        Platform::Log::Error(purpose + " is applied with no target: nothing is done");
        return;
    }
    // Held by value, so the configuration paths stay usable even if the summon or the buff events
    // below change the skill's component.
    const SkullsSkillComponent kind = node.Get<SkullsSkillComponent>();

    if (target->Has<EmptyUnitComponent>()) {
        const EntityPtr summoned =
            SummonUtils::SummonUnitOnField(target, DamageRoad::ChainWithSkill(source, skill), kind.SummonConfig);
        if (!summoned) {
            Platform::Log::Error(purpose + ": nothing could be summoned from \"" + kind.SummonConfig + "\" on " +
                                 DamageRoad::NameOf(target) +
                                 " (off the battlefield's grid, or a broken record): no buff is put");
            return;
        }
        // The IfAbsent form keeps a component that the summon's own record may already have
        // brought along.
        summoned->AddComponentIfAbsent(OstrumEcs::NewComponent<BattleUnitComponent>());
        // The skeleton perks count the summon from this activation on.
        summoned->AddComponentIfAbsent(OstrumEcs::NewComponent<ActiveComponent>());
        // The bonus is added to the base factor, not multiplied: 1.0 with a bonus of 0.25 gives
        // 1.25. A summon without an auto-attack still gets its bones below.
        if (const auto* perk = caster->Get<SummonDamagePerkComponent>()) {
            if (auto* attack = summoned->Get<AutoAttackComponent>())
                attack->BaseDamageFactor += perk->DamageBonus;
            else
                Platform::Log::Error(purpose + ": the summon of \"" + kind.SummonConfig +
                                     "\" has no auto-attack; the summon damage perk's bonus is skipped");
        }
        AddBoneBuff(summoned, node, kind.SummonBoneBuffConfig);
        return;
    }

    // Checked before the shield is created, so leaving here needs no cleanup. It also holds back
    // the bones, the perk buffs and the heal over time.
    const auto* power = caster->Get<HeroPowerStatComponent>();
    if (!power) {
        Platform::Log::Error(purpose + ": the caster " + DamageRoad::NameOf(caster) +
                             " has no hero power to size the shield; nothing is put on " +
                             DamageRoad::NameOf(target));
        return;
    }
    const EntityPtr shield = PriestHealUtils::CreateFromRecord(kind.ShieldBuffConfig, purpose);
    auto* data = shield ? shield->Get<ShieldDataComponent>() : nullptr;
    if (!data) {
        // Tells apart the two ways of having no data: with no entity there is nothing to remove,
        // but one without shield data must be removed.
        if (shield) {
            Platform::Log::Error(purpose + ": the shield \"" + kind.ShieldBuffConfig +
                                 "\" holds no shield data; nothing is put on " + DamageRoad::NameOf(target));
            OstrumEcs::Ecs::RemoveEntity(shield);
        }
        return;
    }
    const auto* spell = caster->Get<SpellDamageBonusComponent>();
    // A missing spell bonus counts as a neutral factor of 1, unlike missing hero power, which
    // stops the cast.
    const float spellFactor = spell ? spell->Factor : 1.0f;
    // The perk's delta is taken once per skeleton and added to the skill's factor before
    // multiplying, so it must be negative too in order to enlarge the shield. With spell factor
    // 1.2, hero power 100, skill factor -2, delta -0.1 and 3 skeletons, the sum is -2.3 and the
    // size 1.2 * -100 * -2.3 = 276.
    float mastery = 0.0f;
    if (const auto* perk = caster->Get<SummonMasteryPerkComponent>())
        mastery = perk->ShieldFactorDelta * static_cast<float>(BoneSkillLogicSystem::SkeletonCount());
    // Heal factors are negative, so this is a positive size; no bonus, affection or crit counts.
    data->ShieldSize = spellFactor * -static_cast<float>(power->HeroPowerStat) *
                       (mastery + node.Get<SpellPowerFactorComponent>().SpellPowerFactor);
    SendBuff(shield, target, skill, source);

    AddBoneBuff(target, node, kind.ShieldBoneBuffConfig);
    // Read anew: the buffs above may have changed what the caster holds.
    if (const auto* armor = caster->Get<SkullsArmorPerkComponent>()) {
        // The path is copied because sending the buff may change the caster's components, which
        // would leave a reference into the perk unreliable.
        const std::string path = armor->ArmorBuffConfig;
        ApplyBuff(path, target, skill, source, purpose + ", skulls-armor perk");
    }
    // Looked up only after the armor buff has gone out, for the same reason; the two perks are
    // independent and both may apply.
    if (const auto* sword = caster->Get<SkullsSwordPerkComponent>()) {
        const std::string path = sword->DamageBuffConfig;
        ApplyBuff(path, target, skill, source, purpose + ", skulls-sword perk");
    }
    ApplyBuff(kind.HotBuffConfig, target, skill, source, purpose);
}

// Answers only when every record and value it needs is present; otherwise the event is left as it
// came, so no text appears with partial numbers.
void SkullsSkillLogicSystem::GetDescription(GetDescriptionEvent& e, SkillNode& node) {
    if (e.DescriptionType != DescriptionTypes::NARRATIVE) return;
    const EntityPtr skill = node.EntityPtr();
    const std::optional<float> power = NecroHealUtils::OwnerHeroPower(*skill);
    if (!power) return; // no hero owns the skill: the plain key answers
    const std::string purpose = "Description of " + DamageRoad::NameOf(skill);
    const EntityPtr tick = PriestHealUtils::ReadRecord(HOT_TICK_PATH, purpose);
    const EntityPtr hot = PriestHealUtils::ReadRecord(HOT_BUFF_PATH, purpose);
    if (!tick || !hot) return;
    const auto* tickFactor = tick->Get<SpellPowerFactorComponent>();
    const auto* ticks = hot->Get<BuffTicksComponent>();
    const auto* hotDuration = hot->Get<DurationComponent>();
    // The negated comparison rejects a zero, negative or NaN period, which keeps the division
    // below meaningful.
    if (!tickFactor || !ticks || !hotDuration || !(ticks->TicksPeriod > 0.0f)) {
        Platform::Log::Error(purpose + ": \"" + HOT_BUFF_PATH + "\" is not a heal over time with a period and a" +
                             " duration whose tick \"" + HOT_TICK_PATH + "\" has a spell power factor");
        return;
    }
    const SkullsSkillComponent kind = node.Get<SkullsSkillComponent>();
    const std::optional<float> shieldBones = DurationOf(kind.ShieldBoneBuffConfig, purpose);
    const std::optional<float> summonBones = DurationOf(kind.SummonBoneBuffConfig, purpose);
    if (!shieldBones || !summonBones) return;

    // Leaves out the spell bonus and the per-skeleton mastery that UseSkill adds, so the shield
    // actually put on can differ. The absolute value turns the negative factor into a displayable
    // amount.
    const float shield = std::fabs(node.Get<SpellPowerFactorComponent>().SpellPowerFactor * *power);
    // Only complete periods count: a duration of 10 with a period of 3 gives 3 ticks, so a tick
    // factor of -0.5 at hero power 100 shows a heal of 150.
    const float wholeTicks = std::floor(hotDuration->Duration / ticks->TicksPeriod);
    const float heal = std::fabs(tickFactor->SpellPowerFactor * *power * wholeTicks);
    NecroHealUtils::AnswerNarrative(e, skill,
                                    {static_cast<double>(shield), static_cast<double>(heal),
                                     static_cast<double>(hotDuration->Duration), static_cast<double>(*shieldBones),
                                     static_cast<double>(*summonBones)});
}

} // namespace Brevane
