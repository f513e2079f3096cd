#pragma once
#include <exception>
#include <stdexcept>
#include <string>

namespace Ostrum::Quarn {

// A failure of a socket operation, with the system's error code.
class SocketException : public std::runtime_error {
public:
    SocketException(int errorCode, const std::string& message) : std::runtime_error(message), ErrorCode(errorCode) {}
    int ErrorCode;
};

// Turns a failure into what the error overlay may show the player: always a translation key.
// The failure's own text is for developers only and goes to the engine log.
class UserException {
public:
    static constexpr int CONNECTION_REFUSED = 10061;
    static constexpr const char* CONNECTION_FAIL_KEY = "errors.connection-fail";
    static constexpr const char* UNKNOWN_KEY = "errors.unknown";

    static std::string GetText(const std::exception& ex);
};

} // namespace Ostrum::Quarn
