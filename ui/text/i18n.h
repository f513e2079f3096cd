#pragma once
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace MultiLanguage {

// The language table of the current language, read from the shipped language files.
// A file is UTF-8 text cut into lines at CR LF only; a line holding "=" is a translation: the key
// is everything before the first "=", the text everything after it, nothing trimmed, and a
// backslash followed by n in the text is a line break.
class I18N {
public:
    static constexpr char separator = '=';
    // Under the shipped-files folder.
    static constexpr const char* LANGUAGE_FOLDER = "LanguageResources";

    // The codes a language file ships for; the settings' language list offers these.
    static const std::vector<std::string>& ShippedLanguages();
    static bool IsShippedLanguage(const std::string& code);
    // "ru" for a Russian or Ukrainian phone, "en" for any other.
    static std::string GetSystemLanguage();
    // "LanguageResources/<code>-<code>.translation.txt".
    static std::string FileOf(const std::string& code);

    // Makes the code current and loads its file, read whole before it returns.
    static void SwitchLanguage(const std::string& code);
    // Replaces the table by the current language's file; a missing file leaves an empty table.
    static void LoadDataFromClientFile();
    // Replaces the table by the translations of a file's text (the name is for the log).
    static void LoadFromText(const std::string& text, const std::string& sourceName);

    static const std::string& Language();
    // The text of the key, empty when the table lacks it.
    static std::string GetString(const std::string& key);
    static std::optional<std::string> Find(const std::string& key);
    static std::size_t Count();
    // Adds pairs to the current table; a key it already holds keeps its text (logged).
    static void AddTranslations(const std::map<std::string, std::string>& translations);

    // The steps of loading.
    static std::vector<std::string> GetLinesFromFile(const std::string& path);
    static std::vector<std::string> SplitLines(const std::string& text);
    static bool IsLineTranslation(const std::string& line);
    static std::string ParseEscapeCharacters(const std::string& line);

    // No table and no language (tests).
    static void Reset();
};

} // namespace MultiLanguage
