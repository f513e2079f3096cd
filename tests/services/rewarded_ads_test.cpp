// The rewarded-advert listener: requests, the service's answers, the reward, the Russian bypass;
// and the desktop's simulated advert service with its scripted answers and delays.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "interfaces/injection.h"
#include "interfaces/overlays/quarn_logger.h"
#include "platform/application.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/scene_object.h"
#include "platform/simulated_adverts.h"
#include "platform/widgets.h"
#include "interfaces/ads/rewarded_ads_listener.h"
#include "tests/services/service_doubles.h"
#include "tests/support/game_state.h"

namespace ServicesTest {
namespace {

using Brevane::RewardedAdsListener;
using Platform::AdvertResult;
using Set = std::set<std::string>;
using List = std::vector<std::string>;

// Plugs a scripted advert service in place of the real one and puts a listener on a fresh scene
// object. The tests then call the listener's service callbacks by hand, so an answer arrives just
// when a test gives it.
class RewardedAdsTest : public ::testing::Test {
protected:
    // The scripted service goes in before the behaviour is added. By the end of this set-up the
    // listener must have registered with it and initialised it exactly once, which the first test
    // checks.
    void SetUp() override {
        TestSupport::ResetGameState();
        Platform::Engine::Reset();
        Platform::Services::SetAdverts(adverts);
        listener = Platform::SceneObject::Create("RewardedAdsListener")->AddBehaviour<RewardedAdsListener>();
        listener->OnReward.AddListener([this] { ++rewards; });
    }
    // The reward callback holds this fixture, so the engine is reset here, while the counter it
    // raises still exists.
    void TearDown() override {
        Platform::Engine::Reset();
        TestSupport::ResetGameState();
    }
    void UseLanguage(Platform::SystemLanguage language) { Platform::Application::Recording()->language = language; }

