/*
 * Wraps the system calls for reading, writing, naming and moving files so that interrupted calls
 * and taken names are dealt with in one place. ReadWholeFile hands its reason back as text, while
 * WriteAll and the renames leave theirs in errno, to be read before another call changes it.
 * MoveToFreeName is a loop over RenameNoReplace and relies on its EEXIST to tell a taken name from
 * a real failure.
 */
#include "platform/file_io.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace Platform::FileIo {

uint64_t Fnv1a(std::string_view data) {
    uint64_t h = 1469598103934665603ull;
    // Read as unsigned char, so a byte above 127 is not sign-extended into the upper bits. Empty
    // data returns the starting value.
    for (unsigned char c : data) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

bool WriteAll(int fd, std::string_view data) {
    const char* p = data.data();
    std::size_t left = data.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        // A write may take less than it was given: of 10 bytes with 4 taken, the next turn offers
        // the remaining 6.
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

std::string ErrnoText() { return std::strerror(errno); }

std::optional<std::string> ReadWholeFile(const std::filesystem::path& file, std::string& error, std::size_t limit) {
    // Not blocking: a FIFO in the file's place would hold the open until a writer came.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        error = ErrnoText();
        return std::nullopt;
    }
    // Callers pass ErrnoText() as the argument, so the reason is taken before close can change
    // errno.
    auto refuse = [fd, &error](std::string why) -> std::optional<std::string> {
        error = std::move(why);
        ::close(fd);
        return std::nullopt;
    };
    struct stat info{};
    // Asks the open descriptor and not the path, so the file checked is the one read below even if
    // the name is given to another file meanwhile.
    if (::fstat(fd, &info) != 0) return refuse(ErrnoText());
    if (S_ISDIR(info.st_mode)) return refuse("it is a folder");
    if (!S_ISREG(info.st_mode)) return refuse("it is not a plain file");
    std::string text;
    char buf[1 << 16];
    // The text never grows past the limit, so limit minus its size cannot wrap below zero. With a
    // limit of 100 and 90 bytes read, 10 more are accepted and 11 are refused.
    while (true) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            return refuse(ErrnoText());
        }
        if (n == 0) break;
        // A file that grows while it is read is cut off here as well.
        if (static_cast<std::size_t>(n) > limit - text.size())
            return refuse("it is larger than " + std::to_string(limit) + " bytes");
        text.append(buf, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return text;
}

// Counts whole seconds: two calls within one second give the same text, so a name built from it
// still needs a check for being taken.
std::string UtcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    ::gmtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

bool RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    // These two mean that the no-replace rename is not supported here; with another error, such as
    // EEXIST, the caller gets errno as it is.
    if (errno != EINVAL && errno != ENOSYS) return false;
    // A file system without the no-replace rename: a hard link fails on an existing target.
    if (::link(from.c_str(), to.c_str()) != 0) return false;
    ::unlink(from.c_str());
    return true;
}

std::optional<std::filesystem::path> MoveToFreeName(const std::filesystem::path& from, const std::string& base) {
    // Tries base, then base-2 up to base-999.
    for (int n = 1; n < 1000; ++n) {
        std::filesystem::path to = from.parent_path() / (n == 1 ? base : base + "-" + std::to_string(n));
        if (RenameNoReplace(from, to)) return to;
        if (errno != EEXIST) return std::nullopt;
    }
    errno = EEXIST;
    return std::nullopt;
}

// Best effort: a folder that cannot be opened is passed over silently. An empty path, which
// parent_path gives for a bare file name, means the current folder.
void SyncFolder(const std::filesystem::path& dir) {
    const int dfd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
}

std::string UniqueSuffix() {
    // Atomic, so saves on different threads get different numbers; the salt is drawn once per
    // process.
    static std::atomic<uint64_t> counter{0};
    static const uint32_t salt = std::random_device{}();
    char buf[96];
    std::snprintf(buf, sizeof buf, ".%ld-%llu-%08x.tmp", static_cast<long>(::getpid()),
                  static_cast<unsigned long long>(++counter), static_cast<unsigned>(salt));
    return buf;
}

} // namespace Platform::FileIo
