// One commit of the cloud summary to a desktop slot file, as the delayed save makes it on the main
// thread: the summary's YAML, then the slot file written to a temporary, synced and renamed. The
// time is mostly the disk's; it must stay well under a frame (16.7 ms).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "platform/local_saved_games.h"
#include "services/cloud/cloud_save_data.h"

namespace {

void BM_CloudSlotCommit(benchmark::State& state) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("brevane-slot-bench-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    Platform::LocalSavedGames services(folder);
    Platform::SavedGameMetadata handle;
    services.OpenSavedGame("BVsavedGame", nullptr,
                           [&](Platform::SavedGameStatus, const Platform::SavedGameMetadata& h) { handle = h; });
    // A player well into the game: every location and a full roster.
    Brevane::CloudSaveData summary{12, 4350, 18200, ",0,1,2,3,4,5,6,7,8,9", ",novice,priest,shaman,necro,knight,rogue"};
    int64_t played = 1;
    bool ok = true;
    for (auto _ : state) {
        ++summary.Hard;
        const std::string yaml = Brevane::CloudSummary::ToYaml(summary);
        const std::vector<uint8_t> bytes(yaml.begin(), yaml.end());
        services.CommitSavedGame(handle, ++played, "Saved game at 2026-12-27 16:30:00", bytes,
                                 [&](Platform::SavedGameStatus status, const Platform::SavedGameMetadata& next) {
                                     ok = ok && status == Platform::SavedGameStatus::Success;
                                     handle = next;
                                 });
    }
    if (!ok) state.SkipWithError("a commit failed");
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_CloudSlotCommit)->Unit(benchmark::kMillisecond);

} // namespace
