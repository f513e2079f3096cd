#pragma once
#include <optional>
#include <string>

#include "interfaces/api/cloud_saving.h"

namespace Brevane {

// The guest's summary, kept in the settings store under "CloudData" as YAML text. Each change is
// written and saved with the frame's one write, so the summary never lags the progress saved
// beside it.
class ClientCloudSaving final : public ICloudSaving {
public:
    static constexpr const char* KEY = "CloudData";

    const ::Brevane::CloudSaveData& CloudSaveData() const override;
    // Reads "CloudData" (an empty record when absent). A text that does not read is kept aside
    // under "CloudData.unreadable", logged, and replaced by the summary the local progress gives.
    // Never reports an error.
    void LoadGame(LoadCallback onLoad, ErrorCallback onError) override;
    void SaveData(const ::Brevane::CloudSaveData& record) override;
    void SaveTutorial(int32_t step) override;
    void IncreaseTotalHard(int64_t delta) override;
    void SetHard(int64_t hard) override;
    void AddUnlockedLocation(int32_t location) override;
    void AddUnlockedHero(const std::string& heroPath) override;

private:
    // The held summary; a change before any load starts from what is stored, so it never writes
    // over the stored summary with an empty one.
    ::Brevane::CloudSaveData& Held();
    void Read();
    void SaveGame();

    std::optional<::Brevane::CloudSaveData> data_;
};

} // namespace Brevane
