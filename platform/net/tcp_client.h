#pragma once
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

struct addrinfo;

namespace Platform::Net {

// A failed socket operation with the system's error number (errno; ETIMEDOUT for a connect that
// ran out of time).
class SocketError : public std::runtime_error {
public:
    SocketError(int code, const std::string& message) : std::runtime_error(message), Code(code) {}
    int Code;
};

// One blocking TCP client socket. The connect runs on the calling thread and gives up after its
// timeout; afterwards one thread may read while another writes, and Shutdown, from any thread,
// wakes a read that is waiting for bytes.
class TcpClient {
public:
    TcpClient() = default;
    ~TcpClient();
    TcpClient(const TcpClient&) = delete;
    TcpClient& operator=(const TcpClient&) = delete;

    // Resolves the host (name or numeric address) and connects to the first address that answers.
    // The timeout covers both: a name whose look-up has not answered by then fails the connect
    // like a server that does not answer. Throws SocketError: ECONNREFUSED when refused,
    // ETIMEDOUT when no answer came within timeout, EHOSTUNREACH when the name does not resolve.
    // sendBufferBytes above 0 fixes the system's send buffer at that size (it would otherwise grow
    // to megabytes), so what a peer has not taken stays with the caller, who can see it.
    void Connect(const std::string& host, int port, std::chrono::milliseconds timeout, int sendBufferBytes = 0);

    // How host names are looked up (getaddrinfo's form; the answer is freed with freeaddrinfo).
    // Numeric addresses never reach it. None restores the system's look-up.
    using NameLookup = int (*)(const char* host, const char* service, const addrinfo* hints, addrinfo** result);
    static void SetNameLookup(NameLookup lookup);
    bool IsConnected() const { return fd_ >= 0; }

    // Waits for bytes and reads up to size of them; 0 once the peer has closed its side (or after
    // Shutdown). Throws SocketError on a failure.
    std::size_t Read(uint8_t* buffer, std::size_t size);
    // Bytes that a read would return at once without waiting.
    std::size_t Available() const;
    // Writes every byte or throws SocketError.
    void WriteAll(const uint8_t* data, std::size_t size);
    // Ends both directions: a waiting read returns 0, later writes fail. Safe from any thread.
    void Shutdown();
    // Releases the socket; only once no other thread is inside Read or WriteAll.
    void Close();

private:
    int fd_ = -1;
};

} // namespace Platform::Net
