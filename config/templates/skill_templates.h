/*
 * Lists the components of the skill kinds, all of which extend SkillTemplate directly, so no kind
 * inherits from another. A kind differs from its neighbours by its behaviour component and, in
 * some cases, by one damage component: DamageDataComponent or LevelableDamageDataComponent, never
 * both. Neither of these is in SkillTemplate, so a record can hold such data only where its kind
 * lists it. Because the kinds live in Brevane::Templates, the plain name SkillTemplate is found in
 * the enclosing Brevane namespace; a struct of that name added to Templates would hide it and
 * change the base of the kinds declared after it.
 */
#pragma once
#include <string_view>

#include "registry/component_ids.h"
#include "ecs/template.h"

// Skill records. SkillTemplate holds what any skill may carry; each kind adds the component that
// selects its behaviour. A skill entity receives its kind's components first, then SkillTemplate's.

namespace Brevane {

// Records name it "Brevane.SkillTemplate": unlike the kinds it sits in Brevane itself.
struct SkillTemplate : OstrumEcs::TemplateOf<SkillTemplate, OstrumEcs::Template,
        SkillComponent,
        FinishingSkillComponent,
        CritComponent,
        CustomAoeComponent,
        SpellPowerFactorComponent,
        GiveableComponent,
        ChargesCountComponent,
        NameComponent,
        DescriptionComponent,
        CastComponent,
        LevelComponent,
        PositiveComponent,
        NegativeComponent,
        SpriteComponent,
        ManaCostComponent,
        CooldownComponent,
        EquipableComponent,
        SkillIncrustationAffectionComponent,
        AITargetComponent,
        SourceComponent,
        CastSkillVfxComponent,
        ApplySkillVfxComponent,
        ApplySkillSfxComponent,
        CastSkillSfxComponent,
        GlobalCooldownTriggerComponent,
        ConditionLinkComponent,
        BuffGroupComponent,
        OnApplyCooldownDecreasingComponent,
        BonusDurationComponent,
        OverhealDamageComponent,
        VampiricComponent,
        CanTargetDeadComponent,
        CanTargetEmptyComponent,
        CanTargetUnitComponent,
        DispelSkillTargetComponent,
        RestrictTargetByBuffsComponent,
        OneOffSkillComponent,
        AINextPossibleSkillsComponent,
        AISkillPriorityComponent,
        VisibilityComponent,
        DispelSkillComponent,
        CampaignCountedDownCooldownComponent,
        TapSkillComponent,
        FlyingNumberComponent,
        FactorPerBuffStacksComponent,
        SubSkillComponent,
        CachableEntityComponent,
        CastTargetDefinitionComponent,
        CanTargetTotemComponent,
        CanBeCastedByDeadComponent,
        CanTargetEnemyComponent> {
    static constexpr std::string_view FULL_NAME = "Brevane.SkillTemplate";
};

} // namespace Brevane

