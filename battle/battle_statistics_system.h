/*
 * Declares the event handlers that gather battle and campaign healing figures, together with the
 * static helpers they share. Bind ties each handler to its event and node types. The helpers are
 * static because both records are found through the ECS, not stored in the object. A countdown
 * must come before the end event, as it sets the start time from which the battle's length is
 * measured.
 */
#pragma once
#include <optional>

#include "battle/battle_events.h"
#include "battle/battle_statistics.h"
#include "battle/vitals_events.h"
#include "buffs/buff_events.h"
#include "ecs/stub.h"
#include "ecs/system.h"
#include "meta/campaign_events.h"
#include "platform/routine.h"
#include "registry/nodes/battle.h"
#include "registry/nodes/priest.h"
#include "registry/nodes/skills.h"
#include "registry/nodes/tutorial.h"
#include "skills/skill_events.h"

namespace Brevane {

// Measures the player's healing from the countdown to the battle end and keeps running totals
// over the campaign.
class BattleStatisticsSystem : public OstrumEcs::EcsSystem {
public:
    using PartyMemberHealthNode = Nodes::PriestSecondTutorialCustomLogicSystem_PartyMemberHealthNode;
    using DebuffNode = Nodes::DispelSkillSystem_DebuffNode;
    using ReadyNode = Nodes::BattleLoadingSystem_BattleFieldReadyToBattleNode;

    // Upper bound on how stale HealthPerSecond gets, in game time, while no healing event arrives.
    static constexpr float REFRESH_PERIOD = 0.5f; // seconds of game time

    void ClearAndSetStartTime(BattleCountedDownEvent& e, OstrumEcs::EntityStubNode& node);
    void SetEndTime(EndBattleEvent& e, ReadyNode& node);
    // Counts a debuff when it ends, and only if a dispel ended it.
    void JumpOn(EndBuffEvent& e, DebuffNode& node);
    void ClearCampaignStat(CreateCampaignEvent& e, OstrumEcs::EntityStubNode& node);
    // Credits a shield when it is removed, not when it is cast, because only then is the unused
    // part known.
    void UpdateShields(RemoveShieldEvent& e, Nodes::ShieldSystem_ShieldNode& node);
    void DispelDebuff(ApplySkillEvent& e, Nodes::DispelSkillSystem_DispelSkillNode& node);
    void DispelDebuff(ApplySkillEvent& e, Nodes::PriestDispelSkillSystem_SkillNode& node);
    void UpdateHealthStat(HealthChangeEvent& e, PartyMemberHealthNode& node);
    void CountDeadUnit(OstrumEcs::NodeAddedEvent& e, Nodes::BattleStatisticsSystem_DeadPartyMemberNode& node);
    // Counts a party member's dispelable debuff as its node appears.
    void UpdateDebuffs(OstrumEcs::NodeAddedEvent& e, DebuffNode& node);

    static void Bind(OstrumEcs::Binder<BattleStatisticsSystem>& b) {
        using S = BattleStatisticsSystem;
        b.On<&S::ClearAndSetStartTime>(0);
        b.On<&S::SetEndTime>(-100);
        b.On<&S::JumpOn>(0);
        b.On<&S::ClearCampaignStat>(10);
        b.On<&S::UpdateShields>(-10);
        // DispelDebuff is overloaded, so its address alone would be ambiguous; naming the event
        // and node types selects the overload.
        b.On<ApplySkillEvent, Nodes::DispelSkillSystem_DispelSkillNode, &S::DispelDebuff>(0);
        b.On<ApplySkillEvent, Nodes::PriestDispelSkillSystem_SkillNode, &S::DispelDebuff>(0);
        b.On<&S::UpdateHealthStat>(-1);
        b.On<&S::CountDeadUnit>(0);
        b.On<&S::UpdateDebuffs>(-1);
    }

    ~BattleStatisticsSystem() override;

    // The battle record (made, zeroed, when none exists) and the campaign record.
    static BattleStatisticsComponent& BattleStats();
    static CampaignStatisticsComponent& CampaignStats();
    // TotalHeal per second since the start; 0 while no game time has passed.
    static void UpdateHps(BattleStatisticsComponent& stats);
    static void Clear(BattleStatisticsComponent& stats);
    static void Clear(CampaignStatisticsComponent& stats);
    // Expects a finished battle record, with both StartTime and EndTime set.
    static void AddToCampaignStats(const BattleStatisticsComponent& stats);

private:
    void StopRefresh();
    // Static, so the running coroutine holds no pointer to the system.
    static Platform::Routine Refresh();
    // Set by the countdown and emptied by StopRefresh; at most one refresh routine is tracked at a
    // time.
    std::optional<Platform::RoutineHandle> refresh_;
};

} // namespace Brevane
