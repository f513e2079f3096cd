#include "interfaces/overlays/user_exception.h"

#include "platform/log.h"

namespace Ostrum::Quarn {

std::string UserException::GetText(const std::exception& ex) {
    if (const auto* socket = dynamic_cast<const SocketException*>(&ex); socket && socket->ErrorCode == CONNECTION_REFUSED)
        return CONNECTION_FAIL_KEY;
    // Raw failure texts name hosts, paths and codes: they go to the log, the player sees a key.
    Platform::Log::Error(std::string("Failure shown to the player as ") + UNKNOWN_KEY + ": " + ex.what());
    return UNKNOWN_KEY;
}

} // namespace Ostrum::Quarn
