#pragma once
#include <memory>
#include <optional>
#include <string>

#include "platform/signal.h"

namespace Brevane {

// The language table of the current language as the application shell reads it: the error
// overlay shows its texts through it.
class ITranslations {
public:
    virtual ~ITranslations() = default;
    // The translation of the key, none when the current language has none.
    virtual std::optional<std::string> GetString(const std::string& key) const = 0;
};

class Translations {
public:
    static const ITranslations* Current() { return current_.get(); }
    // None (also when nothing was set) answers no translation for every key.
    static std::optional<std::string> GetString(const std::string& key) {
        return current_ ? current_->GetString(key) : std::nullopt;
    }
    // Raised after the table has been replaced, so shown texts follow a language change.
    static Platform::Signal<>& Changed() { return changed_; }
    static void Set(std::shared_ptr<const ITranslations> table) {
        current_ = std::move(table);
        changed_.Invoke();
    }
    static void Reset() {
        current_.reset();
        changed_.RemoveAllListeners();
    }

private:
    static inline std::shared_ptr<const ITranslations> current_;
    static inline Platform::Signal<> changed_;
};

} // namespace Brevane
