/*
 * Opens a TCP connection within a single time limit, then moves bytes over it with blocking calls.
 * Connect turns the host into an address list through Resolve and hands the addresses in turn to
 * ConnectOne until one yields a socket, which is kept in fd_. One deadline, fixed at the start,
 * bounds the look-up and all the attempts together. Read and WriteAll then work on fd_ and need a
 * successful Connect first. Failures leave as SocketError carrying an errno value, whichever step
 * they came from.
 */
#include "platform/net/tcp_client.h"

#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>

#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace Platform::Net {
namespace {

[[noreturn]] void Fail(int code, const std::string& what) {
    throw SocketError(code, what + ": " + std::strerror(code));
}

// Frees the address list on every way out of Connect, including when Fail or Resolve throws.
struct AddressList {
    addrinfo* head = nullptr;
    ~AddressList() {
        if (head) freeaddrinfo(head);
    }
};

// Connects one socket to one address, waiting at most until the deadline. Answers the socket, or
// -1 with the failure's errno in error.
int ConnectOne(const addrinfo& address, std::chrono::steady_clock::time_point deadline, int sendBufferBytes,
               int& error) {
    const int fd = socket(address.ai_family, address.ai_socktype | SOCK_CLOEXEC, address.ai_protocol);
    if (fd < 0) {
        error = errno;
        return -1;
    }
    if (sendBufferBytes > 0) setsockopt(fd, SOL_SOCKET, SO_SNDBUF, &sendBufferBytes, sizeof sendBufferBytes);
    // The original flags are kept for the switch back below. Non-blocking mode makes connect
    // return with EINPROGRESS, so that poll can bound the wait.
    const int flags = fcntl(fd, F_GETFL, 0);
    fcntl(fd, F_SETFL, flags | O_NONBLOCK);
    int result = connect(fd, address.ai_addr, address.ai_addrlen);
    if (result != 0 && errno == EINPROGRESS) {
        for (;;) {
            // Worked out anew each turn, so an interrupted poll does not restart the full timeout.
            // Less than a whole millisecond counts as expired, and poll never gets a negative
            // timeout, which would mean waiting forever.
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0) {
                error = ETIMEDOUT;
                close(fd);
                return -1;
            }
            pollfd p{fd, POLLOUT, 0};
            const int ready = poll(&p, 1, static_cast<int>(left.count()));
            if (ready < 0 && errno == EINTR) continue;
            if (ready < 0) {
                error = errno;
                close(fd);
                return -1;
            }
            if (ready == 0) continue; // the deadline check above ends the wait
            // Becoming writable only says that the attempt has ended; SO_ERROR tells whether it
            // succeeded.
            int soError = 0;
            socklen_t len = sizeof soError;
            getsockopt(fd, SOL_SOCKET, SO_ERROR, &soError, &len);
            if (soError != 0) {
                error = soError;
                close(fd);
                return -1;
            }
            result = 0;
            break;
        }
    } else if (result != 0) {
        error = errno;
        close(fd);
        return -1;
    }
    // Read and WriteAll rely on a blocking socket: in non-blocking mode an ordinary wait would
    // surface as EAGAIN and be thrown as a failure.
    fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    const int one = 1;
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    return fd;
}

std::atomic<TcpClient::NameLookup> nameLookup{nullptr};

// One look-up handed to a worker thread. The caller takes the answer while it waits; once it has
// given up waiting, the worker frees the answer itself.
struct PendingLookup {
    std::mutex mutex;
    std::condition_variable answered;
    bool done = false;
    // Set under the mutex and only while done is false, so exactly one side ends up owning the
    // result.
    bool abandoned = false;
    // A getaddrinfo code, not an errno value, hence gai_strerror for its text.
    int rc = 0;
    addrinfo* result = nullptr;
};

