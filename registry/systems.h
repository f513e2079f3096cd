#pragma once
// Every game system class that exists in code. The registry registers them in registration order
// (system_order.h) with their initial flags, and binds their handlers in declaration order, whatever
// the order of the lists below.
//
// How a subsystem adds its system: in its own block below, include the system's header and append
// the class to the block's list. For example, once AISystem and BossBerserkSystem exist:
//
//     // Enemy AI and boss mechanics (ai/)
//     #include "ai/ai_system.h"
//     #include "ai/boss_berserk_system.h"
//     namespace Brevane::Registry {
//     using AiSystemsList = OstrumEcs::TypeList<AISystem, BossBerserkSystem>;
//     }
//
// A system class is named by its class name or its `static constexpr std::string_view NAME`. One that
// has handlers (it is in the declaration order) must have `static void Bind(OstrumEcs::Binder<Self>& b)`
// listing them, `b.On<&Self::Method>(priority)`, in the order of the golden handler tables; one of the
// five systems without handlers has no Bind. Anything else does not compile (system_binding.h).
// Each block stands alone, so that subsystems landing side by side edit different lines.

#include "registry/system_binding.h"

// ECS framework: the entity cache (ecs/)
#include "config/entity_cache/entity_cache_system.h"
namespace Brevane::Registry {
using EcsSystemsList = OstrumEcs::TypeList<OstrumEcs::EntityCacheSystem>;
}

// Application shell, configuration and templates (app/, config/)
namespace Brevane::Registry {
using AppSystemsList = OstrumEcs::TypeList<>;
}

// Battle flow and unit vitals (battle/)
#include "battle/armor_system.h"
#include "battle/auto_attack_bonus_system.h"
#include "battle/battle_loading_system.h"
#include "battle/battle_statistics_system.h"
#include "battle/damage_bonus_system.h"
#include "battle/damage_system.h"
#include "battle/dead_unit_removing_system.h"
#include "battle/dead_unit_save_state_system.h"
#include "battle/end_battle_system.h"
#include "battle/health_bonus_system.h"
#include "battle/health_system.h"
#include "battle/mana_system.h"
#include "battle/overheal_systems.h"
#include "battle/self_system.h"
#include "battle/shield_system.h"
#include "battle/start_battle_system.h"
#include "battle/vampiric_system.h"
namespace Brevane::Registry {
using BattleSystemsList =
    OstrumEcs::TypeList<HealthSystem, ManaSystem, DamageSystem, ShieldSystem, BattleLoadingSystem, SelfSystem,
                        EndBattleSystem, HealthBonusSystem, DamageBonusSystem, ArmorSystem, BattleStatisticsSystem,
                        OverhealBossDamageSystem, DeadUnitRemovingSystem, VampiricSystem, StartBattleSystem,
                        DeadUnitSaveStateSystem, OverhealShieldSystem, AutoAttackBonusSystem>;
}

