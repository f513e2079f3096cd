#pragma once
#include <memory>

#include "interfaces/ads/rewarded_ads_listener.h"
#include "interfaces/api/cloud_saving.h"
#include "interfaces/api/game_apis.h"
#include "interfaces/api/progress_api.h"
#include "interfaces/overlays/error_ui.h"
#include "platform/scene_object.h"

namespace OstrumEcs {
class IEcsConfigService;
}
// The fade and the audio are scene objects of the start-up scene that only start-up and the views
// use; they include their own headers (app/overlays/fade_ui.h, ui/audio/audio_controller.h).
namespace Ostrum::Quarn {
class QuarnLogger;
class FadeUI;
}
namespace Ostrum::Utils {
class ActionAttempter;
}
namespace Ostrum::Net::Quarn {
class NetController;
}

namespace Brevane {

class AudioController;
class IRewardApi;
class IGameProgressLoader;
class IGameProgressSaver;
class IPerkSelection;
class IBossSelectionApi;
namespace Analytics {
class IGameAnalytics;
}
class IUnitsChat;
class IUpgradeApi;
class IEquipmentApi;
class ICalendarApi;
class IAuthApi;
class GoogleServiceApi;
class IDailyQuestApi;
class ICloudSaving;

// The service locator: one static slot per service, filled once when its scene object in the
// start-up scene wakes, before any start-up step. Six slots hold objects of the start-up scene,
// sixteen hold services the locator creates and keeps for the life of the process. Only
// CLOUD_SAVING is replaced later, by start-up, once the player has chosen how to sign in.
class Injection : public Platform::BehaviourOf<Injection> {
public:
    // Set by the start-up scene.
    OstrumEcs::IEcsConfigService* configService = nullptr;
    Platform::Ref<Ostrum::Net::Quarn::NetController> netController;
    Platform::Ref<Ostrum::Quarn::FadeUI> fadeUI;
    Platform::Ref<Ostrum::Quarn::ErrorUI> errorUI;
    Platform::Ref<RewardedAdsListener> adsListener;
    Platform::Ref<AudioController> audioController;

    static constexpr const char* LOG_PREFIX = "BVLog: ";

    static inline OstrumEcs::IEcsConfigService* CONFIG_SERVICE = nullptr;
    static inline std::shared_ptr<IRewardApi> REWARD_API;
    static inline std::shared_ptr<IGameProgressLoader> PROGRESS_LOADER;
    static inline std::shared_ptr<IGameProgressSaver> PROGRESS_SAVER;
    static inline std::shared_ptr<IPerkSelection> PERK_API;
    static inline std::shared_ptr<IBossSelectionApi> BOSS_SELECTION_API;
    static inline std::shared_ptr<Analytics::IGameAnalytics> GAME_ANALYTICS;
    static inline std::shared_ptr<IUnitsChat> UNITS_CHAT;
    static inline std::shared_ptr<IUpgradeApi> UPGRADE_API;
    static inline std::shared_ptr<IEquipmentApi> EQUIPMENT_API;
    static inline std::shared_ptr<ICalendarApi> CALENDAR_API;
    static inline std::shared_ptr<IAuthApi> AUTH_API;
    static inline Platform::Ref<RewardedAdsListener> ADS_API;
    static inline std::shared_ptr<IDailyQuestApi> DAILY_QUEST_API;
    static inline Platform::Ref<Ostrum::Net::Quarn::NetController> NET;
    static inline Platform::Ref<Ostrum::Quarn::FadeUI> FADE_UI;
    static inline Platform::Ref<Ostrum::Quarn::ErrorUI> ERROR_UI;
    static inline std::shared_ptr<GoogleServiceApi> GOOGLE_SERVICE;
    static inline std::shared_ptr<ICloudSaving> CLOUD_SAVING;
    static inline std::shared_ptr<Ostrum::Quarn::QuarnLogger> QUARN_LOGGER;
    static inline Platform::Ref<AudioController> AUDIO;
    static inline std::shared_ptr<Ostrum::Utils::ActionAttempter> ACTION_ATTEMPTER;

    static constexpr int SLOTS_COUNT = 22;

    void Awake() override { Init(); }
    // Fills the slots; a second locator (or a second call) changes nothing. Defined where the game
    // is put together (app/injection.cpp), which names the service behind each interface.
    void Init();
    static bool IsFilled() { return filled_; }
    // How many of the 22 slots hold something now.
    static int FilledSlotsCount();
    // Empties every slot (tests).
    static void Reset();

private:
    static inline bool filled_ = false;
};

} // namespace Brevane
