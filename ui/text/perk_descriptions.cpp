// The texts of the Priest's and the Shaman's perks, the two mana perks and the Necro's equal blood:
// each reads its numbers from one fixed record, so every copy of a perk buff tells the same text,
// and names the skills it changes (a live skill's name, or the name in a skill record).
#include <map>
#include <string>
#include <string_view>

#include "battle/number_utils.h"
#include "battle/overheal_shield_component.h"
#include "battle/spell_power_factor_component.h"
#include "buffs/bonus_duration_component.h"
#include "buffs/buff_components.h"
#include "buffs/buff_skill_kinds.h"
#include "buffs/buff_stack_components.h"
#include "buffs/catalogue/damage_buffs.h"
#include "buffs/catalogue/mana_buff_component.h"
#include "buffs/catalogue/owner_stat_marker_buffs.h"
#include "buffs/catalogue/skill_modifier_buffs.h"
#include "buffs/catalogue/stat_buffs.h"
#include "classes/priest/priest_perk_components.h"
#include "classes/shaman/shaman_perk_markers.h"
#include "config/templates/all_templates.h"
#include "registry/nodes/priest.h"
#include "skills/cooldown_components.h"
#include "skills/kinds/dispel_mana_skill_components.h"
#include "ui/text/custom_description_util.h"