// Skills: casting, targeting and skill kinds (skills/)
#include "skills/cast_queue_system.h"
#include "skills/cast_system.h"
#include "skills/conditions/condition_system.h"
#include "skills/channeling_skill_system.h"
#include "skills/charges_system.h"
#include "skills/cooldown_system.h"
#include "skills/kinds/auto_attack_skill_system.h"
#include "skills/kinds/cast_shield_system.h"
#include "skills/kinds/change_ai_rotation_skill_system.h"
#include "skills/kinds/change_mana_skill_system.h"
#include "skills/kinds/change_main_target_skill_system.h"
#include "skills/kinds/change_stage_skill_system.h"
#include "skills/kinds/custom_aoe_multi_skill_system.h"
#include "skills/kinds/damage_from_health_skill_system.h"
#include "skills/kinds/dispel_skill_system.h"
#include "skills/kinds/finishing_skill_system.h"
#include "skills/kinds/kill_skill_system.h"
#include "skills/kinds/multi_skill_system.h"
#include "skills/kinds/percent_damage_skill_level_system.h"
#include "skills/kinds/random_skill_logic_system.h"
#include "skills/kinds/remove_main_target_skill_system.h"
#include "skills/kinds/set_health_logic_system.h"
#include "skills/kinds/simple_condition_skill_system.h"
#include "skills/kinds/simple_aoe_damage_skill_level_system.h"
#include "skills/kinds/simple_aoe_damage_skill_system.h"
#include "skills/kinds/simple_damage_skill_level_system.h"
#include "skills/kinds/simple_damage_skill_system.h"
#include "skills/kinds/summon_skill_system.h"
#include "skills/kinds/sun_well_skill_system.h"
#include "skills/kinds/swap_health_skill_system.h"
#include "skills/player_targeting_system.h"
#include "skills/skill_system.h"
#include "skills/skills_loading_system.h"
#include "skills/tap_skill_system.h"
#include "skills/targeting/ai_target_system.h"
#include "skills/unit_stage_system.h"
namespace Brevane::Registry {
using SkillsSystemsList =
    OstrumEcs::TypeList<CastSystem, CooldownSystem, SkillSystem, SkillsLoadingSystem, PlayerTargetingSystem,
                        ChangeMainTargetSkillSystem, ChargesSystem, AITargetSystem, TapSkillSystem, CastShieldSystem,
                        CastQueueSystem, SimpleDamageSkillSystem, SimpleDamageSkillLevelSystem,
                        SimpleAoeDamageSkillSystem, SimpleAoeDamageSkillLevelSystem, SetHealthLogicSystem,
                        AutoAttackSkillSystem, FinishingSkillSystem, RemoveMainTargetSkillSystem,
                        ChannelingSkillSystem, PercentDamageSkillLevelSystem, KillSkillSystem, SwapHealthSkillSystem,
                        DamageFromHealthSkillSystem, SunWellSkillSystem,
                        UnitStageSystem, ChangeAIRotationSkillSystem, ChangeStageSkillSystem,
                        DispelSkillSystem, ChangeManaSkillSystem, MultiSkillSystem, CustomAoeMultiSkillSystem,
                        RandomSkillLogicSystem, SimpleConditionSkillSystem, ConditionSystem,
                        SummonSkillSystem>;
}

// Buff engine (buffs/)
#include "buffs/add_battle_initial_buff_logic_system.h"
#include "buffs/add_buff_duration_skill_system.h"
#include "buffs/add_buff_skill_system.h"
#include "buffs/add_components_buff_logic_system.h"
#include "buffs/add_party_member_buff_logic_system.h"
#include "buffs/add_skill_buff_logic_system.h"
#include "buffs/battle_initial_buffs_system.h"
#include "ui/battle/buff_ui_connection_system.h"
#include "buffs/buffs_system.h"
#include "ui/battle/buffs_ui_system.h"
#include "buffs/equipment_buff_system.h"
#include "buffs/multi_buff_logic_system.h"
#include "buffs/simple_aoe_buff_skill_system.h"
#include "buffs/simple_tick_buff_logic_system.h"
#include "buffs/skills_buff_logic_system.h"
#include "buffs/stack_system.h"
namespace Brevane::Registry {
using BuffsSystemsList =
    OstrumEcs::TypeList<BuffsSystem, StackSystem, AddBuffSkillSystem, SimpleAoeBuffSkillSystem,
                        AddBuffDurationSkillSystem, SimpleTickBuffLogicSystem, MultiBuffLogicSystem,
                        AddSkillBuffLogicSystem, AddPartyMemberBuffLogicSystem, AddComponentsBuffLogicSystem,
                        AddBattleInitialBuffLogicSystem, SkillsBuffLogicSystem, BattleInitialBuffsSystem,
                        EquipmentBuffSystem, BuffsUISystem, BuffUIConnectionSystem>;
}

