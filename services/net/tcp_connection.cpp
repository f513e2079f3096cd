#include "services/net/tcp_connection.h"

#include <exception>
#include <utility>

#include "platform/net/tcp_client.h"

namespace Ostrum::Net::Quarn {

TcpConnection::TcpConnection(std::unique_ptr<Platform::Net::TcpClient> client, int deadActivityTimeInSeconds,
                             std::shared_ptr<const Platform::ISteadyClock> clock)
    : TcpConnection(std::move(client), deadActivityTimeInSeconds, std::move(clock), Limits{}) {}

TcpConnection::TcpConnection(std::unique_ptr<Platform::Net::TcpClient> client, int deadActivityTimeInSeconds,
                             std::shared_ptr<const Platform::ISteadyClock> clock, Limits limits)
    : client_(std::move(client)),
      deadActivityTime_(deadActivityTimeInSeconds),
      clock_(clock ? std::move(clock) : std::make_shared<Platform::SystemSteadyClock>()),
      limits_(limits),
      lastActivityTime_(clock_->Now()) {}

TcpConnection::~TcpConnection() { Close(); }

void TcpConnection::StartListening() {
    if (started_ || closed_ || !client_) return;
    started_ = true;
    reader_ = std::thread([this] { ReadLoop(); });
    writer_ = std::thread([this] { WriteLoop(); });
}

void TcpConnection::Close() {
    if (closed_.exchange(true)) return;
    {
        std::lock_guard<std::mutex> guard(lock_);
        stopping_ = true;
    }
    readerWake_.notify_all();
    writerWake_.notify_all();
    // Wakes a read waiting for bytes and a write waiting for room.
    if (client_) client_->Shutdown();
    if (reader_.joinable()) reader_.join();
    if (writer_.joinable()) writer_.join();
    if (client_) client_->Close();
}

bool TcpConnection::Send(std::string_view payload) {
    if (closed_ || failed_ || isDead_) return false;
    std::vector<uint8_t> frame = FrameScanner::Frame(payload);
    {
        std::lock_guard<std::mutex> guard(lock_);
        if (stopping_ || failed_) return false;
        // A frame larger than the whole queue still goes when nothing waits before it.
        if (!outgoing_.empty() && outgoingBytes_ + frame.size() > limits_.maxOutgoingBytes) {
            FailLocked("The server reads nothing: " + std::to_string(outgoingBytes_) + " bytes in " +
                       std::to_string(outgoing_.size()) + " frames wait to be sent");
            return false;
        }
        outgoingBytes_ += frame.size();
        outgoing_.push_back(std::move(frame));
    }
    writerWake_.notify_one();
    return true;
}

void TcpConnection::FailLocked(std::string failure) {
    if (stopping_ || failed_) return;
    failed_ = true;
    errors_.push_back(std::move(failure));
    // Nothing more goes out on a failed connection.
    outgoing_.clear();
    outgoingBytes_ = 0;
}

std::size_t TcpConnection::PendingErrorCount() {
    std::lock_guard<std::mutex> guard(lock_);
    return errors_.size();
}

std::size_t TcpConnection::QueuedPayloadCount() {
    std::lock_guard<std::mutex> guard(lock_);
    return messages_.size();
}

void TcpConnection::ReadLoop() {
    uint8_t buffer[1024];
    for (;;) {
        {
            std::unique_lock<std::mutex> guard(lock_);
            // A full queue waits for the pump; nothing more is read meanwhile.
            readerWake_.wait(guard, [&] { return stopping_ || queuedBytes_ < limits_.maxQueuedBytes; });
            if (stopping_) return;
        }
        if (isDead_) return;
        std::size_t n = 0;
        try {
            n = client_->Read(buffer, sizeof buffer);
        } catch (const std::exception& e) {
            std::lock_guard<std::mutex> guard(lock_);
            FailLocked(e.what());
            return;
        }
        ++reads_;
        if (n == 0) {
            // The peer has closed its side (or Close shut it): no spinning; the silence limit
            // ends the connection.
            ++emptyReads_;
            std::unique_lock<std::mutex> guard(lock_);
            readerWake_.wait_for(guard, limits_.emptyReadPause, [&] { return stopping_; });
            continue;
        }
        std::vector<std::vector<uint8_t>> done;
        const bool fine = scanner_.Feed(buffer, n, [&](std::vector<uint8_t>&& payload) { done.push_back(std::move(payload)); });
        std::lock_guard<std::mutex> guard(lock_);
        for (auto& payload : done) {
            queuedBytes_ += payload.size();
            messages_.push_back(std::move(payload));
        }
        if (!fine) {
            FailLocked(scanner_.Failure());
            return;
        }
    }
}

void TcpConnection::WriteLoop() {
    for (;;) {
        std::vector<uint8_t> frame;
        {
            std::unique_lock<std::mutex> guard(lock_);
            writerWake_.wait(guard, [&] { return stopping_ || !outgoing_.empty(); });
            if (stopping_) return;
            frame = std::move(outgoing_.front());
            outgoing_.pop_front();
            outgoingBytes_ -= frame.size();
        }
        try {
            client_->WriteAll(frame.data(), frame.size());
        } catch (const std::exception& e) {
            std::lock_guard<std::mutex> guard(lock_);
            FailLocked(e.what());
            return;
        }
    }
}

void TcpConnection::Pump() {
    if (closed_ || failureRaised_) return;
    const auto now = clock_->Now();
    std::string failure;
    bool failed = false;
    {
        // The flag and its failure are set together under the lock.
        std::lock_guard<std::mutex> guard(lock_);
        failed = failed_;
        if (failed && !errors_.empty()) failure = std::move(errors_.front());
        errors_.clear();
    }
    if (failed) {
        // Whatever arrived before the failure is moot: the connection ends with it.
        failureRaised_ = true;
        OnError.Invoke(failure);
        return;
    }
    // This frame's share only: a peer sending without pause cannot hold a frame in here, and what
    // is left waits, in order, for the next frames.
    std::vector<std::vector<uint8_t>> share;
    {
        std::lock_guard<std::mutex> guard(lock_);
        std::size_t bytes = 0;
        while (!messages_.empty() && share.size() < limits_.maxMessagesPerPump) {
            const std::size_t size = messages_.front().size();
            if (!share.empty() && bytes + size > limits_.maxBytesPerPump) break;
            bytes += size;
            queuedBytes_ -= size;
            share.push_back(std::move(messages_.front()));
            messages_.pop_front();
        }
    }
    if (!share.empty()) readerWake_.notify_one();
    for (auto& payload : share) {
        OnMessage.Invoke(payload);
        lastActivityTime_ = now;
        // A handler may have closed it, or its answer found the server not reading.
        if (closed_ || failed_) return;
    }
    if (!isDead_ && now - lastActivityTime_ > deadActivityTime_) {
        isDead_ = true;
        OnDeadActivity.Invoke();
    }
}

} // namespace Ostrum::Net::Quarn
