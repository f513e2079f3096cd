/*
 * Takes messages through parsing, dispatch and JSON conversion without a server, and checks
 * outgoing ones against their exact text. Each test that needs the chain builds its own
 * MessageWiring: Receive puts in a payload as if the server had sent it, and the sent list holds
 * what the wrapper gave to the connection. Wrong input has to end as a bad-message event, a
 * JsonReadError or a log line. The tests start at the payload or later, except the last, which
 * sends whole frames through the scanner first.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "config/reflection/json_converter.h"
#include "items/daily_quest_components.h"
#include "platform/log.h"
#include "services/net/frame_scanner.h"
#include "services/net/log_text.h"
#include "services/net/ping_ponger.h"
#include "tests/net/net_fixture.h"

namespace NetTest {
namespace {

using BrevaneProtocol::MessageType;
using Ostrum::Net::Message;
using Kolvent::Converting::FromJson;
using Kolvent::Converting::JsonReadError;
using Json = nlohmann::ordered_json;

// A frame of the payload, or with a made-up length when one is given (not -1).
std::string LoopbackFrame(const std::string& payload, int32_t length) {
    const std::vector<uint8_t> frame = Ostrum::Net::Quarn::FrameScanner::Frame(payload);
    std::string text(frame.begin(), frame.end());
    // The length sits in bytes 4 to 7, lowest byte first: 300 is written as 2C 01 00 00. The
    // payload is left alone, so the stated and the real length can disagree. The unsigned cast
    // keeps the shifts well defined for negative lengths.
    if (length != -1)
        for (int i = 0; i < 4; ++i) text[4 + i] = static_cast<char>((static_cast<uint32_t>(length) >> (8 * i)) & 0xFF);
    return text;
}

// Nested(3) is "[[[]]]": valid JSON whose depth is exactly the number given.
std::string Nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

TEST(NetMessagesTest, MessagesTravelAsTheirExactJsonText) {
    MessageWiring w;
    Brevane::DailyQuestsData data({{Brevane::Rarity::Rare, {Brevane::Rarity::Rare, 638400000000000000, Brevane::EquipmentSlotType::HEAD}}},
                                  {{Brevane::Rarity::Common, 2, Brevane::EquipmentSlotType::WEAPON}});
    w.wrapper->SendMessage(Message(MessageType::REQUEST_DAILY_QUESTS, nullptr, false));
    w.wrapper->SendMessage(Message(MessageType::BUY_HERO, Json("heroes/caf\xC3\xA9"), true));
    w.wrapper->SendMessage(Message(MessageType::REQUEST_DAILY_QUESTS, Kolvent::Converting::ToJson(data), false));
    ASSERT_EQ(w.connection->sent.size(), 3u);
    // A message without data still carries the member, as an explicit null.
    EXPECT_EQ(w.connection->sent[0], R"({"MessageType":12,"Error":false,"MessageData":null})");
    EXPECT_EQ(w.connection->sent[1], R"({"MessageType":11,"Error":true,"MessageData":"heroes/caf\u00e9"})");
    // Members in declaration order, enumerations as numbers, map keys by name.
    EXPECT_EQ(w.connection->sent[2],
              R"({"MessageType":12,"Error":false,"MessageData":{"NextQuestsTime":{"Rare":{"Rarity":3,)"
              R"("UnlockingTime":638400000000000000,"RewardType":4}},"QuestsData":[{"Rarity":1,"Location":2,"RewardType":8}]}})");

    // Read back, the state converts to what was sent; unknown members are ignored.
    Message back;
    const std::string text = w.connection->sent[2];
    ASSERT_TRUE(MakeParser().TryParseMessage(std::vector<uint8_t>(text.begin(), text.end()), back));
    const auto read = w.wrapper->GetMessageData<Brevane::DailyQuestsData>(back.MessageData);
    ASSERT_EQ(read.QuestsData.size(), 1u);
    EXPECT_EQ(read.QuestsData[0].Location, 2);
    // The value needs 64 bits, so this also shows that it is not narrowed on the way out or back.
    EXPECT_EQ(read.NextQuestsTime.at(Brevane::Rarity::Rare).UnlockingTime, 638400000000000000);
    // Rarity and RewardType are absent here, so a missing member is no reason to refuse the object
    // either.
    EXPECT_EQ(FromJson<Brevane::DailyQuestData>(Json::parse(R"({"Location":7,"Extra":[1,2]})")).Location, 7);
}

// A value that does not fit must throw, not be rounded, wrapped or replaced by a default. The
// first two cases sit on either side of the 32-bit limit: 2147483647 is taken, 2147483648 is not.
TEST(NetMessagesTest, DataOfTheWrongTypeOrRangeIsRefused) {
    struct Case {
        const char* json;
        bool fits;
    };
    // As a DailyQuestData: Rarity and RewardType are numbers naming a value, Location a 32-bit whole number.
    const std::vector<Case> cases = {
        {R"({"Rarity":3,"Location":2147483647,"RewardType":12})", true},
        {R"({"Location":2147483648})", false},
        {R"({"Location":2.9})", false},
        {R"({"Location":"2"})", false},
        {R"({"Location":null})", false},
        {R"({"Rarity":99})", false},
        {R"({"Rarity":"Rare"})", false},
        {R"([1,2,3])", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // The type of the exception matters: a caller that catches JsonReadError, as the fuzz
        // test's handler does, would let any other through.
        if (c.fits) EXPECT_NO_THROW(FromJson<Brevane::DailyQuestData>(Json::parse(c.json)));
        else EXPECT_THROW(FromJson<Brevane::DailyQuestData>(Json::parse(c.json)), JsonReadError);
    }
    // Cut to 16 bits, 70000 would quietly become 4464; in the next line -1 would become 255.
    EXPECT_THROW(FromJson<int16_t>(Json(70000)), JsonReadError);
    EXPECT_THROW(FromJson<uint8_t>(Json(-1)), JsonReadError);
    // Map keys are checked like values, so a name that is no rarity refuses the whole object.
    EXPECT_THROW(FromJson<Brevane::DailyQuestsData>(Json::parse(R"({"NextQuestsTime":{"Shiny":{}}})")), JsonReadError);
    // A key may also be the number as text: "4" is read as Epic.
    EXPECT_EQ(FromJson<Brevane::DailyQuestsData>(Json::parse(R"({"NextQuestsTime":{"4":{}}})")).NextQuestsTime.count(Brevane::Rarity::Epic), 1u);
}

TEST(NetMessagesTest, PayloadsThatAreNoMessageRaiseTheBadMessageEvent) {
    MessageWiring w;
    int handled = 0;
    // Both the ordinary and the error handler count, so a bad payload that slipped through as
    // either kind would show.
    w.dispatcher.AddHandler(MessageType::PONG, 0, [&](const Json&) { ++handled; }, [&](const Json&) { ++handled; });
    std::vector<std::string> bad;
    w.wrapper->OnBadMessage.AddListener([&](const std::string& text) { bad.push_back(text); });
    const std::vector<std::string> payloads = {
        "not json",
        R"([2])",
        R"({"Error":false})",
        R"({"MessageType":70000})",
        R"({"MessageType":2.9})",
        R"({"MessageType":2,"Error":"yes"})",
        R"({"MessageType":2,"MessageData":)" + Nested(65) + "}",
        "{\"MessageType\":2,\"MessageData\":\"\xFF\"", // cut short
    };
    for (const std::string& p : payloads) w.connection->Receive(p);
    EXPECT_EQ(handled, 0);
    // One event for each payload, none lost and none reported twice.
    ASSERT_EQ(bad.size(), payloads.size());
    // The byte FF is not ASCII and comes out as a question mark; the rest of the text is kept as
    // received.
    EXPECT_EQ(bad.back(), "{\"MessageType\":2,\"MessageData\":\"?\""); // decoded as ASCII

    // 64 levels in all are still a message.
    w.connection->Receive(R"({"MessageType":2,"MessageData":)" + Nested(63) + "}");
    // The outer object is one level and the arrays add 63, which makes 64; the refused payload
    // above had 66. The missing Error member does not stop the message.
    EXPECT_EQ(handled, 1);
    // Brackets inside strings do not count: the array and the object are the two levels here.
    EXPECT_TRUE(Kolvent::Converting::JsonDepthAtMost(R"(["[[[[", {"a":"]]]"}])", 2));
    // A check that called itself once per level could run out of stack on input this deep.
    EXPECT_FALSE(Kolvent::Converting::JsonDepthAtMost(Nested(100000), 64));
}

TEST(NetMessagesTest, DispatcherRunsHandlersByOrderAndKind) {
    MessageWiring w;
    std::vector<std::string> calls;
    // The numbers returned run on across message types, from 0 to 3 in the order of adding.
    EXPECT_EQ(w.dispatcher.AddHandler(MessageType::PONG, 5, [&](const Json&) { calls.push_back("five"); }), 0);
    EXPECT_EQ(w.dispatcher.AddHandler(MessageType::BUY_HERO, 0, [&](const Json& d) { calls.push_back("hero " + d.get<std::string>()); }), 1);
    EXPECT_EQ(w.dispatcher.AddHandler(MessageType::PONG, 0, [&](const Json&) { calls.push_back("zero a"); }), 2);
    EXPECT_EQ(w.dispatcher.AddHandler(MessageType::PONG, 0, [&](const Json&) { calls.push_back("zero b"); },
                                      [&](const Json& d) { calls.push_back("error " + d.get<std::string>()); }),
              3);

    w.connection->Receive(R"({"MessageType":2,"Error":false,"MessageData":null})");
    // The lower order number runs first, and equal ones run in the order they were added, though
    // "five" was added before both.
    EXPECT_EQ(calls, (std::vector<std::string>{"zero a", "zero b", "five"}));
    calls.clear();
    w.connection->Receive(R"({"MessageType":2,"Error":true,"MessageData":"late"})");
    // A message with Error set goes to the error callback alone; handlers added without one are
    // passed over.
    EXPECT_EQ(calls, (std::vector<std::string>{"error late"}));
    calls.clear();

    // A type without handlers, and a number no type has, are logged and dropped.
    Platform::ScopedLogCapture log;
    w.connection->Receive(R"({"MessageType":6,"Error":false,"MessageData":{"b":1,"a":"x\ny"}})");
    // 300 has no name and is logged by its number, whereas 70000 in the test above is refused as
    // no message.
    w.connection->Receive(R"({"MessageType":300,"Error":false})");
    EXPECT_TRUE(calls.empty());
    // The members keep the order they arrived in. The newline is escaped once as JSON and its
    // backslash doubled again for the log, hence the two backslashes.
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Info, R"(////////// GET_TIME: {"b":1,"a":"x\\ny"})"));
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Info, "////////// 300: "));
}

TEST(NetMessagesTest, EachPingIsAnsweredByOnePong) {
    MessageWiring w;
    // Constructing it is all the wiring needed: it is given the dispatcher to hear pings and the
    // wrapper to answer them.
    Ostrum::Net::Quarn::PingPonger ponger(w.dispatcher, w.wrapper);
    for (int i = 0; i < 3; ++i) w.connection->Receive(R"({"MessageType":2,"Error":false,"MessageData":null})");
    EXPECT_EQ(w.connection->sent, std::vector<std::string>(3, R"({"MessageType":2,"Error":false,"MessageData":null})"));
}

// A burst of one type within a frame costs a few lines and one count; the next frame starts afresh,
// and a type of its own in the same frame keeps its lines.
TEST(NetMessagesTest, ABurstOfMessagesInOneFrameIsSummarisedInTheLog) {
    MessageWiring w;
    // Three lines for each type in a frame; what goes beyond that is counted, not written.
    auto limiter = std::make_shared<Ostrum::Net::FrameLogLimiter>(3);
    w.dispatcher.SetLog(limiter);
    Platform::ScopedLogCapture log;
    for (int i = 0; i < 1000; ++i) w.connection->Receive(R"({"MessageType":2,"Error":false,"MessageData":null})");
    w.connection->Receive(R"({"MessageType":6,"Error":false,"MessageData":1})");
    // The summary is written here, after the GET_TIME line: 1000 pings less the 3 shown leave 997.
    limiter->EndFrame();
    std::vector<std::string> lines;
    for (const auto& line : log.Lines()) lines.push_back(line.text);
    EXPECT_EQ(lines, (std::vector<std::string>{"////////// PONG: ", "////////// PONG: ", "////////// PONG: ",
                                               "////////// GET_TIME: 1",
                                               "... and 997 more lines of \"PONG\" in this frame"}));
    log.Clear();
    w.connection->Receive(R"({"MessageType":2,"Error":false,"MessageData":null})");
    limiter->EndFrame();
    // The count was reset with the frame, so this ping gets its own line, and with nothing held
    // back there is no summary.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].text, "////////// PONG: ");
}

TEST(NetMessagesTest, ServerTextIsMadeSafeForTheLog) {
    // Control characters become visible escapes, so server text cannot start a line of its own or
    // steer a terminal. The backslash is doubled to tell a real one from an escape.
    EXPECT_EQ(Ostrum::Net::LogSafeText("a\nb\x1b[2J\x7f\\"), "a\\nb\\x1b[2J\\x7f\\\\");
    const std::string cut = Ostrum::Net::LogSafeText(std::string(5000, 'x'), 300);
    // The note gives the full length of 5000, so a reader can see how much was cut.
    EXPECT_EQ(cut, std::string(300, 'x') + "... (5000 bytes)");
}

// Random and mutated frames through the scanner, the parser and the dispatcher with a converting
// handler: nothing may crash, whatever arrives.
TEST(NetMessagesTest, SeededFuzzOfFramesNeverCrashes) {
    // The seed is fixed and numbers are drawn with the remainder operator, not with library
    // distributions, whose results may differ between standard libraries. A failing run can
    // therefore be repeated exactly.
    std::mt19937 random(20261227);
    MessageWiring w;
    int converted = 0;
    for (MessageType type : {MessageType::PONG, MessageType::REQUEST_DAILY_QUESTS, MessageType::BUY_HERO})
        w.dispatcher.AddHandler(type, 0, [&](const Json& data) {
            // Catches the refusal of unsuitable data and nothing else, so another kind of
            // exception would escape and fail the test.
            try {
                (void)FromJson<Brevane::DailyQuestsData>(data);
                ++converted;
            } catch (const JsonReadError&) {
            }
        }, [](const Json& data) { (void)data.dump(); });
    // Valid messages of the three handled types, so that lightly edited copies still get past the
    // parser often enough to reach the handlers.
    const std::vector<std::string> seeds = {
        R"({"MessageType":12,"Error":false,"MessageData":{"NextQuestsTime":{"Rare":{"Rarity":3,"UnlockingTime":5,"RewardType":4}},"QuestsData":[{"Rarity":1,"Location":2,"RewardType":8}]}})",
        R"({"MessageType":2,"Error":false,"MessageData":null})",
        R"({"MessageType":11,"Error":true,"MessageData":"heroes/novice"})",
    };
    // JSON punctuation, digits and the letters of true, false and null keep the edits close to
    // JSON.
    std::string alphabet = "{}[]\":,0123456789-+.eEtrufalsn \\";
    // Added as a list of characters because a string literal would end at the zero byte.
    alphabet += {'\xFE', '\0', '\xFF'};
    Platform::ScopedLogCapture quiet;
    Ostrum::Net::Quarn::FrameScanner scanner;
    int64_t bytes = 0;
    for (int i = 0; i < 10000; ++i) {
        std::string payload;
        // Even rounds edit a valid message in 1 to 6 places; odd rounds send 1 to 200 random
        // bytes.
        if (i % 2 == 0) {
            payload = seeds[random() % seeds.size()];
            const int edits = 1 + static_cast<int>(random() % 6);
            // An erase can leave nothing, and the remainder by a size of zero is undefined, so the
            // edits stop there.
            for (int e = 0; e < edits && !payload.empty(); ++e) {
                const std::size_t at = random() % payload.size();
                switch (random() % 3) {
                case 0: payload[at] = alphabet[random() % alphabet.size()]; break;
                case 1: payload.erase(at, 1 + random() % 8); break;
                default: payload.insert(at, 1, alphabet[random() % alphabet.size()]); break;
                }
            }
        } else {
            payload.resize(1 + random() % 200);
            for (char& c : payload) c = static_cast<char>(random() % 256);
        }
        // A frame of length 0 counts as a broken stream, so a message edited down to nothing is
        // sent as one byte instead.
        if (payload.empty()) payload = "{";
        // Now and then a broken frame: the scanner is then made afresh, as a new connection would be.
        std::string frame = LoopbackFrame(payload, random() % 50 == 0 ? static_cast<int32_t>(random()) : -1);
        bytes += static_cast<int64_t>(frame.size());
        // The scanner is kept from round to round, so bytes left waiting by one frame meet the
        // next. Complete payloads go on to the parser through the connection's own event.
        const bool fine = scanner.Feed(reinterpret_cast<const uint8_t*>(frame.data()), frame.size(),
                                       [&](std::vector<uint8_t>&& p) { w.connection->OnMessage.Invoke(p); });
        if (!fine) scanner = Ostrum::Net::Quarn::FrameScanner();
    }
    // Guards the test itself: without a conversion the frames would never have got as far as the
    // handlers.
    EXPECT_GT(converted, 0);
    EXPECT_GT(bytes, 0);
}

} // namespace
} // namespace NetTest
