#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/signal.h"

// The local and server services of the meta-game, reached only through these interfaces (each
// subsystem adds the operations it offers). Every answer comes through a callback, also when the
// service could answer at once.
namespace Brevane {

// The rules' data these interfaces carry, declared only: a caller that reads it includes the
// rule's header (items/, meta/, battle/), so the interfaces stay beneath the rules.
enum class EquipmentSlotType : int32_t;
enum class UnitClass : int32_t;
class TotalRewardData;
struct DropData;
struct UnitTextTuple;
struct CalendarRewardRequestData;
struct DailyQuestsData;

// Rolls the drops of a won battle and the contents of a loot container. The local service answers
// inside the request, through one of the two callbacks.
class IRewardApi {
public:
    virtual ~IRewardApi() = default;
    // Raised with the rewards of a won campaign or tutorial battle.
    Platform::Signal<const TotalRewardData&> OnRewardRequestAnswer;
    // Raised with the contents of an opened loot container.
    Platform::Signal<const std::vector<DropData>&> OnContainerRewardRequestAnswer;
    // The battle requests roll the battle whose configuration is still on the battlefield entity;
    // the container request rolls the pack of the loot container record at containerPath.
    virtual void RequestRewardForCampaignBattle() = 0;
    virtual void RequestContainerReward(const std::string& containerPath) = 0;
    virtual void RequestRewardForTutorialBattle() = 0;
};

// Offers perks from the selected hero's pool after a won campaign battle. Answers arrive through
// the callbacks, inside the request for the local service.
class IPerkSelection {
public:
    virtual ~IPerkSelection() = default;
    // Raised with a perk that replaced an offered one (the local service never rerolls).
    Platform::Signal<const std::string&> OnPerkRerolledCallback;
    // Raised by RequestPerks with the offer's perk paths.
    Platform::Signal<const std::vector<std::string>&> OnPerksToSelectAnswer;
    // Raised by GetRandomPerk with the one perk drawn.
    Platform::Signal<const std::string&> OnPerkRandomedCallback;
    // Raised when a server confirms a choice (the local service never does).
    Platform::Signal<> OnPerkSelectedCallback;
    virtual void GetRandomPerk() = 0;
    virtual void SelectPerk(const std::string& perkConfigPath) = 0;
    virtual void RequestPerks() = 0;
};

// Hands the boss the player chose on the boss-selection screen back to its subscribers.
class IBossSelectionApi {
public:
    virtual ~IBossSelectionApi() = default;
    // Raised with the chosen battle's configuration path.
    Platform::Signal<const std::string&> OnBossSelectedCallback;
    virtual void SelectBoss(const std::string& bossConfigPath) = 0;
};

namespace Analytics {

// What the game reports to the analytics service: sessions, tutorial steps and its custom events.
class IGameAnalytics {
public:
    virtual ~IGameAnalytics() = default;
    virtual void StartSession() = 0;
    virtual void EndSession() = 0;
    virtual void SetTutorialProgress(int32_t stage) = 0;
    virtual void SetTutorialFinished() = 0;
    virtual void SetTutorialSkipped() = 0;
    virtual void SetTutorialStarted() = 0;
    virtual void LoseInTutorial(int32_t stage) = 0;
    // The chosen perk and every perk of the offer, in the offer's order.
    virtual void SelectPerk(const std::string& perkPath, const std::vector<std::string>& pool) = 0;
    virtual void LoseCampaignBattle(const std::string& bossPath, int32_t difficulty, int32_t campaignLevel) = 0;
    virtual void SaveLoadingTrouble(const std::string& text) = 0;
    virtual void BossSelectedEvent(const std::string& bossPath) = 0;
    virtual void BuyLocation(int32_t locationNumber) = 0;
    virtual void BuyHero(const std::string& heroPath) = 0;
    virtual void CloudLoadError() = 0;
};

} // namespace Analytics

// A party member as the chat knows it: its class and the translation key of its chat name.
using ChatPartyMember = std::pair<UnitClass, std::string>;

// The party's comments after a lost battle.
class IUnitsChat {
public:
    virtual ~IUnitsChat() = default;
    // The phrases said about the battle whose phrase record is at configPath, in the order they
    // are shown, each with its speaker's chat name. Every member who gets a phrase leaves partyUnits.
    virtual std::vector<UnitTextTuple> GetUnitsPhrases(const std::string& configPath,
                                                       const std::string& heroConfigPath,
                                                       std::vector<ChatPartyMember>& partyUnits) = 0;
    virtual void IncreaseWinStreak() = 0;
    virtual void DropWinStreak() = 0;
};

// Upgrades of the player's equipment slots. The local service confirms at once, inside the call;
// the work is done by the callback's subscribers.
class IUpgradeApi {
public:
    virtual ~IUpgradeApi() = default;
    // Raised with the slot type of an upgraded slot.
    Platform::Signal<EquipmentSlotType> OnSlotUpgradedCallback;
    virtual void UpgradeSlot(EquipmentSlotType slotType) = 0;
};

// Equips the player's items and confirms hero purchases and slot upgrades; the work of the last
// two is done by the callbacks' subscribers, in the order they subscribed.
class IEquipmentApi {
public:
    virtual ~IEquipmentApi() = default;
    // Raised by BuyHero with the hero's configuration path.
    Platform::Signal<const std::string&> OnHeroBuyCallback;
    // Raised with the item's configuration path once EquipItem has equipped it.
    Platform::Signal<const std::string&> OnItemEquipCallback;
    // Raised by UpgradeSlot with the slot type.
    Platform::Signal<EquipmentSlotType> OnSlotUpgradedCallback;
    // Equips the player's first item of the path on the hero of the path.
    virtual void EquipItem(const std::string& itemConfigPath, const std::string& selectedHero) = 0;
    virtual void UpgradeSlot(EquipmentSlotType slotType) = 0;
    virtual void BuyHero(const std::string& heroPath) = 0;
};

// The daily calendar claim. The local service decides, rolls and saves at once and answers
// inside the call.
class ICalendarApi {
public:
    virtual ~ICalendarApi() = default;
    // Raised with each claim's answer; an empty answer when the claim was refused.
    Platform::Signal<const CalendarRewardRequestData&> OnRewardTaken;
    virtual void TakeReward() = 0;
};

// The daily-quest state as the server keeps it.
class IDailyQuestApi {
public:
    virtual ~IDailyQuestApi() = default;
    // Raised with each state the server answers.
    Platform::Signal<const DailyQuestsData&> OnDailyQuestsUpdate;
    // Asks for the current state; never fails or blocks its caller.
    virtual void RequestDailyQuestState() = 0;
};

} // namespace Brevane
