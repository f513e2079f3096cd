/*
 * Shows plain and rewarded video adverts through the platform's advert service and invokes
 * OnReward once a rewarded one is watched to its end. Awake registers the object as the service's
 * listener and OnDestroy withdraws it. A request is remembered in requests_ and also shown at
 * once; if the service reports that placement ready while the request still stands, it is used up
 * by a further Show.
 */
#include "interfaces/ads/rewarded_ads_listener.h"

#include "interfaces/injection.h"
#include "interfaces/overlays/quarn_logger.h"
#include "platform/application.h"
#include "platform/log.h"

namespace Brevane {
namespace {

void Note(const std::string& line) {
    if (Injection::QUARN_LOGGER) Injection::QUARN_LOGGER->Log(line);
}

} // namespace

// A copy listens to nothing until it wakes itself; it never inherits the original's requests.
RewardedAdsListener::RewardedAdsListener(const RewardedAdsListener& other)
    : BehaviourOf(other), gameIdForGooglePlay(other.gameIdForGooglePlay) {}

void RewardedAdsListener::Awake() {
    // Registered before Initialize, so a callback raised during start-up already finds its
    // listener.
    Platform::Services::Adverts().SetListener(this);
    listening_ = true;
    Platform::Services::Adverts().Initialize(gameIdForGooglePlay, false);
}

void RewardedAdsListener::OnDestroy() {
    // The service keeps a plain pointer: it must not reach a listener that is gone.
    if (listening_) Platform::Services::Adverts().SetListener(nullptr);
    listening_ = false;
}

void RewardedAdsListener::ShowAd() {
    requests_.insert(VIDEO);
    Note("ShowAds");
    Platform::Services::Adverts().Show(VIDEO);
}

void RewardedAdsListener::ShowRewardAd() {
    requests_.insert(REWARDED_VIDEO);
    Note("ShowRewardAds");
    // With a Russian system language the reward is granted here at once, without asking for an
    // advert.
    if (Platform::Application::GetSystemLanguage() == Platform::SystemLanguage::Russian) {
        OnReward.Invoke();
        return;
    }
    Platform::Services::Adverts().Show(REWARDED_VIDEO);
}

void RewardedAdsListener::OnAdvertReady(const std::string& placement) {
    Note("AdsReady " + placement);
    // Erasing before showing lets one remembered request lead to one Show here; a placement
    // without a request is left alone.
    if (requests_.erase(placement) == 0) return;
    Platform::Services::Adverts().Show(placement);
}

void RewardedAdsListener::OnAdvertStarted(const std::string&) {}

void RewardedAdsListener::OnAdvertFinished(const std::string& placement, Platform::AdvertResult result) {
    Note("AdsFinish");
    requests_.erase(placement);
    if (result == Platform::AdvertResult::Finished && placement == REWARDED_VIDEO) OnReward.Invoke();
}

void RewardedAdsListener::OnAdvertError(const std::string& message) {
    Note("AdsError");
    Platform::Log::Warning("Advert service error: " + message);
}

} // namespace Brevane
