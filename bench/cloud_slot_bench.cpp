// The cloud summary's commit to a desktop slot file. BM_CloudSlotCommit is the frame that makes the
// commit, as the game runs it (the delayed save of the cloud saving falling due inside a frame):
// the summary's YAML, then the slot file handed to the slot writer's thread; arg 1 also waits
// until the file is written, synced and renamed (the time until the commit is durable).
// BM_CloudSlotFileWrite is that write alone, on the calling thread: the disk's time.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "bench/game_registry.h"
#include "platform/engine.h"
#include "platform/local_saved_games.h"
#include "platform/services.h"
#include "platform/settings_store.h"
#include "services/cloud/cloud_save_data.h"
#include "services/cloud/cloud_saving.h"

namespace {

constexpr float FRAME = 1.0f / 60.0f;

std::filesystem::path BenchFolder() {
    return std::filesystem::temp_directory_path() / ("brevane-slot-bench-" + std::to_string(::getpid()));
}

void BM_CloudSlotCommit(benchmark::State& state) {
    const bool durable = state.range(0) == 1;
    const std::filesystem::path folder = BenchFolder();
    std::filesystem::remove_all(folder);
    BenchSupport::StartGameRegistry(1024);
    Platform::SettingsStore::Reset();
    Platform::Services::SetGameServices(std::make_shared<Platform::LocalSavedGames>(folder));
    {
        Brevane::CloudSaving saving;
        // A player well into the game: every location and a full roster.
        saving.SaveData(Brevane::CloudSaveData{12, 4350, 18200, ",0,1,2,3,4,5,6,7,8,9",
                                               ",novice,priest,shaman,necro,knight,rogue"});
        saving.LoadGame(nullptr, nullptr);
        Platform::Engine::StepFrames(40, FRAME);
        Brevane::CloudSaving::WaitForCommits();
        int64_t hard = 4350;
        bool ok = true;
        for (auto _ : state) {
            // The change, and the frames of the commit's delay but the last two: not timed.
            state.PauseTiming();
            saving.SetHard(++hard);
            const int untimed = static_cast<int>(Brevane::CloudSaving::SAVE_DELAY_SECONDS / FRAME) - 2;
            for (int frame = 0; frame < untimed; ++frame) Platform::Engine::Step(FRAME);
            state.ResumeTiming();
            // The frames in which the delay runs out and the commit is made.
            for (int frame = 0; frame < 10 && saving.IsSavePending(); ++frame) Platform::Engine::Step(FRAME);
            if (durable) Brevane::CloudSaving::WaitForCommits();
            state.PauseTiming();
            Brevane::CloudSaving::WaitForCommits();
            ok = ok && !saving.IsSavePending() && saving.Metadata().has_value();
            state.ResumeTiming();
        }
        if (!ok) state.SkipWithError("a commit did not go out");
    }
    Platform::Services::Reset();
    BenchSupport::StopGameRegistry();
    std::filesystem::remove_all(folder);
}
// A fixed count: each commit waits out its delay and its write untimed, which the automatic count
// would repeat thousands of times.
BENCHMARK(BM_CloudSlotCommit)->Arg(0)->Arg(1)->Iterations(60)->Unit(benchmark::kMillisecond);

void BM_CloudSlotFileWrite(benchmark::State& state) {
    const std::filesystem::path folder = BenchFolder();
    std::filesystem::remove_all(folder);
    Platform::LocalSavedGames services(folder);
    Platform::SavedGameMetadata handle;
    services.OpenSavedGame("BVsavedGame", nullptr,
                           [&](Platform::SavedGameStatus, const Platform::SavedGameMetadata& h) { handle = h; });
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
BENCHMARK(BM_CloudSlotFileWrite)->Unit(benchmark::kMillisecond);

} // namespace
