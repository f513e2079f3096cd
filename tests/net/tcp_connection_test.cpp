// The threaded core of the server connection against our own peer on loopback. These tests also
// run in the ThreadSanitizer build (brevane_net_tsan_tests), so they use nothing beyond the core.
#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/net/tcp_client.h"
#include "platform/steady_clock.h"
#include "services/net/tcp_connection.h"
#include "tests/support/held_name_lookup.h"
#include "tests/support/loopback_peer.h"

namespace NetTest {
namespace {

using namespace std::chrono_literals;
using Ostrum::Net::Quarn::TcpConnection;

std::size_t ThreadCount() {
    std::size_t n = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/task")) ++n;
    return n;
}

// Waits, bounded, for the predicate; answers whether it came true.
bool Eventually(const std::function<bool()>& predicate, std::chrono::milliseconds timeout = 5s) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!predicate()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

class TcpConnectionTest : public ::testing::Test {
protected:
    void Open(TcpConnection::Limits limits = {}, int deadSeconds = 10) {
        auto client = std::make_unique<Platform::Net::TcpClient>();
        client->Connect("127.0.0.1", peer.Port(), 2s);
        ASSERT_TRUE(peer.Accept());
        connection = std::make_unique<TcpConnection>(std::move(client), deadSeconds, clock, limits);
        connection->OnMessage.AddListener([this](const std::vector<uint8_t>& p) { payloads.emplace_back(p.begin(), p.end()); });
        connection->OnError.AddListener([this](const std::string& e) { errors.push_back(e); });
        connection->OnDeadActivity.AddListener([this] { ++deaths; });
        connection->StartListening();
    }
    // Pumps, as the frames of the game do, until the predicate holds (bounded).
    bool PumpUntil(const std::function<bool()>& predicate, std::chrono::milliseconds timeout = 5s) {
        return Eventually([&] {
            connection->Pump();
            return predicate();
        }, timeout);
    }
    // Waits until the reader has made this many reads: the next bytes come in a read of their own.
    void AwaitReads(uint64_t count) { ASSERT_TRUE(Eventually([&] { return connection->ReadCount() >= count; })); }

