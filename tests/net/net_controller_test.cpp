#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/entrance_scene.h"
#include "interfaces/overlays/error_ui.h"
#include "items/daily_quest_components.h"
#include "platform/application.h"
#include "platform/log.h"
#include "platform/scene_manager.h"
#include "platform/steady_clock.h"
#include "services/net/net_controller.h"
#include "services/net/net_daily_quest_api.h"
#include "tests/app/app_fixture.h"
#include "tests/support/held_name_lookup.h"
#include "tests/support/loopback_peer.h"

namespace NetTest {
namespace {

using namespace std::chrono_literals;
using Brevane::Injection;

constexpr const char* PING = R"({"MessageType":2,"Error":false,"MessageData":null})";

// The start-up scene with its server connection switched on, against our peer on loopback.
class NetControllerTest : public AppTest::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        wall = UseManualClock();
        Platform::Services::SetGameServices(std::make_shared<AppTest::ScriptedGameServices>());
        Settings::SettingsController::SET_LANGUAGE("en");
    }
    void Build(int port, bool autoStart = true) {
        Brevane::EntranceScene::Layout& layout = this->layout;
        layout.configPackFile = BREVANE_CONFIG_PACK_FILE;
        layout.netAutoStart = autoStart;
        layout.serverPort = port;
        layout.deadSocketTime = 3;
        layout.serverConnectTimeout = 2.0f;
        scene = Brevane::EntranceScene::Build(layout);
        scene.netController->clock = steady;
        Platform::Engine::Step(AppTest::kDt); // the controller starts
    }
    void Connect() {
        Build(peer.Port());
        ASSERT_TRUE(peer.Accept());
        ASSERT_NE(scene.netController->GetTcpConnectionWrapper(), nullptr);
    }
    // Steps frames until the predicate holds, for at most five seconds of real time.
    bool StepUntil(const std::function<bool()>& predicate) {
        const auto deadline = std::chrono::steady_clock::now() + 5s;
        while (!predicate()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            Platform::Engine::Step(AppTest::kDt);
            std::this_thread::sleep_for(1ms);
        }
        return true;
    }
    // The peer's next frame while the game's frames run (the answers go out from the frame's pump).
    std::optional<std::string> NextFrame(std::chrono::milliseconds timeout = 5s) {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        while (std::chrono::steady_clock::now() < deadline) {
            Platform::Engine::Step(AppTest::kDt);
            if (auto frame = peer.ReadFrame(2ms)) return frame;
        }
        return std::nullopt;
    }
    // A controller of its own, switched on, against this port: the scene's one is gone first, as
    // only one controller lives at a time.
    Ostrum::Net::Quarn::NetController* OwnController(int port) {
        if (scene.netController) Platform::SceneObject::Destroy(scene.netController->GetSceneObject());
        scene.netController = nullptr;
        auto* net = Platform::SceneObject::Create("NetController")->AddBehaviour<Ostrum::Net::Quarn::NetController>();
        net->autoStart = true;
        net->Port = port;
        net->DeadSocketTime = 3;
        net->connectTimeout = 2.0f;
        net->clock = steady;
        return net;
    }
    bool ErrorShown(const std::string& key) const { return scene.errorUI->IsOpen() && scene.errorUI->MessageKey() == key; }
    int Quits() const { return Platform::Application::Recording()->quitCount; }

    LoopbackPeer peer;
    Brevane::EntranceScene::Layout layout;
    std::shared_ptr<Platform::ManualWallClock> wall;
    std::shared_ptr<Platform::ManualSteadyClock> steady = std::make_shared<Platform::ManualSteadyClock>();
    Brevane::EntranceScene::Objects scene;
};

TEST_F(NetControllerTest, ConnectedGameAnswersPingsAndCarriesTheDailyQuests) {
    Connect();
    Brevane::IDailyQuestApi& quests = *Injection::DAILY_QUEST_API;
    quests.RequestDailyQuestState();
    EXPECT_EQ(peer.ReadFrame(), R"({"MessageType":12,"Error":false,"MessageData":null})");

    std::optional<Brevane::DailyQuestsData> answer;
    quests.OnDailyQuestsUpdate.AddListener([&](const Brevane::DailyQuestsData& d) { answer = d; });
    peer.SendFrame(R"({"MessageType":12,"Error":false,"MessageData":{"NextQuestsTime":{"Epic":{"Rarity":4,)"
                   R"("UnlockingTime":638000000000000000,"RewardType":8}},"QuestsData":[{"Rarity":4,"Location":1,"RewardType":5}]}})");
    ASSERT_TRUE(StepUntil([&] { return answer.has_value(); }));
    ASSERT_EQ(answer->QuestsData.size(), 1u);
    EXPECT_EQ(answer->QuestsData[0].Rarity, Brevane::Rarity::Epic);
    EXPECT_EQ(answer->QuestsData[0].Location, 1);
    EXPECT_EQ(answer->QuestsData[0].RewardType, Brevane::EquipmentSlotType::CHEST);
    EXPECT_EQ(answer->NextQuestsTime.at(Brevane::Rarity::Epic).UnlockingTime, 638000000000000000);

    // One answer per ping, and nothing more.
    peer.SendFrame(PING);
    peer.SendFrame(PING);
    EXPECT_EQ(NextFrame(), PING);
    EXPECT_EQ(NextFrame(), PING);
    EXPECT_EQ(NextFrame(300ms), std::nullopt);

    // A payload that is no message goes to the log made safe; the connection stays.
    Platform::ScopedLogCapture log;
    peer.SendFrame("\x1b[2Jboom\nfake line");
    ASSERT_TRUE(StepUntil([&] { return log.Count(Platform::LogLevel::Error) > 0; }));
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "\\x1b[2Jboom\\nfake line"));
    EXPECT_FALSE(scene.netController->Connection()->IsClosed());
    EXPECT_FALSE(scene.errorUI->IsOpen());
}