// Enemy AI and boss mechanics (ai/)
#include "ai/ai_system.h"
#include "ai/boss_berserk_system.h"
#include "ai/boss_damage_provocation_buff_logic.h"
#include "ui/battle/boss_queue_ui_connection_system.h"
#include "ai/boss_regen_on_death_system.h"
#include "ai/mephisto_curse_buff_logic_system.h"
namespace Brevane::Registry {
using AiSystemsList = OstrumEcs::TypeList<AISystem, BossBerserkSystem, BossRegenOnDeathSystem,
                                          BossDamageProvocationBuffLogic, MephistoCurseBuffLogicSystem,
                                          BossQueueUIConnectionSystem>;
}

// Priest class (classes/priest/)
#include "classes/priest/priest_dispel_skill_system.h"
#include "classes/priest/priest_heal_and_heal_weakest_skill_logic_system.h"
#include "classes/priest/priest_hot_buff_logic_system.h"
#include "classes/priest/priest_hot_skill_system.h"
#include "classes/priest/priest_hot_tick_skill_system.h"
#include "classes/priest/priest_mass_heal_skill_system.h"
#include "classes/priest/priest_mass_shield_skill_system.h"
#include "classes/priest/priest_mastery_aoe_heal_logic_system.h"
#include "classes/priest/priest_perks_description_system.h"
#include "classes/priest/priest_recover_logic_system.h"
#include "classes/priest/priest_shield_buff_system.h"
#include "classes/priest/priest_simple_and_strong_heal_buff_logic_system.h"
#include "classes/priest/priest_simple_heal_logic_system.h"
#include "classes/priest/priest_simple_heal_repeat_bonus_buff_logic_system.h"
#include "classes/priest/priest_strong_heal_logic_system.h"
namespace Brevane::Registry {
using PriestSystemsList = OstrumEcs::TypeList<
    PriestPerksDescriptionSystem,
    PriestMasteryAoeHealLogicSystem,
    PriestSimpleHealLogicSystem,
    PriestStrongHealLogicSystem,
    PriestMassHealSkillSystem,
    PriestHotSkillSystem,
    PriestHotTickSkillSystem,
    PriestDispelSkillSystem,
    PriestMassShieldSkillSystem,
    PriestRecoverLogicSystem,
    PriestHealAndHealWeakestSkillLogicSystem,
    PriestSimpleAndStrongHealBuffLogicSystem,
    Logic::PriestHotBuffLogicSystem,
    PriestShieldBuffSystem,
    PriestSimpleHealRepeatBonusBuffLogicSystem>;
}

// Battle HUD, input, effects and audio (ui/battle/)
#include "ui/audio/audio_system.h"
#include "ui/audio/music_system.h"
#include "ui/battle/battle_statistics_ui_system.h"
#include "ui/battle/battle_ui_bar_system.h"
#include "ui/battle/battle_ui_system.h"
#include "ui/battle/boss_image_ui_system.h"
#include "ui/battle/cast_ui_connecting_system.h"
#include "ui/battle/class_ui_connection_system.h"
#include "ui/battle/countdown_system.h"
#include "ui/battle/dead_ui_system.h"
#include "ui/battle/health_ui_connecting_system.h"
#include "ui/battle/hex_ui_state_system.h"
#include "ui/battle/main_target_ui_system.h"
#include "ui/battle/mana_ui_connecting_system.h"
#include "ui/battle/name_ui_system.h"
#include "ui/battle/sprite_ui_system.h"
#include "ui/battle/ui_connecting_system.h"
#include "ui/battle/armor_ui_system.h"
#include "ui/battle/health_bonus_ui_system.h"
#include "ui/battle/unit_class_ui_system.h"
#include "ui/battle/unit_damage_ui_system.h"
#include "ui/battle/flying_text_boss_system.h"
#include "ui/battle/flying_text_connecting_system.h"
#include "ui/battle/flying_text_unit_system.h"
#include "ui/battle/battle_ui_skill_system.h"
#include "ui/battle/skill_ui_connection_system.h"
#include "ui/battle/ui_notification_system.h"
#include "ui/battle/tap_skill_reload_ui_system.h"
#include "ui/vfx/vfx_connecting_system.h"
#include "ui/vfx/vfx_system.h"
namespace Brevane::Registry {
using UiBattleSystemsList =
    OstrumEcs::TypeList<
        MusicSystem,
        AudioSystem,
        BattleUISystem,
        BattleUIBarSystem,
        BattleUISkillSystem,
        UnitClassUISystem,
        NameUISystem,
        MainTargetUISystem,
        UINotificationSystem,
        CountdownSystem,
        ManaUIConnectingSystem,
        HealthUIConnectingSystem,
        CastUIConnectingSystem,
        ClassUIConnectionSystem,
        SkillUIConnectionSystem,
        VfxConnectingSystem,
        VfxSystem,
        DeadUISystem,
        FlyingTextUnitSystem,
        FlyingTextBossSystem,
        FlyingTextConnectingSystem,
        UIConnectingSystem,
        SpriteUISystem,
        BossImageUISystem,
        BattleStatisticsUISystem,
        HealthBonusUISystem,
        UnitDamageUISystem,
        ArmorUISystem,
        HexUIStateSystem,
        TapSkillReloadUISystem>;
}

