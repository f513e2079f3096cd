#pragma once
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace NetTest {

// Our own game server for tests: listens on 127.0.0.1 on a port the system picks, takes one
// client, and speaks the frames byte by byte as the test scripts them. Every wait is bounded.
class LoopbackPeer {
public:
    // receiveBufferBytes: the socket's receive buffer, 0 for the system's (which grows to megabytes on
    // loopback); a small one makes a peer that reads nothing fill the client's side soon.
    explicit LoopbackPeer(int backlog = 4, int receiveBufferBytes = 0);
    ~LoopbackPeer();
    LoopbackPeer(const LoopbackPeer&) = delete;
    LoopbackPeer& operator=(const LoopbackPeer&) = delete;

    int Port() const { return port_; }
    // Takes the waiting client; false when none came in time.
    bool Accept(std::chrono::milliseconds timeout = std::chrono::seconds(5));
    void SendRaw(std::string_view bytes);
    void SendRaw(const std::vector<uint8_t>& bytes);
    void SendFrame(std::string_view payload);
    // The next whole frame's payload; none when none arrived in time or the stream broke the
    // protocol (BrokenFrame() then says so).
    std::optional<std::string> ReadFrame(std::chrono::milliseconds timeout = std::chrono::seconds(5));
    bool BrokenFrame() const { return broken_; }
    // Closes the client's socket: gracefully, or with a reset (unsent bytes dropped).
    void CloseClient(bool reset = false);

    // The marker, the little-endian length as given, and the bytes.
    static std::string Frame(std::string_view payload);
    static std::string FrameWithLength(int32_t length, std::string_view payload);

private:
    bool TakeFrame(std::string& payload);

    int listenFd_ = -1;
    int clientFd_ = -1;
    int port_ = 0;
    std::string inbox_;
    bool broken_ = false;
};

// A port on 127.0.0.1 where nothing listens (a connect there is refused).
int ClosedLoopbackPort();

} // namespace NetTest