namespace Brevane::Templates {

// The entity receives AutoAttackSkillComponent, then DamageDataComponent, then SkillTemplate's
// components. AutoAttackComponent is another type and belongs to PartyMemberTemplate, so it
// describes the unit and not this skill.
struct AutoAttackSkillTemplate : OstrumEcs::TemplateOf<AutoAttackSkillTemplate, SkillTemplate,
        AutoAttackSkillComponent, DamageDataComponent> {
    static constexpr std::string_view FULL_NAME = "Brevane.Templates.AutoAttackSkillTemplate";
};

// There is no property for damage data here. Amounts for this kind have to come from its own
// component or from what SkillTemplate offers, such as SpellPowerFactorComponent.
struct BloodPoolSkillTemplate : OstrumEcs::TemplateOf<BloodPoolSkillTemplate, SkillTemplate,
        BloodPoolSkillComponent> {
    static constexpr std::string_view FULL_NAME = "Brevane.Templates.BloodPoolSkillTemplate";
};

// The perk components named for bones are listed in NecroTemplate. They are held by the hero, so a
// record of this kind has no property for them.
struct BoneSkillTemplate : OstrumEcs::TemplateOf<BoneSkillTemplate, SkillTemplate, BoneSkillComponent> {
    static constexpr std::string_view FULL_NAME = "Brevane.Templates.BoneSkillTemplate";
};

// ImprovedChainHealComponent sits in ShamanTemplate, on the hero's side, and cannot be written in
// a record of this kind.
struct ChainHealSkillTemplate : OstrumEcs::TemplateOf<ChainHealSkillTemplate, SkillTemplate,
        ChainHealSkillComponent> {
    static constexpr std::string_view FULL_NAME = "Brevane.Templates.ChainHealSkillTemplate";
};

// AINextPossibleSkillsComponent and AISkillPriorityComponent are inherited from SkillTemplate, so
// these records may fill them beside the component that selects the behaviour.
struct ChangeAIRotationSkillTemplate : OstrumEcs::TemplateOf<ChangeAIRotationSkillTemplate, SkillTemplate,
        ChangeAIRotationSkillComponent> {
    static constexpr std::string_view FULL_NAME = "Brevane.Templates.ChangeAIRotationSkillTemplate";
};

// Shares no base with RemoveMainTargetSkillTemplate other than SkillTemplate. Code that must treat
// both kinds alike has to look for both components.
struct ChangeMainTargetSkillTemplate : OstrumEcs::TemplateOf<ChangeMainTargetSkillTemplate, SkillTemplate,
        ChangeMainTargetSkillComponent> {
    static constexpr std::string_view FULL_NAME = "Brevane.Templates.ChangeMainTargetSkillTemplate";
};

// The inherited ManaCostComponent is a separate property, so one record can hold a cost and the
// data of the mana change side by side.
struct ChangeManaSkillTemplate : OstrumEcs::TemplateOf<ChangeManaSkillTemplate, SkillTemplate,
        ChangeManaSkillComponent> {
    static constexpr std::string_view FULL_NAME = "Brevane.Templates.ChangeManaSkillTemplate";
};

struct ChangeStageSkillTemplate : OstrumEcs::TemplateOf<ChangeStageSkillTemplate, SkillTemplate,
        ChangeStageSkillComponent> {
    static constexpr std::string_view FULL_NAME = "Brevane.Templates.ChangeStageSkillTemplate";
};

struct ChannelingSkillTemplate : OstrumEcs::TemplateOf<ChannelingSkillTemplate, SkillTemplate,
        ChannelingSkillComponent> {
    static constexpr std::string_view FULL_NAME = "Brevane.Templates.ChannelingSkillTemplate";
};

// Neither CustomAoeComponent, which comes from SkillTemplate, nor MultiSkillComponent, which
// belongs to MultiSkillTemplate, is the same type as the component added here. A reader that looks
// for one of those two does not find this kind through its own property.
struct CustomAoeMultiSkillTemplate : OstrumEcs::TemplateOf<CustomAoeMultiSkillTemplate, SkillTemplate,
        CustomAoeMultiSkillComponent> {
    static constexpr std::string_view FULL_NAME = "Brevane.Templates.CustomAoeMultiSkillTemplate";
};

// Takes the levelable form of damage data although its name lacks the "SkillLevel" ending that
// three other kinds with that component have. Go by the component list, not by the name, to tell
// which form a kind uses.
struct DamageFromHealthSkillTemplate : OstrumEcs::TemplateOf<DamageFromHealthSkillTemplate, SkillTemplate,
        DamageFromHealthSkillComponent, LevelableDamageDataComponent> {
    static constexpr std::string_view FULL_NAME = "Brevane.Templates.DamageFromHealthSkillTemplate";
};

// DispelSkillComponent again: in its records the entry fills this property, SkillTemplate's
// stays empty, and readers of the kind read this one.
struct DispelSkillTemplate : OstrumEcs::TemplateOf<DispelSkillTemplate, SkillTemplate, DispelSkillComponent> {
    static constexpr std::string_view FULL_NAME = "Brevane.Templates.DispelSkillTemplate";
};

// FinishingSkillComponent again: the entry fills this property, SkillTemplate's stays empty.
struct FinishingSkillTemplate : OstrumEcs::TemplateOf<FinishingSkillTemplate, SkillTemplate,
        FinishingSkillComponent, LevelableDamageDataComponent> {
    // Two properties here and 51 in SkillTemplate make 53, for 52 different components. A lookup
    // through SkillTemplate's FinishingSkillComponent property comes back empty for these records.
    static constexpr std::string_view FULL_NAME = "Brevane.Templates.FinishingSkillTemplate";
};

struct KillSkillTemplate : OstrumEcs::TemplateOf<KillSkillTemplate, SkillTemplate, KillSkillComponent> {
    static constexpr std::string_view FULL_NAME = "Brevane.Templates.KillSkillTemplate";
};

// The sub-skill data in SkillTemplate, SubSkillComponent, is a different component from
// MultiSkillComponent and can be filled by a record of any skill kind.
struct MultiSkillTemplate : OstrumEcs::TemplateOf<MultiSkillTemplate, SkillTemplate, MultiSkillComponent> {
    static constexpr std::string_view FULL_NAME = "Brevane.Templates.MultiSkillTemplate";
};

struct NecroCurseSkillTemplate : OstrumEcs::TemplateOf<NecroCurseSkillTemplate, SkillTemplate,
        NecroCurseSkillComponent> {
    static constexpr std::string_view FULL_NAME = "Brevane.Templates.NecroCurseSkillTemplate";
};

// Does not repeat DispelSkillComponent. If a record of this kind holds one, it fills
// SkillTemplate's property, the reverse of what happens in DispelSkillTemplate, so the two must be
// read through different properties.
struct NecroDispelSkillTemplate : OstrumEcs::TemplateOf<NecroDispelSkillTemplate, SkillTemplate,
        NecroDispelSkillComponent> {
    static constexpr std::string_view FULL_NAME = "Brevane.Templates.NecroDispelSkillTemplate";
};

// Damage data is listed on this tick kind itself, so its numbers stand in the tick skill's own
// record.
struct NecroHotTickSkillTemplate : OstrumEcs::TemplateOf<NecroHotTickSkillTemplate, SkillTemplate,
        NecroHotTickSkillComponent, DamageDataComponent> {
    static constexpr std::string_view FULL_NAME = "Brevane.Templates.NecroHotTickSkillTemplate";
};

struct NecroSimpleSkillTemplate : OstrumEcs::TemplateOf<NecroSimpleSkillTemplate, SkillTemplate,
        NecroSimpleSkillComponent> {
    static constexpr std::string_view FULL_NAME = "Brevane.Templates.NecroSimpleSkillTemplate";
};

// The struct and its full name end in "SkillLevelTemplate", not "SkillTemplate". Records have to
// spell the kind exactly as the string below has it.
struct PercentDamageSkillLevelTemplate : OstrumEcs::TemplateOf<PercentDamageSkillLevelTemplate, SkillTemplate,
        PercentDamageSkillLevelComponent, LevelableDamageDataComponent> {
    static constexpr std::string_view FULL_NAME = "Brevane.Templates.PercentDamageSkillLevelTemplate";
};

// Neither this name nor that of PriestDispelShieldTemplate contains "SkillTemplate", though both
// kinds extend it. A search by that ending misses them.
struct PriestDispelBonusHealTemplate : OstrumEcs::TemplateOf<PriestDispelBonusHealTemplate, SkillTemplate,
        PriestDispelBonusHealComponent> {
    static constexpr std::string_view FULL_NAME = "Brevane.Templates.PriestDispelBonusHealTemplate";
};

// The component's name puts its words in another order: PriestDispelSkillShieldComponent, with
// "Skill" before "Shield". Searching for the struct's name without its ending does not lead to it.
struct PriestDispelShieldTemplate : OstrumEcs::TemplateOf<PriestDispelShieldTemplate, SkillTemplate,
        PriestDispelSkillShieldComponent> {
    static constexpr std::string_view FULL_NAME = "Brevane.Templates.PriestDispelShieldTemplate";
};

// As with NecroDispelSkillTemplate, a DispelSkillComponent in such a record goes to
// SkillTemplate's property, because this kind does not list it again.
struct PriestDispelSkillTemplate : OstrumEcs::TemplateOf<PriestDispelSkillTemplate, SkillTemplate,
        PriestDispelSkillComponent> {
    static constexpr std::string_view FULL_NAME = "Brevane.Templates.PriestDispelSkillTemplate";
};

struct PriestHealAndHealWeakestSkillTemplate
    : OstrumEcs::TemplateOf<PriestHealAndHealWeakestSkillTemplate, SkillTemplate,
        PriestHealAndHealWeakestSkillComponent> {
    static constexpr std::string_view FULL_NAME = "Brevane.Templates.PriestHealAndHealWeakestSkillTemplate";
};

// Unlike PriestHotTickSkillTemplate it has no damage data. The two are separate kinds with
// separate records, so amounts held as DamageDataComponent can only be written in the tick's
// record.
struct PriestHotSkillTemplate : OstrumEcs::TemplateOf<PriestHotSkillTemplate, SkillTemplate,
        PriestHotSkillComponent> {
    static constexpr std::string_view FULL_NAME = "Brevane.Templates.PriestHotSkillTemplate";
};

struct PriestHotTickSkillTemplate : OstrumEcs::TemplateOf<PriestHotTickSkillTemplate, SkillTemplate,
        PriestHotTickSkillComponent, DamageDataComponent> {
    static constexpr std::string_view FULL_NAME = "Brevane.Templates.PriestHotTickSkillTemplate";
};

// DamageDataComponent also sits on kinds named for heals, such as this one and
// PriestStrongHealSkillTemplate. Its presence alone therefore does not tell a harmful skill from a
// healing one; the behaviour component has to be checked as well.
struct PriestMassHealSkillTemplate : OstrumEcs::TemplateOf<PriestMassHealSkillTemplate, SkillTemplate,
        PriestMassHealSkillComponent, DamageDataComponent> {
    static constexpr std::string_view FULL_NAME = "Brevane.Templates.PriestMassHealSkillTemplate";
};

struct PriestMassShieldSkillTemplate : OstrumEcs::TemplateOf<PriestMassShieldSkillTemplate, SkillTemplate,
        PriestMassShieldSkillComponent> {
    static constexpr std::string_view FULL_NAME = "Brevane.Templates.PriestMassShieldSkillTemplate";
};

// The struct is named for a mastery tick, but the component that identifies the kind is
// PriestMasteryAoeHealSkillComponent. Look for that type when tracing what handles these skills.
struct PriestMasteryTickSkillTemplate : OstrumEcs::TemplateOf<PriestMasteryTickSkillTemplate, SkillTemplate,
        PriestMasteryAoeHealSkillComponent, DamageDataComponent> {
    static constexpr std::string_view FULL_NAME = "Brevane.Templates.PriestMasteryTickSkillTemplate";
};

struct PriestRecoverSkillTemplate : OstrumEcs::TemplateOf<PriestRecoverSkillTemplate, SkillTemplate,
        PriestRecoverSkillComponent> {
    static constexpr std::string_view FULL_NAME = "Brevane.Templates.PriestRecoverSkillTemplate";
};

// Differs from PriestStrongHealSkillTemplate in more than the behaviour component:
// DamageDataComponent is missing here, so a record cannot be moved between the two kinds without
// dealing with that entry.
struct PriestSimpleHealSkillTemplate : OstrumEcs::TemplateOf<PriestSimpleHealSkillTemplate, SkillTemplate,
        PriestSimpleHealSkillComponent> {
    static constexpr std::string_view FULL_NAME = "Brevane.Templates.PriestSimpleHealSkillTemplate";
};

struct PriestStrongHealSkillTemplate : OstrumEcs::TemplateOf<PriestStrongHealSkillTemplate, SkillTemplate,
        PriestStrongHealSkillComponent, DamageDataComponent> {
    static constexpr std::string_view FULL_NAME = "Brevane.Templates.PriestStrongHealSkillTemplate";
};

struct RandomSkillTemplate : OstrumEcs::TemplateOf<RandomSkillTemplate, SkillTemplate, RandomSkillComponent> {
    static constexpr std::string_view FULL_NAME = "Brevane.Templates.RandomSkillTemplate";
};

struct RemoveMainTargetSkillTemplate : OstrumEcs::TemplateOf<RemoveMainTargetSkillTemplate, SkillTemplate,
        RemoveMainTargetSkillComponent> {
    static constexpr std::string_view FULL_NAME = "Brevane.Templates.RemoveMainTargetSkillTemplate";
};

// Works with a component of its own and, like SwapHealthSkillTemplate, has no damage data
// property, so code that finds skills through their damage data passes over both.
struct SetHealthSkillTemplate : OstrumEcs::TemplateOf<SetHealthSkillTemplate, SkillTemplate,
        SetHealthSkillComponent> {
    static constexpr std::string_view FULL_NAME = "Brevane.Templates.SetHealthSkillTemplate";
};

struct ShamanEarthTotemSkillTemplate : OstrumEcs::TemplateOf<ShamanEarthTotemSkillTemplate, SkillTemplate,
        ShamanEarthTotemSkillComponent> {
    static constexpr std::string_view FULL_NAME = "Brevane.Templates.ShamanEarthTotemSkillTemplate";
};

struct ShamanFireTotemSkillTemplate : OstrumEcs::TemplateOf<ShamanFireTotemSkillTemplate, SkillTemplate,
        ShamanFireTotemSkillComponent> {
    static constexpr std::string_view FULL_NAME = "Brevane.Templates.ShamanFireTotemSkillTemplate";
};

// Four perk components named for the rite are listed in ShamanTemplate. Their data lives on the
// hero entity, while this kind describes only the skill.
struct ShamanRiteSkillTemplate : OstrumEcs::TemplateOf<ShamanRiteSkillTemplate, SkillTemplate,
        ShamanRiteSkillComponent> {
    static constexpr std::string_view FULL_NAME = "Brevane.Templates.ShamanRiteSkillTemplate";
};

struct ShamanStormTotemSkillTemplate : OstrumEcs::TemplateOf<ShamanStormTotemSkillTemplate, SkillTemplate,
        ShamanStormTotemSkillComponent> {
    static constexpr std::string_view FULL_NAME = "Brevane.Templates.ShamanStormTotemSkillTemplate";
};

// Of the three shaman tick kinds this is the one without DamageDataComponent; the warm fire and
// wave totem ticks have it. Code that handles ticks as a group must not count on finding that
// component.
struct ShamanStormTotemTickSkillTemplate
    : OstrumEcs::TemplateOf<ShamanStormTotemTickSkillTemplate, SkillTemplate,
        ShamanStormTotemTickSkillComponent> {
    static constexpr std::string_view FULL_NAME = "Brevane.Templates.ShamanStormTotemTickSkillTemplate";
};

struct ShamanTideSkillTemplate : OstrumEcs::TemplateOf<ShamanTideSkillTemplate, SkillTemplate,
        ShamanTideSkillComponent> {
    static constexpr std::string_view FULL_NAME = "Brevane.Templates.ShamanTideSkillTemplate";
};

// The skill and its tick are two kinds with two behaviour components. Damage data is listed on the
// tick alone, so a record of this kind has no property for it.
struct ShamanWarmFireSkillTemplate : OstrumEcs::TemplateOf<ShamanWarmFireSkillTemplate, SkillTemplate,
        ShamanWarmFireSkillComponent> {
    static constexpr std::string_view FULL_NAME = "Brevane.Templates.ShamanWarmFireSkillTemplate";
};

struct ShamanWarmFireTickSkillTemplate : OstrumEcs::TemplateOf<ShamanWarmFireTickSkillTemplate, SkillTemplate,
        ShamanWarmFireTickSkillComponent, DamageDataComponent> {
    static constexpr std::string_view FULL_NAME = "Brevane.Templates.ShamanWarmFireTickSkillTemplate";
};

struct ShamanWaveTotemSkillTemplate : OstrumEcs::TemplateOf<ShamanWaveTotemSkillTemplate, SkillTemplate,
        ShamanWaveTotemSkillComponent> {
    static constexpr std::string_view FULL_NAME = "Brevane.Templates.ShamanWaveTotemSkillTemplate";
};

// The behaviour component is listed first and the damage data second, and an entity made from a
// record receives them in that order, ahead of everything from SkillTemplate.
struct ShamanWaveTotemTickSkillTemplate
    : OstrumEcs::TemplateOf<ShamanWaveTotemTickSkillTemplate, SkillTemplate,
        ShamanWaveTotemTickSkillComponent,
        DamageDataComponent> {
    static constexpr std::string_view FULL_NAME = "Brevane.Templates.ShamanWaveTotemTickSkillTemplate";
};

// Paired with SimpleAoeDamageSkillTemplate but not interchangeable with it: both the behaviour
// component and the form of damage data differ, so turning a record from one kind into the other
// means replacing two entries as well as the kind's name.
struct SimpleAoeDamageSkillLevelTemplate
    : OstrumEcs::TemplateOf<SimpleAoeDamageSkillLevelTemplate, SkillTemplate,
        SimpleAoeDamageSkillLevelComponent,
        LevelableDamageDataComponent> {
    static constexpr std::string_view FULL_NAME = "Brevane.Templates.SimpleAoeDamageSkillLevelTemplate";
};

struct SimpleAoeDamageSkillTemplate : OstrumEcs::TemplateOf<SimpleAoeDamageSkillTemplate, SkillTemplate,
        SimpleAoeDamageSkillComponent, DamageDataComponent> {
    static constexpr std::string_view FULL_NAME = "Brevane.Templates.SimpleAoeDamageSkillTemplate";
};

// ConditionLinkComponent comes from SkillTemplate and is open to every skill kind, so its presence
// does not mark a skill as one of these; SimpleConditionSkillComponent does.
struct SimpleConditionSkillTemplate : OstrumEcs::TemplateOf<SimpleConditionSkillTemplate, SkillTemplate,
        SimpleConditionSkillComponent> {
    static constexpr std::string_view FULL_NAME = "Brevane.Templates.SimpleConditionSkillTemplate";
};

// LevelComponent is inherited from SkillTemplate by levelled and plain kinds alike. What sets this
// one apart from SimpleDamageSkillTemplate is LevelableDamageDataComponent, not the presence of a
// level.
struct SimpleDamageSkillLevelTemplate : OstrumEcs::TemplateOf<SimpleDamageSkillLevelTemplate, SkillTemplate,
        SimpleDamageSkillLevelComponent, LevelableDamageDataComponent> {
    static constexpr std::string_view FULL_NAME = "Brevane.Templates.SimpleDamageSkillLevelTemplate";
};

struct SimpleDamageSkillTemplate : OstrumEcs::TemplateOf<SimpleDamageSkillTemplate, SkillTemplate,
        SimpleDamageSkillComponent, DamageDataComponent> {
    static constexpr std::string_view FULL_NAME = "Brevane.Templates.SimpleDamageSkillTemplate";
};

// SkullsArmorPerkComponent and SkullsSwordPerkComponent are listed in NecroTemplate, so they are
// looked up on the hero and not on the skill.
struct SkullsSkillTemplate : OstrumEcs::TemplateOf<SkullsSkillTemplate, SkillTemplate, SkullsSkillComponent> {
    static constexpr std::string_view FULL_NAME = "Brevane.Templates.SkullsSkillTemplate";
};

struct SummonSkillTemplate : OstrumEcs::TemplateOf<SummonSkillTemplate, SkillTemplate, SummonSkillComponent> {
    static constexpr std::string_view FULL_NAME = "Brevane.Templates.SummonSkillTemplate";
};

struct SunWellSkillTemplate : OstrumEcs::TemplateOf<SunWellSkillTemplate, SkillTemplate,
        SunWellSkillComponent> {
    static constexpr std::string_view FULL_NAME = "Brevane.Templates.SunWellSkillTemplate";
};

struct SwapHealthSkillTemplate : OstrumEcs::TemplateOf<SwapHealthSkillTemplate, SkillTemplate,
        SwapHealthSkillComponent> {
    static constexpr std::string_view FULL_NAME = "Brevane.Templates.SwapHealthSkillTemplate";
};

} // namespace Brevane::Templates