// Buff catalogue (buffs/catalogue/)
#include "buffs/catalogue/ai_speed_buff_logic_system.h"
#include "buffs/catalogue/armor_buff_logic_system.h"
#include "buffs/catalogue/auto_attack_buff_logic_system.h"
#include "buffs/catalogue/base_health_factor_buff_logic_system.h"
#include "buffs/catalogue/berserker_buff_logic_system.h"
#include "buffs/catalogue/cast_speed_buff_logic_system.h"
#include "buffs/catalogue/cooldown_speed_buff_logic_system.h"
#include "buffs/catalogue/counter_damage_buff_logic_system.h"
#include "buffs/catalogue/counter_spell_buff_system.h"
#include "buffs/catalogue/damage_buff_logic_system.h"
#include "buffs/catalogue/damage_receiver_buff_logic_system.h"
#include "buffs/catalogue/damage_to_dot_buff_logic_system.h"
#include "buffs/catalogue/crit_buff_logic_system.h"
#include "buffs/catalogue/damage_bonus_buff_logic_system.h"
#include "buffs/catalogue/dispel_power_buff_logic_system.h"
#include "buffs/catalogue/duration_bonus_buff_logic_system.h"
#include "buffs/catalogue/execution_buff_logic_system.h"
#include "buffs/catalogue/health_buff_logic_system.h"
#include "buffs/catalogue/mana_buff_system.h"
#include "buffs/catalogue/on_apply_cooldown_decreasing_buff_logic_system.h"
#include "buffs/catalogue/party_auto_attack_bonus_buff_logic_system.h"
#include "buffs/catalogue/party_health_bonus_buff_logic_system.h"
#include "buffs/catalogue/recovery_buff_logic_system.h"
#include "buffs/catalogue/repeat_counter_buff_logic.h"
#include "buffs/catalogue/safe_death_damage_buff_logic_system.h"
#include "buffs/catalogue/shield_buff_logic_system.h"
#include "buffs/catalogue/silence_buff_logic_system.h"
#include "buffs/catalogue/skill_cast_time_buff_logic_system.h"
#include "buffs/catalogue/skill_charge_buff_logic_system.h"
#include "buffs/catalogue/skill_cooldown_buff_logic_system.h"
#include "buffs/catalogue/skill_mana_cost_buff_logic_system.h"
#include "buffs/catalogue/spell_damage_bonus_buff_logic_system.h"
#include "buffs/catalogue/spell_power_factor_buff_logic_system.h"
#include "buffs/catalogue/stun_buff_logic_system.h"
#include "buffs/catalogue/transfer_damage_buff_system.h"
#include "buffs/catalogue/vampiric_buff_logic_system.h"
#include "buffs/catalogue/armor_stat_buff_logic_system.h"
#include "buffs/catalogue/hero_mastery_buff_logic_system.h"
#include "buffs/catalogue/hero_power_stat_buff_logic_system.h"
#include "buffs/catalogue/machine_health_buff_logic_system.h"
#include "buffs/catalogue/party_damage_stat_buff_logic_system.h"
#include "buffs/catalogue/party_health_stat_buff_logic_system.h"
#include "buffs/catalogue/gem_buff_system.h"
#include "buffs/catalogue/hot_when_simple_heal_buff_logic_system.h"
#include "buffs/catalogue/machine_health_stat_buff_logic_system.h"
#include "buffs/catalogue/user_heroes_health_stat_buff_logic_system.h"
#include "buffs/catalogue/user_heroes_mastery_stat_buff_logic_system.h"
#include "buffs/catalogue/user_heroes_party_armor_stat_buff_logic_system.h"
#include "buffs/catalogue/user_heroes_party_damage_stat_buff_logic_system.h"
#include "buffs/catalogue/user_heroes_party_health_stat_buff_logic_system.h"
#include "buffs/catalogue/user_heroes_power_stat_buff_logic_system.h"
namespace Brevane::Registry {
using BuffsCatalogueSystemsList =
    OstrumEcs::TypeList<Logic::ShieldBuffLogicSystem, CastSpeedBuffLogicSystem, Logic::ArmorBuffLogicSystem,
                        BaseHealthFactorBuffLogicSystem, Logic::DamageBuffLogicSystem,
                        PartyAutoAttackBonusBuffLogicSystem, PartyHealthBonusBuffLogicSystem,
                        SpellDamageBonusBuffLogicSystem, Logic::SilenceBuffLogicSystem, SkillManaCostBuffLogicSystem,
                        SkillCastTimeBuffLogicSystem, SkillChargeBuffLogicSystem, SkillCooldownBuffLogicSystem,
                        AutoAttackBuffLogicSystem, SpellPowerFactorBuffLogicSystem, Logic::CritBuffLogicSystem,
                        OnApplyCooldownDecreasingBuffLogicSystem, DurationBonusBuffLogicSystem,
                        Logic::BerserkerBuffLogicSystem, Logic::DamageReceiverBuffLogicSystem,
                        Logic::HealthBuffLogicSystem, Logic::ExecutionBuffLogicSystem, Logic::VampiricBuffLogicSystem,
                        Logic::DamageBonusBuffLogicSystem, Logic::SafeDeathDamageBuffLogicSystem,
                        Logic::StunBuffLogicSystem, TransferDamageBuffSystem, CounterSpellBuffSystem,
                        Logic::CounterDamageBuffLogicSystem, Logic::DamageToDotBuffLogicSystem,
                        DispelPowerBuffLogicSystem, Logic::AISpeedBuffLogicSystem, CooldownSpeedBuffLogicSystem,
                        RepeatCounterBuffLogic, ManaBuffSystem, Logic::PartyHealthStatBuffLogicSystem,
                        Logic::ArmorStatBuffLogicSystem, Logic::HeroMasteryBuffLogicSystem,
                        Logic::PartyDamageStatBuffLogicSystem, Logic::HeroPowerStatBuffLogicSystem,
                        Logic::MachineHealthBuffLogicSystem, Logic::UserHeroesMasteryStatBuffLogicSystem,
                        Logic::UserHeroesPowerStatBuffLogicSystem, Logic::UserHeroesPartyArmorStatBuffLogicSystem,
                        Logic::UserHeroesPartyDamageStatBuffLogicSystem,
                        Logic::UserHeroesPartyHealthStatBuffLogicSystem, GemBuffSystem,
                        Logic::HotWhenSimpleHealBuffLogicSystem, Logic::RecoveryBuffLogicSystem,
                        Logic::MachineHealthStatBuffLogicSystem,
                        Logic::UserHeroesHealthStatBuffLogicSystem>;
}

