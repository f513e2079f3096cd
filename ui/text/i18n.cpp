/*
 * Loads a language file into a key-to-text table and installs it as the game's translations.
 * SwitchLanguage sets the code, the file is read whole and cut into lines, and each line with a
 * separator becomes one entry. The state here and the installed translations share the same table.
 * Lookups go through the installed one, while Count and AddTranslations first check that it is
 * still the table held here.
 */
#include "ui/text/i18n.h"

#include <memory>
#include <unordered_map>

#include "interfaces/api/translations.h"
#include "platform/application.h"
#include "platform/files.h"
#include "platform/log.h"

namespace MultiLanguage {
namespace {

class LanguageTable final : public Brevane::ITranslations {
public:
    // An absent key gives no value, which Find passes on, so callers can tell it from a key with
    // an empty text.
    std::optional<std::string> GetString(const std::string& key) const override {
        const auto it = texts.find(key);
        if (it == texts.end()) return std::nullopt;
        return it->second;
    }
    std::unordered_map<std::string, std::string> texts;
};

struct State {
    std::string language;
    std::shared_ptr<LanguageTable> table;
};

State& Current() {
    // Built on the first call, so it does not depend on the order in which static objects are set
    // up.
    static State state;
    return state;
}

// The table the game reads: ours, installed where the shell reads its texts.
void Install(std::shared_ptr<LanguageTable> table) {
    // This copy is taken before the pointer is moved away, and it is what later identity checks
    // compare with.
    Current().table = table;
    Brevane::Translations::Set(std::move(table));
}

// The first text of a key stays; a later one is an authoring fault worth naming.
void Add(LanguageTable& table, std::string key, std::string text, const std::string& where) {
    if (table.texts.contains(key)) {
        Platform::Log::Error("The key \"" + key + "\" is repeated " + where + "; its first text is kept");
        return;
    }
    table.texts.emplace(std::move(key), std::move(text));
}

} // namespace

const std::vector<std::string>& I18N::ShippedLanguages() {
    static const std::vector<std::string> codes{"en", "ru"};
    return codes;
}

bool I18N::IsShippedLanguage(const std::string& code) {
    for (const std::string& c : ShippedLanguages())
        if (c == code) return true;
    return false;
}

std::string I18N::GetSystemLanguage() {
    const Platform::SystemLanguage system = Platform::Application::GetSystemLanguage();
    return system == Platform::SystemLanguage::Russian || system == Platform::SystemLanguage::Ukrainian ? "ru" : "en";
}

std::string I18N::FileOf(const std::string& code) {
    return std::string(LANGUAGE_FOLDER) + "/" + code + "-" + code + ".translation.txt";
}

void I18N::SwitchLanguage(const std::string& code) {
    // The code is set first because loading derives the path from it; it stays current even when
    // its file cannot be read.
    Current().language = code;
    LoadDataFromClientFile();
}

void I18N::LoadDataFromClientFile() {
    const std::string path = FileOf(Current().language);
    std::optional<std::string> text = Platform::ShippedFiles::ReadAllText(path);
    if (!text) {
        Platform::Log::Error("The language file " + path + " cannot be read; every text stays empty");
        // An empty table replaces the old one, so texts of the previous language do not linger.
        Install(std::make_shared<LanguageTable>());
        return;
    }
    LoadFromText(*text, path);
}

void I18N::LoadFromText(const std::string& text, const std::string& sourceName) {
    // Entries go into a fresh table that is installed only when complete; until then lookups still
    // see the old one.
    auto table = std::make_shared<LanguageTable>();
    const std::vector<std::string> lines = SplitLines(text);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        if (!IsLineTranslation(line)) continue;
        const std::size_t at = line.find(separator);
        // The first separator splits the line: "a=b=c" gives key "a" and text "b=c". Escapes are
        // parsed in the text only, so a key keeps its backslashes.
        Add(*table, line.substr(0, at), ParseEscapeCharacters(line.substr(at + 1)),
            "in " + sourceName + " on line " + std::to_string(i + 1));
    }
    Install(std::move(table));
}

const std::string& I18N::Language() { return Current().language; }

std::string I18N::GetString(const std::string& key) { return Find(key).value_or(std::string()); }

std::optional<std::string> I18N::Find(const std::string& key) { return Brevane::Translations::GetString(key); }

std::size_t I18N::Count() {
    const State& s = Current();
    // Counts nothing when another translations object has been installed in place of this table.
    return s.table && Brevane::Translations::Current() == s.table.get() ? s.table->texts.size() : 0;
}

void I18N::AddTranslations(const std::map<std::string, std::string>& translations) {
    State& s = Current();
    // If another object is installed, a new empty table replaces it; otherwise the pairs would
    // land in a table that lookups do not read. The state is held by reference, so the loop below
    // sees the new table.
    if (!s.table || Brevane::Translations::Current() != s.table.get()) Install(std::make_shared<LanguageTable>());
    // These texts are stored as given, without escape parsing.
    for (const auto& [key, text] : translations) Add(*s.table, key, text, "among the added translations");
}

std::vector<std::string> I18N::GetLinesFromFile(const std::string& path) {
    std::optional<std::string> text = Platform::ShippedFiles::ReadAllText(path);
    // An unreadable file gives no lines at all, while an empty one gives a single empty line.
    if (!text) return {};
    return SplitLines(*text);
}

std::vector<std::string> I18N::SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find("\r\n", start);
        if (end == std::string::npos) {
            // The rest after the last break is always a line, even if empty: "a=1", CR LF, "b=2",
            // CR LF gives three lines. A lone LF stays inside its line.
            lines.push_back(text.substr(start));
            return lines;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
}

bool I18N::IsLineTranslation(const std::string& line) { return line.find(separator) != std::string::npos; }

std::string I18N::ParseEscapeCharacters(const std::string& line) {
    std::string out;
    out.reserve(line.size());
    for (std::size_t i = 0; i < line.size(); ++i) {
        // Needs both characters, so a backslash ending the text is copied as it is. The result is
        // never longer than the input, which makes the reserve enough.
        if (line[i] == '\\' && i + 1 < line.size() && line[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else {
            out += line[i];
        }
    }
    return out;
}

void I18N::Reset() {
    State& s = Current();
    s.language.clear();
    // With no table held, Count gives 0 and the next AddTranslations starts a new one.
    s.table.reset();
}

} // namespace MultiLanguage
