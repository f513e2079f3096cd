#pragma once
#include <memory>
#include <optional>
#include <string>

#include "battle/battle_events.h"
#include "ecs/event.h"
#include "ecs/stub.h"
#include "ecs/system.h"
#include "items/daily_quest_components.h"
#include "items/item_events.h"
#include "items/item_types.h"
#include "items/reward_events.h"
#include "meta/campaign_events.h"
#include "meta/campaign_screen_events.h"
#include "meta/hero_events.h"
#include "meta/level_events.h"
#include "meta/reward_perks_created_event.h"
#include "platform/routine.h"
#include "platform/signal.h"
#include "presentation/screen_events.h"
#include "registry/nodes/ai.h"
#include "registry/nodes/items.h"
#include "registry/nodes/meta.h"
#include "registry/nodes/priest.h"
#include "registry/nodes/services.h"
#include "registry/nodes/ui_screens.h"
#include "meta/tutorial_events.h"

namespace Brevane {

class IEquipmentApi;
class IPerkSelection;

// Keeps the stored progress and the cloud summary in step with the game: each handler stores what
// its event changed, through the progress saver and the cloud saving service of the locator. It is
// registered switched off and switched on at the end of start-up, so nothing the start-up restore
// does is written back. The handlers at priority 100 run after the handlers at 0 that change
// counts, groups and slots, so they store the state after the change.
class SavingSystem : public OstrumEcs::EcsSystem {
public:
    using LoadedSessionNode = Nodes::SavingSystem_LoadedSessionNode;
    using ActiveDailyQuestStateNode = Nodes::SavingSystem_ActiveDailyQuestStateNode;
    using EquipmentNode = Nodes::SavingSystem_EquipmentNode;
    using ActiveBossNode = Nodes::AISystem_ActiveBossNode;
    using CampaignBattleFieldNode = Nodes::CampaignProgressSystem_CampaignBattleFieldNode;
    using TutorialBattleFieldNode = Nodes::CampaignProgressSystem_TutorialBattleFieldNode;
    using UnitsUpgradeScreenNode = Nodes::UnitsUpgradeScreenSystem_ScreenNode;
    using BossSelectionScreenNode = Nodes::BossSelectionSystem_ActiveScreenNode;
    using PerkSelectionScreenNode = Nodes::PerkSelectionSystem_ActiveScreenNode;
    using PerkNode = Nodes::PriestPerksDescriptionSystem_PerkNode;
    using GiveableNode = Nodes::EquipmentSystem_GiveableNode;
    using SelfHardCurrencyNode = Nodes::TopPanelSystem_SelfHardCurrencyNode;
    using ExperienceNode = Nodes::ExperienceSystem_ExperienceNode;
    using LeveledHeroNode = Nodes::HeroLevelingUISystem_LeveledHeroNode;
    using CalendarStateNode = Nodes::CalendarSystem_CalendarStateNode;
    using DailyQuestNode = Nodes::DailyQuestSystem_DailyQuestNode;
    using Stub = OstrumEcs::EntityStubNode;

    ~SavingSystem() override;

    // Subscribes to the slot upgrades and perk rerolls of the locator's services and stores the
    // calendar state once. Switching the system off leaves the subscriptions in place; switching it
    // on again replaces them.
    void Activate() override;

    // Whether the session has been marked loaded.
    static bool IsSessionLoaded();
    // Whether a boss is active in a battle.
    static bool IsBattleTime();

    // The campaign state each screen or battle stands for.
    void SaveState(CloseCampaignBattleStatsEvent& e, Stub& node);
    void SaveState(ShowScreenEvent& e, UnitsUpgradeScreenNode& node);
    void SaveState(ShowScreenEvent& e, BossSelectionScreenNode& node);
    void SaveState(OstrumEcs::NodeAddedEvent& e, PerkSelectionScreenNode& node);
    void SaveState(BattleEntitiesLoadedEvent& e, CampaignBattleFieldNode& node);

    void SaveTutorialProgress(EndBattleEvent& e, TutorialBattleFieldNode& node);
    void SaveTutorialProgress(SetTutorialProgressEvent& e, Stub& node);
    // Equipping outside a battle: a perk's equipment buff stores the perks; any equipment stores
    // the items and, on a hero, that hero's build.
    void SavePerks(EquipEvent& e, PerkNode& node);
    void SavePerks(EquipEvent& e, EquipmentNode& node);
    void SaveCampaignProgress(SelectCampaignLevelEvent& e, Stub& node);
    void SaveMorale(EndBattleEvent& e, CampaignBattleFieldNode& node);
    void SaveCampaignContinueAvailability(ContinueCampaignAfterLoseEvent& e, Stub& node);
    // A campaign battle's end, after its progress has been counted.
    void SaveCampaignProgress(EndBattleEvent& e, CampaignBattleFieldNode& node);
    void SaveItems(ChangeCountEvent& e, GiveableNode& node);
    void SaveItems(GiveEvent& e, GiveableNode& node);
    void SaveItems(TakeEvent& e, GiveableNode& node);
    void SaveItems(RewardGivenToPlayerEvent& e, Stub& node);
    void SaveItems(RewardsCreatedEvent& e, Stub& node);
    void ClearCampaignSave(EndCampaignEvent& e, Stub& node);
    void SaveLeveledUpHeroes(OstrumEcs::NodeAddedEvent& e, LeveledHeroNode& node);
    void SaveLeveledUpHeroes(OstrumEcs::NodeRemoveEvent& e, LeveledHeroNode& node);
    void SaveDailyQuests(OstrumEcs::NodeAddedEvent& e, ActiveDailyQuestStateNode& node);
    void SaveCalendarState(OstrumEcs::NodeAddedEvent& e, CalendarStateNode& node);
    void SaveDailyQuests(OstrumEcs::NodeAddedEvent& e, DailyQuestNode& node);
    void SaveDailyQuests(OstrumEcs::NodeRemoveEvent& e, DailyQuestNode& node);
    void SaveDailyQuests(SaveDailyQuestsEvent& e, Stub& node);
    void SavePerks(RewardPerksCreatedEvent& e, Stub& node);
    void SaveBattles(PossibleBattlesCreatedEvent& e, Stub& node);
    // Any experience change stores the items; the player's own also its experience and level.
    void SaveItems(ChangeExperienceEvent& e, ExperienceNode& node);
    void SaveHardToCloud(ChangeCountEvent& e, SelfHardCurrencyNode& node);
    void SaveUnlockedHeroes(HeroUnlockedEvent& e, Stub& node);
    void SaveTutorialToCloud(SetTutorialProgressEvent& e, Stub& node);

