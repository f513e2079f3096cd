#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <boost/describe.hpp>

namespace Brevane {

// The summary of the player's progress mirrored to the cloud slot (guests keep it in the settings
// store): tutorial step, hard currency, unlocked locations and heroes.
struct CloudSaveData {
    int32_t TutStep = 0;
    int64_t Hard = 0;
    int64_t TotalHard = 0;
    std::vector<int32_t> Locs;
    std::vector<std::string> Heroes;
};
BOOST_DESCRIBE_STRUCT(CloudSaveData, (), (TutStep, Hard, TotalHard, Locs, Heroes))

// Both summary savers: the guest's local one and the platform saved-game one. Answers come through
// callbacks, either of which may be empty.
class ICloudSaving {
public:
    using LoadCallback = std::function<void(const CloudSaveData&)>;
    using ErrorCallback = std::function<void(const std::string& messageKey)>;
    virtual ~ICloudSaving() = default;
    virtual void LoadGame(LoadCallback onLoad, ErrorCallback onError) = 0;
    // Makes the record the current summary and writes it where this saver keeps it.
    virtual void SaveData(const CloudSaveData& record) = 0;
    virtual const CloudSaveData& CurrentData() const = 0;
};

} // namespace Brevane