// Campaign, heroes and perks (meta/)
#include "meta/boss_scaling_system.h"
#include "meta/campaign_mods_system.h"
#include "meta/campaign_progress_system.h"
#include "meta/campaign_system.h"
#include "meta/experience_system.h"
#include "meta/hero_health_stat_system.h"
#include "meta/hero_leveling_ui_system.h"
#include "meta/hero_mastery_stat_system.h"
#include "meta/hero_power_stat_system.h"
#include "meta/hero_selection_system.h"
#include "meta/level_system.h"
#include "meta/level_ui_connecting_system.h"
#include "meta/machine_health_stat_system.h"
#include "meta/mana_max_perk_buff_logic_system.h"
#include "meta/mana_regen_perk_buff_logic_system.h"
#include "meta/morale_system.h"
#include "meta/party_armor_stat_system.h"
#include "meta/party_damage_stat_system.h"
#include "meta/party_health_stat_system.h"
#include "meta/perk_selection_system.h"
#include "meta/perks_description_system.h"
#include "meta/skills_unlocking_system.h"
namespace Brevane::Registry {
using MetaSystemsList =
    OstrumEcs::TypeList<PartyHealthStatSystem, PartyArmorStatSystem, PartyDamageStatSystem, HeroPowerStatSystem,
                        HeroMasteryStatSystem, MachineHealthStatSystem, HeroHealthStatSystem,
                        MoraleSystem, CampaignModsSystem, BossScalingSystem, LevelSystem, LevelUIConnectingSystem,
                        ExperienceSystem, SkillsUnlockingSystem, HeroSelectionSystem, CampaignSystem,
                        CampaignProgressSystem, ManaMaxPerkBuffLogicSystem, ManaRegenPerkBuffLogicSystem,
                        PerksDescriptionSystem, PerkSelectionSystem, HeroLevelingUISystem>;
}

