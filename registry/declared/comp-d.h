#pragma once
// The component types this branch declares, for the registry tests.

#include "ecs/type_list.h"
#include "ai/boss_components.h"
#include "ai/unit_ai_components.h"
#include "battle/health_trigger_component.h"
#include "battle/hit_modifier_components.h"
#include "battle/unit_kind_markers.h"
#include "ui/battle/buffs_ui_component.h"
#include "classes/hero_class_markers.h"
#include "classes/shaman/warm_fire_wave_totem_skills.h"
#include "items/economy_screen_components.h"
#include "items/hero_market_components.h"
#include "items/user_components.h"
#include "meta/campaign_run_markers.h"
#include "meta/hero_components.h"
#include "meta/meta_scene_components.h"
#include "meta/progression_stat_components.h"
#include "meta/unit_class_components.h"
#include "skills/unit_skill_components.h"
#include "skills/unit_stage_components.h"
#include "meta/tutorial_progress_components.h"
#include "tutorial/tutorial_scene_components.h"
#include "ui/battle/battle_screen_components.h"
#include "ui/battle/boss_queue_ui_controller.h"
#include "presentation/ui_group_components.h"
#include "ui/battle/unit_frame_view_components.h"
#include "ui/battle/vfx_components.h"
#include "ui/screens/campaign_screen_components.h"
#include "ui/screens/screen_components.h"
#include "ui/text/dialog_scene_components.h"

namespace Brevane {

using DeclaredComponents_D = OstrumEcs::TypeList<
    ShamanWarmFireTickSkillComponent,
    ShamanWarmFireSkillComponent,
    ShamanWaveTotemSkillComponent,
    ShamanWaveTotemTickSkillComponent,
    CritComponent,
    HeroHealthStatComponent,
    HeroMasteryStatComponent,
    HeroPowerStatComponent,
    MachineHealthStatComponent,
    PartyArmorStatComponent,
    PartyDamageStatComponent,
    PartyHealthStatComponent,
    TutorialLevelComponent,
    AIComponent,
    AutoActivatableStageComponent,
    AISpeedComponent,
    AggroComponent,
    AutoAttackComponent,
    BossAlreadyRestoredHealthByUnitDeathComponent,
    BossComponent,
    BossMainTargetComponent,
    BossSkillRestrictionPhrasesComponent,
    CampaignPersistentComponent,
    CastSpeedComponent,
    ClassBonusesComponent,
    EmptyUnitComponent,
    HealthTriggerComponent,
    HeroComponent,
    HeroLockedComponent,
    HexUnitComponent,
    MachineComponent,
    NecroComponent,
    PartyMemberComponent,
    PersistentComponent,
    PossibleBossComponent,
    PriestComponent,
    RessurectableComponent,
    SelectedComponent,
    ShamanComponent,
    SilenceComponent,
    SkillsConfigsComponent,
    SkillsUnlockingComponent,
    StunComponent,
    SummonedUnitComponent,
    UnitClassComponent,
    UnitComponent,
    HeroMarketOrderComponent,
    HeroTutorialComponent,
    HeroTutorialProgressComponent,
    UnitStagesComponent,
    CampaignRepeatProgressComponent,
    FirstCampaignCompletedComponent,
    UserComponent,
    UserGroupComponent,
    VampiricComponent,
    ApplySkillVfxComponent,
    BuffVfxComponent,
    CastSkillVfxComponent,
    BackgroundUIComponent,
    BossInfoComponent,
    BossInfoDialogComponent,
    HexUIComponent,
    MainTargetControllerComponent,
    BossBehaviourComponent,
    EntityLinkComponent,
    SelfBehaviourComponent,
    UnitClassUIComponent,
    CanvasOrderSwitcherComponent,
    CanvasComponent,
    SpriteStorageComponent,
    HeroLevelRewardComponent,
    UnitToUpgradeComponent,
    BattleStatisticsUIComponent,
    BossSelectionUIControllerComponent,
    CampaignBattleLoseUIControllerComponent,
    BattleWinUIControllerComponent,
    PerkSelectionDialogControllerComponent,
    TutorialBattleLoseUIControllerComponent,
    TutorialBattleWinUIControllerComponent,
    ArmorUIComponent,
    BossImageUIComponent,
    BossQueueUIControllerComponent,
    BuffsUIComponent,
    CastUIComponent,
    DescriptionUIComponent,
    DialogControllerComponent,
    BattleFieldUIComponent,
    BattleUIUnitComponent,
    BossFlyingTextControllerComponent,
    FlyingTextControllerComponent,
    HealthBonusUIComponent,
    HealthUIComponent,
    ReversedHealthUIComponent,
    CircleInputUIControllerComponent,
    LevelUIComponent,
    ManaUIComponent,
    NameUIComponent,
    PauseDialogComponent,
    BattleSkillsInfoControllerComponent,
    SkillUsingUINotifierComponent,
    SkillUIComponent,
    SkillUIPositionComponent,
    SpriteUIComponent,
    UnitDamageUIComponent,
    UnitInfoUIComponent,
    BattleUIScreenComponent,
    CircleInputComponent,
    UIComponent,
    UIGroupLinkMarkerComponent,
    UnitUIPositionComponent,
    BottomPanelControllerComponent,
    CalendarScreenComponent,
    ContinueCampaignScreenComponent,
    DailyQuestScreenComponent,
    DisintegrationScreenControllerComponent,
    EquipmentScreenControllerComponent,
    HeroLeveledUpMarkComponent,
    LevelUpScreenComponent,
    MainMenuComponent,
    NewLocationScreenComponent,
    ModalScreenComponent,
    ScreenComponent,
    SettingsDialogControllerComponent,
    TopPanelControllerComponent,
    TutorialArrowComponent,
    FingerHelpComponent,
    TutorialUIFadeComponent,
    UnitsUpgradeScreenComponent,
    UpgradeSlotScreenComponent,
    VfxStorageComponent,
    VfxUIComponent,
    UIGroupComponent,
    PriestFirstTutorialControllerComponent,
    PriestFourthTutorialControllerComponent,
    PriestSecondTutorialControllerComponent,
    PriestThirdTutorialControllerComponent,
    TutorialStorageComponent>;

} // namespace Brevane
