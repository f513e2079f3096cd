/*
 * Gives each reward test a fresh game: clean state, a new reward service and saver, a started
 * registry and the reward configs. Tests act through the service or the randomizer and then look
 * at the collected error lines, the saver's records and the draw count. The order in SetUp
 * matters, because the services are injected before the registry starts and the log sink goes in
 * last.
 */
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "interfaces/injection.h"
#include "ecs/ecs.h"
#include "ecs/stub.h"
#include "items/client_reward_api.h"
#include "items/reward_events.h"
#include "platform/log.h"
#include "platform/random.h"
#include "tests/support/recording_progress_saver.h"
#include "tests/support/fixture_configs.h"
#include "tests/support/game_registry.h"
#include "tests/support/game_state.h"

namespace RewardsTest {

using namespace Brevane;
using OstrumEcs::Ecs;
using OstrumEcs::EntityPtr;

// Counts the rewards-created announcements that reach the stub, after the game's handlers.
class CreatedRecorder : public OstrumEcs::EcsSystem {
public:
    static constexpr std::string_view NAME = "RewardsCreatedRecorder";
    // Static, so it outlives each fixture and has to be zeroed in SetUp, or counts would carry
    // over between tests.
    static inline int created = 0;
    void Created(RewardsCreatedEvent&, OstrumEcs::EntityStubNode&) { ++created; }
    static void Bind(OstrumEcs::Binder<CreatedRecorder>& b) {
        b.On<RewardsCreatedEvent, OstrumEcs::EntityStubNode, &CreatedRecorder::Created>(1000);
    }
};

// The game's registry with the local reward service and a recording progress saver, over
// tests/config-fixtures/items/rewards/. Error lines are collected; draws start unscripted.
class RewardsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        TestSupport::ResetGameState();
        Platform::Random::Reset();
        errors.clear();
        CreatedRecorder::created = 0;
        rewards = std::make_shared<ClientRewardApi>();
        saver = std::make_shared<TestSupport::RecordingProgressSaver>();
        Injection::REWARD_API = rewards;
        Injection::PROGRESS_SAVER = saver;
        TestSupport::StartGameRegistry<CreatedRecorder>();
        configs = TestSupport::StartFixtureConfigs(std::filesystem::path(BREVANE_TEST_DATA_DIR) /
                                                   "config-fixtures" / "items" / "rewards");
        // Installed after start-up, so the list holds only errors logged from here on. The sink
        // captures this fixture, which is why TearDown resets the log before the object goes away.
        Platform::Log::SetSink([this](Platform::LogLevel level, std::string_view message) {
            if (level == Platform::LogLevel::Error) errors.emplace_back(message);
        });
    }
    void TearDown() override {
        // Must come before the random source is reset. A leftover draw means that the code drew
        // less often than the test assumed.
        EXPECT_EQ(Platform::Random::ScriptedLeft(), 0u) << "every scripted draw is used";
        Platform::Log::Reset();
        Platform::Random::Reset();
        TestSupport::ResetGameState();
    }

    // Matches any part of any collected line, so it shows that an error occurred but not how often
    // or in what order.
    bool Logged(const std::string& part) const {
        for (const auto& e : errors)
            if (e.find(part) != std::string::npos) return true;
        return false;
    }

    // Not owned here; it is null until SetUp stores the service that the start function returns.
    OstrumEcs::EcsConfigService* configs = nullptr;
    std::shared_ptr<ClientRewardApi> rewards;
    std::shared_ptr<TestSupport::RecordingProgressSaver> saver;
    std::vector<std::string> errors;
};

} // namespace RewardsTest
