// The server connection's per-message work on the main thread and the reader: one frame of 1 KiB
// scanned from the stream, parsed into a message and dispatched to a handler that converts its data;
// and one frame of the game's work on a connection that a server floods with pings.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "config/reflection/json_converter.h"
#include "items/daily_quest_components.h"
#include "platform/log.h"
#include "services/net/frame_scanner.h"
#include "services/net/message_dispatcher.h"
#include "services/net/message_parser.h"
#include "interfaces/net/message_type.h"
#include "services/net/net_controller.h"
#include "services/net/ping_ponger.h"
#include "services/net/tcp_connection.h"
#include "services/net/tcp_connection_wrapper.h"
#include "platform/net/tcp_client.h"
#include "tests/support/loopback_peer.h"

namespace {

class BenchConnection final : public Ostrum::Net::ITcpConnection {
public:
    void Close() override {}
    bool Send(std::string_view) override { return true; }
};

// A daily-quest answer padded with quests to 1 KiB of text.
std::string KilobytePayload() {
    Brevane::DailyQuestsData data;
    data.NextQuestsTime[Brevane::Rarity::Rare] = {Brevane::Rarity::Rare, 638400000000000000, Brevane::EquipmentSlotType::HEAD};
    Ostrum::Net::Message message(BrevaneProtocol::MessageType::REQUEST_DAILY_QUESTS, nullptr, false);
    std::string text;
    for (int i = 0;; ++i) {
        data.QuestsData.push_back({Brevane::Rarity::Common, i, Brevane::EquipmentSlotType::WEAPON});
        message.MessageData = Kolvent::Converting::ToJson(data);
        const std::string next = BrevaneProtocol::ObjToJsonToBytesConverter::Text(message);
        if (next.size() > 1024) break;
        text = next;
    }
    return text;
}

void BM_KilobyteFrameScannedParsedDispatched(benchmark::State& state) {
    Platform::Log::SetSink([](Platform::LogLevel, std::string_view) {});
    auto connection = std::make_shared<BenchConnection>();
    auto wrapper = std::make_shared<Ostrum::Net::TcpConnectionWrapper>(
        connection, Ostrum::Net::MessageParser(std::make_shared<BrevaneProtocol::ObjToJsonToBytesConverter>(),
                                               std::make_shared<BrevaneProtocol::JsonDeserializer>()));
    Ostrum::Net::MessageDispatcher<BrevaneProtocol::MessageType> dispatcher(
        wrapper, [](int16_t n) { return static_cast<BrevaneProtocol::MessageType>(n); });
    std::size_t quests = 0;
    dispatcher.AddHandler(BrevaneProtocol::MessageType::REQUEST_DAILY_QUESTS, 0, [&](const nlohmann::ordered_json& data) {
        quests += wrapper->GetMessageData<Brevane::DailyQuestsData>(data).QuestsData.size();
    });
    const std::string payload = KilobytePayload();
    const std::vector<uint8_t> frame = Ostrum::Net::Quarn::FrameScanner::Frame(payload);
    Ostrum::Net::Quarn::FrameScanner scanner;
    for (auto _ : state) {
        scanner.Feed(frame.data(), frame.size(), [&](std::vector<uint8_t>&& p) { connection->OnMessage.Invoke(p); });
    }
    benchmark::DoNotOptimize(quests);
    state.counters["payload_bytes"] = static_cast<double>(payload.size());
    Platform::Log::Reset();
}
BENCHMARK(BM_KilobyteFrameScannedParsedDispatched)->Unit(benchmark::kMicrosecond);

constexpr const char* PING = R"({"MessageType":2,"Error":false,"MessageData":null})";

// A connection wired as the game wires it, against our server on loopback that sends pings as fast
// as it can and reads nothing.
struct FloodedConnection {
    NetTest::LoopbackPeer server;
    std::shared_ptr<Ostrum::Net::Quarn::TcpConnection> connection;
    std::shared_ptr<Ostrum::Net::TcpConnectionWrapper> wrapper;
    std::unique_ptr<Ostrum::Net::MessageDispatcher<BrevaneProtocol::MessageType>> dispatcher;
    std::unique_ptr<Ostrum::Net::Quarn::PingPonger> ponger;
    std::thread flood;

    explicit FloodedConnection(const std::shared_ptr<Ostrum::Net::FrameLogLimiter>& log) {
        auto client = std::make_unique<Platform::Net::TcpClient>();
        client->Connect("127.0.0.1", server.Port(), std::chrono::seconds(2),
                        Ostrum::Net::Quarn::NetController::SEND_BUFFER_BYTES);
        server.Accept();
        connection = std::make_shared<Ostrum::Net::Quarn::TcpConnection>(std::move(client), 30);
        wrapper = std::make_shared<Ostrum::Net::TcpConnectionWrapper>(
            connection, Ostrum::Net::MessageParser(std::make_shared<BrevaneProtocol::ObjToJsonToBytesConverter>(),
                                                   std::make_shared<BrevaneProtocol::JsonDeserializer>()));
        dispatcher = std::make_unique<Ostrum::Net::MessageDispatcher<BrevaneProtocol::MessageType>>(
            wrapper, [](int16_t n) { return static_cast<BrevaneProtocol::MessageType>(n); });
        dispatcher->SetLog(log);
        ponger = std::make_unique<Ostrum::Net::Quarn::PingPonger>(*dispatcher, wrapper);
        flood = std::thread([this] {
            std::string burst;
            for (int i = 0; i < 256; ++i) burst += NetTest::LoopbackPeer::Frame(PING);
            try {
                for (;;) server.SendRaw(burst); // until the client's close makes it fail
            } catch (const std::exception&) {
            }
        });
        connection->StartListening();
    }
    ~FloodedConnection() {
        connection->Close();
        flood.join();
    }
};

// One frame of the game's work on a connection flooded with pings: the frame's full share parsed,
// dispatched, answered and logged. The connection ends once its unread answers fill their queue;
// the next one is opened outside the timing, as is the wait for the share. The frame budget at 60
// frames a second is 16.7 ms.
void BM_FrameUnderAPingFloodFromAServerThatReadsNothing(benchmark::State& state) {
    Platform::Log::SetSink([](Platform::LogLevel, std::string_view) {});
    auto log = std::make_shared<Ostrum::Net::FrameLogLimiter>();
    std::unique_ptr<FloodedConnection> flooded;
    std::size_t handed = 0;
    int64_t connections = 0;
    const std::size_t share = Ostrum::Net::Quarn::TcpConnection::Limits{}.maxMessagesPerPump;
    for (auto _ : state) {
        state.PauseTiming();
        if (!flooded || flooded->connection->HasFailed()) {
            flooded.reset();
            flooded = std::make_unique<FloodedConnection>(log);
            flooded->connection->OnMessage.AddListener([&](const std::vector<uint8_t>&) { ++handed; });
            ++connections;
        }
        // Every frame timed is a full one: the flood has queued at least the frame's share.
        while (flooded->connection->QueuedPayloadCount() < share && !flooded->connection->HasFailed())
            std::this_thread::yield();
        state.ResumeTiming();
        flooded->connection->Pump();
        log->EndFrame();
    }
    flooded.reset();
    state.counters["messages_per_frame"] = static_cast<double>(handed) / static_cast<double>(state.iterations());
    state.counters["connections_cut_off"] = static_cast<double>(connections);
    Platform::Log::Reset();
}
BENCHMARK(BM_FrameUnderAPingFloodFromAServerThatReadsNothing)->Unit(benchmark::kMicrosecond);

} // namespace
