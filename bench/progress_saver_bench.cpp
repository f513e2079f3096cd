// The progress saver on the settings file: every explicit save replaces settings.dat atomically
// (written, synced, renamed), so the time is mostly the disk's. Each benchmark reports its file
// writes per run beside the time; arg 1 is the real file, arg 0 a memory store (the writing alone).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "bench/game_registry.h"
#include "items/reward_markers.h"
#include "meta/hero_components.h"
#include "platform/settings_store.h"
#include "services/progress/client_game_progress_saver.h"
#include "tests/support/progress_state.h"

namespace {

// Counts the saves that reach the backend.
class CountingBackend final : public Platform::ISettingsBackend {
public:
    explicit CountingBackend(std::shared_ptr<Platform::ISettingsBackend> inner) : inner_(std::move(inner)) {}
    Platform::SettingsMap Load() override { return inner_->Load(); }
    bool Save(const Platform::SettingsMap& values) override {
        ++saves;
        return inner_->Save(values);
    }
    std::optional<std::filesystem::path> KeepCopy(const Platform::SettingsMap& values) override {
        return inner_->KeepCopy(values);
    }
    int saves = 0;

private:
    std::shared_ptr<Platform::ISettingsBackend> inner_;
};

struct SaverBench {
    explicit SaverBench(bool onDisk)
        : folder(std::filesystem::temp_directory_path() / "brevane-progress-bench") {
        BenchSupport::StartGameRegistry(4096);
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        std::shared_ptr<Platform::ISettingsBackend> inner;
        if (onDisk)
            inner = std::make_shared<Platform::FileSettingsBackend>(folder / "settings.dat");
        else
            inner = std::make_shared<Platform::MemorySettingsBackend>();
        backend = std::make_shared<CountingBackend>(inner);
        Platform::SettingsStore::UseBackend(backend);
        user = TestSupport::MakeProgressUser();
    }
    ~SaverBench() {
        BenchSupport::StopGameRegistry();
        Platform::SettingsStore::Reset();
        std::filesystem::remove_all(folder);
    }
    // 200 possessions of the user: heroes, stacks, levelled and equipped items; and a few rewards.
    void MakePossessions() {
        for (int i = 0; i < 200; ++i) {
            TestSupport::ThingValues values;
            if (i % 3 == 0) values.count = 10 + i;
            if (i % 3 != 0) values.level = i % 20;
            if (i % 5 == 0) values.experience = 1000LL * i;
            values.equipped = i % 7 == 0;
            OstrumEcs::EntityPtr thing =
                TestSupport::MakeUserThing(user, "items/thing-" + std::to_string(i), values);
            if (i < 6) thing->Add<Brevane::HeroComponent>();
        }
        for (int i = 0; i < 5; ++i) {
            OstrumEcs::EntityPtr reward = OstrumEcs::Ecs::CreateEntity(std::string("Reward"));
            reward->ConfigPath = "rewards/gold";
            reward->Add<Brevane::RewardComponent>();
        }
    }
    void Report(benchmark::State& state) const {
        state.counters["file_writes"] =
            benchmark::Counter(static_cast<double>(backend->saves), benchmark::Counter::kAvgIterations);
    }

    std::filesystem::path folder;
    std::shared_ptr<CountingBackend> backend;
    OstrumEcs::EntityPtr user;
    Brevane::ClientGameProgressSaver saver;
};

void BM_SaveItems200Possessions(benchmark::State& state) {
    SaverBench bench(state.range(0) == 1);
    bench.MakePossessions();
    for (auto _ : state)
        bench.saver.SaveItems();
    bench.Report(state);
}
BENCHMARK(BM_SaveItems200Possessions)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The saver's work at the end of the campaign's last battle, won: the morale before the progress
// handlers, then the progress, state, statistics, run data, continue, repeat progress, the total
// reward state and the first-campaign flag after them. The store holds the 200 possessions too.
void BM_WonCampaignBattleEnd(benchmark::State& state) {
    SaverBench bench(state.range(0) == 1);
    bench.MakePossessions();
    TestSupport::MakeWonBattleEnd(bench.user);
    bench.saver.SaveItems();
    bench.backend->saves = 0;
    Brevane::ClientGameProgressSaver& saver = bench.saver;
    for (auto _ : state) {
        saver.SaveCurrentMorale();
        saver.SaveCampaignProgress();
        saver.SaveCampaignState(Brevane::CampaignState::CAMPAIGN_WIN_STATS);
        saver.SaveCampaignStats();
        saver.SaveBattleStats();
        saver.SaveActualCampaign();
        saver.SaveCampaignContinueAvailability();
        saver.SaveCampaignRepeatProgress();
        saver.SaveCampaignState(Brevane::CampaignState::TOTAL_REWARD);
        saver.SaveFirstCampaignAsCompleted();
    }
    bench.Report(state);
}
BENCHMARK(BM_WonCampaignBattleEnd)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
