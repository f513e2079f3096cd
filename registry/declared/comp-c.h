#pragma once
// The component types this branch declares (ids 261 to 390), for the registry tests.

#include "ai/boss_cast_marker.h"
#include "battle/block_hex_component.h"
#include "battle/damage_data_component.h"
#include "battle/overheal_shield_component.h"
#include "battle/self_component.h"
#include "battle/shield_components.h"
#include "battle/spell_power_factor_component.h"
#include "buffs/battle_start_components.h"
#include "buffs/bonus_duration_component.h"
#include "buffs/buff_skill_kinds.h"
#include "buffs/catalogue/mana_buff_component.h"
#include "buffs/catalogue/recovery_crit_perk_buff_component.h"
#include "buffs/factor_per_buff_stacks_component.h"
#include "classes/necro/necro_skills.h"
#include "classes/priest/priest_area_heal_skills.h"
#include "classes/priest/priest_heal_skills.h"
#include "classes/priest/priest_hot_skills.h"
#include "classes/priest/priest_shield_dispel_recover_skills.h"
#include "classes/shaman/shaman_perk_markers.h"
#include "classes/shaman/shaman_skills.h"
#include "classes/shaman/totem_component.h"
#include "ecs/type_list.h"
#include "items/reward_markers.h"
#include "items/skill_incrustation_affection.h"
#include "meta/campaign_hero_component.h"
#include "meta/mana_regen_perk_buff_component.h"
#include "meta/scalable_by_level_component.h"
#include "services/session_components.h"
#include "skills/cast_components.h"
#include "skills/channeling_components.h"
#include "skills/charges_component.h"
#include "skills/cooldown_components.h"
#include "skills/kinds/auto_attack_components.h"
#include "skills/kinds/composite_skill_components.h"
#include "skills/kinds/condition_skill_components.h"
#include "skills/kinds/damage_skill_components.h"
#include "skills/kinds/dispel_mana_skill_components.h"
#include "skills/kinds/health_skill_components.h"
#include "skills/kinds/main_target_skill_components.h"
#include "skills/kinds/stage_skill_components.h"
#include "skills/kinds/summon_skill_components.h"
#include "skills/skill_components.h"
#include "skills/tap_skill_component.h"
#include "skills/targeting/target_rules.h"
#include "presentation/flying_number_component.h"

namespace Brevane {

using DeclaredComponents_C = OstrumEcs::TypeList<
    ManaRegenPerkBuffComponent,
    PrayManaComponent,
    RecoveryCritPerkBuffComponent,
    PriestSimpleHealRepeatBonusBuffComponent,
    PriestSimpleHealRepeatBonusSkillBuffComponent,
    CastShieldComponent,
    CheapTidePerkComponent,
    EarthTotemHealWeakestPerkComponent,
    HeatCastSpeedPerkComponent,
    HeatDurationStacksPerkComponent,
    ImprovedChainHealComponent,
    ImprovedStormTotemPerkComponent,
    ManaBuffComponent,
    OverhealShieldComponent,
    RiteHealBuffPerkComponent,
    RiteHeatSynergyPerkComponent,
    RiteManaBonusHealPerkComponent,
    RitePercentHealPerkComponent,
    TideDispelPerkComponent,
    TotemsAttackPerkComponent,
    TotemsSpellPowerBuffComponent,
    WaveArmorPerkComponent,
    CampaignHeroComponent,
    SelfComponent,
    DailyQuestRewardComponent,
    DropInfoComponent,
    NewMarkComponent,
    NotShowedRewardComponent,
    OneOffRewardComponent,
    RewardComponent,
    ScalableByLevelComponent,
    LoadedSessionComponent,
    SessionComponent,
    InitialShieldValueComponent,
    ShieldComponent,
    BonusDurationComponent,
    BossCastMarkerComponent,
    CanBeCastedByDeadComponent,
    CanTargetDeadComponent,
    CanTargetEmptyComponent,
    CanTargetEnemyComponent,
    CanTargetTotemComponent,
    CanTargetUnitComponent,
    CastComponent,
    CastQueueComponent,
    CastTargetDefinitionComponent,
    CastingCasterComponent,
    CastingComponent,
    CastingControllerComponent,
    ChannelingComponent,
    ChannelingControllerComponent,
    ChargesCountComponent,
    CooldownComponent,
    CooldownControllerComponent,
    CooldownSpeedComponent,
    CooldowningComponent,
    DamageDataComponent,
    LevelableDamageDataComponent,
    DispelSkillTargetComponent,
    GlobalCooldownTriggerComponent,
    GlobalCooldowningComponent,
    ManaCostComponent,
    MultiCasterComponent,
    OnApplyCooldownDecreasingComponent,
    RestrictTargetByBuffsComponent,
    SkillComponent,
    SkillIncrustationAffectionComponent,
    SkillsGroupComponent,
    SpellPowerFactorComponent,
    SubSkillComponent,
    TapSkillComponent,
    FlyingNumberComponent,
    AddBuffDurationSkillComponent,
    AddBuffSkillComponent,
    AutoAttackPartyCacheComponent,
    AutoAttackSkillComponent,
    ChangeAIRotationSkillComponent,
    ChangeMainTargetSkillComponent,
    ChangeManaSkillComponent,
    ChangeStageSkillComponent,
    ChannelingSkillComponent,
    CustomAoeComponent,
    CustomAoeMultiSkillComponent,
    DamageFromHealthSkillComponent,
    FactorPerBuffStacksComponent,
    DispelSkillComponent,
    FinishingSkillComponent,
    KillSkillComponent,
    SimpleAoeDamageSkillLevelComponent,
    SimpleDamageSkillLevelComponent,
    MultiSkillComponent,
    PercentDamageSkillLevelComponent,
    RandomSkillComponent,
    RemoveMainTargetSkillComponent,
    SetHealthSkillComponent,
    SimpleAoeBuffSkillComponent,
    SimpleAoeDamageSkillComponent,
    SimpleConditionSkillComponent,
    SimpleDamageSkillComponent,
    BlockHexComponent,
    SummonSkillComponent,
    SunWellSkillComponent,
    SwapHealthSkillComponent,
    BloodPoolSkillComponent,
    BoneSkillComponent,
    NecroCurseSkillComponent,
    NecroDispelSkillComponent,
    NecroHotTickSkillComponent,
    NecroSimpleSkillComponent,
    SkullsSkillComponent,
    PriestDispelSkillComponent,
    PriestHealAndHealWeakestSkillComponent,
    PriestHotSkillComponent,
    PriestHotTickSkillComponent,
    PriestMassHealSkillComponent,
    PriestMassShieldSkillComponent,
    BattleInitialBuffsComponent,
    BattleInitialSkillsComponent,
    PriestMasteryAoeHealSkillComponent,
    PriestRecoverSkillComponent,
    PriestSimpleHealSkillComponent,
    PriestStrongHealSkillComponent,
    ChainHealSkillComponent,
    ShamanEarthTotemSkillComponent,
    ShamanFireTotemSkillComponent,
    ShamanRiteSkillComponent,
    ShamanStormTotemSkillComponent,
    ShamanStormTotemTickSkillComponent,
    ShamanTideSkillComponent,
    TotemComponent>;

} // namespace Brevane
