#pragma once
#include <filesystem>
#include <string>

namespace Platform {

// One game per user data folder: two games saving into one folder would each overwrite the
// other's progress. The holder keeps an advisory lock (flock) on "brevane.lock" in the folder for
// as long as it lives. The descriptor closes on exec, so the lock goes with the image that took
// it: a hard restart's new image takes it again like any start.
class DataFolderLock {
public:
    enum class Result {
        Taken,  // this process holds the folder
        InUse,  // another process holds it
        Failed, // the lock file could not be made (error says why); nothing is held
    };

    DataFolderLock() = default;
    ~DataFolderLock() { Release(); }
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    // Creates the folder when missing; never waits for another holder.
    Result Take(const std::filesystem::path& folder, std::string& error);
    void Release();
    bool Held() const { return fd_ >= 0; }

    static std::filesystem::path LockFile(const std::filesystem::path& folder) { return folder / "brevane.lock"; }

private:
    int fd_ = -1;
};

} // namespace Platform