    static void Bind(OstrumEcs::Binder<SavingSystem>& b) {
        using S = SavingSystem;
        using OstrumEcs::NodeAddedEvent;
        using OstrumEcs::NodeRemoveEvent;
        b.On<CloseCampaignBattleStatsEvent, Stub, &S::SaveState>(100);
        b.On<ShowScreenEvent, UnitsUpgradeScreenNode, &S::SaveState>(100);
        b.On<ShowScreenEvent, BossSelectionScreenNode, &S::SaveState>(100);
        b.On<NodeAddedEvent, PerkSelectionScreenNode, &S::SaveState>(100);
        b.On<BattleEntitiesLoadedEvent, CampaignBattleFieldNode, &S::SaveState>(100);
        b.On<EndBattleEvent, TutorialBattleFieldNode, &S::SaveTutorialProgress>(100);
        b.On<SetTutorialProgressEvent, Stub, &S::SaveTutorialProgress>(100);
        b.On<EquipEvent, PerkNode, &S::SavePerks>(100);
        b.On<EquipEvent, EquipmentNode, &S::SavePerks>(100);
        b.On<SelectCampaignLevelEvent, Stub, &S::SaveCampaignProgress>(100);
        b.On<EndBattleEvent, CampaignBattleFieldNode, &S::SaveMorale>(-100);
        b.On<ContinueCampaignAfterLoseEvent, Stub, &S::SaveCampaignContinueAvailability>(100);
        b.On<EndBattleEvent, CampaignBattleFieldNode, &S::SaveCampaignProgress>(100);
        b.On<ChangeCountEvent, GiveableNode, &S::SaveItems>(100);
        b.On<GiveEvent, GiveableNode, &S::SaveItems>(100);
        b.On<TakeEvent, GiveableNode, &S::SaveItems>(100);
        b.On<RewardGivenToPlayerEvent, Stub, &S::SaveItems>(100);
        b.On<RewardsCreatedEvent, Stub, &S::SaveItems>(100);
        b.On<EndCampaignEvent, Stub, &S::ClearCampaignSave>(1000);
        b.On<NodeAddedEvent, LeveledHeroNode, &S::SaveLeveledUpHeroes>(100);
        b.On<NodeRemoveEvent, LeveledHeroNode, &S::SaveLeveledUpHeroes>(100);
        b.On<NodeAddedEvent, ActiveDailyQuestStateNode, &S::SaveDailyQuests>(100);
        b.On<NodeAddedEvent, CalendarStateNode, &S::SaveCalendarState>(100);
        b.On<NodeAddedEvent, DailyQuestNode, &S::SaveDailyQuests>(100);
        b.On<NodeRemoveEvent, DailyQuestNode, &S::SaveDailyQuests>(100);
        b.On<SaveDailyQuestsEvent, Stub, &S::SaveDailyQuests>(100);
        b.On<RewardPerksCreatedEvent, Stub, &S::SavePerks>(0);
        b.On<PossibleBattlesCreatedEvent, Stub, &S::SaveBattles>(0);
        b.On<ChangeExperienceEvent, ExperienceNode, &S::SaveItems>(0);
        b.On<ChangeCountEvent, SelfHardCurrencyNode, &S::SaveHardToCloud>(100);
        b.On<HeroUnlockedEvent, Stub, &S::SaveUnlockedHeroes>(0);
        b.On<SetTutorialProgressEvent, Stub, &S::SaveTutorialToCloud>(0);
    }

    // How often the running campaign battle's statistics are stored, in game seconds: the lose
    // screen a start after a kill opens shows the fight as it stood at most this long before.
    static constexpr float BATTLE_STATS_PERIOD = 1.0f;

private:
    void Unsubscribe();
    // Stores the running battle's statistics every BATTLE_STATS_PERIOD from its countdown's end
    // (the battle loaded at game time loadedAt) until the battle ends or its field goes.
    static Platform::Routine KeepBattleStats(float loadedAt);
    void StopKeepingBattleStats();

    std::shared_ptr<IEquipmentApi> equipmentApi_;
    std::shared_ptr<IPerkSelection> perkApi_;
    Platform::Signal<EquipmentSlotType>::Token slotUpgradedToken_ = 0;
    Platform::Signal<const std::string&>::Token perkRerolledToken_ = 0;
    std::optional<Platform::RoutineHandle> battleStatsRoutine_;
};

} // namespace Brevane