    std::shared_ptr<ScriptedAdverts> adverts = std::make_shared<ScriptedAdverts>();
    // Not owned by the fixture. The last test destroys the scene object behind it, and the pointer
    // must not be used after that.
    RewardedAdsListener* listener = nullptr;
    // Raised by the reward callback. A test that goes through several cases sets it back to zero
    // before each one.
    int rewards = 0;
};

TEST_F(RewardedAdsTest, OnlyARewardedVideoWatchedToTheEndRewardsAndEveryEndClearsItsRequest) {
    EXPECT_EQ(adverts->listener, listener);
    ASSERT_EQ(adverts->initialized.size(), 1u);
    EXPECT_FALSE(adverts->initialized[0].second) << "test mode off";

    struct Case {
        const char* name;
        bool rewarded; // ShowRewardAd, else ShowAd
        AdvertResult result;
        int rewards;
    };
    // A reward needs both the rewarded placement and a finished result. The first row has both and
    // expects 1; the others lack one of the two and expect 0.
    const std::vector<Case> cases = {
        {"rewarded, finished", true, AdvertResult::Finished, 1},
        {"rewarded, skipped", true, AdvertResult::Skipped, 0},
        {"rewarded, failed", true, AdvertResult::Failed, 0},
        {"plain, finished", false, AdvertResult::Finished, 0},
    };
    // The cases share one listener, so each relies on the one before having cleared its request. A
    // rewarded request left over from row three would show up beside the plain one in row four.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rewards = 0;
        adverts->shown.clear();
        const std::string placement = c.rewarded ? RewardedAdsListener::REWARDED_VIDEO : RewardedAdsListener::VIDEO;
        c.rewarded ? listener->ShowRewardAd() : listener->ShowAd();
        EXPECT_EQ(adverts->shown, List{placement});
        // The scripted service records the show and gives no answer of its own, so the request is
        // still pending until the finish is reported below.
        EXPECT_EQ(listener->Requests(), Set{placement});
        listener->OnAdvertStarted(placement);
        listener->OnAdvertFinished(placement, c.result);
        EXPECT_EQ(rewards, c.rewards);
        // The request goes away on a skip or a failure too, not just after a finished video.
        EXPECT_TRUE(listener->Requests().empty());
    }
    // An error earns nothing and leaves the request pending.
    rewards = 0;
    listener->ShowRewardAd();
    // Unlike a finish, an error keeps the request, so a later ready report for the same placement
    // can still show the advert.
    listener->OnAdvertError("no fill");
    EXPECT_EQ(rewards, 0);
    EXPECT_EQ(listener->Requests(), Set{RewardedAdsListener::REWARDED_VIDEO});
}

// Follows a request from an error to its second chance. The pending set decides whether a ready
// report leads to a show.
TEST_F(RewardedAdsTest, APendingPlacementIsShownWhenReportedReady) {
    // Ready with nothing asked for shows nothing.
    listener->OnAdvertReady(RewardedAdsListener::VIDEO);
    EXPECT_TRUE(adverts->shown.empty());

    listener->ShowAd();
    // The request had already been passed to the service once. The error leaves it pending, and
    // the record is cleared so that the next entry can only come from a ready report.
    listener->OnAdvertError("not ready");
    adverts->shown.clear();
    listener->OnAdvertReady(RewardedAdsListener::REWARDED_VIDEO);
    EXPECT_TRUE(adverts->shown.empty()) << "another placement";
    listener->OnAdvertReady(RewardedAdsListener::VIDEO);
    EXPECT_EQ(adverts->shown, List{RewardedAdsListener::VIDEO});
    // On this path the request is dropped as the advert is shown, without waiting for a finish as
    // after a direct request. That is why the second ready report below shows nothing.
    EXPECT_TRUE(listener->Requests().empty());
    listener->OnAdvertReady(RewardedAdsListener::VIDEO);
    EXPECT_EQ(adverts->shown.size(), 1u) << "shown once";
}

// With the Russian system language the reward is given inside the request itself, and the service
// is not asked to show anything.
TEST_F(RewardedAdsTest, WithARussianSystemTheRewardComesAtOnceAndTheRequestStaysPending) {
    UseLanguage(Platform::SystemLanguage::Russian);
    listener->ShowRewardAd();
    EXPECT_EQ(rewards, 1);
    EXPECT_TRUE(adverts->shown.empty());
    EXPECT_EQ(listener->Requests(), Set{RewardedAdsListener::REWARDED_VIDEO});
    // The request was kept although its reward has been paid, so a ready report still shows the
    // video, and the request is then removed.
    listener->OnAdvertReady(RewardedAdsListener::REWARDED_VIDEO);
    EXPECT_EQ(adverts->shown, List{RewardedAdsListener::REWARDED_VIDEO});
    EXPECT_TRUE(listener->Requests().empty());
    // The plain video has no bypass.
    listener->ShowAd();
    EXPECT_EQ(adverts->shown.back(), RewardedAdsListener::VIDEO);
}

TEST_F(RewardedAdsTest, EachStepIsLoggedAndAGoneListenerIsNoLongerCalled) {
    // The logger is put in place after the listener was created, yet its lines are expected, so
    // the listener has to look the logger up when it logs.
    Brevane::Injection::QUARN_LOGGER = std::make_shared<Ostrum::Quarn::QuarnLogger>("BVLog: ", true);
    Platform::ScopedLogCapture log;
    listener->ShowAd();
    listener->ShowRewardAd();
    listener->OnAdvertReady(RewardedAdsListener::VIDEO);
    listener->OnAdvertFinished(RewardedAdsListener::VIDEO, AdvertResult::Finished);
    listener->OnAdvertError("x");
    List lines;
    // Keeps the lines that start with the logger's prefix, so that messages from elsewhere in the
    // platform do not disturb the comparison.
    for (const auto& line : log.Lines())
        if (line.text.rfind("BVLog: ", 0) == 0) lines.push_back(line.text);
    // The ready report shows the pending video without a second ShowAds line. The placement is
    // logged for readiness alone, and the error's text is left out.
    EXPECT_EQ(lines, (List{"BVLog: ShowAds", "BVLog: ShowRewardAds", "BVLog: AdsReady video", "BVLog: AdsFinish",
                           "BVLog: AdsError"}));

    // No frame is stepped between the destruction and the check, so the listener must take itself
    // off the service as part of being destroyed.
    Platform::SceneObject::Destroy(&listener->Owner());
    EXPECT_EQ(adverts->listener, nullptr);
}

// The simulated service, driven by the frame loop's real time.
class SimulatedAdvertsTest : public ::testing::Test, public Platform::IAdvertListener {
protected:
    void SetUp() override { Platform::Engine::Reset(); }
    // The service holds a pointer to this fixture as its listener, so it is let go first, before
    // the engine is reset.
    void TearDown() override {
        service.reset();
        Platform::Engine::Reset();
    }
    // Replaces any earlier service, so one test can run several scripts. The listener is set
    // before the initialisation, so that a scripted initialisation error has someone to reach.
    void Start(Platform::SimulatedAdvertScript script) {
        service = std::make_shared<Platform::SimulatedAdvertService>(script);
        service->SetListener(this);
        service->Initialize("game-id", false);
    }
    // Steps the engine in tenths of a second, rounding up to whole steps. Seconds(0.75f) makes
    // eight steps, about 0.8 seconds, so the waits below keep clear of the exact limits.
    void Seconds(float seconds) {
        for (float t = 0; t < seconds; t += 0.1f) Platform::Engine::Step(0.1f);
    }
    void OnAdvertReady(const std::string& p) override { heard.push_back("ready " + p); }
    void OnAdvertStarted(const std::string& p) override { heard.push_back("started " + p); }
    void OnAdvertFinished(const std::string& p, AdvertResult r) override {
        heard.push_back("finished " + p + (r == AdvertResult::Finished ? " watched" : r == AdvertResult::Skipped ? " skipped" : " failed"));
    }
    void OnAdvertError(const std::string& m) override { heard.push_back("error " + m); }

