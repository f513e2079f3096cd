#pragma once
#include <sstream>
#include <string>
#include <string_view>

namespace Ostrum::Quarn {

enum class LogType { Error, Assert, Warning, Log, Exception };

// Where game logic reports soft problems (a missing optional entity, a skipped node). The instance
// in the service locator is created switched off, so logging there costs nothing visible.
class QuarnLogger {
public:
    explicit QuarnLogger(std::string logPrefix, bool isActive = false)
        : logPrefix_(std::move(logPrefix)), IsActive(isActive) {}

    void Log(std::string_view message) { Log(LogType::Log, message); }
    // Writes the prefix and the message to the engine log at the error, warning or normal level;
    // assertions and exceptions write nothing, and nothing is written while switched off.
    void Log(LogType level, std::string_view message) const;

    // Any object by its text form.
    template <class T>
        requires(!std::is_convertible_v<const T&, std::string_view>)
    void Log(const T& value) {
        if (!IsActive) return;
        std::ostringstream out;
        out << value;
        Log(LogType::Log, out.str());
    }

    const std::string& LogPrefix() const { return logPrefix_; }

private:
    std::string logPrefix_;

public:
    bool IsActive = false;
};

} // namespace Ostrum::Quarn
