#pragma once
#include "battle/battle_events.h"
#include "ecs/stub.h"
#include "ecs/system.h"
#include "meta/campaign_events.h"
#include "registry/nodes/battle.h"

namespace Brevane {

// Decides when a battle is won or lost, ends it once, and after the configured delay unloads it:
// leaving units are deleted with their buffs, skills and perks, staying units are reset, the battle
// views are cleared and every per-battle routine is stopped; then the end screen of the battle's
// kind opens and, after a campaign or tutorial win, the rewards are asked for.
class EndBattleSystem : public OstrumEcs::EcsSystem {
public:
    using DeadNode = Nodes::EndBattleSystem_DeadNode;
    using ActiveUnitNode = Nodes::EndBattleSystem_ActiveUnitNode;
    using TutorialFieldNode = Nodes::BattleLoadingSystem_TutorialBattleFieldReadyToBattleNode;
    using CampaignFieldNode = Nodes::BattleLoadingSystem_CampaignBattleFieldReadyToBattleNode;
    using SimpleFieldNode = Nodes::BattleLoadingSystem_SimpleBattleFieldReadyToBattleNode;

    void CheckWinOrLose(OstrumEcs::NodeAddedEvent& e, DeadNode& node);
    void ShowTutorialEnd(EndBattleEvent& e, TutorialFieldNode& node);
    void ShowCampaignEnd(EndBattleEvent& e, CampaignFieldNode& node);
    void ShowSimpleLevelEnd(EndBattleEvent& e, SimpleFieldNode& node);
    void UnloadBattle(UnloadBattleEvent& e, OstrumEcs::EntityStubNode& node);
    void ResetHero(EndCampaignEvent& e, OstrumEcs::EntityStubNode& node);

    static void Bind(OstrumEcs::Binder<EndBattleSystem>& b) {
        b.On<&EndBattleSystem::CheckWinOrLose>(0);
        b.On<&EndBattleSystem::ShowTutorialEnd>(0);
        b.On<&EndBattleSystem::ShowCampaignEnd>(0);
        b.On<&EndBattleSystem::ShowSimpleLevelEnd>(0);
        b.On<&EndBattleSystem::UnloadBattle>(0);
        b.On<&EndBattleSystem::ResetHero>(5);
    }

    // Ends the running battle once: a second request, also one made from inside the end's own
    // handlers, does nothing. On a loss the pending rewards are handed out at once.
    static void EndBattle(bool isWin);
    // Hands every pending reward item to its owner; each leaves the pending list.
    static void GiveRewardsToPlayer();
    // Deletes a unit with what it owns: its buffs, its skills (each with its own buffs), its perks,
    // and the running timers of all of them.
    static void DeleteUnit(const OstrumEcs::EntityPtr& unit);
    // Deletes every boss kept deactivated after its battle, with what it owns.
    static void DeleteDeactivatedBosses();
    static void DeactivateBoss();
    static void ResetBattleUI();
    static void ResetUnit(const OstrumEcs::EntityPtr& unit, bool isCampaignEnded);
    static void RemoveBuffs(const OstrumEcs::EntityPtr& unit);
    static void ResetBuffs(const OstrumEcs::EntityPtr& unit);
    static void RemoveSkills(const OstrumEcs::EntityPtr& unit);
    static void ResetSkills(const OstrumEcs::EntityPtr& unit);
    static void RemovePerks(const OstrumEcs::EntityPtr& unit);
    static bool IsNeedToRemove(const OstrumEcs::EntityPtr& unit, bool isCampaignEnded);
    static void StopBattleTimers();

private:
    static void EndBuffs(const OstrumEcs::EntityPtr& unit, bool keepPersistent);
    static inline bool isEnding_ = false;
};

} // namespace Brevane
