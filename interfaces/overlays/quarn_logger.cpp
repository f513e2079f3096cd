/*
 * Writes a prefixed message to the engine log at the level its type maps to.
 */
#include "interfaces/overlays/quarn_logger.h"

#include "platform/log.h"

namespace Ostrum::Quarn {

void QuarnLogger::Log(LogType level, std::string_view message) const {
    // Tested first, so a switched-off logger builds no string.
    if (!IsActive) return;
    std::string line = logPrefix_;
    line.append(message);
    switch (level) {
    case LogType::Error: Platform::Log::Error(line); break;
    case LogType::Warning: Platform::Log::Warning(line); break;
    case LogType::Log: Platform::Log::Info(line); break;
    case LogType::Assert:
    case LogType::Exception: break;
    }
}

} // namespace Ostrum::Quarn
