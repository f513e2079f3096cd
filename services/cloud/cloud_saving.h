#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <boost/describe.hpp>

#include "interfaces/api/cloud_saving.h"
#include "platform/routine.h"
#include "platform/services.h"

namespace Brevane {

// The signed-in player's summary as this device last changed it, and when (local ticks), kept in
// the settings store beside the progress: a commit the process did not live to send leaves the
// slot older than the progress, and the start-up then keeps this copy rather than the slot's.
struct SignedInCloudCopy {
    CloudSaveData Summary;
    int64_t ChangedAt = 0;
};
BOOST_DESCRIBE_STRUCT(SignedInCloudCopy, (), (Summary, ChangedAt))

// The signed-in player's summary, kept in the platform's saved-game slot "BVsavedGame". Changes
// are folded into one commit 0.5 s of game time after the first of a burst; after each commit the
// slot is opened and read again for a fresh handle. While changes wait for their commit (or their
// last commit failed) a read keeps the held summary, so no change is lost to an older slot version.
// On the desktop's slot files the commit is written on the slot writer's thread and answers at a
// later frame, so no frame waits for the disk; a kill meanwhile leaves the slot's previous version
// whole and this device's copy (below) newer, which the next start keeps.
class CloudSaving final : public ICloudSaving {
public:
    static constexpr const char* SAVE_NAME = "BVsavedGame";
    static constexpr float SAVE_DELAY_SECONDS = 0.5f;
    static constexpr const char* LOAD_ERROR_KEY = "errors.load-save-fail";

    CloudSaving() = default;
    ~CloudSaving() override;
    CloudSaving(const CloudSaving&) = delete;
    CloudSaving& operator=(const CloudSaving&) = delete;

    const ::Brevane::CloudSaveData& CloudSaveData() const override;
    // Opens the slot and reads it; exactly one of the callbacks is called.
    void LoadGame(LoadCallback onLoad, ErrorCallback onError) override;
    void SaveData(const ::Brevane::CloudSaveData& record) override;
    void SaveTutorial(int32_t step) override;
    void IncreaseTotalHard(int64_t delta) override;
    void SetHard(int64_t hard) override;
    void AddUnlockedLocation(int32_t location) override;
    void AddUnlockedHero(const std::string& heroPath) override;
    // The commit that waits for its delay (or follows a failed one) goes out now, and this returns
    // once it and any commit under way are written.
    void CommitPending() override;
    // Waits until the commits under way are written and their answers taken (main thread).
    static void WaitForCommits();

    // Where the local copy (below) is kept in the settings store.
    static constexpr const char* LOCAL_KEY = "SignedInCloudData";

    // Of two versions the first offered wins only with a strictly longer played time; otherwise the
    // unmerged one.
    static void ResolveSaveConflict(Platform::ISavedGameConflictResolver& resolver,
                                    const Platform::SavedGameMetadata& original, const std::vector<uint8_t>& originalData,
                                    const Platform::SavedGameMetadata& unmerged, const std::vector<uint8_t>& unmergedData);

    bool HoldsSummary() const { return data_.has_value(); }
    bool IsSavePending() const;
    // The open handle the next commit uses.
    const std::optional<Platform::SavedGameMetadata>& Metadata() const { return metadata_; }

private:
    ::Brevane::CloudSaveData& Held();
    void SaveGame();
    // A change of the held summary: stored beside the progress, then committed.
    void Changed();
    static Platform::Routine SaveGameRoutine(std::weak_ptr<CloudSaving*> self);
    void CommitNow();
    // Makes sure the answers of commits written off the main thread reach the service.
    static void KeepAnswering();
    void OpenSlot(LoadCallback onLoad, ErrorCallback onError);
    void OpenForCommit();
    void OpenMetadata(Platform::SavedGameStatus status, const Platform::SavedGameMetadata& handle, LoadCallback onLoad,
                      ErrorCallback onError);
    void ReadBinaryData(Platform::SavedGameStatus status, const std::vector<uint8_t>& bytes, LoadCallback onLoad,
                        ErrorCallback onError);
    void OnSavedGameWritten(Platform::SavedGameStatus status, const Platform::SavedGameMetadata& handle);
    std::vector<uint8_t> GetBytesFromSaveData();
    // Whether held changes wait for a commit that has not succeeded yet.
    bool ChangesUncommitted() const;

    // Platform answers and the delayed save reach the service only while it lives.
    std::shared_ptr<CloudSaving*> self_ = std::make_shared<CloudSaving*>(this);
    std::optional<::Brevane::CloudSaveData> data_;
    std::optional<Platform::SavedGameMetadata> metadata_;
    std::optional<Platform::RoutineHandle> delayedSaveRoutine_;
    // Requests issued for a commit and not answered yet (an open made for it, or the commit).
    int commitsInFlight_ = 0;
    bool lastCommitFailed_ = false;
};

} // namespace Brevane
