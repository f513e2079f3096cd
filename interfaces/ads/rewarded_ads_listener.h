#pragma once
#include <set>
#include <string>

#include "platform/scene_object.h"
#include "platform/services.h"
#include "platform/signal.h"

namespace Brevane {

// The start-up scene's object that wraps the advert service: shows the plain and the rewarded
// video on request, shows a requested one as soon as the service has it ready, and raises OnReward
// when a rewarded video has been watched to the end.
class RewardedAdsListener : public Platform::BehaviourOf<RewardedAdsListener>, public Platform::IAdvertListener {
public:
    static constexpr const char* VIDEO = "video";
    static constexpr const char* REWARDED_VIDEO = "rewardedVideo";

    // The game's identifier with the advert service.
    std::string gameIdForGooglePlay;
    Platform::Signal<> OnReward;

    RewardedAdsListener() = default;
    RewardedAdsListener(const RewardedAdsListener& other);

    // Listens to the service, then initialises it (test mode off).
    void Awake() override;
    void OnDestroy() override;

    void ShowAd();
    // With a Russian system language the reward comes at once and nothing is shown; the request
    // stays pending.
    void ShowRewardAd();

    void OnAdvertReady(const std::string& placement) override;
    void OnAdvertStarted(const std::string& placement) override;
    void OnAdvertFinished(const std::string& placement, Platform::AdvertResult result) override;
    void OnAdvertError(const std::string& message) override;

    // The placements asked for and not yet shown or finished.
    const std::set<std::string>& Requests() const { return requests_; }

private:
    std::set<std::string> requests_;
    bool listening_ = false;
};

} // namespace Brevane
