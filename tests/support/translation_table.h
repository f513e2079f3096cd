#pragma once
// A language table held in memory, for tests that switch texts without the language files.
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "interfaces/api/translations.h"

namespace TestSupport {

class TranslationTable final : public Brevane::ITranslations {
public:
    explicit TranslationTable(std::map<std::string, std::string> table) : table_(std::move(table)) {}
    std::optional<std::string> GetString(const std::string& key) const override {
        const auto it = table_.find(key);
        return it == table_.end() ? std::nullopt : std::optional<std::string>(it->second);
    }

private:
    std::map<std::string, std::string> table_;
};

} // namespace TestSupport
