#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace Platform {

// The folders the game reads and writes: the read-only content shipped with it and the user data
// folder where settings and local saves live.
class Paths {
public:
    static const std::filesystem::path& ContentFolder();
    static void SetContentFolder(std::filesystem::path folder);
    // $XDG_DATA_HOME/brevane, else ~/.local/share/brevane, unless set.
    static const std::filesystem::path& UserDataFolder();
    static void SetUserDataFolder(std::filesystem::path folder);
    static void Reset();
};

// Files shipped with the game, read synchronously. Paths are relative to the content folder; an
// absolute path or one that climbs out of the folder is refused.
class ShippedFiles {
public:
    static std::optional<std::string> ReadAllText(const std::string& relativePath);
    static bool Exists(const std::string& relativePath);
    // The checked full path, or none for a refused relative path.
    static std::optional<std::filesystem::path> Resolve(const std::string& relativePath);
};

} // namespace Platform
