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

void TcpConnection::Send(std::string_view payload) {
    if (closed_) return;
    std::vector<uint8_t> frame = FrameScanner::Frame(payload);
    {
        std::lock_guard<std::mutex> guard(lock_);
        if (stopping_) return;
        outgoing_.push_back(std::move(frame));
    }
    writerWake_.notify_one();
}

std::size_t TcpConnection::PendingErrorCount() {
    std::lock_guard<std::mutex> guard(lock_);
    return errors_.size();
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
            if (!stopping_) errors_.push_back(e.what());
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
            errors_.push_back(scanner_.Failure());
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
        }
        try {
            client_->WriteAll(frame.data(), frame.size());
        } catch (const std::exception& e) {
            std::lock_guard<std::mutex> guard(lock_);
            if (stopping_) return;
            errors_.push_back(e.what());
            // Nothing more goes out on a broken stream.
            outgoing_.clear();
            return;
        }
    }
}

void TcpConnection::Pump() {
    if (closed_) return;
    const auto now = clock_->Now();
    for (;;) {
        std::string error;
        {
            std::lock_guard<std::mutex> guard(lock_);
            if (errors_.empty()) break;
            error = std::move(errors_.front());
            errors_.pop_front();
        }
        OnError.Invoke(error);
        if (closed_) return;
    }
    // Only what had arrived when the pump began: a peer sending without pause cannot hold one
    // frame in here for ever.
    decltype(messages_) arrived;
    {
        std::lock_guard<std::mutex> guard(lock_);
        arrived.swap(messages_);
        queuedBytes_ = 0;
    }
    if (!arrived.empty()) readerWake_.notify_one();
    for (auto& payload : arrived) {
        OnMessage.Invoke(payload);
        lastActivityTime_ = now;
        if (closed_) return;
    }
    if (!isDead_ && now - lastActivityTime_ > deadActivityTime_) {
        isDead_ = true;
        OnDeadActivity.Invoke();
    }
}

} // namespace Ostrum::Net::Quarn
