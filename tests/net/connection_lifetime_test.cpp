// The server connection through a whole session of the shipped game, headless: start-up, "Main", a
// battle and back to the menu, against our own server on loopback.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "app/headless_game.h"
#include "app/ecs_initializer.h"
#include "interfaces/injection.h"
#include "interfaces/overlays/error_ui.h"
#include "interfaces/settings/settings_controller.h"
#include "battle/battle_events.h"
#include "battle/battle_config.h"
#include "battle/damage_data.h"
#include "battle/vitals_events.h"
#include "config/service/ecs_config_service.h"
#include "ecs/ecs.h"
#include "platform/application.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/scene_manager.h"
#include "platform/settings_store.h"
#include "platform/steady_clock.h"
#include "registry/nodes/battle.h"
#include "services/net/net_controller.h"
#include "tests/support/battle_harness.h"
#include "tests/support/game_state.h"
#include "tests/support/loopback_peer.h"

namespace NetTest {
namespace {

using namespace std::chrono_literals;
using Brevane::Injection;
using Brevane::ScreenTypes;
using Ostrum::Net::Quarn::NetController;

// The ping and the game's answer are the same text, so this constant is both sent and expected.
constexpr const char* PING = R"({"MessageType":2,"Error":false,"MessageData":null})";
// Compared as whole text, so the order of the members and the explicit null matter too.
constexpr const char* DAILY_QUESTS = R"({"MessageType":12,"Error":false,"MessageData":null})";

// Runs the whole game in this process and steps its frames by hand, while the socket to the peer
// is real. Silence is measured on a manual clock, so slow real time cannot end the connection, and
// a watcher notes the battle's progress in the record.
class ConnectionLifetimeTest : public ::testing::Test {
protected:
    void SetUp() override {
        TestSupport::ResetGameState();
        Platform::SettingsStore::UseBackend(std::make_shared<Platform::MemorySettingsBackend>());
        Platform::Paths::SetContentFolder(std::string(BREVANE_SOURCE_DIR) + "/content");
        Settings::SettingsController::SET_LANGUAGE("en");
        // A fixed seed, so that the battle draws the same random numbers on each run.
        Platform::Random::InitState(69);
        // The watcher reaches this fixture through static pointers. They must be set before the
        // game runs and cleared before the fixture goes away.
        TestSupport::BattleWatcher::record = &record;
        TestSupport::BattleWatcher::frame = &frames;
        Brevane::Logic::EcsInitializer::AddWatcher<TestSupport::BattleWatcher>();
        // The silence clock is ours before the controller starts, in the frame that builds the scene.
        Platform::SceneManager::SceneLoaded().AddListener([this](const std::string&) {
            // Runs at every scene load, so later loads put in the same clock again. The null check
            // covers a load at which no controller exists.
            if (NetController* net = NetController::Instance()) net->clock = silence;
        });

        Brevane::HeadlessGame::Options options;
        options.entrance.configPackFile = BREVANE_CONFIG_PACK_FILE;
        options.entrance.netAutoStart = true;
        options.entrance.serverPort = peer.Port();
        // In seconds; the end of the test moves the silence clock just past it.
        options.entrance.deadSocketTime = 3;
        options.entrance.serverConnectTimeout = 2.0f;
        options.frame = 1.0f / 60.0f;
        game = std::make_unique<Brevane::HeadlessGame>(options);
        game->Start();
    }
    void TearDown() override {
        // Cleared first, so that nothing running during the reset or the game's destruction can
        // write to the record.
        TestSupport::BattleWatcher::record = nullptr;
        TestSupport::BattleWatcher::frame = nullptr;
        TestSupport::ResetGameState();
        game.reset();
    }

    void Step() {
        game->Step();
        ++frames;
    }
    // Steps until the predicate holds, at most maxFrames frames.
    bool StepUntil(const std::function<bool()>& predicate, int maxFrames = 60 * 60) {
        // The predicate is asked before each step and once more at the end, so a condition already
        // true costs no frame and one met by the last frame still counts. It must have no side
        // effects. The default of 3600 frames is a minute of game time.
        for (int i = 0; i < maxFrames && !predicate(); ++i) Step();
        return predicate();
    }
    // The server's ping, and the game's frames until its answer is in (bounded).
    std::optional<std::string> Ping() {
        peer.SendFrame(PING);
        return NextFrame();
    }
    // Returns whichever frame comes next, so a test has to read answers in the order it caused
    // them. The limit is five seconds of real time, and an empty result fails the comparison with
    // the expected text.
    std::optional<std::string> NextFrame() {
        const auto deadline = std::chrono::steady_clock::now() + 5s;
        while (std::chrono::steady_clock::now() < deadline) {
            Step();
            // Stepping comes first because the game answers while its frames run; the short wait
            // then gives the answer time to cross the socket.
            if (auto frame = peer.ReadFrame(2ms)) return frame;
        }
        return std::nullopt;
    }
    Ostrum::Quarn::ErrorUI* ErrorUI() const { return Injection::ERROR_UI.Get(); }