    LoopbackPeer peer;
    std::shared_ptr<Platform::ManualSteadyClock> clock = std::make_shared<Platform::ManualSteadyClock>();
    std::unique_ptr<TcpConnection> connection;
    std::vector<std::string> payloads;
    std::vector<std::string> errors;
    int deaths = 0;
};

struct FramingCase {
    const char* name;
    std::vector<std::string> reads; // each sent once the reader has taken the previous one
    std::vector<std::string> payloads;
    bool fails;
};

TEST_F(TcpConnectionTest, FramesAreFoundWhereverTheReadsSplitThem) {
    const std::string big(Ostrum::Net::Quarn::FrameScanner::MAX_PAYLOAD, 'x');
    const std::vector<FramingCase> cases = {
        {"marker split over two reads", {"\xFE\xFE", "\xFE\xFE" + LoopbackPeer::FrameWithLength(3, "abc").substr(4)}, {"abc"}, false},
        {"window slides one byte", {std::string("\x00\xFE\xFE\xFE\xFE", 5) + LoopbackPeer::FrameWithLength(2, "hi").substr(4)}, {"hi"}, false},
        {"two frames in one read", {LoopbackPeer::Frame("one") + LoopbackPeer::Frame("two")}, {"one", "two"}, false},
        {"marker inside a payload", {LoopbackPeer::Frame("a\xFE\xFE\xFE\xFE" "b")}, {"a\xFE\xFE\xFE\xFE" "b"}, false},
        {"length 1", {LoopbackPeer::Frame("z")}, {"z"}, false},
        {"length of the largest payload", {LoopbackPeer::Frame(big)}, {big}, false},
        {"length 0", {LoopbackPeer::FrameWithLength(0, "") + LoopbackPeer::Frame("after")}, {}, true},
        {"length -1", {LoopbackPeer::FrameWithLength(-1, "") + LoopbackPeer::Frame("after")}, {}, true},
        {"length one over the largest", {LoopbackPeer::FrameWithLength(Ostrum::Net::Quarn::FrameScanner::MAX_PAYLOAD + 1, "x")}, {}, true},
    };
    for (const FramingCase& c : cases) {
        SCOPED_TRACE(c.name);
        peer.CloseClient();
        payloads.clear();
        errors.clear();
        Open();
        uint64_t reads = 0;
        for (const std::string& chunk : c.reads) {
            AwaitReads(reads);
            peer.SendRaw(chunk);
            ++reads;
        }
        if (c.fails) {
            ASSERT_TRUE(PumpUntil([&] { return !errors.empty(); }));
            EXPECT_NE(errors[0].find("frame length"), std::string::npos) << errors[0];
        } else {
            ASSERT_TRUE(PumpUntil([&] { return payloads.size() >= c.payloads.size(); }));
            EXPECT_TRUE(errors.empty());
        }
        EXPECT_EQ(payloads, c.payloads);
        connection->Close();
    }
}

TEST_F(TcpConnectionTest, SilenceEndsTheConnectionOnlyAfterTheLimit) {
    Open({}, 3);
    clock->Advance(3s);
    connection->Pump();
    EXPECT_EQ(deaths, 0); // exactly the limit is not more than it

    // A message resets the silence clock.
    peer.SendFrame("hello");
    ASSERT_TRUE(PumpUntil([&] { return payloads.size() == 1; }));
    clock->Advance(3s);
    connection->Pump();
    EXPECT_EQ(deaths, 0);
    clock->Advance(1ms);
    connection->Pump();
    EXPECT_EQ(deaths, 1);
    EXPECT_TRUE(connection->IsDead());
    clock->Advance(10s);
    connection->Pump();
    EXPECT_EQ(deaths, 1); // raised once
}

TEST_F(TcpConnectionTest, PeerClosingMidFrameNeitherSpinsNorEndsBeforeTheLimit) {
    Open({}, 5);
    peer.SendRaw(LoopbackPeer::FrameWithLength(10, "abc"));
    AwaitReads(1);
    peer.CloseClient();
    ASSERT_TRUE(Eventually([&] { return connection->EmptyReadCount() >= 1; }));
    const auto waitStart = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(300ms);
    // About one empty read every 100 ms, not thousands. A loaded machine may oversleep, so the
    // bound follows the time that really passed.
    const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - waitStart);
    EXPECT_LE(connection->EmptyReadCount(), static_cast<uint64_t>(waited.count() / 50 + 3));
    connection->Pump();
    EXPECT_TRUE(payloads.empty());
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(deaths, 0);
    clock->Advance(5s + 1ms);
    connection->Pump();
    EXPECT_EQ(deaths, 1);
}

TEST_F(TcpConnectionTest, ReceivedPayloadsAreBoundedUntilPumped) {
    TcpConnection::Limits limits;
    limits.maxQueuedBytes = 100;
    Open(limits);
    std::string burst;
    for (int i = 0; i < 40; ++i) burst += LoopbackPeer::Frame(std::string(100, static_cast<char>('a' + i % 26)));
    peer.SendRaw(burst);
    // The reader stops once the queue holds its limit: one read's worth at most.
    ASSERT_TRUE(Eventually([&] { return connection->ReadCount() >= 1; }));
    std::this_thread::sleep_for(100ms);
    connection->Pump();
    EXPECT_GE(payloads.size(), 1u);
    EXPECT_LE(payloads.size(), 11u);
    ASSERT_TRUE(PumpUntil([&] { return payloads.size() == 40; }));
    EXPECT_EQ(payloads[39], std::string(100, static_cast<char>('a' + 39 % 26)));
}

struct ShareCase {
    const char* name;
    std::size_t maxMessages;
    std::size_t maxBytes;
    std::vector<std::size_t> payloadSizes;
    std::vector<std::size_t> handedPerPump; // payloads each pump hands on, in turn
};

TEST_F(TcpConnectionTest, APumpHandsOnItsShareAndTheRestInOrderInTheNextFrames) {
    const std::vector<ShareCase> cases = {
        {"by count", 4, 1u << 20, std::vector<std::size_t>(10, 10), {4, 4, 2}},
        {"by bytes", 64, 25, std::vector<std::size_t>(5, 10), {2, 2, 1}},
        {"a payload over the bytes goes alone", 64, 25, {10, 100, 10}, {1, 1, 1}},
    };
    for (const ShareCase& c : cases) {
        SCOPED_TRACE(c.name);
        peer.CloseClient();
        payloads.clear();
        TcpConnection::Limits limits;
        limits.maxMessagesPerPump = c.maxMessages;
        limits.maxBytesPerPump = c.maxBytes;
        Open(limits);
        std::string burst;
        std::vector<std::string> sent;
        for (std::size_t i = 0; i < c.payloadSizes.size(); ++i) {
            sent.emplace_back(c.payloadSizes[i], static_cast<char>('a' + i));
            burst += LoopbackPeer::Frame(sent.back());
        }
        peer.SendRaw(burst);
        ASSERT_TRUE(Eventually([&] { return connection->QueuedPayloadCount() == sent.size(); }));
        for (std::size_t handed : c.handedPerPump) {
            const std::size_t before = payloads.size();
            connection->Pump();
            EXPECT_EQ(payloads.size() - before, handed);
        }
        EXPECT_EQ(payloads, sent);
        connection->Close();
    }
}

TEST_F(TcpConnectionTest, AServerThatReadsNothingFailsTheConnectionOnceTheOutgoingQueueIsFull) {
    TcpConnection::Limits limits;
    limits.maxOutgoingBytes = 64u << 10;
    Open(limits);
    // The peer never reads: the socket's buffers fill, then the queue behind them.
    const std::string payload(16u << 10, 'p');
    std::size_t accepted = 0;
    while (connection->Send(payload)) {
        ++accepted;
        ASSERT_LT(accepted, 8192u) << "128 MiB went out to a peer that reads nothing";
    }
    EXPECT_TRUE(connection->HasFailed());
    EXPECT_FALSE(connection->Send("x")) << "a failed connection refuses every send";
    // No frame has been raised yet: the failure is, once, at the next pump.
    connection->Pump();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("reads nothing"), std::string::npos) << errors[0];
    // What comes after the failure (here the peer's reset) is no second one.
    peer.CloseClient(true);
    for (int i = 0; i < 5; ++i) connection->Pump();
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_EQ(deaths, 0);
}

