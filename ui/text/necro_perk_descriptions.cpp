// The texts of Necro perks: the Necro skill a perk changes and the numbers its records give; heal
// factors are shown as health, multiplied by the hero's power.
#include <cstdint>
#include <limits>
#include <string>

#include "battle/number_utils.h"
#include "battle/spell_power_factor_component.h"
#include "buffs/buff_components.h"
#include "buffs/catalogue/skill_modifier_buffs.h"
#include "buffs/catalogue/stat_buffs.h"
#include "buffs/tick_buff_components.h"
#include "classes/necro/necro_perk_components.h"
#include "config/templates/all_templates.h"
#include "ui/text/custom_description_util.h"

namespace Brevane {

using OstrumEcs::EntityPtr;
using Context = std::vector<EntityPtr>;
using U = CustomDescriptionUtil;
using namespace Templates;

namespace {

constexpr const char* kBoneSkill = "heroes/necro/skills/bone/skill";
constexpr const char* kSimpleHealSkill = "heroes/necro/skills/simple-heal/skill";

// |whole(v)|: truncated first, then its size. The most negative integer has no positive twin, so
// it is told as the largest one rather than wrapping round to a negative amount of health.
int32_t WholeSize(float value) {
    // The fraction is cut before the sign is dropped: -12.7 becomes -12 and is told as 12.
    const int32_t whole = TruncateToInt(value);
    if (whole == std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::max();
    return whole < 0 ? -whole : whole;
}

// One field of the perk component that a perk's record adds to the Necro hero.
template <class C>
const C& PerkField(const std::string& path) {
    // The template is fixed to the Necro hero's because perk components are kept in records of
    // that type. The path goes in twice, to find the record and then along with it to
    // RecordComponent.
    return U::RecordComponent<C>(U::ConfiguredRecord<NecroTemplate>(path), path);
}

// One component of a record of template T.
template <class T, class C>
const C& RecordPart(const std::string& path) {
    // The caller names both the template and the component, since a path alone doesn't tell which
    // type of record it leads to.
    return U::RecordComponent<C>(U::ConfiguredRecord<T>(path), path);
}

} // namespace

DescriptionLines U::GetSafeBloodPerkDescription(const Context&, const EntityPtr&, const DescriptionData& data,
                                                DescriptionTypes) {
    // The skill's name comes first and the number second. This delta is told as the record holds
    // it: it is neither turned into a percent nor multiplied by the hero's power, unlike the heal
    // factors below.
    return OneLine(data, {RecordSkillName(kSimpleHealSkill),
                          Float(PerkField<SafeBloodPerkComponent>("heroes/necro/perks/safe-blood/component-to-add")
                                    .BloodFactorDelta)});
}

DescriptionLines U::GetFirstSkeletPerkDescription(const Context&, const EntityPtr&, const DescriptionData& data,
                                                  DescriptionTypes) {
    // This text takes a skill name alone, so no perk record is read for it.
    return OneLine(data, {RecordSkillName("heroes/necro/skills/aoe-heal/skill")});
}

DescriptionLines U::GetSpawnSkeletPerkDescription(const Context&, const EntityPtr&, const DescriptionData& data,
                                                  DescriptionTypes) {
    // The buff's period is told, not its TicksCount, and it goes in unscaled.
    return OneLine(data, {Float(RecordPart<SimpleTickBuffTemplate, BuffTicksComponent>("heroes/necro/perks/skelet-spawn/buff")
                                    .TicksPeriod)});
}

DescriptionLines U::GetMaxHPPerkDescription(const Context&, const EntityPtr&, const DescriptionData& data,
                                            DescriptionTypes) {
    // The record holds a factor, so it passes through PercentOfFactor before it is formatted. No
    // hero power is involved, and the text is the same for every hero.
    return OneLine(data, {Float(PercentOfFactor(
                             RecordPart<HealthBuffTemplate, HealthBuffComponent>("heroes/necro/perks/hp-max/buff").FactorDelta))});
}

DescriptionLines U::GetFastBonePerkDescription(const Context&, const EntityPtr&, const DescriptionData& data,
                                               DescriptionTypes) {
    // Delta goes in exactly as stored. Compare the strong bone perk, whose Delta is a heal factor
    // and so is multiplied by power.
    return OneLine(data, {RecordSkillName(kBoneSkill),
                          Float(PerkField<FastBonePerkComponent>("heroes/necro/perks/fast-bone/component-to-add").Delta)});
}

DescriptionLines U::GetStrongBonePerkDescription(const Context& sourceContext, const EntityPtr&,
                                                 const DescriptionData& data, DescriptionTypes) {
    // With a delta of -0.25 and a power of 130 the product is -32.5, which is negated and then cut
    // to 32. The sign is turned rather than dropped as in WholeSize, so a positive delta would
    // show as a negative amount.
    const float delta = PerkField<StrongBonePerkComponent>("heroes/necro/perks/strong-bone/component-to-add").Delta;
    // The perk adds to a heal's factor, which is negative: a negative delta heals more, told as
    // a positive amount.
    return OneLine(data, {RecordSkillName(kBoneSkill), Whole(TruncateToInt(-(delta * HeroPower(sourceContext))))});
}

DescriptionLines U::GetHotBonePerkDescription(const Context& sourceContext, const EntityPtr&,
                                              const DescriptionData& data, DescriptionTypes) {
    // The heal over time is described by two records: the buff tells how many ticks there are, and
    // the tick skill below tells how much one of them heals.
    const int32_t ticks =
        RecordPart<PriestHotBuffTemplate, BuffTicksComponent>("heroes/necro/perks/hot-bone/hot-buff").TicksCount;
    const float factor = RecordPart<NecroHotTickSkillTemplate, SpellPowerFactorComponent>(
                             "heroes/necro/perks/hot-bone/hot-buff-tick")
                             .SpellPowerFactor;
    // The text tells the total over all ticks, and the fraction is cut only once, at the end. With
    // a factor of -0.15, a power of 50 and 3 ticks, one tick is -7.5 and the total -22.5, told as
    // 22; cutting each tick first would give 21.
    return OneLine(data, {RecordSkillName(kBoneSkill),
                          Whole(WholeSize((factor * HeroPower(sourceContext)) * static_cast<float>(ticks)))});
}

DescriptionLines U::GetSkullsArmorPerkDescription(const Context&, const EntityPtr&, const DescriptionData& data,
                                                  DescriptionTypes) {
    // Already in percentage points.
    return OneLine(data, {Float(RecordPart<ArmorBuffTemplate, ArmorBuffComponent>("heroes/necro/perks/skulls-armor/armor-buff")
                                    .ArmorBonusPercent)});
}

DescriptionLines U::GetSkullsSwordPerkDescription(const Context&, const EntityPtr&, const DescriptionData& data,
                                                  DescriptionTypes) {
    // The damage buff's factor is told as a percent, unlike the armor bonus above, which goes in
    // unconverted.
    return OneLine(data, {Float(PercentOfFactor(
                             RecordPart<AutoAttackBuffTemplate, AutoAttackBuffComponent>(
                                 "heroes/necro/perks/skulls-sword/damage-buff")
                                 .Factor))});
}

DescriptionLines U::GetShieldHealPerkDescription(const Context& sourceContext, const EntityPtr&,
                                                 const DescriptionData& data, DescriptionTypes) {
    // The factor belongs to the perk component itself, so no separate heal skill record is read.
    const float factor =
        PerkField<ShieldHealPerkComponent>("heroes/necro/perks/shield-heal/component-to-add").HealSpellFactor;
    // WholeSize makes the amount positive whichever sign the factor has: -1.5 at a power of 33 is
    // -49.5, told as 49.
    return OneLine(data, {Whole(WholeSize(factor * HeroPower(sourceContext)))});
}

DescriptionLines U::GetSummonMasteryPerkDescription(const Context& sourceContext, const EntityPtr&,
                                                    const DescriptionData& data, DescriptionTypes) {
    // Both deltas are in the same component, and the power is taken once so that the two amounts
    // rest on the same value.
    const auto& perk = PerkField<SummonMasteryPerkComponent>("heroes/necro/perks/summon-mastery/component-to-add");
    const float power = HeroPower(sourceContext);
    // The bone amount must stay before the shield amount, as the parameters are told apart by
    // their order. Each is cut to a whole number on its own.
    return OneLine(data, {RecordSkillName(kBoneSkill), Whole(WholeSize(perk.BoneFactorDelta * power)),
                          Whole(WholeSize(perk.ShieldFactorDelta * power))});
}

DescriptionLines U::GetSkeletonMagesPerkDescription(const Context&, const EntityPtr&, const DescriptionData& data,
                                                    DescriptionTypes) {
    // Two shares from one component: cast speed goes first, spell power second. Neither is
    // multiplied by the hero's power, since both are told as percents.
    const auto& perk = PerkField<SkeletonMagePerkComponent>("heroes/necro/perks/skeleton-mages/component-to-add");
    return OneLine(data, {Float(PercentOfFactor(perk.CastSpeedDelta)), Float(PercentOfFactor(perk.SpellPowerBonus))});
}

DescriptionLines U::GetSummonDamagePerkDescription(const Context&, const EntityPtr&, const DescriptionData& data,
                                                   DescriptionTypes) {
    // DamageBonus is a share kept in the perk component, told as a percent with no skill named.
    return OneLine(data, {Float(PercentOfFactor(
                             PerkField<SummonDamagePerkComponent>("heroes/necro/perks/summon-damage/component-to-add")
                                 .DamageBonus))});
}

DescriptionLines U::GetStunCursePerkDescription(const Context&, const EntityPtr&, const DescriptionData& data,
                                                DescriptionTypes) {
    // The duration comes from the stun buff's record and not from the curse skill, so changing the
    // skill's own record leaves this number as it was.
    return OneLine(data, {RecordSkillName("heroes/necro/skills/curse/skill"),
                          Float(RecordPart<BuffTemplate, DurationComponent>("heroes/necro/perks/stun-curse/stun-buff")
                                    .Duration)});
}

DescriptionLines U::GetSacrificePerkDescription(const Context&, const EntityPtr&, const DescriptionData& data,
                                                DescriptionTypes) {
    // The text only names the healing skill; it shows no number from the perk.
    return OneLine(data, {RecordSkillName(kSimpleHealSkill)});
}

DescriptionLines U::GetStrongDispelPerkDescription(const Context&, const EntityPtr&, const DescriptionData& data,
                                                   DescriptionTypes) {
    // Dispel power is told as a whole number, with no percent conversion and no hero power, from
    // the buff's record.
    return OneLine(data, {RecordSkillName("heroes/necro/skills/dispel/skill"),
                          Whole(RecordPart<DispelPowerBuffTemplate, DispelPowerBuffComponent>(
                                    "heroes/necro/perks/strong-dispel/dispel-power")
                                    .DispelPowerDelta)});
}

DescriptionLines U::GetGolemDeathPerkDescription(const Context& sourceContext, const EntityPtr&,
                                                 const DescriptionData& data, DescriptionTypes) {
    // The heal's factor sits in the component the perk adds to the hero, as with the shield heal
    // perk.
    const float factor =
        PerkField<GolemDeathHealPerkComponent>("heroes/necro/perks/golem-death/component-to-add").HealFactor;
    // The same steps as for the shield heal: factor times power, cut to a whole number, sign
    // dropped. A factor of -2.5 at a power of 21 gives -52.5, told as 52.
    return OneLine(data, {Whole(WholeSize(factor * HeroPower(sourceContext)))});
}

} // namespace Brevane
