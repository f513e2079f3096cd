/*
 * Gives the application's tests a known starting state and control over sign-in and wall-clock
 * time. The fixture resets the process-wide state before and after each test, then points the
 * content folder at the source tree. A sign-in request only stores its callback; the test later
 * delivers the result through Answer, which updates the user and code before calling back.
 */
#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "tests/support/game_state.h"
#include "interfaces/api/translations.h"
#include "interfaces/injection.h"
#include "app/settings/frame_rate.h"
#include "interfaces/settings/settings_controller.h"
#include "config/records/single_config.h"
#include "config/service/config_service.h"
#include "ecs/ecs.h"
#include "ecs/engine/engine_reset.h"
#include "platform/engine.h"
#include "platform/files.h"
#include "platform/services.h"
#include "platform/time.h"
#include "ui/screens/loading_screen.h"

namespace AppTest {

// A power of two, so a float holds it exactly: 64 steps add up to exactly 1 second, with no
// rounding drift.
inline constexpr float kDt = 1.0f / 64.0f;

// Game services whose sign-in answers only when the test says so.
class ScriptedGameServices final : public Platform::IGameServices {
public:
    // Follows from the user id alone, so a success answered with an empty user still counts as not
    // signed in.
    bool IsAuthenticated() const override { return !userId.empty(); }
    // The three saved-game calls drop their callbacks, so code that waits for one of them never
    // hears back.
    void OpenSavedGame(const std::string&, ConflictCallback, OpenCallback) override {}
    void ReadSavedGame(const Platform::SavedGameMetadata&, ReadCallback) override {}
    void CommitSavedGame(const Platform::SavedGameMetadata&, int64_t, const std::string&, const std::vector<uint8_t>&,
                         CommitCallback) override {}
    void Configure(const Platform::GameServicesConfiguration& c) override {
        configuration = c;
        setUp.push_back("configure");
    }
    void Activate() override { setUp.push_back("activate"); }
    void SignIn(std::function<void(bool, const std::string&)> done) override {
        ++calls;
        // Only one request can wait: a second sign-in before the answer replaces the first
        // callback, which is then never called, though both are counted.
        pending = std::move(done);
    }
    std::string ServerAuthCode() const override { return code; }
    std::string UserId() const override { return userId; }
    // Runs through SignIn, so it is counted and waits for Answer too. The error text is dropped; a
    // failure passes on whatever code is already stored.
    void Authenticate(std::function<void(bool, std::string)> done) override {
        SignIn([this, done = std::move(done)](bool success, const std::string&) {
            if (done) done(success, code);
        });
    }
    // Answers the pending sign-in: a success as `user` with `authCode`, a failure with the text.
    void Answer(bool success, const std::string& authCode, const std::string& errorText = {},
                const std::string& user = "scripted-user") {
        // Taken out and cleared before the call, so a callback that signs in again keeps its new
        // request. A failure leaves the stored code and user alone, so an earlier sign-in stays
        // valid.
        auto done = std::move(pending);
        pending = nullptr;
        if (success) {
            code = authCode;
            userId = user;
        }
        if (done) done(success, errorText);
    }
    std::function<void(bool, const std::string&)> pending;
    int calls = 0;
    std::optional<Platform::GameServicesConfiguration> configuration;
    std::vector<std::string> setUp;
    std::string code;
    std::string userId;
};

// Every process-wide holder the application shell touches, back at its start; the shipped content
// is the source tree's.
class AppFixture : public ::testing::Test {
protected:
    void SetUp() override { ResetAll(); }
    void TearDown() override { ResetAll(); }

    static void ResetAll() {
        TestSupport::ResetGameState();
        Platform::Paths::SetContentFolder(std::string(BREVANE_SOURCE_DIR) + "/content");
    }

    std::shared_ptr<Platform::ManualWallClock> UseManualClock() {
        // Starts at a fixed 18,250 days after the clock's epoch, whatever the real time is. The
        // caller shares the installed clock, so moving it moves the time the application reads.
        auto clock = std::make_shared<Platform::ManualWallClock>(std::chrono::system_clock::time_point{} +
                                                                 std::chrono::hours(24 * 365 * 50));
        Platform::WallClock::Set(clock);
        return clock;
    }
};

} // namespace AppTest
