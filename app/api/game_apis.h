#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/signal.h"

// The local and server services of the meta-game, reached only through these interfaces (each
// subsystem adds the operations it offers). Every answer comes through a callback, also when the
// service could answer at once.
namespace Brevane {

// Rolls the drops of a won battle; the answer arrives through the reward callback.
class IRewardApi {
public:
    using RewardCallback = std::function<void()>;
    virtual ~IRewardApi() = default;
    // Both roll the battle whose configuration is still on the battlefield entity.
    virtual void RequestRewardForCampaignBattle() = 0;
    virtual void RequestRewardForTutorialBattle() = 0;
    // Called with every answer of the two requests.
    RewardCallback OnRewardCallback;
};

// Draws perk offers from the selected hero's perk pool. Each callback starts with one handler that
// does nothing, so raising it without subscribers does nothing.
class IPerkSelection {
public:
    virtual ~IPerkSelection() = default;
    Platform::Signal<const std::string&> OnPerkRerolledCallback;
    // Raised by RequestPerks with the offer's perk paths.
    Platform::Signal<const std::vector<std::string>&> OnPerksToSelectAnswer;
    // Raised by GetRandomPerk with the drawn perk's path.
    Platform::Signal<const std::string&> OnPerkRandomedCallback;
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

class IGameAnalytics {
public:
    virtual ~IGameAnalytics() = default;
};

class IUnitsChat {
public:
    virtual ~IUnitsChat() = default;
};

class IUpgradeApi {
public:
    virtual ~IUpgradeApi() = default;
};

class IEquipmentApi {
public:
    virtual ~IEquipmentApi() = default;
};

class ICalendarApi {
public:
    virtual ~ICalendarApi() = default;
};

class IDailyQuestApi {
public:
    virtual ~IDailyQuestApi() = default;
};

} // namespace Brevane
