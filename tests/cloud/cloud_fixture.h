/*
 * Gives each cloud test a world of its own: a fresh slot folder, in-memory settings and the
 * services installed as the process-wide ones, all taken down again afterwards. Time moves only
 * when a test steps frames, so a delayed save falls due at a known point, and Seconds also waits
 * for the writing that such a save starts. PutSlot and SlotText go to the same folder through slot
 * services of their own, so a test can change or read the slot behind the back of the object it
 * tests.
 */
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "interfaces/injection.h"
#include "interfaces/overlays/quarn_logger.h"
#include "ecs/engine/main_thread_dispatcher.h"
#include "platform/engine.h"
#include "platform/local_saved_games.h"
#include "platform/services.h"
#include "platform/settings_store.h"
#include "registry/filler.h"
#include "services/cloud/cloud_saving.h"
#include "tests/support/game_state.h"

namespace CloudTest {

// A power of two, so a frame's length is exact in a float and summed frames do not drift.
inline constexpr float kDt = 1.0f / 64.0f;

// The slot services of a fresh data folder, the game's registry, a dispatcher for the delayed
// save, the injected logger switched on and a settings store in memory.
class CloudFixture : public ::testing::Test {
protected:
    void SetUp() override {
        TestSupport::ResetGameState();
        Brevane::EcsCodeGeneratedFiller::FillEcsData();
        backend = std::make_shared<Platform::MemorySettingsBackend>();
        Platform::SettingsStore::UseBackend(backend);
        dir = std::filesystem::temp_directory_path() /
              ("brevane-cloud-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        services = std::make_shared<Platform::LocalSavedGames>(dir);
        // Only the stage that replaces the slot file counts, so a commit that fails earlier leaves
        // the counter alone. PutSlot writes through another object and is not counted either.
        services->SetCommitObserver([this](Platform::LocalSavedGames::CommitStage stage) {
            if (stage == Platform::LocalSavedGames::CommitStage::Replaced) ++commits;
        });
        Platform::Services::SetGameServices(services);
        Utils::MainThreadDispatcher::CreatePersistent();
        Brevane::Injection::QUARN_LOGGER = std::make_shared<Ostrum::Quarn::QuarnLogger>("BVLog: ", true);
    }
    void TearDown() override {
        TestSupport::ResetGameState();
        Platform::Services::Reset();
        Platform::SettingsStore::Reset();
        std::filesystem::remove_all(dir);
    }

    // That much game time, and the slot commits it made written and answered.
    static void Seconds(float seconds) {
        // The cast rounds down and the extra frame makes up for it: 0.6 s is 38.4 frames, so 39
        // are stepped, about 0.61 s.
        Platform::Engine::StepFrames(static_cast<int>(seconds / kDt) + 1, kDt);
        Brevane::CloudSaving::WaitForCommits();
    }

    // Puts a version in the slot as another start of the game would have committed it.
    void PutSlot(const std::string& text, int64_t played = 1) {
        // A failure or a hold set on the fixture's services does not touch this writer. The handle
        // is used right after the open, so the open has to answer before it returns.
        Platform::LocalSavedGames writer(dir);
        Platform::SavedGameMetadata handle;
        writer.OpenSavedGame("BVsavedGame", nullptr,
                             [&](Platform::SavedGameStatus, const Platform::SavedGameMetadata& h) { handle = h; });
        writer.CommitSavedGame(handle, played, "", std::vector<uint8_t>(text.begin(), text.end()), nullptr);
    }
    std::string SlotText() const {
        Platform::LocalSavedGames reader(dir);
        Platform::SavedGameMetadata handle;
        std::string text;
        reader.OpenSavedGame("BVsavedGame", nullptr,
                             [&](Platform::SavedGameStatus, const Platform::SavedGameMetadata& h) { handle = h; });
        reader.ReadSavedGame(handle, [&](Platform::SavedGameStatus, const std::vector<uint8_t>& data) {
            text.assign(data.begin(), data.end());
        });
        return text;
    }

    std::shared_ptr<Platform::MemorySettingsBackend> backend;
    std::filesystem::path dir;
    std::shared_ptr<Platform::LocalSavedGames> services;
    int commits = 0;
};

} // namespace CloudTest
