#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include <boost/describe.hpp>

namespace Brevane {

// The summary of the player's progress mirrored to the cloud slot (guests keep it in the settings
// store): tutorial step, hard currency now and ever gained, unlocked locations and heroes. The two
// lists are texts of ","-led pieces: locations 1 and 3 are ",1,3", heroes go by their short name
// (",novice").
struct CloudSaveData {
    int32_t TutStep = 0;
    int32_t Hard = 0;
    int32_t TotalHard = 0;
    std::string Locs;
    std::string Heroes;

    friend bool operator==(const CloudSaveData&, const CloudSaveData&) = default;
};
BOOST_DESCRIBE_STRUCT(CloudSaveData, (), (TutStep, Hard, TotalHard, Locs, Heroes))

// Both summary savers: the guest's local one and the platform saved-game one. Answers come through
// callbacks, either of which may be empty.
class ICloudSaving {
public:
    using LoadCallback = std::function<void(const ::Brevane::CloudSaveData&)>;
    using ErrorCallback = std::function<void(const std::string& messageKey)>;
    virtual ~ICloudSaving() = default;
    // The summary now held; readers keep no copy.
    virtual const ::Brevane::CloudSaveData& CloudSaveData() const = 0;
    // Loads the summary and calls exactly one of the two callbacks.
    virtual void LoadGame(LoadCallback onLoad, ErrorCallback onError) = 0;
    // Makes the record the held summary and saves it.
    virtual void SaveData(const ::Brevane::CloudSaveData& record) = 0;
    virtual void SaveTutorial(int32_t step) = 0;
    // Adds a positive gain of hard currency to the total ever gained (held at the 32-bit limit).
    virtual void IncreaseTotalHard(int64_t delta) = 0;
    // Held at the 32-bit limits.
    virtual void SetHard(int64_t hard) = 0;
    virtual void AddUnlockedLocation(int32_t location) = 0;
    // Records a hero by its configuration path.
    virtual void AddUnlockedHero(const std::string& heroPath) = 0;
    // Sends at once what waits for a later commit, before the program ends or restarts. A saver
    // that writes at every change has nothing waiting.
    virtual void CommitPending() {}
};

} // namespace Brevane
