/*
 * Plays the server side of a framed TCP connection with blocking sockets. The constructor opens
 * the listening socket, Accept takes a client from it, and sending and reading then work on that
 * client's socket. Received bytes collect in inbox_, from which TakeFrame cuts whole frames, so a
 * frame may arrive in pieces or several at once. Once the stream breaks the framing, broken_ stays
 * set.
 */
#include "tests/support/loopback_peer.h"

#include <cerrno>
#include <stdexcept>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace NetTest {
namespace {

int ListenOnLoopback(int backlog, int& port, int receiveBufferBytes = 0) {
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) throw std::runtime_error("socket() failed");
    // Set before listening, so the accepted socket takes it and its window is sized by it.
    if (receiveBufferBytes > 0) setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &receiveBufferBytes, sizeof receiveBufferBytes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system choose; getsockname below reads back the port it bound.
    address.sin_port = 0;
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(fd, backlog) != 0) {
        close(fd);
        throw std::runtime_error("bind or listen on 127.0.0.1 failed");
    }
    socklen_t len = sizeof address;
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &len);
    port = ntohs(address.sin_port);
    return fd;
}

} // namespace

LoopbackPeer::LoopbackPeer(int backlog, int receiveBufferBytes) {
    listenFd_ = ListenOnLoopback(backlog, port_, receiveBufferBytes);
}

LoopbackPeer::~LoopbackPeer() {
    CloseClient();
    if (listenFd_ >= 0) close(listenFd_);
}

bool LoopbackPeer::Accept(std::chrono::milliseconds timeout) {
    pollfd p{listenFd_, POLLIN, 0};
    if (poll(&p, 1, static_cast<int>(timeout.count())) <= 0) return false;
    clientFd_ = accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
    return clientFd_ >= 0;
}

void LoopbackPeer::SendRaw(std::string_view bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        // send may take only part of the bytes, hence the loop; MSG_NOSIGNAL turns a closed
        // connection into an error instead of a SIGPIPE that would end the test process.
        const ssize_t n = send(clientFd_, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) throw std::runtime_error("the peer's send failed");
        done += static_cast<std::size_t>(n);
    }
}

void LoopbackPeer::SendRaw(const std::vector<uint8_t>& bytes) {
    SendRaw(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

void LoopbackPeer::SendFrame(std::string_view payload) { SendRaw(Frame(payload)); }

// The length is not checked against the payload, so a test can announce a wrong one. A length of 5
// is written as 05 00 00 00.
std::string LoopbackPeer::FrameWithLength(int32_t length, std::string_view payload) {
    std::string frame(4, '\xFE');
    const uint32_t bits = static_cast<uint32_t>(length);
    for (int i = 0; i < 4; ++i) frame += static_cast<char>((bits >> (8 * i)) & 0xFF);
    frame += payload;
    return frame;
}

std::string LoopbackPeer::Frame(std::string_view payload) {
    return FrameWithLength(static_cast<int32_t>(payload.size()), payload);
}

bool LoopbackPeer::TakeFrame(std::string& payload) {
    if (inbox_.size() < 8) return false;
    // The client writes nothing between frames: a frame must start right here.
    if (inbox_.compare(0, 4, std::string(4, '\xFE')) != 0) {
        broken_ = true;
        return false;
    }
    uint32_t length = 0;
    for (int i = 0; i < 4; ++i) length |= static_cast<uint32_t>(static_cast<uint8_t>(inbox_[4 + i])) << (8 * i);
    // Read as unsigned, a negative length is huge and fails the upper limit of 1048576 too.
    if (length == 0 || length > (1u << 20)) {
        broken_ = true;
        return false;
    }
    // An incomplete frame stays in the inbox untouched until more bytes arrive.
    if (inbox_.size() < 8 + length) return false;
    payload = inbox_.substr(8, length);
    inbox_.erase(0, 8 + length);
    return true;
}

std::optional<std::string> LoopbackPeer::ReadFrame(std::chrono::milliseconds timeout) {
    // One deadline covers the whole frame, so a client sending byte by byte cannot extend the
    // wait.
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    std::string payload;
    while (!TakeFrame(payload)) {
        if (broken_ || clientFd_ < 0) return std::nullopt;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return std::nullopt;
        pollfd p{clientFd_, POLLIN, 0};
        // A timeout or an interrupted poll goes round again, and the deadline check ends the loop.
        if (poll(&p, 1, static_cast<int>(left.count())) <= 0) continue;
        char buffer[4096];
        const ssize_t n = recv(clientFd_, buffer, sizeof buffer, 0);
        if (n <= 0) return std::nullopt;
        inbox_.append(buffer, static_cast<std::size_t>(n));
    }
    return payload;
}

void LoopbackPeer::CloseClient(bool reset) {
    if (clientFd_ < 0) return;
    if (reset) {
        // Lingering for zero seconds makes close send a reset instead of the normal shutdown.
        linger l{1, 0};
        setsockopt(clientFd_, SOL_SOCKET, SO_LINGER, &l, sizeof l);
    }
    close(clientFd_);
    clientFd_ = -1;
}

// Binds a port the system picks and closes it again, which leaves its number without a listener.
int ClosedLoopbackPort() {
    int port = 0;
    const int fd = ListenOnLoopback(1, port);
    close(fd);
    return port;
}

} // namespace NetTest
