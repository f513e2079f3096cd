// Component types of ids 131 to 260 (but the entity cache's 177 and 178), in id order.
#pragma once
#include "ecs/type_list.h"

#include "battle/bonus_components.h"
#include "battle/health_components.h"
#include "battle/mana_components.h"
#include "battle/overheal_damage_component.h"
#include "battle/source_component.h"
#include "battle/unit_state_markers.h"
#include "buffs/buff_stack_components.h"
#include "buffs/catalogue/owner_stat_marker_buffs.h"
#include "buffs/catalogue/skill_modifier_buffs.h"
#include "buffs/equipment_buff_component.h"
#include "classes/necro/necro_perk_components.h"
#include "classes/priest/priest_perk_components.h"
#include "items/calendar_components.h"
#include "items/daily_quest_components.h"
#include "items/economy_components.h"
#include "items/equipment_components.h"
#include "items/gem_components.h"
#include "items/group_components.h"
#include "items/loot_components.h"
#include "items/ownership_components.h"
#include "meta/campaign_components.h"
#include "meta/campaign_config.h"
#include "meta/campaign_markers.h"
#include "meta/hero_stat_components.h"
#include "meta/level_components.h"
#include "meta/level_scaling_components.h"
#include "meta/morale_components.h"
#include "meta/perk_components.h"
#include "skills/conditions/condition_components.h"
#include "ui/battle/music_components.h"
#include "ui/screens/loader_component.h"
#include "presentation/description_components.h"

namespace Brevane {

using DeclaredComponents_B = OstrumEcs::TypeList<
    DispelPowerBuffComponent,
    DurationBonusBuffComponent,
    OnApplyCooldownDecreasingBuffComponent,
    SkillCastTimeBuffComponent,
    SkillChargeBuffComponent,
    SkillCooldownBuffComponent,
    SkillManaCostBuffComponent,
    SpellPowerFactorBuffComponent,
    StacksCountPerBuffComponent,
    CalendarRewardComponent,
    CalendarStateComponent,
    ActualCampaignDataComponent,
    BestRunComponent,
    BossDamageProgressionComponent,
    BossHealthProgressionComponent,
    CampaignAdsContinueComponent,
    CampaignBossLevelsComponent,
    CampaignComponent,
    CampaignCountedDownCooldownComponent,
    CampaignDifficultyComponent,
    CampaignLevelComponent,
    CampaignLevelsPoolComponent,
    CampaignModsComponent,
    CampaignPossibleBattlesComponent,
    CampaignProgressComponent,
    CampaignSelectedLevelComponent,
    CampaignTakenRewardsComponent,
    CurrentLocationComponent,
    DeactivatedBossComponent,
    FirstBattleCountedDownComponent,
    NewLocationUnlockedComponent,
    SelectedCampaignComponent,
    LootContainerComponent,
    LootContainerLevelComponent,
    ConditionComponent,
    ConditionLinkComponent,
    AllClassesNotFullHealthConditionComponent,
    AllClassesWithZeroHealthConditionComponent,
    DailyQuestComponent,
    DailyQuestStateComponent,
    DamageBonusComponent,
    PartyAutoAttackBonusComponent,
    SpellDamageBonusComponent,
    ComparableComponent,
    DisintegrationExperienceComponent,
    SocketItemComponent,
    EquipableComponent,
    EquipmentBuffComponent,
    EquippedComponent,
    ItemGroupComponent,
    MachineUnitComponent,
    PaperDollComponent,
    PriceComponent,
    UnitItemComponent,
    UserItemComponent,
    LoaderComponent,
    ActiveComponent,
    DescriptionComponent,
    NameComponent,
    SourceComponent,
    SpriteComponent,
    StackComponent,
    UnitGroupComponent,
    DeadComponent,
    HealthBonusComponent,
    HealthComponent,
    HeroHealthBonusComponent,
    LivingComponent,
    MachineBonusHealthComponent,
    PartyHealthBonusComponent,
    PotentialHealComponent,
    GemTypeComponent,
    IncrustationProgressComponent,
    CountComponent,
    EquipmentComponent,
    ExperienceItemComponent,
    GiveableComponent,
    GoldComponent,
    HardCurrencyComponent,
    LocationKeyComponent,
    RarityComponent,
    AutoLevelingComponent,
    ExperienceComponent,
    ExperienceStagesComponent,
    LevelComponent,
    LevelUpPriceComponent,
    ManaComponent,
    ManaRegenTimerBehaviorComponent,
    CampaignMoraleComponent,
    DeadUnitMoraleDeltaComponent,
    MoraleBattleDeltaComponent,
    MusicBankComponent,
    MusicClipComponent,
    OverhealDamageComponent,
    BoneHotPerkComponent,
    EqualBloodPerkComponent,
    FastBonePerkComponent,
    FirstSkeletonPerkComponent,
    GolemDeathHealPerkComponent,
    GolemComponent,
    GolemSacrificePerkComponent,
    ManaOverflowPerkComponent,
    SafeBloodPerkComponent,
    ShieldBoneReturnPerkComponent,
    ShieldHealPerkComponent,
    SkeletonComponent,
    SkeletonMagePerkComponent,
    SkullsArmorPerkComponent,
    SkullsSwordPerkComponent,
    StrongBonePerkComponent,
    StrongDispelPerkComponent,
    StunCursePerkComponent,
    SummonDamagePerkComponent,
    SummonMasteryPerkComponent,
    PerkComponent,
    PerksPoolComponent,
    AddHotPerkBuffComponent,
    AddShieldPerkBuffComponent,
    AoeSkillAutoAttackBuffComponent,
    AoeHealsWeakestPerkBuffComponent,
    PriestDispelBonusHealComponent,
    PriestDispelSkillShieldComponent,
    FreeResourceAndCooldownPerkBuffComponent,
    HealLowHPUnitPerkBuffComponent,
    HotArmorPerkBuffComponent,
    HotAttackPerkBuffComponent,
    HotJumpBuffComponent,
    ManaMaxPerkBuffComponent>;

} // namespace Brevane