// Items and economy (items/)
#include "items/calendar_system.h"
#include "items/count_system.h"
#include "items/daily_quest_system.h"
#include "items/disintegration_system.h"
#include "items/equipment_screen_system.h"
#include "items/equipment_system.h"
#include "items/experience_item_system.h"
#include "items/item_upgrade_system.h"
#include "items/loot_container_system.h"
#include "items/reward_system.h"
#include "items/upgrade_slot_screen_system.h"
#include "ui/daily_quests/daily_quest_ui_system.h"
#include "ui/items/disintegration_screen_system.h"
#include "ui/items/calendar_screen_system.h"
namespace Brevane::Registry {
using ItemsSystemsList = OstrumEcs::TypeList<EquipmentSystem, CountSystem, ItemUpgradeSystem, ExperienceItemSystem,
                                              DisintegrationSystem, UpgradeSlotScreenSystem, RewardSystem,
                                              DailyQuestSystem, LootContainerSystem, CalendarSystem,
                                              EquipmentScreenSystem, UI::DailyQuestUISystem,
                                              UI::DisintegrationScreenSystem, UI::CalendarScreenSystem>;
}

// Persistence and online services (services/)
#include "services/analytics/game_analytics_system.h"
#include "services/progress/game_loading_system.h"
#include "services/progress/saving_system.h"
namespace Brevane::Registry {
using ServicesSystemsList = OstrumEcs::TypeList<Analytics::GameAnalyticsSystem, GameLoadingSystem, SavingSystem>;
}

// Screens and menus (ui/screens/)
#include "ui/screens/screen_system.h"
#include "ui/screens/top_panel_system.h"
#include "ui/screens/bottom_panel_system.h"
#include "ui/screens/main_menu_ui_system.h"
#include "ui/screens/background_ui_system.h"
#include "ui/screens/boss_info_ui_system.h"
#include "ui/screens/boss_selection_system.h"
#include "ui/screens/campaign_battle_lose_ui_system.h"
#include "ui/screens/campaign_battle_win_ui_system.h"
#include "ui/screens/continue_campaign_screen_system.h"
#include "ui/screens/units_upgrade_screen_system.h"
#include "ui/screens/new_location_screen_system.h"
namespace Brevane::Registry {
using UiScreensSystemsList =
    OstrumEcs::TypeList<ScreenSystem, TopPanelSystem, BottomPanelSystem, MainMenuUISystem, CampaignBattleWinUISystem,
                        CampaignBattleLoseUISystem, BossInfoUISystem, BackgroundUISystem, ContinueCampaignScreenSystem,
                        UnitsUpgradeScreenSystem, NewLocationScreenSystem, BossSelectionSystem>;
}

