/*
 * Declares, purely as types, which components an entity of each buff kind can be built from, and
 * does the same for three skill kinds that deal with buffs. Each struct hands TemplateOf itself,
 * its parent and its own component list, and adds one text constant; there are no methods and no
 * mutable state. The information is therefore in the type lists, where both membership and order
 * count. The buff kinds all sit directly under BuffTemplate, so none picks up the components of
 * another kind: whatever two kinds share is listed in both.
 */
#pragma once
#include <string_view>

#include "config/templates/skill_templates.h"
#include "registry/component_ids.h"
#include "ecs/template.h"

// Buff records. BuffTemplate holds the 37 components that any buff may carry; each kind adds its own,
// which a buff entity receives ahead of BuffTemplate's.

namespace Brevane::Templates {

// A component listed here is one a buff may have, not one it must have: PositiveComponent and
// NegativeComponent both appear, and so do three CanTarget components. An addition here reaches
// the buff kinds below at once. Before moving a component up from a kind, remove it from that
// kind's list, otherwise it is listed twice and the kind's entry takes the value, as happens with
// SpellPowerFactorComponent in EarthTotemBuffTemplate. Order matters as well, since the list sets
// the sequence in which an entity receives its components.
struct BuffTemplate : OstrumEcs::TemplateOf<BuffTemplate, OstrumEcs::Template,
        BuffComponent,
        IncomeAffectionBuffComponent,
        OutcomeAffectionBuffComponent,
        SpellPowerFactorComponent,
        NameComponent,
        DescriptionComponent,
        StackComponent,
        BuffStacksChangeOnDurationEndComponent,
        StacksCountPerBuffComponent,
        UpdateDurationOnNewStackComponent,
        SourceComponent,
        VisibilityComponent,
        DurationComponent,
        PositiveComponent,
        NegativeComponent,
        SpriteComponent,
        DispelableComponent,
        ComparableComponent,
        BuffVfxComponent,
        PersistentComponent,
        CampaignPersistentComponent,
        SpecialPlayerVisibleBuffComponent,
        UniqueComponent,
        LevelComponent,
        RemovableOnDeathComponent,
        BuffJumpOnEndComponent,
        CanTargetDeadComponent,
        CanTargetEmptyComponent,
        CanTargetUnitComponent,
        RestrictTargetByBuffsComponent,
        NoStacksEndBuffComponent,
        FactorPerBuffStacksComponent,
        FlyingNumberComponent,
        AITargetComponent,
        AddDurationOnSameBuffComponent,
        ChildBuffComponent,
        LifeDurationUIBuffComponent> {
    // Written by hand with dots where C++ has "::", and not derived from the struct's name.
    // Renaming a struct or its namespace leaves the text as it was, and the compiler does not
    // compare the two. Being static constexpr, the member is implicitly inline, so the header can
    // be included in many source files without a separate definition.
    static constexpr std::string_view FULL_NAME = "Brevane.Templates.BuffTemplate";
};

// The pattern for the kinds below. The struct's own name occurs three times: as the declaration,
// as the first TemplateOf argument and inside FULL_NAME. All three must change together when a
// kind is copied to make a new one; the second argument stays BuffTemplate, and what follows it is
// the kind's own component list.
struct AISpeedBuffTemplate : OstrumEcs::TemplateOf<AISpeedBuffTemplate, BuffTemplate, AISpeedBuffComponent> {
    static constexpr std::string_view FULL_NAME = "Brevane.Templates.AISpeedBuffTemplate";
};

struct AddBattleInitialBuffTemplate : OstrumEcs::TemplateOf<AddBattleInitialBuffTemplate, BuffTemplate,
        AddBattleInitialBuffComponent> {
    static constexpr std::string_view FULL_NAME = "Brevane.Templates.AddBattleInitialBuffTemplate";
};

struct AddComponentsBuffTemplate : OstrumEcs::TemplateOf<AddComponentsBuffTemplate, BuffTemplate,
        AddComponentsBuffComponent> {
    static constexpr std::string_view FULL_NAME = "Brevane.Templates.AddComponentsBuffTemplate";
};

// AddPartyMemberBuffComponent, AddSkillBuffComponent and AddComponentsBuffComponent are unrelated
// types despite the shared prefix. Each belongs to one kind here, so code that handles one of them
// does not cover the other two.
struct AddPartyMemberBuffTemplate : OstrumEcs::TemplateOf<AddPartyMemberBuffTemplate, BuffTemplate,
        AddPartyMemberBuffComponent> {
    static constexpr std::string_view FULL_NAME = "Brevane.Templates.AddPartyMemberBuffTemplate";
};

struct AddSkillBuffTemplate : OstrumEcs::TemplateOf<AddSkillBuffTemplate, BuffTemplate,
        AddSkillBuffComponent> {
    static constexpr std::string_view FULL_NAME = "Brevane.Templates.AddSkillBuffTemplate";
};

struct ArmorBuffTemplate : OstrumEcs::TemplateOf<ArmorBuffTemplate, BuffTemplate, ArmorBuffComponent> {
    static constexpr std::string_view FULL_NAME = "Brevane.Templates.ArmorBuffTemplate";
};

struct AutoAttackBuffTemplate : OstrumEcs::TemplateOf<AutoAttackBuffTemplate, BuffTemplate,
        AutoAttackBuffComponent> {
    static constexpr std::string_view FULL_NAME = "Brevane.Templates.AutoAttackBuffTemplate";
};

struct BaseHealthFactorBuffTemplate : OstrumEcs::TemplateOf<BaseHealthFactorBuffTemplate, BuffTemplate,
        BaseHealthFactorBuffComponent> {
    static constexpr std::string_view FULL_NAME = "Brevane.Templates.BaseHealthFactorBuffTemplate";
};

struct BerserkerBuffTemplate : OstrumEcs::TemplateOf<BerserkerBuffTemplate, BuffTemplate,
        BerserkerBuffComponent> {
    static constexpr std::string_view FULL_NAME = "Brevane.Templates.BerserkerBuffTemplate";
};

struct BoneBuffTemplate : OstrumEcs::TemplateOf<BoneBuffTemplate, BuffTemplate, BoneBuffComponent> {
    static constexpr std::string_view FULL_NAME = "Brevane.Templates.BoneBuffTemplate";
};

// Two components: one that marks the kind and ShieldDataComponent, which PriestShieldBuffTemplate
// and ShieldBuffTemplate list too. Finding ShieldDataComponent on an entity therefore does not
// tell which of the three kinds it is; the first component does.
struct BoneShieldBuffTemplate : OstrumEcs::TemplateOf<BoneShieldBuffTemplate, BuffTemplate,
        BoneShieldBuffComponent, ShieldDataComponent> {
    static constexpr std::string_view FULL_NAME = "Brevane.Templates.BoneShieldBuffTemplate";
};

struct BossDamageProvocationBuffTemplate
    : OstrumEcs::TemplateOf<BossDamageProvocationBuffTemplate, BuffTemplate,
        BossDamageProvocationBuffComponent> {
    static constexpr std::string_view FULL_NAME = "Brevane.Templates.BossDamageProvocationBuffTemplate";
};

struct CastSpeedBuffTemplate : OstrumEcs::TemplateOf<CastSpeedBuffTemplate, BuffTemplate,
        CastSpeedBuffComponent> {
    static constexpr std::string_view FULL_NAME = "Brevane.Templates.CastSpeedBuffTemplate";
};

struct CooldownSpeedBuffTemplate : OstrumEcs::TemplateOf<CooldownSpeedBuffTemplate, BuffTemplate,
        CooldownSpeedBuffComponent> {
    static constexpr std::string_view FULL_NAME = "Brevane.Templates.CooldownSpeedBuffTemplate";
};

struct CounterDamageBuffTemplate : OstrumEcs::TemplateOf<CounterDamageBuffTemplate, BuffTemplate,
        CounterDamageBuffComponent> {
    static constexpr std::string_view FULL_NAME = "Brevane.Templates.CounterDamageBuffTemplate";
};

struct CounterSpellBuffTemplate : OstrumEcs::TemplateOf<CounterSpellBuffTemplate, BuffTemplate,
        CounterSpellBuffComponent> {
    static constexpr std::string_view FULL_NAME = "Brevane.Templates.CounterSpellBuffTemplate";
};

struct CritBuffTemplate : OstrumEcs::TemplateOf<CritBuffTemplate, BuffTemplate, CritBuffComponent> {
    static constexpr std::string_view FULL_NAME = "Brevane.Templates.CritBuffTemplate";
};

struct DamageBonusBuffTemplate : OstrumEcs::TemplateOf<DamageBonusBuffTemplate, BuffTemplate,
        DamageBonusBuffComponent> {
    static constexpr std::string_view FULL_NAME = "Brevane.Templates.DamageBonusBuffTemplate";
};

// The two DamageData components are separate types from IncomeAffectionBuffComponent and
// OutcomeAffectionBuffComponent in BuffTemplate, so a damage buff may carry all four.
// RecoveryBuffTemplate and SafeDeathDamageBuffTemplate list the same pair, while
// DamageBuffComponent is shared only with TransferDamageBuffTemplate.
struct DamageBuffTemplate : OstrumEcs::TemplateOf<DamageBuffTemplate, BuffTemplate,
        DamageBuffComponent, DamageDataIncomeAffectionComponent, DamageDataOutcomeAffectionComponent> {
    static constexpr std::string_view FULL_NAME = "Brevane.Templates.DamageBuffTemplate";
};

struct DamageReceiverBuffTemplate : OstrumEcs::TemplateOf<DamageReceiverBuffTemplate, BuffTemplate,
        DamageReceiverBuffComponent> {
    static constexpr std::string_view FULL_NAME = "Brevane.Templates.DamageReceiverBuffTemplate";
};

// A sibling of DamageBuffTemplate and not an extension of it: it lists neither DamageBuffComponent
// nor the DamageData pair, and it has no BuffTicksComponent of its own.
struct DamageToDotBuffTemplate : OstrumEcs::TemplateOf<DamageToDotBuffTemplate, BuffTemplate,
        DamageToDotBuffComponent> {
    static constexpr std::string_view FULL_NAME = "Brevane.Templates.DamageToDotBuffTemplate";
};

// DispelPowerBuffComponent is a different type from the DispelableComponent that BuffTemplate
// offers to any buff, so a buff of this kind may carry both.
struct DispelPowerBuffTemplate : OstrumEcs::TemplateOf<DispelPowerBuffTemplate, BuffTemplate,
        DispelPowerBuffComponent> {
    static constexpr std::string_view FULL_NAME = "Brevane.Templates.DispelPowerBuffTemplate";
};

// BonusDurationComponent is not the DurationComponent of BuffTemplate. Both can be present on one
// buff without clashing, so code that reads one must not expect the value of the other.
struct DurationBonusBuffTemplate : OstrumEcs::TemplateOf<DurationBonusBuffTemplate, BuffTemplate,
        DurationBonusBuffComponent, BonusDurationComponent> {
    static constexpr std::string_view FULL_NAME = "Brevane.Templates.DurationBonusBuffTemplate";
};

// SpellPowerFactorComponent again: the record's entry fills this property and BuffTemplate's
// stays empty, so the factor comes right after the area and ahead of the other buff components.
struct EarthTotemBuffTemplate : OstrumEcs::TemplateOf<EarthTotemBuffTemplate, BuffTemplate,
        EarthTotemBuffComponent, CustomAoeComponent, SpellPowerFactorComponent> {
    static constexpr std::string_view FULL_NAME = "Brevane.Templates.EarthTotemBuffTemplate";
};

struct ExecutionBuffTemplate : OstrumEcs::TemplateOf<ExecutionBuffTemplate, BuffTemplate,
        ExecutionBuffComponent> {
    static constexpr std::string_view FULL_NAME = "Brevane.Templates.ExecutionBuffTemplate";
};

// BuffTicksComponent is listed by seven kinds: this one, NecroHot, PriestHot, SimpleTick,
// StormTotem, WarmFire and WaveTotem. It is not part of BuffTemplate, so a new kind that needs it
// has to list it as well. EarthTotemBuffTemplate does without it, so being a totem does not imply
// ticks.
struct FireTotemBuffTemplate : OstrumEcs::TemplateOf<FireTotemBuffTemplate, BuffTemplate,
        FireTotemBuffComponent, BuffTicksComponent> {
    static constexpr std::string_view FULL_NAME = "Brevane.Templates.FireTotemBuffTemplate";
};

// Health is spread over several independent kinds, among them BaseHealthFactor, MachineHealth,
// MachineHealthStat, PartyHealthBonus and PartyHealthStat. None derives from this one, so a lookup
// of HealthBuffComponent does not find them.
struct HealthBuffTemplate : OstrumEcs::TemplateOf<HealthBuffTemplate, BuffTemplate, HealthBuffComponent> {
    static constexpr std::string_view FULL_NAME = "Brevane.Templates.HealthBuffTemplate";
};

struct HeroMasteryStatBuffTemplate : OstrumEcs::TemplateOf<HeroMasteryStatBuffTemplate, BuffTemplate,
        HeroMasteryStatBuffComponent> {
    static constexpr std::string_view FULL_NAME = "Brevane.Templates.HeroMasteryStatBuffTemplate";
};

struct HeroPowerStatBuffTemplate : OstrumEcs::TemplateOf<HeroPowerStatBuffTemplate, BuffTemplate,
        HeroPowerStatBuffComponent> {
    static constexpr std::string_view FULL_NAME = "Brevane.Templates.HeroPowerStatBuffTemplate";
};

// Unlike NecroHotBuffTemplate and PriestHotBuffTemplate, this kind lists no BuffTicksComponent, so
// code that selects buffs by that component does not reach it through this list.
struct HotWhenSimpleHealBuffTemplate : OstrumEcs::TemplateOf<HotWhenSimpleHealBuffTemplate, BuffTemplate,
        HotWhenSimpleHealBuffComponent> {
    static constexpr std::string_view FULL_NAME = "Brevane.Templates.HotWhenSimpleHealBuffTemplate";
};

struct ImprovedRepeatSimpleHealBuffTemplate
    : OstrumEcs::TemplateOf<ImprovedRepeatSimpleHealBuffTemplate, BuffTemplate,
        ImprovedRepeatSimpleHealBuffComponent> {
    static constexpr std::string_view FULL_NAME = "Brevane.Templates.ImprovedRepeatSimpleHealBuffTemplate";
};

// The only kind here with CountComponent and GemBuffComponent. CountComponent is a type apart from
// StackComponent and StacksCountPerBuffComponent, which come from BuffTemplate, so a gem buff can
// hold a count and stacks side by side.
struct LightGemBuffTemplate : OstrumEcs::TemplateOf<LightGemBuffTemplate, BuffTemplate,
        LightGemBuffComponent, CountComponent, GemBuffComponent> {
    static constexpr std::string_view FULL_NAME = "Brevane.Templates.LightGemBuffTemplate";
};

struct MachineHealthBuffTemplate : OstrumEcs::TemplateOf<MachineHealthBuffTemplate, BuffTemplate,
        MachineHealthBuffComponent> {
    static constexpr std::string_view FULL_NAME = "Brevane.Templates.MachineHealthBuffTemplate";
};

// Derives from BuffTemplate and not from MachineHealthBuffTemplate. The names differ by "Stat"
// alone, but the components are distinct types and neither kind receives the other's.
struct MachineHealthStatBuffTemplate : OstrumEcs::TemplateOf<MachineHealthStatBuffTemplate, BuffTemplate,
        MachineHealthStatBuffComponent> {
    static constexpr std::string_view FULL_NAME = "Brevane.Templates.MachineHealthStatBuffTemplate";
};

struct ManaBuffTemplate : OstrumEcs::TemplateOf<ManaBuffTemplate, BuffTemplate, ManaBuffComponent> {
    static constexpr std::string_view FULL_NAME = "Brevane.Templates.ManaBuffTemplate";
};

struct MephistoCurseBuffTemplate : OstrumEcs::TemplateOf<MephistoCurseBuffTemplate, BuffTemplate,
        MephistoCurseBuffComponent> {
    static constexpr std::string_view FULL_NAME = "Brevane.Templates.MephistoCurseBuffTemplate";
};

struct MultiBuffTemplate : OstrumEcs::TemplateOf<MultiBuffTemplate, BuffTemplate, MultiBuffComponent> {
    static constexpr std::string_view FULL_NAME = "Brevane.Templates.MultiBuffTemplate";
};

struct NecroHotBuffTemplate : OstrumEcs::TemplateOf<NecroHotBuffTemplate, BuffTemplate,
        NecroHotBuffComponent, BuffTicksComponent> {
    static constexpr std::string_view FULL_NAME = "Brevane.Templates.NecroHotBuffTemplate";
};

// Lists two types whose names differ only by "Buff". They are not interchangeable: the first
// follows the naming of the other kinds' marker components, the second is an additional component
// used by no other template here.
struct OnApplyCooldownDecreasingBuffTemplate
    : OstrumEcs::TemplateOf<OnApplyCooldownDecreasingBuffTemplate, BuffTemplate,
        OnApplyCooldownDecreasingBuffComponent,
        OnApplyCooldownDecreasingComponent> {
    static constexpr std::string_view FULL_NAME = "Brevane.Templates.OnApplyCooldownDecreasingBuffTemplate";
};

struct PartyArmorStatBuffTemplate : OstrumEcs::TemplateOf<PartyArmorStatBuffTemplate, BuffTemplate,
        PartyArmorStatBuffComponent> {
    static constexpr std::string_view FULL_NAME = "Brevane.Templates.PartyArmorStatBuffTemplate";
};

struct PartyAutoAttackBonusBuffTemplate
    : OstrumEcs::TemplateOf<PartyAutoAttackBonusBuffTemplate, BuffTemplate,
        PartyAutoAttackBonusBuffComponent> {
    static constexpr std::string_view FULL_NAME = "Brevane.Templates.PartyAutoAttackBonusBuffTemplate";
};

struct PartyDamageStatBuffTemplate : OstrumEcs::TemplateOf<PartyDamageStatBuffTemplate, BuffTemplate,
        PartyDamageStatBuffComponent> {
    static constexpr std::string_view FULL_NAME = "Brevane.Templates.PartyDamageStatBuffTemplate";
};

// "Bonus" and "Stat" are separate kinds: PartyHealthBonusBuffComponent here and
// PartyHealthStatBuffComponent in the next struct. A change meant for both has to be made in both.
struct PartyHealthBonusBuffTemplate : OstrumEcs::TemplateOf<PartyHealthBonusBuffTemplate, BuffTemplate,
        PartyHealthBonusBuffComponent> {
    static constexpr std::string_view FULL_NAME = "Brevane.Templates.PartyHealthBonusBuffTemplate";
};

struct PartyHealthStatBuffTemplate : OstrumEcs::TemplateOf<PartyHealthStatBuffTemplate, BuffTemplate,
        PartyHealthStatBuffComponent> {
    static constexpr std::string_view FULL_NAME = "Brevane.Templates.PartyHealthStatBuffTemplate";
};

struct PriestHotBuffTemplate : OstrumEcs::TemplateOf<PriestHotBuffTemplate, BuffTemplate,
        PriestHotBuffComponent, BuffTicksComponent> {
    static constexpr std::string_view FULL_NAME = "Brevane.Templates.PriestHotBuffTemplate";
};

// Has the ShieldDataComponent of ShieldBuffTemplate but not its ShieldBuffComponent. Code that is
// to cover every shield kind has to go by the shared data component, since the markers differ.
struct PriestShieldBuffTemplate : OstrumEcs::TemplateOf<PriestShieldBuffTemplate, BuffTemplate,
        PriestShieldBuffComponent, ShieldDataComponent> {
    static constexpr std::string_view FULL_NAME = "Brevane.Templates.PriestShieldBuffTemplate";
};

struct PriestSimpleAndStrongHealBuffTemplate
    : OstrumEcs::TemplateOf<PriestSimpleAndStrongHealBuffTemplate, BuffTemplate,
        PriestSimpleAndStrongHealBuffComponent> {
    static constexpr std::string_view FULL_NAME = "Brevane.Templates.PriestSimpleAndStrongHealBuffTemplate";
};

struct PriestSimpleHealRepeatBonusBuffTemplate
    : OstrumEcs::TemplateOf<PriestSimpleHealRepeatBonusBuffTemplate, BuffTemplate,
        PriestSimpleHealRepeatBonusBuffComponent> {
    static constexpr std::string_view FULL_NAME = "Brevane.Templates.PriestSimpleHealRepeatBonusBuffTemplate";
};

// Reuses the DamageData pair of DamageBuffTemplate without DamageBuffComponent. The pair alone is
// thus no proof that a buff deals damage; the kind's own component has to be checked.
struct RecoveryBuffTemplate : OstrumEcs::TemplateOf<RecoveryBuffTemplate, BuffTemplate,
        RecoveryBuffComponent, DamageDataIncomeAffectionComponent, DamageDataOutcomeAffectionComponent> {
    static constexpr std::string_view FULL_NAME = "Brevane.Templates.RecoveryBuffTemplate";
};

struct RepeatCounterBuffTemplate : OstrumEcs::TemplateOf<RepeatCounterBuffTemplate, BuffTemplate,
        RepeatCounterBuffComponent> {
    static constexpr std::string_view FULL_NAME = "Brevane.Templates.RepeatCounterBuffTemplate";
};

// Like RecoveryBuffTemplate, it takes the DamageData pair but not DamageBuffComponent, so a lookup
// of DamageBuffComponent passes this kind by although "Damage" is in its name.
struct SafeDeathDamageBuffTemplate : OstrumEcs::TemplateOf<SafeDeathDamageBuffTemplate, BuffTemplate,
        SafeDeathDamageBuffComponent,
        DamageDataIncomeAffectionComponent,
        DamageDataOutcomeAffectionComponent> {
    static constexpr std::string_view FULL_NAME = "Brevane.Templates.SafeDeathDamageBuffTemplate";
};

struct ShieldBuffTemplate : OstrumEcs::TemplateOf<ShieldBuffTemplate, BuffTemplate,
        ShieldBuffComponent, ShieldDataComponent> {
    static constexpr std::string_view FULL_NAME = "Brevane.Templates.ShieldBuffTemplate";
};

struct SilenceBuffTemplate : OstrumEcs::TemplateOf<SilenceBuffTemplate, BuffTemplate, SilenceBuffComponent> {
    static constexpr std::string_view FULL_NAME = "Brevane.Templates.SilenceBuffTemplate";
};

// The one buff kind without a marker component of its own: it has just
// DamageResistingDataComponent. There is no SimpleDamageResistBuffComponent in the list to search
// for, so the data component also has to serve to recognise the kind.
struct SimpleDamageResistBuffTemplate : OstrumEcs::TemplateOf<SimpleDamageResistBuffTemplate, BuffTemplate,
        DamageResistingDataComponent> {
    static constexpr std::string_view FULL_NAME = "Brevane.Templates.SimpleDamageResistBuffTemplate";
};

struct SimpleTickBuffTemplate : OstrumEcs::TemplateOf<SimpleTickBuffTemplate, BuffTemplate,
        SimpleTickBuffComponent, BuffTicksComponent> {
    static constexpr std::string_view FULL_NAME = "Brevane.Templates.SimpleTickBuffTemplate";
};

struct SkillCastTimeBuffTemplate : OstrumEcs::TemplateOf<SkillCastTimeBuffTemplate, BuffTemplate,
        SkillCastTimeBuffComponent> {
    static constexpr std::string_view FULL_NAME = "Brevane.Templates.SkillCastTimeBuffTemplate";
};

struct SkillChargeBuffTemplate : OstrumEcs::TemplateOf<SkillChargeBuffTemplate, BuffTemplate,
        SkillChargeBuffComponent> {
    static constexpr std::string_view FULL_NAME = "Brevane.Templates.SkillChargeBuffTemplate";
};

struct SkillCooldownBuffTemplate : OstrumEcs::TemplateOf<SkillCooldownBuffTemplate, BuffTemplate,
        SkillCooldownBuffComponent> {
    static constexpr std::string_view FULL_NAME = "Brevane.Templates.SkillCooldownBuffTemplate";
};

struct SkillManaCostBuffTemplate : OstrumEcs::TemplateOf<SkillManaCostBuffTemplate, BuffTemplate,
        SkillManaCostBuffComponent> {
    static constexpr std::string_view FULL_NAME = "Brevane.Templates.SkillManaCostBuffTemplate";
};

struct SkillsBuffTemplate : OstrumEcs::TemplateOf<SkillsBuffTemplate, BuffTemplate, SkillsBuffComponent> {
    static constexpr std::string_view FULL_NAME = "Brevane.Templates.SkillsBuffTemplate";
};

struct SpellDamageBonusBuffTemplate : OstrumEcs::TemplateOf<SpellDamageBonusBuffTemplate, BuffTemplate,
        SpellDamageBonusBuffComponent> {
    static constexpr std::string_view FULL_NAME = "Brevane.Templates.SpellDamageBonusBuffTemplate";
};

// SpellPowerFactorBuffComponent is not the SpellPowerFactorComponent of BuffTemplate. Nothing is
// listed twice here, unlike in EarthTotemBuffTemplate, and one record can fill both.
struct SpellPowerFactorBuffTemplate : OstrumEcs::TemplateOf<SpellPowerFactorBuffTemplate, BuffTemplate,
        SpellPowerFactorBuffComponent> {
    static constexpr std::string_view FULL_NAME = "Brevane.Templates.SpellPowerFactorBuffTemplate";
};

// An entity gets StormTotemBuffComponent, CustomAoeComponent and BuffTicksComponent in this order,
// then BuffTemplate's list from BuffComponent on. SpellPowerFactorComponent is not repeated as it
// is in EarthTotemBuffTemplate, so it keeps its place as fourth of the BuffTemplate components.
struct StormTotemBuffTemplate : OstrumEcs::TemplateOf<StormTotemBuffTemplate, BuffTemplate,
        StormTotemBuffComponent, CustomAoeComponent, BuffTicksComponent> {
    static constexpr std::string_view FULL_NAME = "Brevane.Templates.StormTotemBuffTemplate";
};

// Stands apart from StormTotemBuffTemplate: neither CustomAoeComponent nor BuffTicksComponent is
// listed, and a lookup of StormTotemBuffComponent does not find it.
struct StormTotemDispelBuffTemplate : OstrumEcs::TemplateOf<StormTotemDispelBuffTemplate, BuffTemplate,
        StormTotemDispelBuffComponent> {
    static constexpr std::string_view FULL_NAME = "Brevane.Templates.StormTotemDispelBuffTemplate";
};

struct StunBuffTemplate : OstrumEcs::TemplateOf<StunBuffTemplate, BuffTemplate, StunBuffComponent> {
    static constexpr std::string_view FULL_NAME = "Brevane.Templates.StunBuffTemplate";
};

// Has DamageBuffComponent in common with DamageBuffTemplate, so code that selects on that
// component meets both kinds and needs TransferDamageBuffComponent to tell them apart. The
// DamageData pair is not listed, so such code must not count on it. The shared component comes
// first here, whereas the other kinds with several components start with their own.
struct TransferDamageBuffTemplate : OstrumEcs::TemplateOf<TransferDamageBuffTemplate, BuffTemplate,
        DamageBuffComponent, TransferDamageBuffComponent> {
    static constexpr std::string_view FULL_NAME = "Brevane.Templates.TransferDamageBuffTemplate";
};

struct UserHeroesHealthStatBuffTemplate
    : OstrumEcs::TemplateOf<UserHeroesHealthStatBuffTemplate, BuffTemplate,
        UserHeroesHealthStatBuffComponent> {
    static constexpr std::string_view FULL_NAME = "Brevane.Templates.UserHeroesHealthStatBuffTemplate";
};

// The component name drops the "Stat" of the template name. The same holds for the PartyArmor,
// PartyDamage, PartyHealth and Power kinds below, but not for UserHeroesHealthStatBuffTemplate
// above, so component names cannot be formed mechanically from template names.
struct UserHeroesMasteryStatBuffTemplate
    : OstrumEcs::TemplateOf<UserHeroesMasteryStatBuffTemplate, BuffTemplate,
        UserHeroesMasteryBuffComponent> {
    static constexpr std::string_view FULL_NAME = "Brevane.Templates.UserHeroesMasteryStatBuffTemplate";
};

struct UserHeroesPartyArmorStatBuffTemplate
    : OstrumEcs::TemplateOf<UserHeroesPartyArmorStatBuffTemplate, BuffTemplate,
        UserHeroesPartyArmorBuffComponent> {
    static constexpr std::string_view FULL_NAME = "Brevane.Templates.UserHeroesPartyArmorStatBuffTemplate";
};

struct UserHeroesPartyDamageStatBuffTemplate
    : OstrumEcs::TemplateOf<UserHeroesPartyDamageStatBuffTemplate, BuffTemplate,
        UserHeroesPartyDamageBuffComponent> {
    static constexpr std::string_view FULL_NAME = "Brevane.Templates.UserHeroesPartyDamageStatBuffTemplate";
};

struct UserHeroesPartyHealthStatBuffTemplate
    : OstrumEcs::TemplateOf<UserHeroesPartyHealthStatBuffTemplate, BuffTemplate,
        UserHeroesPartyHealthBuffComponent> {
    static constexpr std::string_view FULL_NAME = "Brevane.Templates.UserHeroesPartyHealthStatBuffTemplate";
};

struct UserHeroesPowerStatBuffTemplate : OstrumEcs::TemplateOf<UserHeroesPowerStatBuffTemplate, BuffTemplate,
        UserHeroesPowerBuffComponent> {
    static constexpr std::string_view FULL_NAME = "Brevane.Templates.UserHeroesPowerStatBuffTemplate";
};

struct VampiricBuffTemplate : OstrumEcs::TemplateOf<VampiricBuffTemplate, BuffTemplate,
        VampiricBuffComponent> {
    static constexpr std::string_view FULL_NAME = "Brevane.Templates.VampiricBuffTemplate";
};

struct WarmFireBuffTemplate : OstrumEcs::TemplateOf<WarmFireBuffTemplate, BuffTemplate,
        WarmFireBuffComponent, BuffTicksComponent> {
    static constexpr std::string_view FULL_NAME = "Brevane.Templates.WarmFireBuffTemplate";
};

struct WaveTotemBuffTemplate : OstrumEcs::TemplateOf<WaveTotemBuffTemplate, BuffTemplate,
        WaveTotemBuffComponent, BuffTicksComponent> {
    static constexpr std::string_view FULL_NAME = "Brevane.Templates.WaveTotemBuffTemplate";
};

// Skills that apply buffs.
struct AddBuffSkillTemplate : OstrumEcs::TemplateOf<AddBuffSkillTemplate, SkillTemplate,
        AddBuffSkillComponent> {
    static constexpr std::string_view FULL_NAME = "Brevane.Templates.AddBuffSkillTemplate";
};

// The parent is SkillTemplate, so this is a skill and receives none of BuffTemplate's components
// through this declaration. AddBuffDurationSkillComponent is also unrelated to
// AddDurationOnSameBuffComponent, which sits on the buff.
struct AddBuffDurationSkillTemplate : OstrumEcs::TemplateOf<AddBuffDurationSkillTemplate, SkillTemplate,
        AddBuffDurationSkillComponent> {
    static constexpr std::string_view FULL_NAME = "Brevane.Templates.AddBuffDurationSkillTemplate";
};

// Another child of SkillTemplate and not of AddBuffSkillTemplate, so AddBuffSkillComponent is not
// part of it. The CustomAoeComponent of the totem buffs is not listed here either.
struct SimpleAoeBuffSkillTemplate : OstrumEcs::TemplateOf<SimpleAoeBuffSkillTemplate, SkillTemplate,
        SimpleAoeBuffSkillComponent> {
    static constexpr std::string_view FULL_NAME = "Brevane.Templates.SimpleAoeBuffSkillTemplate";
};

} // namespace Brevane::Templates