    std::shared_ptr<Platform::SimulatedAdvertService> service;
    // The service's reports in order of arrival, as text, so that one comparison checks their
    // content, their order and their number.
    List heard;
};

TEST_F(SimulatedAdvertsTest, BothPlacementsGetReadyAndAShowCountsDownToItsEnd) {
    Start({.readyDelay = 1.0f, .countdownSeconds = 3.0f});
    // Asking too early is answered at once with an error, before any frame has run.
    service->Show("video");
    EXPECT_EQ(heard, List{"error the advert \"video\" is not ready"});
    heard.clear();
    Seconds(0.75f);
    EXPECT_TRUE(heard.empty());
    // Five more steps bring the total to about 1.3 seconds, past the one-second delay. Both
    // placements become ready, the plain one first.
    Seconds(0.5f);
    EXPECT_EQ(heard, (List{"ready video", "ready rewardedVideo"}));
    heard.clear();

    service->Show("rewardedVideo");
    EXPECT_EQ(heard, List{"started rewardedVideo"});
    ASSERT_NE(service->Panel(), nullptr);
    EXPECT_EQ(service->CountdownText()->GetText(), "3");
    // A second show is refused without disturbing the first: the countdown goes on and the
    // rewarded video still ends as watched.
    service->Show("video");
    EXPECT_EQ(heard.back(), "error an advert is showing already");
    // Eleven steps leave about 1.9 of the 3 seconds. The text reads 2, so the remaining time is
    // rounded up.
    Seconds(1.05f);
    EXPECT_EQ(service->CountdownText()->GetText(), "2");
    Seconds(2.0f);
    EXPECT_EQ(heard.back(), "finished rewardedVideo watched");
    EXPECT_EQ(service->Panel(), nullptr);
    // A show uses up the readiness of its own placement, and the ready delay starts again for it.
    EXPECT_FALSE(service->IsReady("rewardedVideo"));
    Seconds(1.1f);
    EXPECT_EQ(heard.back(), "ready rewardedVideo") << "ready again after its delay";

    heard.clear();
    // The plain video can still be shown because its readiness is separate from that of the
    // rewarded one.
    service->Show("video");
    // The click ends the advert at once; no frame is needed for the skipped result to arrive.
    service->SkipButton()->Click();
    EXPECT_EQ(heard, (List{"started video", "finished video skipped"}));
    service->Show("banner");
    EXPECT_EQ(heard.back(), "error there is no advert placement \"banner\"");
}

TEST_F(SimulatedAdvertsTest, AScriptedErrorOrFailureNeverShowsThePanel) {
    Start({.readyDelay = 0.5f, .initializeError = "no network"});
    Seconds(1.0f);
    service->Show("video");
    // After a failed initialisation the ready delay runs out without any ready report, and a show
    // is answered with an error.
    EXPECT_EQ(heard, (List{"error no network", "error the advert service is not initialised"}));

    heard.clear();
    Start({.readyDelay = 0.5f, .showsFail = true});
    Seconds(1.0f);
    service->Show("rewardedVideo");
    // A scripted failure still lets both placements get ready. The show then goes straight to a
    // failed finish, with no started report before it.
    EXPECT_EQ(heard, (List{"ready video", "ready rewardedVideo", "finished rewardedVideo failed"}));
    EXPECT_EQ(service->Panel(), nullptr);
}

// The listener and the simulated service together: a pending rewarded video plays once ready.
TEST_F(SimulatedAdvertsTest, APendingRewardedVideoPlaysWhenReadyAndRewardsOnce) {
    // The fixture's own set-up resets just the engine, so this test clears the game state itself,
    // here and again at its end.
    TestSupport::ResetGameState();
    auto simulated = std::make_shared<Platform::SimulatedAdvertService>(
        Platform::SimulatedAdvertScript{.readyDelay = 0.5f, .countdownSeconds = 1.0f});
    Platform::Services::SetAdverts(simulated);
    auto* ads = Platform::SceneObject::Create("RewardedAdsListener")->AddBehaviour<RewardedAdsListener>();
    int rewards = 0;
    ads->OnReward.AddListener([&] { ++rewards; });
    // Nothing is ready yet, so the service refuses the show. The listener keeps the request, and
    // the ready report after half a second starts the video.
    ads->ShowRewardAd();
    EXPECT_FALSE(simulated->IsShowing());
    Seconds(0.6f);
    EXPECT_EQ(simulated->ShowingPlacement(), "rewardedVideo");
    Seconds(1.2f);
    EXPECT_EQ(rewards, 1);
    EXPECT_TRUE(ads->Requests().empty());
    // Long enough for the placement to get ready again after its half-second delay. The finish
    // cleared the request, so no second video starts.
    Seconds(1.0f);
    EXPECT_FALSE(simulated->IsShowing()) << "ready again, but nobody asked";
    TestSupport::ResetGameState();
}

} // namespace
} // namespace ServicesTest
