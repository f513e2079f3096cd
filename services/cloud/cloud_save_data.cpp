/*
 * Helpers for the cloud summary: arithmetic that stops at the 32-bit limits, conversion to and
 * from YAML, and the comma-separated lists of unlocked locations and heroes. Pieces is the one
 * splitter of these lists; the readers and AddPiece rely on it to ignore empty entries.
 * ClientCloudSaving changes its record through these functions and calls KeepUnreadable when the
 * stored text does not read.
 */
#include "services/cloud/cloud_save_data.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <exception>
#include <limits>

#include "config/reflection/yaml_reader.h"
#include "config/reflection/yaml_writer.h"
#include "platform/log.h"
#include "platform/settings_store.h"

namespace Brevane::CloudSummary {

// Holds a value at the nearest 32-bit limit instead of letting it wrap: 3,000,000,000 becomes
// 2,147,483,647.
int32_t Saturated(int64_t value) {
    return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

// Two 32-bit values lie less than 2^32 apart, so a delta cut to 2^33 still reaches the limit from
// any total, and the cut never changes the result.
int32_t SaturatedAdd(int32_t total, int64_t delta) {
    // Both fit in 64 bits without overflow once the delta is held to the 32-bit span twice over.
    const int64_t limited = std::clamp<int64_t>(delta, -(int64_t{1} << 33), int64_t{1} << 33);
    return Saturated(int64_t{total} + limited);
}

std::string ToLogText(const CloudSaveData& data) {
    return "CloudSaveData: TutStep: " + std::to_string(data.TutStep) + ", HardCur: " + std::to_string(data.Hard) +
           ", TotalHard: " + std::to_string(data.TotalHard) + ", UnlockedLocation: " + data.Locs +
           ", UnlockedHeroes: " + data.Heroes;
}

std::string ToYaml(const CloudSaveData& data) { return Kolvent::Converting::ToYamlText(data); }

// Empty text counts as blank too. The characters are taken as unsigned because isspace is
// undefined for negative values other than EOF.
bool IsBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

// An empty result has two meanings, told apart by the problem text: blank input leaves it empty,
// while unreadable text or a null record fills it.
std::optional<CloudSaveData> FromYaml(const std::string& text, std::string& problem) {
    problem.clear();
    if (IsBlank(text)) return std::nullopt;
    try {
        if (std::shared_ptr<CloudSaveData> read = Kolvent::Converting::FromYamlText<CloudSaveData>(text)) return *read;
        problem = "it holds no record";
    } catch (const std::exception& e) {
        problem = e.what();
    }
    return std::nullopt;
}

std::vector<std::string> Pieces(const std::string& list) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    while (start <= list.size()) {
        // Without a further comma the piece runs to the end of the list. For ",1,,2" the empty
        // stretches are passed over and "1" and "2" remain; an empty list gives no pieces.
        const std::size_t comma = std::min(list.find(',', start), list.size());
        if (comma > start) pieces.push_back(list.substr(start, comma - start));
        start = comma + 1;
    }
    return pieces;
}

std::vector<int32_t> LocationNumbers(const CloudSaveData& data) {
    std::vector<int32_t> numbers;
    for (const std::string& piece : Pieces(data.Locs)) {
        int32_t number = 0;
        const auto r = std::from_chars(piece.data(), piece.data() + piece.size(), number);
        // The whole piece has to be a number that fits 32 bits: "3a" stops early, " 3" fails at
        // the space, and both are skipped. Order and duplicates are kept.
        if (r.ec != std::errc() || r.ptr != piece.data() + piece.size()) {
            Platform::Log::Error("Cloud summary: the location \"" + piece + "\" is no number and is skipped");
            continue;
        }
        numbers.push_back(number);
    }
    return numbers;
}

// Takes the part between the first two slashes: "heroes/knight/base" gives "knight". With one
// slash it is the rest after it, with none the whole text.
std::string HeroShortName(const std::string& heroPath) {
    const std::size_t first = heroPath.find('/');
    if (first == std::string::npos) return heroPath;
    const std::size_t second = heroPath.find('/', first + 1);
    return heroPath.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
}

std::vector<std::string> HeroPathsOf(const CloudSaveData& data, const std::vector<std::string>& heroPaths) {
    std::vector<std::string> matched;
    for (const std::string& piece : Pieces(data.Heroes)) {
        bool found = false;
        for (const std::string& path : heroPaths) {
            // A piece matches wherever it occurs in a path, so one piece may bring in several
            // paths. The result follows the order of the pieces, without repeats.
            if (path.find(piece) == std::string::npos) continue;
            found = true;
            if (std::find(matched.begin(), matched.end(), path) == matched.end()) matched.push_back(path);
        }
        if (!found) Platform::Log::Error("Cloud summary: no hero has the name \"" + piece + "\"; it is skipped");
    }
    return matched;
}

// Compares whole pieces, so "1" is not taken as present in "12". False means the list is
// unchanged, which lets ClientCloudSaving skip the save.
bool AddPiece(std::string& list, const std::string& piece) {
    const std::vector<std::string> pieces = Pieces(list);
    if (std::find(pieces.begin(), pieces.end(), piece) != pieces.end()) return false;
    // The comma is added to an empty list as well, giving ",3"; Pieces drops the empty start.
    list += ",";
    list += piece;
    return true;
}

std::string KeepUnreadable(const std::string& source, const std::string& text) {
    const std::string base = source + ".unreadable";
    std::string key = base;
    // Looks for a free key so that texts kept earlier survive: first "X.unreadable", then
    // "X.unreadable-2" and so on. The search ends at "-999", which is then used even if taken.
    for (int n = 2; Platform::SettingsStore::HasKey(key) && n < 1000; ++n) key = base + "-" + std::to_string(n);
    Platform::SettingsStore::SetString(key, text);
    return key;
}

} // namespace Brevane::CloudSummary
