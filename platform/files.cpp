/*
 * Decides where the game's folders are and reads shipped files from the content folder. Paths
 * holds both folders in one process-wide state, and ShippedFiles asks it anew on each call, so a
 * changed content folder applies from the next read. Exists and ReadAllText both go through
 * Resolve, which judges the relative path by its text before the disk is touched.
 */
#include "platform/files.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/log.h"

namespace Platform {
namespace {
struct PathState {
    std::filesystem::path content = "content";
    std::filesystem::path userData;
};
PathState& S() {
    static PathState s;
    return s;
}
std::filesystem::path DefaultUserData() {
    // A variable that is set but empty counts as unset. With neither variable the folder is
    // relative to the working directory.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "brevane";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "brevane";
    return std::filesystem::path(".brevane");
}
} // namespace

const std::filesystem::path& Paths::ContentFolder() { return S().content; }
void Paths::SetContentFolder(std::filesystem::path folder) { S().content = std::move(folder); }
const std::filesystem::path& Paths::UserDataFolder() {
    auto& s = S();
    // Empty means not decided yet: the environment is looked at on the first call, and later
    // changes to it have no effect until the folder is cleared.
    if (s.userData.empty()) s.userData = DefaultUserData();
    return s.userData;
}
void Paths::SetUserDataFolder(std::filesystem::path folder) { S().userData = std::move(folder); }
void Paths::Reset() {
    S().content = "content";
    S().userData.clear();
}

std::optional<std::filesystem::path> ShippedFiles::Resolve(const std::string& relativePath) {
    const std::filesystem::path rel(relativePath);
    if (relativePath.empty() || rel.is_absolute() || rel.has_root_name()) return std::nullopt;
    // Compares whole parts: "a/../b" is refused although it would stay inside, while "a/..b"
    // passes.
    for (const auto& part : rel)
        if (part == "..") return std::nullopt;
    return Paths::ContentFolder() / rel;
}

bool ShippedFiles::Exists(const std::string& relativePath) {
    auto p = Resolve(relativePath);
    std::error_code ec;
    return p && std::filesystem::is_regular_file(*p, ec);
}

std::optional<std::string> ShippedFiles::ReadAllText(const std::string& relativePath) {
    auto p = Resolve(relativePath);
    if (!p) {
        Log::Error("Refused to read \"" + relativePath + "\": not a path inside the content folder");
        return std::nullopt;
    }
    std::ifstream in(*p, std::ios::binary);
    // A file that cannot be opened gives none without a log line, unlike a refused path.
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    if (in.bad()) {
        Log::Error("Reading " + p->string() + " failed");
        return std::nullopt;
    }
    return ss.str();
}

} // namespace Platform
