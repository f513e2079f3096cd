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
    // False when the payload will not go out: the connection is closed or has failed. The caller
    // decides what a lost message means; nothing refused passes for sent.
    virtual bool Send(std::string_view payload) = 0;
};

} // namespace Ostrum::Net

namespace Ostrum::Net::Quarn {

// The framed connection. One reader thread scans the socket into payloads, one writer thread
// writes queued frames one whole frame at a time (so frames of concurrent senders never
// interleave), and the main thread's per-frame Pump hands payloads and failures on and watches
// for silence. Nothing here runs game code off the main thread.
//
// Every queue is bounded, so a server cannot take the game's frames or memory: the pump hands on
// a fixed share per frame, the reader stops reading while the received queue is full (the server
// then waits on its own socket), and a server that reads nothing until the outgoing queue is full
// has failed. The first failure, of whichever thread, is the connection's one failure: it is raised
// once, nothing is handed on after it, and every later send is refused.
class TcpConnection final : public ITcpConnection {
public:
    struct Limits {
        // Payloads received but not yet pumped; the reader waits while they hold more.
        std::size_t maxQueuedBytes = 4u << 20;
        // What one pump hands to the game at most: this many payloads, and no more bytes than this
        // (a single larger payload still goes, alone). The rest waits for the next frames.
        std::size_t maxMessagesPerPump = 64;
        std::size_t maxBytesPerPump = 256u << 10;
        // Frames waiting to be written. A send that finds them full fails the connection: a
        // server that lets this much pile up is not reading.
        std::size_t maxOutgoingBytes = 256u << 10;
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

    // Raised by the pump, once, with the text of the connection's failure (a read or write failure,
    // a broken stream, a full outgoing queue).
    Platform::Signal<const std::string&> OnError;
    // Raised by the pump once, when nothing arrived for longer than the silence limit.
    Platform::Signal<> OnDeadActivity;

    // Starts the reader and the writer; once only.
    void StartListening();
    // Stops both threads (a waiting read is woken), then releases the socket. Returns once no
    // thread of this connection is left; safe to call again and from the pump's handlers.
    void Close() override;
    // Queues one frame with this payload. Refused (false) once the connection is closed, dead or
    // failed; a send that finds the outgoing queue full fails the connection and is refused too.
    bool Send(std::string_view payload) override;

    // The main thread's work of one frame: the failure, or else the payloads that fit this frame's
    // share, then the silence check.
    void Pump();

    bool IsClosed() const { return closed_; }
    bool IsDead() const { return isDead_; }
    // A failure has been queued (whether or not a pump has raised it yet).
    bool HasFailed() const { return failed_; }
    // Socket reads the reader made, and how many of those returned no bytes.
    uint64_t ReadCount() const { return reads_; }
    uint64_t EmptyReadCount() const { return emptyReads_; }
    // Failures queued for the next pump.
    std::size_t PendingErrorCount();
    // Payloads received and waiting for a pump.
    std::size_t QueuedPayloadCount();

private:
    void ReadLoop();
    void WriteLoop();
    // Takes the lock's holder's failure as the connection's one failure, unless there is one.
    void FailLocked(std::string failure);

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
    std::size_t outgoingBytes_ = 0;
    bool stopping_ = false;
    // Set under the lock with the failure queued; read without it by the main thread.
    std::atomic<bool> failed_{false};
    bool failureRaised_ = false; // main thread only

    std::atomic<bool> isDead_{false};
    std::atomic<uint64_t> reads_{0};
    std::atomic<uint64_t> emptyReads_{0};
    bool started_ = false;
    std::atomic<bool> closed_{false};
    std::thread reader_;
    std::thread writer_;
};

} // namespace Ostrum::Net::Quarn