namespace Brevane {

using OstrumEcs::EntityPtr;
using Context = std::vector<EntityPtr>;
using U = CustomDescriptionUtil;
using namespace Templates;

namespace {

// One field of one component of the record at the path, read while the record is held.
template <class T, class C, class F> auto FromRecord(std::string_view path, F read) {
    // The record stays in a local variable until the reader has run, because the component is
    // reached through it. Don't fold this into the call below without checking who keeps the
    // record alive.
    const auto record = U::ConfiguredRecord<T>(path);
    // The function's plain auto return type gives back a copy, so even a reader that returns a
    // reference hands the caller a value that doesn't depend on the record.
    return read(U::RecordComponent<C>(record, path));
}

// The value of a map's first entry in the order the map keeps.
template <class K> float FirstValue(const std::map<K, float>& values, std::string_view what) {
    // An empty map has no first entry, and reading through begin() would be undefined, so the
    // content error is thrown instead; what names the map in its message.
    if (values.empty()) throw DescriptionContentError("an empty " + std::string(what));
    // First means the smallest key, not the entry written first: with keys 7 and 3, the value of 3
    // is returned, whatever order they were added in.
    return values.begin()->second;
}

// The skills the perks name.
template <class Node> MultiLanguage::TextParameter Live() {
    // The Priest's skills are named by node type, so a wrong one fails to compile, while a record
    // path is only a string.
    return U::SkillNameReference<Node>();
}
using MassHeal = Nodes::PriestMassHealSkillSystem_SkillNode;
using Hot = Nodes::PriestHotSkillSystem_SkillNode;
using Recover = Nodes::PriestRecoverLogicSystem_SkillNode;
using Dispel = Nodes::PriestDispelSkillSystem_SkillNode;
using SimpleHeal = Nodes::PriestSimpleHealLogicSystem_SkillNode;
using StrongHeal = Nodes::PriestStrongHealLogicSystem_SkillNode;

// The Shaman's skills are named through their records, so these paths go to RecordSkillName and
// not to Live.
constexpr const char* kHeat = "heroes/shaman/skills/heat/skill";
constexpr const char* kRite = "heroes/shaman/skills/rite/skill";
constexpr const char* kEarthTotem = "heroes/shaman/skills/earth-totem/skill";
constexpr const char* kTide = "heroes/shaman/skills/tide/skill";
constexpr const char* kStormTotem = "heroes/shaman/skills/storm-totem/skill";

// This and the readers after it are passed to FromRecord as its read argument. Each serves more
// than one text; fields needed by a single text are read by a lambda in place.
float Factor(const AutoAttackBuffComponent& c) {
    return c.Factor;
}
float Duration(const DurationComponent& c) {
    return c.Duration;
}
// The chance is handed over as stored, and the texts that use it don't turn it into a percent
// either.
float Chance(const CritBuffComponent& c) {
    return c.ChanceDelta;
}
float SpellPower(const SpellPowerFactorComponent& c) {
    return c.SpellPowerFactor;
}
// A text has room for one bonus, so only the map's first entry is told. Further entries with other
// values would not show up in the description.
float FirstDamageBonus(const DamageBuffComponent& c) {
    return FirstValue(c.DamageBonus, "damage bonus");
}
// As with the damage bonus, one entry stands for the whole map, and an empty map throws.
float FirstCooldownCut(const OnApplyCooldownDecreasingComponent& c) {
    return FirstValue(c.CooldownDecreasing, "cooldown decrease");
}

// The shield a shield record gives for the hero: spell power factor × hero power.
float ShieldFor(std::string_view path, const Context& sourceContext) {
    // The sign is kept, since a shield's factor isn't negated as a heal's is. The result isn't
    // rounded: the dispel shield text cuts it to a whole number, while the cast shield text shows
    // it with its fraction.
    const float factor = FromRecord<PriestShieldBuffTemplate, SpellPowerFactorComponent>(path, SpellPower);
    return factor * U::HeroPower(sourceContext);
}

} // namespace

// --- Priest perks ---

DescriptionLines U::GetAoeAttackBuffPerkDescription(const Context&, const EntityPtr&,
                                                    const DescriptionData& data, DescriptionTypes) {
    // The percent and the duration both come from this one record, which is looked up once for
    // each component read.
    static constexpr std::string_view kPath = "heroes/novice/perks/aoe-attack-buff/auto-attack-buff";
    return OneLine(
        data,
        {Live<MassHeal>(),
         Float(PercentOfFactor(FromRecord<AutoAttackBuffTemplate, AutoAttackBuffComponent>(kPath, Factor))),
         Float(FromRecord<AutoAttackBuffTemplate, DurationComponent>(kPath, Duration))});
}

DescriptionLines U::GetAoeHealsWeakestBuffPerkDescription(const Context&, const EntityPtr&,
                                                          const DescriptionData& data, DescriptionTypes) {
    // The factor is a multiplier, so the text tells the part of it above one. PercentOfFactor
    // would tell the whole factor instead.
    static constexpr std::string_view kPath = "heroes/novice/perks/aoe-heals-weakest/component-to-add";
    const float factor = FromRecord<AoeHealsWeakestPerkBuffTemplate, AoeHealsWeakestPerkBuffComponent>(
        kPath, [](const auto& c) { return c.Factor; });
    return OneLine(data, {Live<MassHeal>(), Float(PercentAboveOne(factor))});
}

DescriptionLines U::GetHotAttackBuffPerkDescription(const Context&, const EntityPtr&,
                                                    const DescriptionData& data, DescriptionTypes) {
    // The same kind of buff as in the mass heal's attack perk, but this text has no duration, so
    // only the factor is read.
    static constexpr std::string_view kPath = "heroes/novice/perks/hot-attack-buff/auto-attack-buff";
    return OneLine(
        data,
        {Live<Hot>(),
         Float(PercentOfFactor(FromRecord<AutoAttackBuffTemplate, AutoAttackBuffComponent>(kPath, Factor)))});
}

DescriptionLines U::GetHotJumpBuffPerkDescription(const Context&, const EntityPtr&,
                                                  const DescriptionData& data, DescriptionTypes) {
    // DurationDelta is an amount added to a duration, not a share of it, so it goes in unscaled.
    static constexpr std::string_view kPath = "heroes/novice/perks/hot-jump-buff/duration-buff";
    return OneLine(data, {Live<Hot>(), Float(FromRecord<DurationBonusBuffTemplate, BonusDurationComponent>(
                                           kPath, [](const auto& c) { return c.DurationDelta; }))});
}

DescriptionLines U::GetRecoveryCritBuffPerkDescription(const Context&, const EntityPtr&,
                                                       const DescriptionData& data, DescriptionTypes) {
    // The text takes the skill's name and the chance from this record, with no conversion between
    // the record and the text.
    static constexpr std::string_view kPath = "heroes/novice/perks/recovery-crit-buff/crit-buff";
    return OneLine(data,
                   {Live<Recover>(), Float(FromRecord<CritBuffTemplate, CritBuffComponent>(kPath, Chance))});
}

DescriptionLines U::GetHotDispelPerkDescription(const Context&, const EntityPtr&, const DescriptionData& data,
                                                DescriptionTypes) {
    // The record here is read as a dispel power buff, although its path ends in bonus-heal-buff.
    // The template must fit the record, not the path's wording.
    static constexpr std::string_view kPath = "heroes/novice/perks/hot-dispel/bonus-heal-buff";
    return OneLine(data, {Live<Hot>(), Whole(FromRecord<DispelPowerBuffTemplate, DispelPowerBuffComponent>(
                                           kPath, [](const auto& c) { return c.DispelPowerDelta; }))});
}

DescriptionLines U::GetDispelBonusHealPerkDescription(const Context&, const EntityPtr&,
                                                      const DescriptionData& data, DescriptionTypes) {
    // Here the bonus is read as a multiplier and told as the part above one, followed by how long
    // the buff lasts.
    static constexpr std::string_view kPath = "heroes/novice/perks/dispel-bonus-heal/bonus-heal-buff";
    return OneLine(
        data,
        {Live<Dispel>(),
         Float(PercentAboveOne(FromRecord<DamageBuffTemplate, DamageBuffComponent>(kPath, FirstDamageBonus))),
         Float(FromRecord<DamageBuffTemplate, DurationComponent>(kPath, Duration))});
}

DescriptionLines U::GetHealCritBuffPerkDescription(const Context&, const EntityPtr&,
                                                   const DescriptionData& data, DescriptionTypes) {
    // Built like the recovery skill's crit perk: same template, same reader, another record and
    // another skill.
    static constexpr std::string_view kPath = "heroes/novice/perks/heal-crit/skill-crit-buff";
    return OneLine(
        data, {Live<SimpleHeal>(), Float(FromRecord<CritBuffTemplate, CritBuffComponent>(kPath, Chance))});
}

DescriptionLines U::GetAddHotDurPerkDescription(const Context&, const EntityPtr&, const DescriptionData& data,
                                                DescriptionTypes) {
    // This record is itself a skill that lengthens a buff, so its Duration is the time added and
    // not the length of the perk.
    static constexpr std::string_view kPath = "heroes/novice/perks/add-hot-dur/component-to-add";
    const float added = FromRecord<AddBuffDurationSkillTemplate, AddBuffDurationSkillComponent>(
        kPath, [](const auto& c) { return c.Duration; });
    // Two skills are named, with the number between them: first the heal that adds the time, then
    // the added time, then the skill that gains it. Swapping the names would turn the sentence's
    // meaning round.
    return OneLine(data, {Live<SimpleHeal>(), Float(added), Live<Hot>()});
}

DescriptionLines U::GetDispelShieldPerkDescription(const Context& sourceContext, const EntityPtr&,
                                                   const DescriptionData& data, DescriptionTypes) {
    // One record gives both numbers: the spell power factor for the shield's size and the
    // duration.
    static constexpr std::string_view kPath = "heroes/novice/perks/dispel-shield/shield-buff";
    const float duration = FromRecord<PriestShieldBuffTemplate, DurationComponent>(kPath, Duration);
    // The shield is cut to a whole number only after the multiplication: a factor of 2.5 at a
    // power of 33 is 82.5, told as 82.
    return OneLine(data,
                   {Live<Dispel>(), Whole(TruncateToInt(ShieldFor(kPath, sourceContext))), Float(duration)});
}

DescriptionLines U::GetPrayManaPerkDescription(const Context&, const EntityPtr&, const DescriptionData& data,
                                               DescriptionTypes) {
    // ManaDelta holds a list of values, of which the text tells the one at index 0.
    static constexpr std::string_view kPath = "heroes/novice/perks/pray-mana/recharge-skill";
    return OneLine(data,
                   {Live<Recover>(), Float(FromRecord<ChangeManaSkillTemplate, ChangeManaSkillComponent>(
                                         kPath, [](const auto& c) { return At(c.ManaDelta, 0); }))});
}

DescriptionLines U::GetSummonAoeHealPerkDescription(const Context& sourceContext, const EntityPtr&,
                                                    const DescriptionData& data, DescriptionTypes) {
    // Two records are used: this one gives the size of the heal, and the summoning skill's own
    // record gives the name.
    static constexpr std::string_view kPath = "heroes/novice/perks/summon-aoe-heal/heal-skill";
    // The heal is kept in a damage skill template. A factor of -0.45 at a power of 50 gives -22.5,
    // which is negated below and cut to 22.
    const float factor =
        FromRecord<SimpleDamageSkillLevelTemplate, SpellPowerFactorComponent>(kPath, SpellPower);
    // The heal's factor is negative: the text tells the amount healed.
    return OneLine(data, {RecordSkillName("heroes/novice/perks/add-summon-wisp-skill/summon-skill"),
                          Whole(TruncateToInt(-(factor * HeroPower(sourceContext))))});
}

DescriptionLines U::GetHealCdDecreasingBuffPerkDescription(const Context&, const EntityPtr&,
                                                           const DescriptionData& data, DescriptionTypes) {
    // Two skills are named but one cooldown cut is told, the map's first. The text is therefore
    // exact only while the entries of the record share one value.
    static constexpr std::string_view kPath = "heroes/novice/perks/heal-cd-decreasing/cd-decreasing-buff";
    return OneLine(
        data, {Live<SimpleHeal>(), Live<StrongHeal>(),
               Float(FromRecord<OnApplyCooldownDecreasingBuffTemplate, OnApplyCooldownDecreasingComponent>(
                   kPath, FirstCooldownCut))});
}

DescriptionLines U::GetAllCdDecreasingBuffPerkDescription(const Context&, const EntityPtr&,
                                                          const DescriptionData& data, DescriptionTypes) {
    // The same buff kind as above with one skill named; again the first entry speaks for all
    // cooldowns in the record.
    static constexpr std::string_view kPath = "heroes/novice/perks/heal-all-cd-decreasing/cd-decreasing-buff";
    return OneLine(
        data, {Live<SimpleHeal>(),
               Float(FromRecord<OnApplyCooldownDecreasingBuffTemplate, OnApplyCooldownDecreasingComponent>(
                   kPath, FirstCooldownCut))});
}

// --- Shaman perks, the mana perks and equal blood ---

DescriptionLines U::GetCastShieldPerkDescription(const Context& sourceContext, const EntityPtr&,
                                                 const DescriptionData& data, DescriptionTypes) {
    // The shield is passed on with its fraction, so a factor of 2.5 at a power of 33 is told from
    // 82.5 and not from 82.
    return OneLine(data, {Float(ShieldFor("heroes/shaman/perks/cast-shield/shield-buff", sourceContext))});
}

DescriptionLines U::GetTotemsSPPerkDescription(const Context&, const EntityPtr&, const DescriptionData& data,
                                               DescriptionTypes) {
    // The bonus is a share and is told as a percent, so the hero's power plays no part in it.
    return OneLine(
        data, {Float(PercentOfFactor(FromRecord<SpellDamageBonusBuffTemplate, SpellDamageBonusBuffComponent>(
                  "heroes/shaman/perks/totems-sp/sp-buff", [](const auto& c) { return c.Factor; })))});
}

DescriptionLines U::GetHeatDurationStacksPerkDescription(const Context&, const EntityPtr&,
                                                         const DescriptionData& data, DescriptionTypes) {
    // The perk's stacks and durations aren't told: the text takes the skill's name alone, and no
    // buff record is read.
    return OneLine(data, {RecordSkillName(kHeat)});
}

DescriptionLines U::GetRitePercentHealPerkDescription(const Context&, const EntityPtr&,
                                                      const DescriptionData& data, DescriptionTypes) {
    // Percent is still a share in the record, whatever its name says, so it is converted like any
    // other factor. The perk component is read from a ShamanTemplate record, the type that holds
    // what a perk adds to the hero.
    return OneLine(data, {RecordSkillName(kRite),
                          Float(PercentOfFactor(FromRecord<ShamanTemplate, RitePercentHealPerkComponent>(
                              "heroes/shaman/perks/rite-percent-heal/component-to-add",
                              [](const auto& c) { return c.Percent; })))});
}

DescriptionLines U::GetEarthHealWeakestPerkDescription(const Context& sourceContext, const EntityPtr&,
                                                       const DescriptionData& data, DescriptionTypes) {
    // The factor is that of a heal and therefore negative. It sits in the perk component, so no
    // skill record is needed for it.
    const float factor = FromRecord<ShamanTemplate, EarthTotemHealWeakestPerkComponent>(
        "heroes/shaman/perks/earth-heal-weakest/component-to-add",
        [](const auto& c) { return c.SpellPowerFactor; });
    // The minus makes the heal a positive amount, and nothing is cut: -0.45 at a power of 50 is
    // told from 22.5, where the Priest's summoned heal would be told as 22.
    return OneLine(data, {RecordSkillName(kEarthTotem), Float(-(factor * HeroPower(sourceContext)))});
}

DescriptionLines U::GetCheapTidePerkDescription(const Context&, const EntityPtr&, const DescriptionData& data,
                                                DescriptionTypes) {
    // Only the skill is named; how much cheaper it gets isn't among the parameters.
    return OneLine(data, {RecordSkillName(kTide)});
}

DescriptionLines U::GetRiteHeatSynergyPerkDescription(const Context&, const EntityPtr&,
                                                      const DescriptionData& data, DescriptionTypes) {
    // The order matters: the rite is the first parameter and the heat the second.
    return OneLine(data, {RecordSkillName(kRite), RecordSkillName(kHeat)});
}

DescriptionLines U::GetWaveArmorPerkDescription(const Context&, const EntityPtr&, const DescriptionData& data,
                                                DescriptionTypes) {
    // ArmorBonusPercent is already in percentage points, so running it through PercentOfFactor
    // would tell too large a number.
    return OneLine(data,
                   {RecordSkillName(kEarthTotem), Float(FromRecord<ArmorBuffTemplate, ArmorBuffComponent>(
                                                      "heroes/shaman/perks/wave-armor/armor-buff",
                                                      [](const auto& c) { return c.ArmorBonusPercent; }))});
}

DescriptionLines U::GetTideDispelPerkDescription(const Context&, const EntityPtr&,
                                                 const DescriptionData& data, DescriptionTypes) {
    // What the perk adds is a dispel skill record, so the power is read from that skill's
    // component and not from a dispel power buff as in the Priest's perk.
    return OneLine(data, {RecordSkillName(kTide), Whole(FromRecord<DispelSkillTemplate, DispelSkillComponent>(
                                                      "heroes/shaman/perks/tide-dispel/component-to-add",
                                                      [](const auto& c) { return c.DispelPower; }))});
}

DescriptionLines U::GetHeatCastSpeedPerkDescription(const Context&, const EntityPtr&,
                                                    const DescriptionData& data, DescriptionTypes) {
    // A delta of -0.25 is told as 25: the multiplication by -100 below turns the sign and makes
    // the percent in one step. A positive delta, a slower cast, would show as a negative number.
    const float delta = FromRecord<CastSpeedBuffTemplate, CastSpeedBuffComponent>(
        "heroes/shaman/perks/heat-cast-speed/cast-speed-buff",
        [](const auto& c) { return c.CastFactorDelta; });
    // A shorter cast is a negative delta; the text tells how much faster.
    return OneLine(data, {RecordSkillName(kHeat), Float(delta * -100.0f)});
}

DescriptionLines U::GetOverhealShieldPerkDescription(const Context&, const EntityPtr&,
                                                     const DescriptionData& data, DescriptionTypes) {
    // This component is read from a UnitTemplate record, not from a ShamanTemplate one as for the
    // other components added by the Shaman's perks.
    return OneLine(data, {Float(PercentOfFactor(FromRecord<UnitTemplate, OverhealShieldComponent>(
                             "heroes/shaman/perks/overheal-shield/component-to-add",
                             [](const auto& c) { return c.Factor; })))});
}

DescriptionLines U::GetMaxManaPerkDescription(const Context&, const EntityPtr&, const DescriptionData& data,
                                              DescriptionTypes) {
    static constexpr std::string_view kPath = "heroes/shaman/perks/max-mana/mana-buff";
    // The whole line is built inside the reader, so both numbers come from one lookup while the
    // record is held. Capturing by reference is fine here, as the reader runs before FromRecord
    // returns.
    return FromRecord<ManaBuffTemplate, ManaBuffComponent>(kPath, [&](const ManaBuffComponent& c) {
        return OneLine(data, {Float(c.MaxManaDelta), Float(c.DefaultManaDelta)});
    });
}

DescriptionLines U::GetManaRegenPerkDescription(const Context&, const EntityPtr&, const DescriptionData& data,
                                                DescriptionTypes) {
    // The same component type as in the maximum mana perk, but another record and other fields.
    static constexpr std::string_view kPath = "heroes/shaman/perks/mana-regen/mana-buff";
    return FromRecord<ManaBuffTemplate, ManaBuffComponent>(kPath, [&](const ManaBuffComponent& c) {
        // The amount regenerated goes first and the change of the tick rate second, both as the
        // record holds them.
        return OneLine(data, {Float(c.RegenDelta), Float(c.RegenTickRateDelta)});
    });
}

DescriptionLines U::GetRiteHealBuffPerkDescription(const Context&, const EntityPtr&,
                                                   const DescriptionData& data, DescriptionTypes) {
    static constexpr std::string_view kPath = "heroes/shaman/perks/rite-heal-buff/heal-increasing-buff";
    // Three components of this one buff record feed the text: the bonus, the greatest number of
    // stacks and the duration.
    const float bonus = FromRecord<DamageBuffTemplate, DamageBuffComponent>(kPath, FirstDamageBonus);
    const int32_t stacks =
        FromRecord<DamageBuffTemplate, StackComponent>(kPath, [](const auto& c) { return c.MaxCount; });
    // The bonus isn't multiplied by the stacks; the two are told side by side, so the reader of
    // the text works out the full bonus.
    return OneLine(data, {RecordSkillName(kRite), Float(PercentOfFactor(bonus)), Whole(stacks),
                          Float(FromRecord<DamageBuffTemplate, DurationComponent>(kPath, Duration))});
}

DescriptionLines U::GetStrongTidePerkDescription(const Context& sourceContext, const EntityPtr&,
                                                 const DescriptionData& data, DescriptionTypes) {
    // The delta changes a heal's factor, so a stronger heal is a negative number here, as with the
    // Necro's strong bone perk.
    const float delta = FromRecord<SpellPowerFactorBuffTemplate, SpellPowerFactorBuffComponent>(
        "heroes/shaman/perks/strong-tide/add-component-to-skill-buff",
        [](const auto& c) { return c.FactorDelta; });
    // A delta of -0.3 at a power of 45 is -13.5, told from 13.5. The fraction is kept, unlike in
    // the strong bone text.
    return OneLine(data, {RecordSkillName(kTide), Float(-(delta * HeroPower(sourceContext)))});
}

DescriptionLines U::GetRiteManaBonusPerkDescription(const Context&, const EntityPtr&,
                                                    const DescriptionData& data, DescriptionTypes) {
    // The share is told as a percent for each unit of mana; the hero's current mana isn't looked
    // at, so the text doesn't change during a battle.
    return OneLine(data, {RecordSkillName(kRite),
                          Float(PercentOfFactor(FromRecord<ShamanTemplate, RiteManaBonusHealPerkComponent>(
                              "heroes/shaman/perks/rite-mana-bonus/component-to-add",
                              [](const auto& c) { return c.BonusPerMana; })))});
}

DescriptionLines U::GetImprovedStormPerkDescription(const Context&, const EntityPtr&,
                                                    const DescriptionData& data, DescriptionTypes) {
    // TicksBonus is a count of extra ticks, so it is told as a whole number, with no percent and
    // no power.
    return OneLine(data, {RecordSkillName(kStormTotem),
                          Whole(FromRecord<ShamanTemplate, ImprovedStormTotemPerkComponent>(
                              "heroes/shaman/perks/improved-storm/component-to-add",
                              [](const auto& c) { return c.TicksBonus; }))});
}

DescriptionLines U::GetTotemsAttackPerkDescription(const Context&, const EntityPtr&,
                                                   const DescriptionData& data, DescriptionTypes) {
    // Factors is a list, and the text tells the value at index 0 as a percent. Other entries don't
    // reach the description.
    return OneLine(data, {Float(PercentOfFactor(
                             FromRecord<PartyAutoAttackBonusBuffTemplate, PartyAutoAttackBonusBuffComponent>(
                                 "heroes/shaman/perks/totems-attack/perk-buff",
                                 [](const auto& c) { return At(c.Factors, 0); })))});
}

DescriptionLines U::GetEqualBloodPerkDescription(const Context&, const EntityPtr&,
                                                 const DescriptionData& data, DescriptionTypes) {
    // The path is written out because the Necro texts keep their constant for it in an unnamed
    // namespace of their own file. If the record moves, both places must change.
    return OneLine(data, {RecordSkillName("heroes/necro/skills/simple-heal/skill")});
}

} // namespace Brevane