    LoopbackPeer peer;
    std::shared_ptr<Platform::ManualSteadyClock> silence = std::make_shared<Platform::ManualSteadyClock>();
    TestSupport::BattleRecord record;
    int frames = 0;
    // Declared last, so it would be destroyed before the members it uses if TearDown had not
    // released it already.
    std::unique_ptr<Brevane::HeadlessGame> game;
};

TEST_F(ConnectionLifetimeTest, OneConnectionAnswersPingsFromStartUpToTheMenuAfterABattleAndItsSilenceEndsTheGameThere) {
    Step(); // "Entrance" is built and its controller connects
    // The connect inside that step can finish before this call, because TCP completes the
    // handshake for a listening socket without waiting for accept.
    ASSERT_TRUE(peer.Accept());
    NetController* net = NetController::Instance();
    ASSERT_NE(net, nullptr);
    // Held to be compared by identity later: a reconnect between scenes would answer pings just as
    // well but give another object.
    const auto connection = net->Connection();
    ASSERT_NE(connection, nullptr);

    EXPECT_EQ(Ping(), PING) << "during start-up";
    // Shows that the ping was answered while start-up was still going on.
    EXPECT_FALSE(game->IsMainOpen());

    ASSERT_TRUE(game->RunUntilMain(60 * 60));
    Step(); // "Main" wakes
    EXPECT_EQ(Ping(), PING) << "in the menu";
    EXPECT_EQ(NetController::Instance(), net);
    EXPECT_EQ(net->Connection(), connection);
    // The services reach it through the locator: the daily quests, the disintegration notice.
    ASSERT_EQ(Injection::NET.Get(), net);
    Injection::DAILY_QUEST_API->RequestDailyQuestState();
    EXPECT_EQ(NextFrame(), DAILY_QUESTS);

    auto battle = OstrumEcs::EcsConfigService::Current().GetConfig<Brevane::BattleConfig>(TestSupport::BattleHarness::SHIPPED_BATTLE);
    OstrumEcs::Ecs::STUB()->SendEvent(Brevane::LoadSimpleBattleEvent(1, std::move(battle)));
    ASSERT_TRUE(StepUntil([&] { return record.CountedDown > 0; }));
    EXPECT_EQ(Ping(), PING) << "in battle";
    const auto boss = OstrumEcs::Ecs::FirstNode<Brevane::Nodes::BattleLoadingSystem_BossNode>();
    ASSERT_TRUE(boss);
    // One hit of a million on the boss, to end the battle without playing it out.
    auto damage = std::make_shared<Brevane::DamageData>(
        std::vector<Brevane::DamageTypeFloatTuple>{{Brevane::DamageType::PURE, 1.0e6f}}, false);
    boss->EntityPtr()->SendEvent(Brevane::DealDamageEvent({}, damage));
    // The list is checked for being empty first, since back() on an empty vector is undefined.
    ASSERT_TRUE(StepUntil([&] { return !record.Screens.empty() && record.Screens.back() == ScreenTypes::MAIN_MENU; }));
    EXPECT_EQ(Ping(), PING) << "back in the menu";
    EXPECT_EQ(net->Connection(), connection);
    EXPECT_FALSE(ErrorUI()->IsOpen());

    // Then the server falls silent past its limit: the game ends where the player is.
    silence->Advance(3s + 1ms);
    // One frame is enough to notice the silence. The extra millisecond matters, as silence of
    // exactly three seconds is still allowed.
    Step();
    ASSERT_TRUE(ErrorUI()->IsOpen());
    EXPECT_EQ(ErrorUI()->MessageKey(), "errors.disconnect");
    // The error opens over the menu; the player is not sent back to another scene.
    EXPECT_TRUE(game->IsMainOpen());
    EXPECT_EQ(record.Screens.back(), ScreenTypes::MAIN_MENU);
    EXPECT_TRUE(connection->IsClosed());

    // What the game sends from then on is refused and told, never taken for sent.
    Platform::ScopedLogCapture log;
    Injection::DAILY_QUEST_API->RequestDailyQuestState();
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Warning, "Not sent to the server"));
    // The false result lets a caller know that the message did not go out.
    EXPECT_FALSE(net->GetTcpConnectionWrapper()->SendMessage(
        Ostrum::Net::Message(BrevaneProtocol::MessageType::DISINTEGRATION_SHOWED, nullptr, false)));

    // The error alone does not quit the game; closing it does, and once.
    EXPECT_EQ(Platform::Application::Recording()->quitCount, 0);
    ErrorUI()->Close();
    EXPECT_EQ(Platform::Application::Recording()->quitCount, 1);
}

} // namespace
} // namespace NetTest
