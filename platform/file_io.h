#pragma once
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// The small file and text steps that every durable file of the game (the settings, the saved-game
// slots, the local profile) takes the same way.
namespace Platform::FileIo {

uint64_t Fnv1a(std::string_view data);

// The whole text as a number, nothing before or after it.
template <class T>
bool ParseNumber(std::string_view s, T& out) {
    if (s.empty()) return false;
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// Writes all of it, going on after interrupted writes; false on an error (errno set).
bool WriteAll(int fd, std::string_view data);
std::string ErrnoText();
// Larger than any file of the game's own; a file past it is refused rather than read on.
inline constexpr std::size_t MAX_READ_BYTES = 16u << 20;
// The whole file, or none with the reason: the system's, or that it is no plain file (a folder, a
// FIFO, a device such as a link to /dev/zero: refused without waiting on it) or is above `limit`.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& file, std::string& error,
                                         std::size_t limit = MAX_READ_BYTES);
// The current UTC date and time as 20261227-145625, for the names of kept files.
std::string UtcStamp();
// Renames without replacing anything: false with errno EEXIST when the target exists.
bool RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to);
// Moves `from` to `base` in its folder (base-2, base-3... when taken); where it went, or none
// (errno set).
std::optional<std::filesystem::path> MoveToFreeName(const std::filesystem::path& from, const std::string& base);
// Makes a rename inside the folder durable.
void SyncFolder(const std::filesystem::path& dir);
// ".<pid>-<n>-<salt>.tmp": tells apart the temporaries of two games, or two saves, in one folder.
std::string UniqueSuffix();

} // namespace Platform::FileIo
