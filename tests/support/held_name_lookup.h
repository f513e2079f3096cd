#pragma once
// A name look-up the test holds: while installed, "held.example" waits until the test lets it go
// (or for half a minute at most), "loopback.example" answers 127.0.0.1 at once and any other name
// does not resolve. It counts the names it was asked for.
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>

#include <netdb.h>

#include "platform/net/tcp_client.h"

namespace TestSupport {

class HeldNameLookup {
public:
    HeldNameLookup() {
        Reset();
        Platform::Net::TcpClient::SetNameLookup(&Lookup);
    }
    ~HeldNameLookup() {
        Release();
        WaitUntilFinished();
        Platform::Net::TcpClient::SetNameLookup(nullptr);
    }
    HeldNameLookup(const HeldNameLookup&) = delete;
    HeldNameLookup& operator=(const HeldNameLookup&) = delete;

    static int Asked() {
        std::lock_guard lock(S().mutex);
        return S().asked;
    }
    // Whether the held look-up is still waiting.
    static bool Holding() {
        std::lock_guard lock(S().mutex);
        return S().holding;
    }
    static void Release() {
        std::lock_guard lock(S().mutex);
        S().released = true;
        S().changed.notify_all();
    }
    // Until no held look-up runs any more, so none outlives the test.
    static bool WaitUntilFinished() {
        std::unique_lock lock(S().mutex);
        return S().changed.wait_for(lock, std::chrono::seconds(30), [] { return !S().holding; });
    }

private:
    struct State {
        std::mutex mutex;
        std::condition_variable changed;
        int asked = 0;
        bool holding = false;
        bool released = false;
    };
    static State& S() {
        static State state;
        return state;
    }
    static void Reset() {
        std::lock_guard lock(S().mutex);
        S().asked = 0;
        S().holding = false;
        S().released = false;
    }
    static int Lookup(const char* host, const char* service, const addrinfo* hints, addrinfo** result) {
        const std::string name = host ? host : "";
        {
            std::unique_lock lock(S().mutex);
            ++S().asked;
            if (name == "held.example") {
                S().holding = true;
                S().changed.notify_all();
                S().changed.wait_for(lock, std::chrono::seconds(30), [] { return S().released; });
                S().holding = false;
                S().changed.notify_all();
            }
        }
        if (name == "held.example" || name == "loopback.example")
            return getaddrinfo("127.0.0.1", service, hints, result);
        return EAI_NONAME;
    }
};

} // namespace TestSupport