// Numeric addresses answer at once on the calling thread. A name is looked up on a worker thread,
// since the system's look-up cannot be told a deadline and may wait on name servers for many
// seconds: at the deadline the caller goes on with ETIMEDOUT and the worker finishes alone.
void Resolve(const std::string& host, const std::string& service, std::chrono::steady_clock::time_point deadline,
             AddressList& list) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo numeric = hints;
    numeric.ai_flags = AI_NUMERICHOST;
    if (getaddrinfo(host.c_str(), service.c_str(), &numeric, &list.head) == 0) return;
    list.head = nullptr;

    const TcpClient::NameLookup lookup = nameLookup.load();
    auto pending = std::make_shared<PendingLookup>();
    try {
        // Everything is captured by value, because the worker may outlive this call and its
        // arguments.
        std::thread([pending, host, service, hints, lookup] {
            addrinfo* result = nullptr;
            const int rc = lookup ? lookup(host.c_str(), service.c_str(), &hints, &result)
                                  : getaddrinfo(host.c_str(), service.c_str(), &hints, &result);
            // Locked only after the look-up, so a slow one cannot keep the caller from giving up
            // at the deadline.
            std::lock_guard lock(pending->mutex);
            if (pending->abandoned) {
                if (rc == 0 && result) freeaddrinfo(result);
                return;
            }
            pending->rc = rc;
            pending->result = rc == 0 ? result : nullptr;
            pending->done = true;
            pending->answered.notify_all();
        }).detach();
    } catch (const std::system_error& e) {
        throw SocketError(EAGAIN, "Host \"" + host + "\" cannot be looked up: " + e.what());
    }
    std::unique_lock lock(pending->mutex);
    // The predicate covers an answer that arrived before the wait began, as well as spurious
    // wake-ups.
    if (!pending->answered.wait_until(lock, deadline, [&] { return pending->done; })) {
        pending->abandoned = true;
        throw SocketError(ETIMEDOUT, "Looking up host \"" + host + "\" took longer than the connect timeout");
    }
    if (pending->rc != 0)
        throw SocketError(EHOSTUNREACH, "Host \"" + host + "\" does not resolve: " + gai_strerror(pending->rc));
    // Ownership passes to the caller's list, which frees it.
    list.head = pending->result;
    pending->result = nullptr;
}

} // namespace

void TcpClient::SetNameLookup(NameLookup lookup) { nameLookup.store(lookup); }

TcpClient::~TcpClient() { Close(); }

void TcpClient::Connect(const std::string& host, int port, std::chrono::milliseconds timeout, int sendBufferBytes) {
    if (fd_ >= 0) throw SocketError(EISCONN, "The client is connected already");
    if (port <= 0 || port > 65535) throw SocketError(EINVAL, "Port " + std::to_string(port) + " is out of range");
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    AddressList list;
    const std::string service = std::to_string(port);
    Resolve(host, service, deadline, list);
    // Reported only if the list is empty; otherwise the last address's error replaces it.
    int error = EHOSTUNREACH;
    for (const addrinfo* a = list.head; a; a = a->ai_next) {
        const int fd = ConnectOne(*a, deadline, sendBufferBytes, error);
        if (fd >= 0) {
            fd_ = fd;
            return;
        }
        // The deadline is shared, so later addresses would have no time left; other errors move on
        // to the next address.
        if (error == ETIMEDOUT) break;
    }
    Fail(error, "Connecting to " + host + ":" + service + " failed");
}

std::size_t TcpClient::Read(uint8_t* buffer, std::size_t size) {
    for (;;) {
        const ssize_t n = recv(fd_, buffer, size, 0);
        if (n >= 0) return static_cast<std::size_t>(n);
        if (errno == EINTR) continue;
        Fail(errno, "Reading from the server failed");
    }
}

std::size_t TcpClient::Available() const {
    int count = 0;
    if (fd_ < 0 || ioctl(fd_, FIONREAD, &count) != 0 || count < 0) return 0;
    return static_cast<std::size_t>(count);
}

void TcpClient::WriteAll(const uint8_t* data, std::size_t size) {
    std::size_t done = 0;
    while (done < size) {
        // No SIGPIPE when the peer has gone: the failure comes back as EPIPE.
        const ssize_t n = send(fd_, data + done, size - done, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) Fail(errno, "Writing to the server failed");
        // send may take only part: if 4 of 10 bytes go, the next turn sends 6 from data + 4.
        done += static_cast<std::size_t>(n);
    }
}

void TcpClient::Shutdown() {
    // The descriptor stays open, so its number cannot be reused while another thread is still
    // inside recv or send.
    if (fd_ >= 0) shutdown(fd_, SHUT_RDWR);
}

void TcpClient::Close() {
    if (fd_ < 0) return;
    close(fd_);
    // Makes a second Close harmless and lets Connect be called again.
    fd_ = -1;
}

} // namespace Platform::Net
