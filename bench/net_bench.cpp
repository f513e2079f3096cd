// The server connection's per-message work on the main thread and the reader: one frame of 1 KiB
// scanned from the stream, parsed into a message and dispatched to a handler that converts its data.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "config/reflection/json_converter.h"
#include "items/daily_quest_components.h"
#include "platform/log.h"
#include "services/net/frame_scanner.h"
#include "services/net/message_dispatcher.h"
#include "services/net/message_parser.h"
#include "services/net/message_type.h"
#include "services/net/tcp_connection_wrapper.h"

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

} // namespace
