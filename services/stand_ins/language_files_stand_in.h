#pragma once
// Local stand-in for the localisation controller until the descriptions and localisation subsystem
// exists: reads the language file of the current language so the error overlay shows its texts.
#include <map>
#include <optional>
#include <string>

#include "app/api/translations.h"

namespace Brevane {

class LanguageTableStandIn final : public ITranslations {
public:
    // "LanguageResources/<code>-<code>.translation.txt" in the shipped folder.
    static std::string FileOf(const std::string& languageCode);
    // Lines split at line ends; a line holding "=" is a translation (key before the first "=",
    // value after it, where a backslash followed by n is a line break).
    static LanguageTableStandIn Parse(const std::string& text);

    std::optional<std::string> GetString(const std::string& key) const override;
    std::size_t Count() const { return table_.size(); }

    // Sets the language from the system language when the setting is empty ("ru" for Russian or
    // Ukrainian, "en" otherwise), loads its file as the current table and reloads on every change.
    static void Install();

private:
    std::map<std::string, std::string> table_;
};

} // namespace Brevane
