#include "services/cloud/client_cloud_saving.h"

#include <exception>

#include "interfaces/stored/prefs_wrappers.h"
#include "platform/log.h"
#include "platform/settings_store.h"
#include "services/cloud/cloud_save_data.h"
#include "services/cloud/local_cloud_summary.h"

namespace Brevane {
namespace {

const Utils::PlayerPrefsWrappers::YamlPrefsWrapper<CloudSaveData>& GuestSummary() {
    static const Utils::PlayerPrefsWrappers::YamlPrefsWrapper<CloudSaveData> summary{ClientCloudSaving::KEY};
    return summary;
}

const CloudSaveData& EmptySummary() {
    static const CloudSaveData empty;
    return empty;
}

} // namespace

const CloudSaveData& ClientCloudSaving::CloudSaveData() const { return data_ ? *data_ : EmptySummary(); }

void ClientCloudSaving::Read() {
    try {
        const std::shared_ptr<::Brevane::CloudSaveData> stored = GuestSummary().GetFromPrefsOrDefault();
        data_ = stored ? *stored : ::Brevane::CloudSaveData{};
        return;
    } catch (const std::exception& e) {
        const std::string keptAs = CloudSummary::KeepUnreadable(KEY, Platform::SettingsStore::GetString(KEY));
        Platform::Log::Error(std::string("The stored summary \"") + KEY + "\" does not read (" + e.what() +
                             "); kept as \"" + keptAs + "\", rebuilt from the local progress");
    }
    data_ = LocalCloudSummary();
    SaveGame();
}

void ClientCloudSaving::LoadGame(LoadCallback onLoad, ErrorCallback) {
    Read();
    if (onLoad) onLoad(*data_);
}

::Brevane::CloudSaveData& ClientCloudSaving::Held() {
    if (!data_) Read();
    return *data_;
}

void ClientCloudSaving::SaveGame() {
    GuestSummary().SetToPrefs(Held());
    // Saved with the frame's one write, the progress that changed with it included (at once outside
    // a frame): a summary left behind the progress would set the hard currency back at the next
    // start, and a save of its own would hold the frame for the disk. A failed save is told by the
    // store's save listener.
    Platform::SettingsStore::SaveSoon();
}

void ClientCloudSaving::SaveData(const ::Brevane::CloudSaveData& record) {
    data_ = record;
    SaveGame();
}

void ClientCloudSaving::SaveTutorial(int32_t step) {
    Held().TutStep = step;
    SaveGame();
}

void ClientCloudSaving::IncreaseTotalHard(int64_t delta) {
    if (delta <= 0) return;
    Held().TotalHard = CloudSummary::SaturatedAdd(Held().TotalHard, delta);
    SaveGame();
}

void ClientCloudSaving::SetHard(int64_t hard) {
    Held().Hard = CloudSummary::Saturated(hard);
    SaveGame();
}

void ClientCloudSaving::AddUnlockedLocation(int32_t location) {
    if (CloudSummary::AddPiece(Held().Locs, std::to_string(location))) SaveGame();
}

void ClientCloudSaving::AddUnlockedHero(const std::string& heroPath) {
    if (CloudSummary::AddPiece(Held().Heroes, CloudSummary::HeroShortName(heroPath))) SaveGame();
}

} // namespace Brevane
