/*
 * Supplies translated texts from one shipped file per language. Install picks the language, loads
 * its table and listens for changes; each load parses the whole file into a new table and replaces
 * the current one.
 */
#include "services/stand_ins/language_files_stand_in.h"

#include <memory>

#include "app/settings/settings_controller.h"
#include "platform/application.h"
#include "platform/files.h"
#include "platform/log.h"

namespace Brevane {
namespace {

void LoadLanguage(const std::string& code) {
    const std::string file = LanguageTableStandIn::FileOf(code);
    std::optional<std::string> text = Platform::ShippedFiles::ReadAllText(file);
    if (!text) {
        Platform::Log::Error("The language file " + file + " cannot be read");
        // An empty table takes over, so texts of the previous language do not linger after a
        // failed load.
        Translations::Set(std::make_shared<LanguageTableStandIn>());
        return;
    }
    Translations::Set(std::make_shared<LanguageTableStandIn>(LanguageTableStandIn::Parse(*text)));
}

} // namespace

std::string LanguageTableStandIn::FileOf(const std::string& languageCode) {
    // The code is used twice: "ru" gives "LanguageResources/ru-ru.translation.txt".
    return "LanguageResources/" + languageCode + "-" + languageCode + ".translation.txt";
}

LanguageTableStandIn LanguageTableStandIn::Parse(const std::string& text) {
    LanguageTableStandIn out;
    std::size_t start = 0;
    // A last line without a line end is still read: end becomes the text's size, and start then
    // passes it and stops the loop.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Only the first "=" splits, so "a=b=c" gives key "a" and value "b=c"; lines without one
        // are skipped.
        if (const std::size_t eq = line.find('='); eq != std::string::npos) {
            std::string value;
            const std::string raw = line.substr(eq + 1);
            for (std::size_t i = 0; i < raw.size(); ++i) {
                // Only a backslash followed by n is converted; any other backslash, also one
                // ending the line, is kept as it stands.
                if (raw[i] == '\\' && i + 1 < raw.size() && raw[i + 1] == 'n') {
                    value.push_back('\n');
                    ++i;
                } else {
                    value.push_back(raw[i]);
                }
            }
            // A key that occurs twice keeps its later value.
            out.table_[line.substr(0, eq)] = std::move(value);
        }
        start = end + 1;
    }
    return out;
}

std::optional<std::string> LanguageTableStandIn::GetString(const std::string& key) const {
    auto it = table_.find(key);
    if (it == table_.end()) return std::nullopt;
    return it->second;
}

void LanguageTableStandIn::Install() {
    if (Settings::SettingsController::LANGUAGE().empty()) {
        const Platform::SystemLanguage system = Platform::Application::GetSystemLanguage();
        const bool russian =
            system == Platform::SystemLanguage::Russian || system == Platform::SystemLanguage::Ukrainian;
        Settings::SettingsController::SET_LANGUAGE(russian ? "ru" : "en");
    }
    LoadLanguage(Settings::SettingsController::LANGUAGE());
    // Added after the first load, so storing the default language above cannot cause a second load
    // through this listener.
    Settings::SettingsController::OnLanguageChanged().AddListener([](const std::string& code) { LoadLanguage(code); });
}

} // namespace Brevane