TEST_F(NetControllerTest, SilenceEndsTheGameButAWallClockJumpDoesNot) {
    Connect();
    // A summer-time switch or a changed date moves the wall clock only.
    wall->Advance(1h);
    steady->Advance(3s);
    Platform::Engine::Step(AppTest::kDt);
    EXPECT_FALSE(scene.errorUI->IsOpen());
    steady->Advance(1ms);
    Platform::Engine::Step(AppTest::kDt);
    EXPECT_TRUE(ErrorShown("errors.disconnect"));
    EXPECT_TRUE(scene.netController->Connection()->IsClosed());
    EXPECT_EQ(Quits(), 0);
    scene.errorUI->Close();
    EXPECT_EQ(Quits(), 1);
}

TEST_F(NetControllerTest, BrokenStreamEndsTheGame) {
    Connect();
    peer.SendRaw(LoopbackPeer::FrameWithLength(0, "") + LoopbackPeer::Frame(PING));
    ASSERT_TRUE(StepUntil([&] { return scene.errorUI->IsOpen(); }));
    EXPECT_TRUE(ErrorShown("errors.disconnect"));
    EXPECT_EQ(NextFrame(200ms), std::nullopt); // the ping after the broken frame is never answered
}

// A server that fails at its first byte, again and again: its failure may arrive while the
// connection is still being wired, and it reaches the game every time. The silence clock never
// moves here, so a failure lost on the way would leave the game waiting for ever.
TEST_F(NetControllerTest, AServerFailingAtOnceIsReportedEveryTime) {
    Build(peer.Port(), false);
    struct Failure {
        const char* name;
        bool reset;
    };
    const Failure failures[] = {{"a frame of length 0", false}, {"a reset", true}};
    Platform::ScopedLogCapture log;
    for (int run = 0; run < 200; ++run) {
        const Failure& failure = failures[run % 2];
        SCOPED_TRACE(std::string(failure.name) + ", run " + std::to_string(run));
        LoopbackPeer server;
        // The server answers the connect on a thread of its own, as fast as it can.
        std::thread failing([&] {
            if (!server.Accept()) return;
            if (failure.reset) server.CloseClient(true);
            else server.SendRaw(LoopbackPeer::FrameWithLength(0, ""));
        });
        Ostrum::Net::Quarn::NetController* net = OwnController(server.Port());
        // The services join at the start; by then the end is wired and nothing has been read.
        bool wiredBeforeReading = false;
        net->OnStart.AddListener([&] {
            const auto& connection = net->Connection();
            wiredBeforeReading = connection->OnError.ListenerCount() > 0 &&
                                 connection->OnDeadActivity.ListenerCount() > 0 && connection->ReadCount() == 0;
        });
        const std::size_t endsBefore = log.Lines().size();
        const bool shown = StepUntil([&] { return scene.errorUI->IsOpen(); });
        failing.join();
        ASSERT_TRUE(shown);
        if (!net->Connection()) {
            // A reset can beat the connect itself: that is told as a failed connect, at once.
            EXPECT_TRUE(failure.reset);
            EXPECT_NE(scene.errorUI->MessageKey(), "errors.disconnect");
        } else {
            EXPECT_TRUE(wiredBeforeReading);
            EXPECT_EQ(scene.errorUI->MessageKey(), "errors.disconnect");
            int ends = 0;
            for (std::size_t i = endsBefore; i < log.Lines().size(); ++i)
                if (log.Lines()[i].text.find("Server connection ended") != std::string::npos) ++ends;
            EXPECT_EQ(ends, 1);
            EXPECT_TRUE(net->Connection()->IsClosed());
        }
        scene.errorUI->Close();
        ASSERT_FALSE(scene.errorUI->IsOpen());
        Platform::SceneObject::Destroy(net->GetSceneObject());
    }
    EXPECT_EQ(Quits(), 200);
}