TEST_F(TcpConnectionTest, AWriteFailureReachesThePump) {
    // The reader waits on its full queue, so the reset is noticed by the writer.
    TcpConnection::Limits limits;
    limits.maxQueuedBytes = 1;
    Open(limits);
    peer.SendFrame("hold");
    AwaitReads(1);
    peer.CloseClient(true);
    // No pump meanwhile: the queue stays full and the reader keeps waiting.
    ASSERT_TRUE(Eventually([&] {
        connection->Send("are you there");
        return connection->PendingErrorCount() > 0;
    }));
    connection->Pump();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Writing"), std::string::npos) << errors[0];
}

TEST_F(TcpConnectionTest, SendsFromSeveralThreadsNeverInterleave) {
    // The peer reads only once every thread has sent: the queue holds the whole burst.
    TcpConnection::Limits limits;
    limits.maxOutgoingBytes = 4u << 20;
    Open(limits);
    constexpr int THREADS = 4;
    constexpr int EACH = 150;
    std::vector<std::thread> senders;
    for (int t = 0; t < THREADS; ++t)
        senders.emplace_back([this, t] {
            for (int i = 0; i < EACH; ++i) connection->Send(std::string(1 + (i * 37 + t * 11) % 3000, static_cast<char>('A' + t)));
        });
    for (auto& s : senders) s.join();
    int counts[THREADS] = {};
    for (int n = 0; n < THREADS * EACH; ++n) {
        const auto payload = peer.ReadFrame();
        ASSERT_TRUE(payload.has_value()) << "frame " << n << (peer.BrokenFrame() ? ": broken" : ": missing");
        const char letter = (*payload)[0];
        ASSERT_EQ(payload->find_first_not_of(letter), std::string::npos) << "frame " << n << " mixes senders";
        ++counts[letter - 'A'];
    }
    for (int t = 0; t < THREADS; ++t) EXPECT_EQ(counts[t], EACH);
}

