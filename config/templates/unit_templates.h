/*
 * Arranges the units in a tree: party members and bosses extend UnitTemplate, heroes extend
 * PartyMemberTemplate, and the three hero classes extend HeroTemplate. Empty units and the user
 * stand outside it, directly on Template. No kind here repeats a component of its bases, so each
 * component has a single property along a chain and it does not matter which level a reader goes
 * through. Adding a component to a kind that already inherits it would end that, because the
 * nearer property would then take the value.
 */
#pragma once
#include <string_view>

#include "registry/component_ids.h"
#include "ecs/template.h"

// Unit, hero and boss records. A record may fill every property of its kind and of its bases; a Necro
// hero entity receives NecroTemplate's components first, then HeroTemplate's, PartyMemberTemplate's and
// UnitTemplate's. Perk component records are written under the hero class kinds or UnitTemplate too.

namespace Brevane::Templates {

struct UnitTemplate : OstrumEcs::TemplateOf<UnitTemplate, OstrumEcs::Template,
        UnitComponent,
        NameComponent,
        DescriptionComponent,
        HealthComponent,
        HealthBonusComponent,
        ShieldComponent,
        UnitClassComponent,
        AutoLevelingComponent,
        MachineComponent,
        UnitGroupComponent,
        BuffGroupComponent,
        UIGroupComponent,
        AIComponent,
        SkillsConfigsComponent,
        PotentialHealComponent,
        UnitStagesComponent,
        AISpeedComponent,
        SkillsGroupComponent,
        ManaComponent,
        AggroComponent,
        StunComponent,
        SilenceComponent,
        SelfComponent,
        DamageBonusComponent,
        CastSpeedComponent,
        BattleInitialBuffsComponent,
        BattleInitialSkillsComponent,
        InitialBuffsComponent,
        ArmorComponent,
        DeadUnitMoraleDeltaComponent,
        ScalableByLevelComponent,
        SourceComponent,
        ExperienceComponent,
        LivingComponent,
        HealthTriggerComponent,
        SpriteComponent,
        PaperDollComponent,
        LevelComponent,
        SummonedUnitComponent,
        RessurectableComponent,
        HexUnitComponent,
        VampiricComponent,
        MultiCasterComponent,
        AutoActivatableStageComponent,
        BossDamageProgressionComponent,
        BossHealthProgressionComponent,
        CooldownSpeedComponent,
        TotemComponent,
        CastShieldComponent,
        OverhealShieldComponent,
        SelectedComponent,
        ReversedHealthUIComponent,
        FlyingNumberComponent> {
    static constexpr std::string_view FULL_NAME = "Brevane.Templates.UnitTemplate";
};

// SkeletonComponent and GolemComponent are listed at this level, so HeroTemplate and the hero
// classes inherit properties for them too. Having the property says nothing about the unit; the
// component has to be present on the entity.
struct PartyMemberTemplate : OstrumEcs::TemplateOf<PartyMemberTemplate, UnitTemplate,
        PartyMemberComponent,
        AutoAttackComponent,
        ClassBonusesComponent,
        SkeletonComponent,
        GolemComponent> {
    static constexpr std::string_view FULL_NAME = "Brevane.Templates.PartyMemberTemplate";
};

// Five of these components are also in ItemTemplate: PersistentComponent, GiveableComponent,
// UserItemComponent, PriceComponent and ExperienceStagesComponent. A hero can therefore match code
// that looks for items by such components, although it is not an ItemTemplate. The party, hero and
// machine health entries, whether stat or bonus, are six distinct types, so filling one leaves the
// others empty.
struct HeroTemplate : OstrumEcs::TemplateOf<HeroTemplate, PartyMemberTemplate,
        PersistentComponent,
        SkillsUnlockingComponent,
        PartyHealthStatComponent,
        PartyArmorStatComponent,
        PartyDamageStatComponent,
        MachineHealthStatComponent,
        HeroPowerStatComponent,
        HeroHealthStatComponent,
        CritComponent,
        HeroMasteryStatComponent,
        HeroTutorialComponent,
        HeroTutorialProgressComponent,
        CampaignComponent,
        GiveableComponent,
        UserItemComponent,
        HeroComponent,
        PerksPoolComponent,
        ExperienceStagesComponent,
        LevelUpPriceComponent,
        PartyHealthBonusComponent,
        PartyAutoAttackBonusComponent,
        CampaignHeroComponent,
        SpellDamageBonusComponent,
        HeroMarketOrderComponent,
        PriceComponent,
        HeroLockedComponent,
        HeroHealthBonusComponent,
        MachineBonusHealthComponent,
        HeroLevelRewardComponent,
        CastQueueComponent> {
    static constexpr std::string_view FULL_NAME = "Brevane.Templates.HeroTemplate";
};

// Adds one property to the 30 of HeroTemplate, 5 of PartyMemberTemplate and 53 of UnitTemplate, 89
// in all. Unlike the other two hero classes it lists no perk components of its own.
struct PriestTemplate : OstrumEcs::TemplateOf<PriestTemplate, HeroTemplate, PriestComponent> {
    static constexpr std::string_view FULL_NAME = "Brevane.Templates.PriestTemplate";
};

// A record of this kind may hold just one perk component and no hero data, so the kind's name
// alone does not prove that an entity is a shaman; ShamanComponent has to be looked for.
struct ShamanTemplate : OstrumEcs::TemplateOf<ShamanTemplate, HeroTemplate,
        ShamanComponent,
        TotemsSpellPowerBuffComponent,
        HeatDurationStacksPerkComponent,
        RitePercentHealPerkComponent,
        EarthTotemHealWeakestPerkComponent,
        CheapTidePerkComponent,
        RiteHeatSynergyPerkComponent,
        WaveArmorPerkComponent,
        TideDispelPerkComponent,
        HeatCastSpeedPerkComponent,
        RiteHealBuffPerkComponent,
        RiteManaBonusHealPerkComponent,
        ImprovedStormTotemPerkComponent,
        TotemsAttackPerkComponent,
        ImprovedChainHealComponent> {
    static constexpr std::string_view FULL_NAME = "Brevane.Templates.ShamanTemplate";
};

// The perk properties are optional entries beside NecroComponent. A new perk component has to be
// listed here before a record of this kind can fill it.
struct NecroTemplate : OstrumEcs::TemplateOf<NecroTemplate, HeroTemplate,
        NecroComponent,
        SafeBloodPerkComponent,
        EqualBloodPerkComponent,
        FirstSkeletonPerkComponent,
        FastBonePerkComponent,
        StrongBonePerkComponent,
        BoneHotPerkComponent,
        SkullsArmorPerkComponent,
        SkullsSwordPerkComponent,
        ShieldHealPerkComponent,
        ShieldBoneReturnPerkComponent,
        SummonMasteryPerkComponent,
        SkeletonMagePerkComponent,
        SummonDamagePerkComponent,
        StunCursePerkComponent,
        GolemSacrificePerkComponent,
        GolemDeathHealPerkComponent> {
    static constexpr std::string_view FULL_NAME = "Brevane.Templates.NecroTemplate";
};

// BossDamageProgressionComponent and BossHealthProgressionComponent are in UnitTemplate, so other
// units may carry them and they do not identify a boss. Bosses skip PartyMemberTemplate and so
// have no property for AutoAttackComponent or ClassBonusesComponent.
struct BossTemplate : OstrumEcs::TemplateOf<BossTemplate, UnitTemplate,
        BossComponent, BossSkillRestrictionPhrasesComponent, BossInfoComponent> {
    static constexpr std::string_view FULL_NAME = "Brevane.Templates.BossTemplate";
};

// What fills the hex of a dead unit ("units/empty-unit").
struct EmptyUnitTemplate : OstrumEcs::TemplateOf<EmptyUnitTemplate, OstrumEcs::Template,
        UnitComponent,
        UnitGroupComponent,
        BuffGroupComponent,
        UIGroupComponent,
        SelfComponent,
        LivingComponent,
        EmptyUnitComponent,
        HexUnitComponent> {
    // UnitComponent is listed but HealthComponent, NameComponent and SpriteComponent are not, so
    // code that walks over units must not expect those on each of them. EmptyUnitComponent tells
    // this kind apart.
    static constexpr std::string_view FULL_NAME = "Brevane.Templates.EmptyUnitTemplate";
};

// The user entity ("user"); start-up gives and equips the default items in its UserGroupComponent.
struct UserTemplate : OstrumEcs::TemplateOf<UserTemplate, OstrumEcs::Template,
        NameComponent,
        UserComponent,
        UserGroupComponent,
        UnitGroupComponent,
        BuffGroupComponent,
        SpriteComponent,
        LevelComponent,
        CampaignProgressComponent,
        ExperienceComponent,
        ExperienceStagesComponent,
        CampaignRepeatProgressComponent> {
    // The user has group components in common with units but no UnitComponent, so a search for
    // units by that component does not return it.
    static constexpr std::string_view FULL_NAME = "Brevane.Templates.UserTemplate";
};

} // namespace Brevane::Templates
