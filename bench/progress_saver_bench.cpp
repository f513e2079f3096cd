// The progress saver on the settings file, as the game runs it: inside a frame, whose saves become
// one write at the frame's end, made on the store's writer thread when it goes to the file. The
// time is the frame's (what the player waits for). Each benchmark reports the file writes made per
// run beside it (below 1 when the writer folds the saves of several frames into one); arg 1 is the
// real file, arg 0 a memory store (the writing alone, on the frame's thread), arg 2 the real file
// with each frame waiting until its write is on disk (the time a save takes to become durable).
#include <benchmark/benchmark.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "bench/game_registry.h"
#include "items/reward_markers.h"
#include "meta/hero_components.h"
#include "platform/engine.h"
#include "platform/scene_object.h"
#include "platform/settings_store.h"
#include "services/progress/client_game_progress_saver.h"
#include "tests/support/progress_state.h"

namespace {

constexpr float FRAME = 1.0f / 60.0f;

// Runs the benchmark's work in the update of each frame, as the game's handlers run.
struct FrameWork : Platform::BehaviourOf<FrameWork> {
    std::function<void()> work;
    void Update() override {
        if (work) work();
    }
};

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
    bool WritesToDisk() const override { return inner_->WritesToDisk(); }
    std::atomic<int> saves{0};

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
        frame = Platform::SceneObject::Create("frame")->AddBehaviour<FrameWork>();
        Platform::Engine::Step(FRAME); // it wakes
    }
    ~SaverBench() {
        Platform::SettingsStore::WaitForWrites();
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
    // Every frame of the run does `work`.
    void Run(benchmark::State& state, std::function<void()> work) {
        frame->work = std::move(work);
        const bool durable = state.range(0) == 2;
        for (auto _ : state) {
            Platform::Engine::Step(FRAME);
            if (durable) Platform::SettingsStore::WaitForWrites();
        }
        frame->work = nullptr;
        Platform::SettingsStore::WaitForWrites();
        state.counters["file_writes"] =
            benchmark::Counter(static_cast<double>(backend->saves), benchmark::Counter::kAvgIterations);
    }

    std::filesystem::path folder;
    std::shared_ptr<CountingBackend> backend;
    OstrumEcs::EntityPtr user;
    Brevane::ClientGameProgressSaver saver;
    FrameWork* frame = nullptr;
};

void BM_SaveItems200Possessions(benchmark::State& state) {
    SaverBench bench(state.range(0) != 0);
    bench.MakePossessions();
    bench.Run(state, [&bench] { bench.saver.SaveItems(); });
}
BENCHMARK(BM_SaveItems200Possessions)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// The saver's work at the end of the campaign's last battle, won, in one frame: the morale before
// the progress handlers, then the progress, state, statistics, run data, continue, repeat
// progress, the total reward state and the first-campaign flag after them. The store holds the
// 200 possessions too.
void BM_WonCampaignBattleEnd(benchmark::State& state) {
    SaverBench bench(state.range(0) != 0);
    bench.MakePossessions();
    TestSupport::MakeWonBattleEnd(bench.user);
    bench.saver.SaveItems();
    Platform::SettingsStore::WaitForWrites();
    bench.backend->saves = 0;
    Brevane::ClientGameProgressSaver& saver = bench.saver;
    bench.Run(state, [&saver] {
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
    });
}
BENCHMARK(BM_WonCampaignBattleEnd)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

} // namespace