// Descriptions, localisation and dialogs (ui/text/)
#include "ui/text/description_system.h"
#include "ui/text/description_ui_system.h"
#include "ui/text/settings_ui_system.h"
namespace Brevane::Registry {
using UiTextSystemsList = OstrumEcs::TypeList<DescriptionSystem, DescriptionUISystem, SettingsUISystem>;
}

// Shaman class (classes/shaman/)
#include "classes/shaman/chain_heal_logic_system.h"
#include "classes/shaman/shaman_rite_logic_system.h"
#include "classes/shaman/shaman_tide_logic_system.h"
#include "classes/shaman/shaman_warm_fire_logic_system.h"
#include "classes/shaman/shaman_warm_fire_tick_skill_system.h"
#include "classes/shaman/warm_fire_buff_logic_system.h"
#include "classes/shaman/shaman_wave_totem_logic_system.h"
#include "classes/shaman/shaman_storm_totem_skill_logic_system.h"
#include "classes/shaman/shaman_earth_totem_logic_system.h"
#include "classes/shaman/shaman_fire_totem_logic_system.h"
#include "classes/shaman/fire_totem_buff_logic_system.h"
#include "classes/shaman/earth_totem_buff_logic_system.h"
#include "classes/shaman/shaman_wave_totem_tick_skill_system.h"
#include "classes/shaman/wave_totem_buff_logic_system.h"
#include "classes/shaman/shaman_storm_totem_tick_skill_system.h"
#include "classes/shaman/storm_totem_buff_logic_system.h"
#include "classes/shaman/storm_totem_dispel_buff_logic_system.h"
namespace Brevane::Registry {
using ShamanSystemsList = OstrumEcs::TypeList<ShamanRiteLogicSystem, ShamanTideLogicSystem, ShamanWarmFireLogicSystem,
                                              ShamanWarmFireTickSkillSystem, ChainHealLogicSystem,
                                              Logic::WarmFireBuffLogicSystem, ShamanWaveTotemLogicSystem,
                                              ShamanStormTotemSkillLogicSystem, ShamanEarthTotemLogicSystem,
                                              ShamanFireTotemLogicSystem, Logic::FireTotemBuffLogicSystem,
                                              Logic::EarthTotemBuffLogicSystem, ShamanWaveTotemTickSkillSystem,
                                              Logic::WaveTotemBuffLogicSystem, ShamanStormTotemTickSkillSystem,
                                              Logic::StormTotemBuffLogicSystem,
                                              Logic::StormTotemDispelBuffLogicSystem>;
}

// Necro class (classes/necro/)
#include "classes/necro/blood_pool_skill_logic_system.h"
#include "classes/necro/bone_buff_logic_system.h"
#include "classes/necro/bone_shield_buff_system.h"
#include "classes/necro/bone_skill_logic_system.h"
#include "classes/necro/necro_curse_skill_system.h"
#include "classes/necro/necro_dispel_skill_system.h"
#include "classes/necro/necro_hot_buff_logic_system.h"
#include "classes/necro/necro_hot_tick_skill_system.h"
#include "classes/necro/necro_simple_skill_logic_system.h"
#include "classes/necro/skeleton_perk_logic_system.h"
#include "classes/necro/skulls_skill_logic_system.h"
namespace Brevane::Registry {
using NecroSystemsList = OstrumEcs::TypeList<NecroSimpleSkillLogicSystem, BoneSkillLogicSystem, SkullsSkillLogicSystem,
                                             BloodPoolSkillLogicSystem, NecroDispelSkillSystem,
                                             NecroHotTickSkillSystem, SkeletonPerkLogicSystem, NecroCurseSkillSystem,
                                             Logic::BoneBuffLogicSystem, Logic::NecroHotBuffLogicSystem,
                                             BoneShieldBuffSystem>;
}

