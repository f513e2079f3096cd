#pragma once
#include <filesystem>
#include <string>

namespace Platform {

// One game per user data folder: two games saving into one folder would each overwrite the
// other's progress. The holder keeps an advisory lock (flock) on "brevane.lock" in the folder for
// as long as it lives. The descriptor closes on exec, except across the game's own restart: the
// restart hands the held lock to its new image (the descriptor's number in HANDOVER_VARIABLE),
// whose Take keeps it, so no other game can take the folder between the two.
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

    static constexpr const char* HANDOVER_VARIABLE = "BREVANE_DATA_FOLDER_LOCK_FD";

    // Creates the folder when missing; never waits for another holder. A lock on this folder's
    // file handed over by the restart that started this image is kept rather than taken anew.
    Result Take(const std::filesystem::path& folder, std::string& error);
    void Release();
    bool Held() const { return fd_ >= 0; }

    // Around the game's own restart: the lock last taken in this process, if still held, stays
    // open across the exec and is named to the new image; undone when the exec failed.
    static void HandOverForRestart();
    static void TakeBackAfterFailedRestart();

    static std::filesystem::path LockFile(const std::filesystem::path& folder) { return folder / "brevane.lock"; }

private:
    int fd_ = -1;
    // The lock a restart hands over: the one this process took last.
    static inline DataFolderLock* current_ = nullptr;
};

} // namespace Platform
