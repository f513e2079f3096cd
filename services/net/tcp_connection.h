#pragma once
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/signal.h"
#include "platform/steady_clock.h"
#include "services/net/frame_scanner.h"

namespace Platform::Net {
class TcpClient;
}

namespace Ostrum::Net {

// What the services need of a server connection: payloads in, payloads out.
class ITcpConnection {
public:
    virtual ~ITcpConnection() = default;
    // Raised on the main thread with each payload received, in arrival order.
    Platform::Signal<const std::vector<uint8_t>&> OnMessage;
    virtual void Close() = 0;
    virtual void Send(std::string_view payload) = 0;
};

} // namespace Ostrum::Net

namespace Ostrum::Net::Quarn {

// The framed connection. One reader thread scans the socket into payloads, one writer thread
// writes queued frames one whole frame at a time (so frames of concurrent senders never
// interleave), and the main thread's per-frame Pump hands payloads and failures on and watches
// for silence. Nothing here runs game code off the main thread.
class TcpConnection final : public ITcpConnection {
public:
    struct Limits {
        // Payloads received but not yet pumped; the reader waits while they hold more.
        std::size_t maxQueuedBytes = 4u << 20;
        // After the peer has closed, a read returns no bytes at once: wait this long between them.
        std::chrono::milliseconds emptyReadPause{100};
    };

    TcpConnection(std::unique_ptr<Platform::Net::TcpClient> client, int deadActivityTimeInSeconds,
                  std::shared_ptr<const Platform::ISteadyClock> clock = nullptr);
    TcpConnection(std::unique_ptr<Platform::Net::TcpClient> client, int deadActivityTimeInSeconds,
                  std::shared_ptr<const Platform::ISteadyClock> clock, Limits limits);
    ~TcpConnection() override;
    TcpConnection(const TcpConnection&) = delete;
    TcpConnection& operator=(const TcpConnection&) = delete;

    // Raised by the pump with the text of a read or write failure.
    Platform::Signal<const std::string&> OnError;
    // Raised by the pump once, when nothing arrived for longer than the silence limit.
    Platform::Signal<> OnDeadActivity;

    // Starts the reader and the writer; once only.
    void StartListening();
    // Stops both threads (a waiting read is woken), then releases the socket. Returns once no
    // thread of this connection is left; safe to call again and from the pump's handlers.
    void Close() override;
    // Queues one frame with this payload; dropped once the connection is closed.
    void Send(std::string_view payload) override;

    // The main thread's work of one frame: failures, then payloads, then the silence check.
    void Pump();

    bool IsClosed() const { return closed_; }
    bool IsDead() const { return isDead_; }
    // Socket reads the reader made, and how many of those returned no bytes.
    uint64_t ReadCount() const { return reads_; }
    uint64_t EmptyReadCount() const { return emptyReads_; }
    // Failures queued for the next pump.
    std::size_t PendingErrorCount();

private:
    void ReadLoop();
    void WriteLoop();

    std::unique_ptr<Platform::Net::TcpClient> client_;
    std::chrono::seconds deadActivityTime_;
    std::shared_ptr<const Platform::ISteadyClock> clock_;
    Limits limits_;
    std::chrono::steady_clock::time_point lastActivityTime_;
    FrameScanner scanner_; // reader thread only

    std::mutex lock_;
    std::condition_variable readerWake_;
    std::condition_variable writerWake_;
    std::deque<std::vector<uint8_t>> messages_;
    std::size_t queuedBytes_ = 0;
    std::deque<std::string> errors_;
    std::deque<std::vector<uint8_t>> outgoing_;
    bool stopping_ = false;

    std::atomic<bool> isDead_{false};
    std::atomic<uint64_t> reads_{0};
    std::atomic<uint64_t> emptyReads_{0};
    bool started_ = false;
    std::atomic<bool> closed_{false};
    std::thread reader_;
    std::thread writer_;
};

} // namespace Ostrum::Net::Quarn