// Tutorial (tutorial/)
#include "tutorial/scripted_battle/priest_first_tutorial_custom_logic_system.h"
#include "tutorial/scripted_battle/priest_first_tutorial_dialog_system.h"
#include "tutorial/scripted_battle/priest_first_tutorial_input_restriction_system.h"
#include "tutorial/scripted_battle/priest_first_tutorial_stage_system.h"
#include "tutorial/scripted_battle/priest_fourth_tutorial_custom_logic_system.h"
#include "tutorial/scripted_battle/priest_fourth_tutorial_dialog_system.h"
#include "tutorial/scripted_battle/priest_fourth_tutorial_input_restriction_system.h"
#include "tutorial/scripted_battle/priest_fourth_tutorial_stage_system.h"
#include "tutorial/scripted_battle/priest_second_tutorial_custom_logic_system.h"
#include "tutorial/scripted_battle/priest_second_tutorial_dialog_system.h"
#include "tutorial/scripted_battle/priest_second_tutorial_input_restriction_system.h"
#include "tutorial/scripted_battle/priest_second_tutorial_stage_system.h"
#include "tutorial/scripted_battle/priest_third_tutorial_custom_logic_system.h"
#include "tutorial/scripted_battle/priest_third_tutorial_dialog_system.h"
#include "tutorial/scripted_battle/priest_third_tutorial_input_restriction_system.h"
#include "tutorial/scripted_battle/priest_third_tutorial_stage_system.h"
#include "tutorial/tutorial_battle_lose_ui_system.h"
#include "tutorial/tutorial_battle_win_ui_system.h"
#include "tutorial/tutorial_continue_system.h"
#include "tutorial/tutorial_initialize_system.h"
namespace Brevane::Registry {
using TutorialSystemsList = OstrumEcs::TypeList<
    TutorialBattleWinUISystem,
    TutorialBattleLoseUISystem,
    Tutorial::TutorialInitializeSystem,
    UI::TutorialContinueSystem,
    Tutorial::PriestFirstTutorialDialogSystem,
    Tutorial::PriestFirstTutorialStageSystem,
    Tutorial::PriestFirstTutorialInputRestrictionSystem,
    Tutorial::PriestFirstTutorialCustomLogicSystem,
    Tutorial::PriestSecondTutorialDialogSystem,
    Tutorial::PriestSecondTutorialStageSystem,
    Tutorial::PriestSecondTutorialInputRestrictionSystem,
    Tutorial::PriestSecondTutorialCustomLogicSystem,
    Tutorial::PriestThirdTutorialDialogSystem,
    Tutorial::PriestThirdTutorialStageSystem,
    Tutorial::PriestThirdTutorialInputRestrictionSystem,
    Tutorial::PriestThirdTutorialCustomLogicSystem,
    Tutorial::PriestFourthTutorialDialogSystem,
    Tutorial::PriestFourthTutorialStageSystem,
    Tutorial::PriestFourthTutorialInputRestrictionSystem,
    Tutorial::PriestFourthTutorialCustomLogicSystem>;
}

namespace Brevane::Registry {

using ExistingSystems =
    JoinLists<EcsSystemsList, AppSystemsList, BattleSystemsList, SkillsSystemsList, BuffsSystemsList, AiSystemsList,
              PriestSystemsList, UiBattleSystemsList, BuffsCatalogueSystemsList, MetaSystemsList, ItemsSystemsList,
              ServicesSystemsList, UiScreensSystemsList, UiTextSystemsList, ShamanSystemsList, NecroSystemsList,
              TutorialSystemsList>::type;

} // namespace Brevane::Registry
