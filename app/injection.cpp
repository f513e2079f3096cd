/*
 * Fills the static service slots through which the game's parts find one another. Init first
 * publishes the objects wired into this component, then creates the remaining services, and does
 * so once until Reset empties the slots again. Slots stay writable afterwards: start-up replaces
 * CLOUD_SAVING once the player has chosen how to sign in, so code should read a slot when it needs
 * it and not keep an early copy.
 */
#include "interfaces/injection.h"

#include "platform/application.h"

#include "interfaces/overlays/error_ui.h"
#include "app/overlays/fade_ui.h"
#include "interfaces/overlays/quarn_logger.h"
#include "ecs/engine/action_attempter.h"
#include "items/client_calendar_api.h"
#include "items/client_equipment_api.h"
#include "items/client_upgrade_api.h"
#include "meta/client_boss_selection_api.h"
#include "meta/client_perk_selection.h"
#include "platform/log.h"
#include "services/analytics/dev2dev_game_analytics.h"
#include "items/client_reward_api.h"
#include "services/cloud/cloud_saving.h"
#include "ui/text/units_chat_controller.h"
#include "interfaces/api/progress_api.h"
#include "services/net/net_controller.h"
#include "services/net/net_daily_quest_api.h"
#include "services/progress/client_game_progress_loader.h"
#include "services/progress/client_game_progress_saver.h"
#include "services/signin/auth.h"
#include "services/signin/google_service_api.h"

namespace Brevane {

void Injection::Init() {
    // The first locator wins. Filling again would swap live services for new ones while other code
    // may still hold the old.
    if (filled_) {
        Platform::Log::Warning("Injection: the service locator is filled already; this one changes nothing");
        return;
    }
    filled_ = true;

    // The wired objects go in before any service is constructed, so a constructor that reads the
    // locator can find them. A field left unset leaves its slot empty.
    FADE_UI = fadeUI;
    ERROR_UI = errorUI;
    NET = netController;
    CONFIG_SERVICE = configService;
    ADS_API = adsListener;
    AUDIO = audioController;

    ACTION_ATTEMPTER = std::make_shared<Ostrum::Utils::ActionAttempter>();
    AUTH_API = std::make_shared<Auth>();
    REWARD_API = std::make_shared<ClientRewardApi>();
    PROGRESS_LOADER = std::make_shared<ClientGameProgressLoader>();
    PROGRESS_SAVER = std::make_shared<ClientGameProgressSaver>();
    PERK_API = std::make_shared<ClientPerkSelection>();
    BOSS_SELECTION_API = std::make_shared<ClientBossSelectionApi>();
    GAME_ANALYTICS = std::make_shared<Analytics::Dev2DevGameAnalytics>();
    UNITS_CHAT = std::make_shared<UnitsChatController>();
    UPGRADE_API = std::make_shared<ClientUpgradeApi>();
    EQUIPMENT_API = std::make_shared<ClientEquipmentApi>();
    CALENDAR_API = std::make_shared<ClientCalendarApi>();
    DAILY_QUEST_API = std::make_shared<NetDailyQuestApi>();
    GOOGLE_SERVICE = std::make_shared<GoogleServiceApi>();
    CLOUD_SAVING = std::make_shared<CloudSaving>();
    // The saved-game commit waits 0.5 s after a change; a quit or restart sends it first.
    Platform::Application::SetBeforeExit([] {
        // The slot is read at exit, not captured here, so the commit goes to whichever service is
        // current by then. The local pointer keeps it alive during the call, and an empty slot
        // means nothing to do.
        if (const std::shared_ptr<ICloudSaving> cloud = CLOUD_SAVING) cloud->CommitPending();
    });
    QUARN_LOGGER = std::make_shared<Ostrum::Quarn::QuarnLogger>(LOG_PREFIX, false);
}

// Six slots come from wired fields and sixteen from services made in Init, 22 in all; with only
// adsListener unset the result is 21. A new slot needs an entry here as well as in Init and Reset.
int Injection::FilledSlotsCount() {
    const bool slots[SLOTS_COUNT] = {
        CONFIG_SERVICE != nullptr, static_cast<bool>(REWARD_API), static_cast<bool>(PROGRESS_LOADER),
        static_cast<bool>(PROGRESS_SAVER), static_cast<bool>(PERK_API), static_cast<bool>(BOSS_SELECTION_API),
        static_cast<bool>(GAME_ANALYTICS), static_cast<bool>(UNITS_CHAT), static_cast<bool>(UPGRADE_API),
        static_cast<bool>(EQUIPMENT_API), static_cast<bool>(CALENDAR_API), static_cast<bool>(AUTH_API),
        static_cast<bool>(ADS_API), static_cast<bool>(DAILY_QUEST_API), static_cast<bool>(NET),
        static_cast<bool>(FADE_UI), static_cast<bool>(ERROR_UI), static_cast<bool>(GOOGLE_SERVICE),
        static_cast<bool>(CLOUD_SAVING), static_cast<bool>(QUARN_LOGGER), static_cast<bool>(AUDIO),
        static_cast<bool>(ACTION_ATTEMPTER)};
    int count = 0;
    for (bool filled : slots) count += filled ? 1 : 0;
    return count;
}

void Injection::Reset() {
    // Clearing the flag is what allows the next Init to fill the slots again.
    filled_ = false;
    CONFIG_SERVICE = nullptr;
    REWARD_API.reset();
    PROGRESS_LOADER.reset();
    PROGRESS_SAVER.reset();
    PERK_API.reset();
    BOSS_SELECTION_API.reset();
    GAME_ANALYTICS.reset();
    UNITS_CHAT.reset();
    UPGRADE_API.reset();
    EQUIPMENT_API.reset();
    CALENDAR_API.reset();
    AUTH_API.reset();
    ADS_API = nullptr;
    DAILY_QUEST_API.reset();
    NET = nullptr;
    FADE_UI = nullptr;
    ERROR_UI = nullptr;
    GOOGLE_SERVICE.reset();
    // The exit hook stays registered, but finds this slot empty and commits nothing.
    CLOUD_SAVING.reset();
    QUARN_LOGGER.reset();
    AUDIO = nullptr;
    ACTION_ATTEMPTER.reset();
}

} // namespace Brevane