TEST_F(TcpConnectionTest, CloseWakesABlockedReaderAndLeavesNoThread) {
    const std::size_t before = ThreadCount();
    Open();
    AwaitReads(0);
    EXPECT_EQ(ThreadCount(), before + 2);
    std::this_thread::sleep_for(20ms); // the reader is inside its read now
    connection->Close();
    EXPECT_EQ(ThreadCount(), before);
    EXPECT_TRUE(connection->IsClosed());
    EXPECT_FALSE(connection->Send("dropped")); // refused, and harmless, once closed
    connection->Close();
    connection.reset();
    EXPECT_FALSE(peer.ReadFrame(200ms).has_value());
}

TEST(TcpClientTest, RefusedAndUnansweredConnectsFailWithTheirReason) {
    Platform::Net::TcpClient refused;
    try {
        refused.Connect("127.0.0.1", ClosedLoopbackPort(), 2s);
        FAIL() << "connected to a closed port";
    } catch (const Platform::Net::SocketError& e) {
        EXPECT_EQ(e.Code, ECONNREFUSED);
    }

    // A listener that never accepts, its backlog filled: the next connect's handshake goes
    // unanswered, and the connect gives up after its timeout.
    LoopbackPeer full(0);
    std::vector<std::unique_ptr<Platform::Net::TcpClient>> fillers;
    bool timedOut = false;
    for (int i = 0; i < 8 && !timedOut; ++i) {
        auto client = std::make_unique<Platform::Net::TcpClient>();
        try {
            client->Connect("127.0.0.1", full.Port(), 300ms);
            fillers.push_back(std::move(client));
        } catch (const Platform::Net::SocketError& e) {
            EXPECT_EQ(e.Code, ETIMEDOUT);
            timedOut = true;
        }
    }
    EXPECT_TRUE(timedOut);
}

// The connect timeout holds for the name look-up too: a numeric address is never looked up, a
// name that answers in time connects, one that does not resolve fails at once, and one whose
// look-up hangs gives up at the deadline while the look-up is still waiting.
TEST(TcpClientTest, AHostNameIsLookedUpWithinTheConnectTimeout) {
    TestSupport::HeldNameLookup lookup;
    LoopbackPeer peer;
    struct Case {
        const char* host;
        int expectedError; // 0: connects
        int lookups;
    };
    const Case cases[] = {
        {"127.0.0.1", 0, 0},
        {"loopback.example", 0, 1},
        {"nowhere.example", EHOSTUNREACH, 1},
        {"held.example", ETIMEDOUT, 1},
    };
    int asked = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.host);
        Platform::Net::TcpClient client;
        int error = 0;
        try {
            client.Connect(c.host, peer.Port(), 300ms);
        } catch (const Platform::Net::SocketError& e) {
            error = e.Code;
        }
        EXPECT_EQ(error, c.expectedError);
        EXPECT_EQ(client.IsConnected(), c.expectedError == 0);
        if (c.expectedError == 0) EXPECT_TRUE(peer.Accept());
        asked += c.lookups;
        EXPECT_EQ(TestSupport::HeldNameLookup::Asked(), asked);
    }
    EXPECT_TRUE(TestSupport::HeldNameLookup::Holding()) << "the connect gave up before the look-up answered";
    TestSupport::HeldNameLookup::Release();
    EXPECT_TRUE(TestSupport::HeldNameLookup::WaitUntilFinished());
}

} // namespace
} // namespace NetTest