// The game started again in this process builds the start-up scene once more: the connection it
// holds stays, and no second one is opened.
TEST_F(NetControllerTest, TheStartUpSceneBuiltAgainKeepsTheLivingConnection) {
    Connect();
    Ostrum::Net::Quarn::NetController* net = scene.netController;
    const auto connection = net->Connection();
    Platform::SceneManager::RegisterScene("Entrance", [this] { scene = Brevane::EntranceScene::Build(layout); });
    Platform::SceneManager::LoadScene("Entrance");
    Platform::Engine::Step(AppTest::kDt);
    EXPECT_EQ(scene.netController, net);
    EXPECT_EQ(Injection::NET.Get(), net);
    EXPECT_EQ(net->Connection(), connection);
    EXPECT_FALSE(connection->IsClosed());
    peer.SendFrame(PING);
    EXPECT_EQ(NextFrame(), PING);
    EXPECT_FALSE(peer.Accept(200ms)) << "a second connection was opened";
}

// A server sending pings as fast as it can and reading nothing: every frame hands the game a fixed
// share and logs a few lines, and the connection ends once the answers waiting to go out fill their
// queue.
TEST_F(NetControllerTest, AFloodingServerThatReadsNothingIsCutOffWithoutStallingTheGame) {
    // A small receive window, so the game's side, not the system's buffers, holds what waits.
    LoopbackPeer server(4, 8 << 10);
    Build(server.Port());
    ASSERT_TRUE(server.Accept());
    const auto connection = scene.netController->Connection();
    std::size_t handed = 0;
    connection->OnMessage.AddListener([&](const std::vector<uint8_t>&) { ++handed; });
    std::thread flood([&server] {
        std::string burst;
        for (int i = 0; i < 256; ++i) burst += LoopbackPeer::Frame(PING);
        // Until the game's end of the connection makes the send fail.
        try {
            for (;;) server.SendRaw(burst);
        } catch (const std::exception&) {
        }
    });
    Platform::ScopedLogCapture log;
    std::size_t mostHanded = 0;
    std::size_t mostLines = 0;
    const auto deadline = std::chrono::steady_clock::now() + 60s;
    while (!scene.errorUI->IsOpen() && std::chrono::steady_clock::now() < deadline) {
        handed = 0;
        const std::size_t linesBefore = log.Lines().size();
        Platform::Engine::Step(AppTest::kDt);
        mostHanded = std::max(mostHanded, handed);
        mostLines = std::max(mostLines, log.Lines().size() - linesBefore);
    }
    connection->Close(); // the flood's send fails from here on, whatever happened
    flood.join();
    ASSERT_TRUE(ErrorShown("errors.disconnect"));
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "reads nothing"));
    EXPECT_GT(mostHanded, 0u);
    EXPECT_LE(mostHanded, Ostrum::Net::Quarn::TcpConnection::Limits{}.maxMessagesPerPump);
    // Three lines of pings and the count of the rest, or the connection's end.
    EXPECT_LE(mostLines, 5u);
}

TEST_F(NetControllerTest, RefusedConnectShowsTheConnectionErrorAndQuits) {
    Build(ClosedLoopbackPort());
    EXPECT_TRUE(ErrorShown("errors.connection-fail"));
    EXPECT_EQ(scene.netController->GetTcpConnectionWrapper(), nullptr);
    scene.errorUI->Close();
    EXPECT_EQ(Quits(), 1);
}

// A server given by a name whose look-up hangs: the start goes on at the connect timeout with the
// error a server that does not answer gives, and closing it quits.
TEST_F(NetControllerTest, AHangingNameLookUpEndsTheConnectAtItsTimeout) {
    TestSupport::HeldNameLookup lookup;
    layout.serverAddress = "held.example";
    Build(peer.Port());
    EXPECT_TRUE(TestSupport::HeldNameLookup::Holding()) << "the start did not wait for the look-up";
    // As for a server that does not answer: only a refused connect has words of its own.
    EXPECT_TRUE(ErrorShown("errors.unknown"));
    EXPECT_EQ(scene.netController->GetTcpConnectionWrapper(), nullptr);
    EXPECT_FALSE(peer.Accept(100ms));
    scene.errorUI->Close();
    EXPECT_EQ(Quits(), 1);
}

TEST_F(NetControllerTest, SwitchedOffNothingConnectsAndRequestsAreDroppedQuietly) {
    Build(peer.Port(), false);
    EXPECT_FALSE(peer.Accept(100ms));
    EXPECT_EQ(scene.netController->GetTcpConnectionWrapper(), nullptr);
    Platform::ScopedLogCapture log;
    Injection::DAILY_QUEST_API->RequestDailyQuestState();
    Injection::DAILY_QUEST_API->RequestDailyQuestState();
    EXPECT_EQ(log.Count(Platform::LogLevel::Warning), 1);
    EXPECT_FALSE(scene.errorUI->IsOpen());
}

} // namespace
} // namespace NetTest
