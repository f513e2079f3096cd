#pragma once
// Component types of ids 1 to 130 (AI and filters, armor, audio, battle, boss buffs, buff engine,
// buff catalogue and class buffs), in id order.
#include "ai/ai_components.h"
#include "ai/berserk_count.h"
#include "ai/boss_buffs.h"
#include "battle/armor_component.h"
#include "battle/battle_statistics.h"
#include "battle/battle_unit_component.h"
#include "battle/battlefield_components.h"
#include "battle/damage_affection_markers.h"
#include "battle/shield_data.h"
#include "buffs/buff_components.h"
#include "buffs/buff_rule_components.h"
#include "buffs/buff_timers_controller.h"
#include "buffs/catalogue/berserker_buff.h"
#include "buffs/catalogue/control_buffs.h"
#include "buffs/catalogue/counter_buffs.h"
#include "buffs/catalogue/damage_buffs.h"
#include "buffs/catalogue/inert_buffs.h"
#include "buffs/catalogue/progression_stat_buffs.h"
#include "buffs/catalogue/roster_stat_buffs.h"
#include "buffs/catalogue/stat_buffs.h"
#include "buffs/granting_buff_components.h"
#include "buffs/initial_buffs_component.h"
#include "buffs/multi_buff_components.h"
#include "buffs/tick_buff_components.h"
#include "classes/necro/necro_buffs.h"
#include "classes/priest/priest_buffs.h"
#include "classes/shaman/totem_buffs.h"
#include "ecs/type_list.h"
#include "skills/one_off_skill_component.h"
#include "skills/targeting/ai_target_component.h"
#include "skills/targeting/target_filters.h"
#include "ui/battle/audio_components.h"
#include "presentation/visibility_component.h"

namespace Brevane {

using DeclaredComponents_A = OstrumEcs::TypeList<
    AITimerControllerComponent, AINextPossibleSkillsComponent, AISkillComponent, AISkillPriorityComponent,
    OneOffSkillComponent, AITargetComponent, AggroFilterComponent, AllyFilterComponent,
    BossTargetFilterComponent, BuffedTargetFilterComponent, ClosestFilterComponent,
    CounterTriggerUnitFilterComponent, DispellableFilterComponent, EmptyHexFilterComponent,
    HPFilterComponent, MainTargetFilterComponent, MaxHPFilterComponent, MinHPFilterComponent,
    PlayerFilterComponent, RandomFilterComponent, SelfFilterComponent, SpecificPlaceFilterComponent,
    SummonFilterComponent, TotemFilterComponent, UnitClassFilterComponent, ArmorComponent,
    AudioControllerComponent, ApplySkillSfxComponent, CastSkillSfxComponent, BattleBgComponent,
    BattleConfigComponent, BattleEndedComponent, BattleFieldComponent, BattleUnitComponent,
    BattleStatisticsComponent, CampaignStatisticsComponent, BerserkCountComponent,
    CounterSpellBuffComponent, CounterUnitTriggerMarkerComponent, BossDamageProvocationBuffComponent,
    MephistoCurseBuffComponent, RepeatCounterBuffComponent, TransferDamageBuffComponent,
    AddDurationOnSameBuffComponent, BuffComponent, BuffGroupComponent, BuffJumpOnEndComponent,
    BuffStacksChangeOnDurationEndComponent, BuffTicksComponent, BaseHealthFactorBuffComponent,
    HeroMasteryStatBuffComponent, HotWhenSimpleHealBuffComponent, ImprovedRepeatSimpleHealBuffComponent,
    LightGemBuffComponent, UserHeroesMasteryBuffComponent, BuffsTimersControllerComponent,
    CancelledComponent, DamageResistingDataComponent, DispelableComponent, GemBuffComponent,
    IncomeAffectionBuffComponent, InitialBuffsComponent, NegativeComponent, OutcomeAffectionBuffComponent,
    PositiveComponent, RemovableOnDeathComponent, ShieldDataComponent, DamageDataIncomeAffectionComponent,
    DamageDataOutcomeAffectionComponent, SpecialPlayerVisibleBuffComponent, UniqueComponent,
    UpdateDurationOnNewStackComponent, VisibilityComponent, DurationComponent, AISpeedBuffComponent,
    AddBattleInitialBuffComponent, AddComponentsBuffComponent, AddPartyMemberBuffComponent,
    AddSkillBuffComponent, ArmorBuffComponent, AutoAttackBuffComponent, BerserkerBuffComponent,
    CastSpeedBuffComponent, CooldownSpeedBuffComponent, CounterDamageBuffComponent, CritBuffComponent,
    DamageBonusBuffComponent, DamageBuffComponent, DamageToDotBuffComponent, ExecutionBuffComponent,
    HealthBuffComponent, HeroPowerStatBuffComponent, MachineHealthBuffComponent, ChildBuffComponent,
    MultiBuffComponent, PartyArmorStatBuffComponent, UserHeroesPartyArmorBuffComponent,
    PartyAutoAttackBonusBuffComponent, PartyDamageStatBuffComponent, PartyHealthBonusBuffComponent,
    PartyHealthStatBuffComponent, SafeDeathDamageBuffComponent, ShieldBuffComponent, SilenceBuffComponent,
    SimpleTickBuffComponent, SkillsBuffComponent, SpellDamageBonusBuffComponent, StunBuffComponent,
    UserHeroesHealthStatBuffComponent, MachineHealthStatBuffComponent, UserHeroesPartyDamageBuffComponent,
    UserHeroesPartyHealthBuffComponent, UserHeroesPowerBuffComponent, VampiricBuffComponent,
    BoneBuffComponent, NecroHotBuffComponent, BoneShieldBuffComponent, NoStacksEndBuffComponent,
    PriestHotBuffComponent, RecoveryBuffComponent, PriestShieldBuffComponent,
    PriestSimpleAndStrongHealBuffComponent, EarthTotemBuffComponent, DamageReceiverBuffComponent,
    FireTotemBuffComponent, LifeDurationUIBuffComponent, StormTotemDispelBuffComponent,
    StormTotemBuffComponent, WarmFireBuffComponent, WaveTotemBuffComponent
>;

} // namespace Brevane
