#include "platform/data_folder_lock.h"

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Platform {
namespace {

// The descriptor a restart handed over, when the variable names one that is open on this very
// lock file; the variable is gone afterwards either way, so nothing started later inherits it.
int HandedOver(const std::filesystem::path& file) {
    const char* named = std::getenv(DataFolderLock::HANDOVER_VARIABLE);
    if (!named) return -1;
    const std::string text = named;
    ::unsetenv(DataFolderLock::HANDOVER_VARIABLE);
    int fd = -1;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), fd);
    if (ec != std::errc() || end != text.data() + text.size() || fd < 0) return -1;
    struct stat held {}, onDisk {};
    if (::fstat(fd, &held) != 0 || ::stat(file.c_str(), &onDisk) != 0) return -1;
    if (held.st_dev != onDisk.st_dev || held.st_ino != onDisk.st_ino) return -1;
    // Held already by this descriptor, so this cannot wait; it fails for one that holds nothing
    // while another game holds the folder.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) return -1;
    ::fcntl(fd, F_SETFD, FD_CLOEXEC);
    return fd;
}

} // namespace

DataFolderLock::Result DataFolderLock::Take(const std::filesystem::path& folder, std::string& error) {
    Release();
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        error = "cannot create " + folder.string() + ": " + ec.message();
        return Result::Failed;
    }
    const std::filesystem::path file = LockFile(folder);
    if (const int handed = HandedOver(file); handed >= 0) {
        fd_ = handed;
        current_ = this;
        return Result::Taken;
    }
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        error = "cannot open " + file.string() + ": " + std::strerror(errno);
        return Result::Failed;
    }
    int rc = 0;
    do {
        rc = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        const int err = errno;
        ::close(fd);
        if (err == EWOULDBLOCK) return Result::InUse;
        error = "cannot lock " + file.string() + ": " + std::strerror(err);
        return Result::Failed;
    }
    fd_ = fd;
    current_ = this;
    return Result::Taken;
}

void DataFolderLock::Release() {
    if (current_ == this) current_ = nullptr;
    if (fd_ < 0) return;
    ::close(fd_);
    fd_ = -1;
}

void DataFolderLock::HandOverForRestart() {
    if (!current_ || current_->fd_ < 0) return;
    const int fd = current_->fd_;
    if (::fcntl(fd, F_SETFD, 0) != 0) return;
    ::setenv(HANDOVER_VARIABLE, std::to_string(fd).c_str(), 1);
}

void DataFolderLock::TakeBackAfterFailedRestart() {
    ::unsetenv(HANDOVER_VARIABLE);
    if (current_ && current_->fd_ >= 0) ::fcntl(current_->fd_, F_SETFD, FD_CLOEXEC);
}

} // namespace Platform
