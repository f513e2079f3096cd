#include "services/progress/saving_system.h"

#include <cstdint>
#include <string>

#include "interfaces/api/campaign_state.h"
#include "interfaces/api/cloud_saving.h"
#include "interfaces/api/game_apis.h"
#include "interfaces/api/progress_api.h"
#include "interfaces/injection.h"
#include "battle/battle_statistics.h"
#include "battle/health_components.h"
#include "battle/number_utils.h"
#include "battle/self_component.h"
#include "ecs/ecs.h"
#include "ecs/engine/main_thread_dispatcher.h"
#include "ecs/group.h"
#include "items/economy_components.h"
#include "items/group_components.h"
#include "items/item_types.h"
#include "items/ownership_components.h"
#include "items/user_components.h"
#include "meta/campaign_components.h"
#include "meta/campaign_progress_system.h"
#include "meta/hero_components.h"
#include "meta/level_components.h"
#include "meta/unit_class_components.h"
#include "platform/log.h"
#include "platform/time.h"
#include "registry/nodes/battle.h"

namespace Brevane {

using OstrumEcs::Ecs;
using OstrumEcs::EntityPtr;

namespace {

// The saver of the locator; none is logged, so a trigger without it stores nothing and says so.
IGameProgressSaver* Saver(std::string_view trigger) {
    IGameProgressSaver* saver = Injection::PROGRESS_SAVER.get();
    if (!saver)
        Platform::Log::Error("Saving on " + std::string(trigger) + ": no progress saver, nothing is stored");
    return saver;
}

// The cloud summary service; start-up replaces it once the player has chosen how to sign in, so it
// is looked up at every call.
ICloudSaving* Cloud(std::string_view trigger) {
    ICloudSaving* cloud = Injection::CLOUD_SAVING.get();
    if (!cloud)
        Platform::Log::Error("Saving on " + std::string(trigger) +
                             ": no cloud saving, the summary is not updated");
    return cloud;
}

void SaveItemsOn(std::string_view trigger) {
    if (IGameProgressSaver* saver = Saver(trigger)) saver->SaveItems();
}

// The battle's statistics as they stand now: its length so far and the boss as it is, the figures
// the battle's end takes for good.
void TakeBattleFigures(BattleStatisticsComponent& stats) {
    stats.EndTime = Platform::Time::GameTime();
    if (const auto boss = Ecs::FirstNode<Nodes::BattleLoadingSystem_BossNode>())
        if (const auto* health = boss->GetEntity().Get<HealthComponent>()) {
            stats.BossHealth = TruncateToInt(health->MaxHealth);
            stats.BossHealthLeft = TruncateToInt(health->CurrentHealth);
        }
}

} // namespace

SavingSystem::~SavingSystem() {
    StopKeepingBattleStats();
    Unsubscribe();
}

void SavingSystem::Activate() {
    Unsubscribe();
    equipmentApi_ = Injection::EQUIPMENT_API;
    perkApi_ = Injection::PERK_API;
    if (equipmentApi_)
        slotUpgradedToken_ = equipmentApi_->OnSlotUpgradedCallback.AddListener(
            [](EquipmentSlotType) { SaveItemsOn("a slot upgrade"); });
    else
        Platform::Log::Error("Saving: no equipment service, slot upgrades are not stored");
    if (perkApi_)
        perkRerolledToken_ = perkApi_->OnPerkRerolledCallback.AddListener([](const std::string&) {
            if (IGameProgressSaver* saver = Saver("a perk reroll")) {
                saver->SaveActualCampaign();
                saver->SaveItems();
            }
        });
    else
        Platform::Log::Error("Saving: no perk selection service, perk rerolls are not stored");
    if (IGameProgressSaver* saver = Saver("switching on")) saver->SaveCalendarState();
}

void SavingSystem::Unsubscribe() {
    if (equipmentApi_) equipmentApi_->OnSlotUpgradedCallback.RemoveListener(slotUpgradedToken_);
    if (perkApi_) perkApi_->OnPerkRerolledCallback.RemoveListener(perkRerolledToken_);
    equipmentApi_.reset();
    perkApi_.reset();
    slotUpgradedToken_ = 0;
    perkRerolledToken_ = 0;
}

bool SavingSystem::IsSessionLoaded() {
    return Ecs::FirstNode<LoadedSessionNode>() != nullptr;
}

bool SavingSystem::IsBattleTime() {
    return Ecs::FirstNode<ActiveBossNode>() != nullptr;
}

void SavingSystem::SaveState(CloseCampaignBattleStatsEvent&, Stub&) {
    // Only the won battle's statistics lead on to the perk offer. The win screen stays in the scene
    // between battles, so its presence alone says nothing: a close that ended the run (the lose
    // screen's next, the last battle's win) must not leave a perk offer for the next start to open
    // on the following run.
    if (!Ecs::FirstNode<Nodes::EndBattleSystem_BattleWinUINode>()) return;
    if (!Ecs::FirstNode<Nodes::CampaignSystem_CampaignNode>()) return;
    if (IGameProgressSaver* saver = Saver("closing the battle statistics"))
        saver->SaveCampaignState(CampaignState::PERK_SELECTION);
}

void SavingSystem::SaveState(ShowScreenEvent&, UnitsUpgradeScreenNode& node) {
    IGameProgressSaver* saver = Saver("showing the units upgrade");
    if (!saver) return;
    saver->SaveCampaignState(CampaignState::UNITS_UPGRADE);
    saver->SaveActualCampaign();
    if (const auto* unit = node.GetEntity().Get<UnitToUpgradeComponent>())
        saver->SaveUnitToUpgrade(unit->UnitToUpgrade);
    else
        Platform::Log::Error("Saving the units upgrade: the screen " + node.GetEntity().ToString() +
                             " holds no unit to upgrade, the offered class is not stored");
}

void SavingSystem::SaveState(ShowScreenEvent&, BossSelectionScreenNode&) {
    IGameProgressSaver* saver = Saver("showing the boss selection");
    if (!saver) return;
    saver->SaveCampaignState(CampaignState::BOSS_SELECTION);
    saver->SaveActualCampaign();
    saver->SaveCurrentCampaignBattles();
}

void SavingSystem::SaveState(OstrumEcs::NodeAddedEvent&, PerkSelectionScreenNode&) {
    IGameProgressSaver* saver = Saver("opening the perk offer");
    if (!saver) return;
    saver->SaveCampaignState(CampaignState::PERK_SELECTION);
    saver->SaveCurrentCampaignPerks();
    saver->SaveActualCampaign();
}

void SavingSystem::SaveState(BattleEntitiesLoadedEvent&, CampaignBattleFieldNode&) {
    IGameProgressSaver* saver = Saver("loading a campaign battle");
    if (!saver) return;
    // The lose screen a restart opens for this battle shows the stored statistics: they become this
    // battle's, as it starts, before the state that opens that screen is stored. The countdown
    // starts them afresh in any case.
    if (const auto node = Ecs::FirstNode<Nodes::BattleStatisticsSystem_BattleStatisticsNode>()) {
        auto& stats = node->Get<BattleStatisticsComponent>();
        stats = BattleStatisticsComponent{};
        stats.StartTime = Platform::Time::GameTime();
        TakeBattleFigures(stats);
        saver->SaveBattleStats();
    }
    saver->SaveCampaignState(CampaignState::BATTLE);
    // From here on the stored figures follow the fight, so a kill mid-battle restores its lose
    // screen with the boss as it was a moment before, not as the fight began.
    StopKeepingBattleStats();
    battleStatsRoutine_ = Utils::MainThreadDispatcher::StartRoutine(KeepBattleStats(Platform::Time::GameTime()));
}

Platform::Routine SavingSystem::KeepBattleStats(float loadedAt) {
    for (;;) {
        co_await Platform::WaitGameSeconds{BATTLE_STATS_PERIOD};
        // A battle left without its end (its field unloaded) stores nothing more.
        if (!Ecs::FirstNode<CampaignBattleFieldNode>()) co_return;
        const auto node = Ecs::FirstNode<Nodes::BattleStatisticsSystem_BattleStatisticsNode>();
        IGameProgressSaver* saver = Injection::PROGRESS_SAVER.get();
        if (!node || !saver) co_return;
        auto& stats = node->Get<BattleStatisticsComponent>();
        // Until the countdown has started the fight's figures (from its end on) and after the fight
        // there is nothing to follow.
        if (!IsBattleTime() || stats.StartTime == loadedAt) continue;
        TakeBattleFigures(stats);
        // Asked for the frame's end: one write with whatever else the frame saves, on the writer.
        saver->SaveBattleStats();
    }
}

void SavingSystem::StopKeepingBattleStats() {
    Utils::MainThreadDispatcher::StopRoutine(battleStatsRoutine_);
    battleStatsRoutine_.reset();
}

void SavingSystem::SaveTutorialProgress(EndBattleEvent& e, TutorialBattleFieldNode&) {
    if (!e.IsWin) return;
    if (IGameProgressSaver* saver = Saver("winning a tutorial battle")) saver->SaveTutorialProgress();
}

void SavingSystem::SaveTutorialProgress(SetTutorialProgressEvent&, Stub&) {
    if (IGameProgressSaver* saver = Saver("a tutorial step")) saver->SaveTutorialProgress();
}

void SavingSystem::SavePerks(EquipEvent&, PerkNode&) {
    if (IsBattleTime()) return;
    if (IGameProgressSaver* saver = Saver("equipping a perk")) saver->SavePerks();
}

void SavingSystem::SavePerks(EquipEvent&, EquipmentNode& node) {
    if (IsBattleTime()) return;
    IGameProgressSaver* saver = Saver("equipping");
    if (!saver) return;
    saver->SaveItems();
    const EntityPtr owner =
        OstrumEcs::EcsGroupController::GetGroupOwner(node.GetEntity(), UnitGroupComponent::TYPE_ID);
    if (!owner || !owner->Has<HeroComponent>()) return;
    if (!owner->ConfigPath) {
        Platform::Log::Error("Saving the build of hero " + owner->ToString() +
                             ": the hero has no configuration path, its build is not stored");
        return;
    }
    saver->SaveHeroItemBuild(*owner->ConfigPath);
}

void SavingSystem::SaveCampaignProgress(SelectCampaignLevelEvent& e, Stub&) {
    IGameProgressSaver* saver = Saver("selecting a campaign battle");
    if (!saver) return;
    saver->SaveCurrentCampaign();
    // A battle chosen after the run's first: the level it raised goes with the state, or a restart
    // before the battle has loaded offers the next choice and skips this battle.
    const auto campaign = Ecs::FirstNode<Nodes::CampaignSystem_CampaignNode>();
    if (!e.IsLoadingState && campaign && campaign->Get<LevelComponent>().Level > 0)
        saver->SaveCampaignState(CampaignState::BATTLE);
    saver->SaveCurrentCampaignBattles();
    saver->SaveActualCampaign();
}

void SavingSystem::SaveMorale(EndBattleEvent&, CampaignBattleFieldNode&) {
    if (IGameProgressSaver* saver = Saver("a campaign battle's end")) saver->SaveCurrentMorale();
}

void SavingSystem::SaveCampaignContinueAvailability(ContinueCampaignAfterLoseEvent&, Stub&) {
    if (IGameProgressSaver* saver = Saver("continuing after a loss"))
        saver->SaveCampaignContinueAvailability();
}

void SavingSystem::SaveCampaignProgress(EndBattleEvent& e, CampaignBattleFieldNode& node) {
    // The end's own figures are stored below; the fight's are not taken again over them.
    StopKeepingBattleStats();
    IGameProgressSaver* saver = Saver("a campaign battle's end");
    if (!saver) return;
    saver->SaveCampaignProgress();
    saver->SaveCampaignState(e.IsWin ? CampaignState::CAMPAIGN_WIN_STATS
                                     : CampaignState::CAMPAIGN_LOSE_STATS);
    saver->SaveCampaignStats();
    saver->SaveBattleStats();
    saver->SaveActualCampaign();
    saver->SaveCampaignContinueAvailability();
    saver->SaveCampaignRepeatProgress();
    if (!e.IsWin) return;

    const auto campaign = Ecs::FirstNode<Nodes::CampaignSystem_CampaignNode>();
    if (!campaign) {
        Platform::Log::Error("Saving a won campaign battle: there is no campaign, its end is not stored");
        return;
    }
    // The battle just won was the campaign's last: what is left is the total reward.
    const int64_t lastLevel =
        static_cast<int64_t>(campaign->Get<CampaignLevelsPoolComponent>().LevelsPool.size()) - 1;
    if (lastLevel == static_cast<int64_t>(node.Get<LevelComponent>().Level))
        saver->SaveCampaignState(CampaignState::TOTAL_REWARD);
    if (CampaignProgressSystem::IsCampaignPseudoFinished(*campaign)) saver->SaveFirstCampaignAsCompleted();
}

void SavingSystem::SaveItems(ChangeCountEvent&, GiveableNode&) {
    if (IsSessionLoaded()) SaveItemsOn("a count change");
}

void SavingSystem::SaveItems(GiveEvent&, GiveableNode& node) {
    if (!IsSessionLoaded()) return;
    IGameProgressSaver* saver = Saver("a gift");
    if (!saver) return;
    saver->SaveItems();
    if (node.GetEntity().Has<ExperienceItemComponent>()) saver->SaveHeroesExperienceAndLevel();
}

void SavingSystem::SaveItems(TakeEvent&, GiveableNode&) {
    if (IsSessionLoaded()) SaveItemsOn("a take");
}

void SavingSystem::SaveItems(RewardGivenToPlayerEvent&, Stub&) {
    if (IsSessionLoaded()) SaveItemsOn("a reward given");
}

void SavingSystem::SaveItems(RewardsCreatedEvent&, Stub&) {
    if (IsSessionLoaded()) SaveItemsOn("rewards created");
}

void SavingSystem::ClearCampaignSave(EndCampaignEvent&, Stub&) {
    IGameProgressSaver* saver = Saver("a campaign's end");
    if (!saver) return;
    saver->SaveCurrentCampaign();
    saver->SavePerks();
    saver->SaveActualCampaign();
}

void SavingSystem::SaveLeveledUpHeroes(OstrumEcs::NodeAddedEvent&, LeveledHeroNode&) {
    if (IGameProgressSaver* saver = Saver("a levelled-up mark")) saver->SaveLeveledUpHeroes(nullptr);
}

void SavingSystem::SaveLeveledUpHeroes(OstrumEcs::NodeRemoveEvent&, LeveledHeroNode& node) {
    // The hero losing its mark may still read as marked while its node goes: it is left out.
    if (IGameProgressSaver* saver = Saver("a levelled-up mark taken off"))
        saver->SaveLeveledUpHeroes(node.EntityPtr());
}

void SavingSystem::SaveDailyQuests(OstrumEcs::NodeAddedEvent&, ActiveDailyQuestStateNode&) {
    if (IGameProgressSaver* saver = Saver("the daily quest state")) saver->SaveDailyQuests();
}

void SavingSystem::SaveCalendarState(OstrumEcs::NodeAddedEvent&, CalendarStateNode&) {
    if (IGameProgressSaver* saver = Saver("the calendar state")) saver->SaveCalendarState();
}

void SavingSystem::SaveDailyQuests(OstrumEcs::NodeAddedEvent&, DailyQuestNode&) {
    if (IGameProgressSaver* saver = Saver("a daily quest added")) saver->SaveDailyQuests();
}

void SavingSystem::SaveDailyQuests(OstrumEcs::NodeRemoveEvent&, DailyQuestNode&) {
    if (IGameProgressSaver* saver = Saver("a daily quest removed")) saver->SaveDailyQuests();
}

void SavingSystem::SaveDailyQuests(SaveDailyQuestsEvent&, Stub&) {
    if (IGameProgressSaver* saver = Saver("the daily quests")) saver->SaveDailyQuests();
}

void SavingSystem::SavePerks(RewardPerksCreatedEvent&, Stub&) {
    if (IGameProgressSaver* saver = Saver("a perk offer")) saver->SaveCurrentCampaignPerks();
}

void SavingSystem::SaveBattles(PossibleBattlesCreatedEvent&, Stub&) {
    if (IGameProgressSaver* saver = Saver("a battle offer")) saver->SaveCurrentCampaignBattles();
}

void SavingSystem::SaveItems(ChangeExperienceEvent&, ExperienceNode& node) {
    IGameProgressSaver* saver = Saver("an experience change");
    if (!saver) return;
    saver->SaveItems();
    // The player's own experience and level live under keys of their own, not among the items.
    const OstrumEcs::Entity& entity = node.GetEntity();
    if (entity.Has<UserComponent>() && entity.Has<SelfComponent>()) saver->SaveUserExperienceAndLevel();
}

void SavingSystem::SaveHardToCloud(ChangeCountEvent& e, SelfHardCurrencyNode& node) {
    // The summary first: its copy beside the progress is then stored by the same save as the count.
    if (ICloudSaving* cloud = Cloud("a hard currency change")) {
        if (e.Delta > 0) cloud->IncreaseTotalHard(e.Delta);
        cloud->SetHard(node.Get<CountComponent>().Count);
    }
    SaveItemsOn("a hard currency change");
}

void SavingSystem::SaveUnlockedHeroes(HeroUnlockedEvent& e, Stub&) {
    if (ICloudSaving* cloud = Cloud("a hero unlocked")) cloud->AddUnlockedHero(e.HeroPath);
    SaveItemsOn("a hero unlocked");
}

void SavingSystem::SaveTutorialToCloud(SetTutorialProgressEvent& e, Stub&) {
    if (ICloudSaving* cloud = Cloud("a tutorial step")) cloud->SaveTutorial(e.Progress);
}

} // namespace Brevane
