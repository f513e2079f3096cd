// The saver's writes as the game makes them, inside frames: the changes of one frame reach the
// disk in one write made off the frame, and a write that fails is told once and loses nothing.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>

#include "app/entrance_scene.h"
#include "app/game_initializer.h"
#include "platform/application.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/scene_object.h"
#include "platform/settings_store.h"
#include "registry/filler.h"
#include "services/progress/client_game_progress_saver.h"
#include "tests/app/app_fixture.h"
#include "tests/support/progress_state.h"

namespace ProgressSaverWritesTest {
namespace {

using namespace Brevane;
using Platform::SettingsMap;
using Platform::SettingsStore;

// Runs the test's work in the update of the next frame, as the game's handlers run.
struct FrameWork : Platform::BehaviourOf<FrameWork> {
    std::function<void()> work;
    void Update() override {
        if (auto run = std::move(work)) run();
    }
};

// A backend in front of another: counts the writes, notes the thread that made them, and fails
// them while the disk is "full".
class WatchedBackend final : public Platform::ISettingsBackend {
public:
    explicit WatchedBackend(std::shared_ptr<Platform::ISettingsBackend> inner, bool disk)
        : inner_(std::move(inner)), disk_(disk) {}
    SettingsMap Load() override { return inner_->Load(); }
    bool Save(const SettingsMap& values) override {
        ++writes;
        if (std::this_thread::get_id() == mainThread) ++writesOnMainThread;
        if (full) return false;
        return inner_->Save(values);
    }
    std::optional<std::filesystem::path> KeepCopy(const SettingsMap& values) override { return inner_->KeepCopy(values); }
    bool WritesToDisk() const override { return disk_; }

    std::atomic<int> writes{0};
    std::atomic<int> writesOnMainThread{0};
    std::atomic<bool> full{false};
    const std::thread::id mainThread = std::this_thread::get_id();

private:
    std::shared_ptr<Platform::ISettingsBackend> inner_;
    bool disk_;
};

std::string Read(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The start-up scene gives the error overlay; the store writes a real file.
class SaverWrites : public AppTest::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        Settings::SettingsController::SET_LANGUAGE("en");
        Brevane::EntranceScene::Layout layout;
        layout.configPackFile = BREVANE_CONFIG_PACK_FILE;
        scene = Brevane::EntranceScene::Build(layout);
        // Only its overlays are wanted: the start-up itself stays still.
        scene.initializer->SetEnabled(false);
        dir = std::filesystem::temp_directory_path() / ("brevane-saver-writes-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        backend = std::make_shared<WatchedBackend>(std::make_shared<Platform::FileSettingsBackend>(dir / "settings.dat"),
                                                   true);
        SettingsStore::UseBackend(backend);
        saver = std::make_unique<ClientGameProgressSaver>();
        EcsCodeGeneratedFiller::FillEcsData();
        user = TestSupport::MakeProgressUser();
        frame = Platform::SceneObject::Create("frame")->AddBehaviour<FrameWork>();
        Platform::Engine::Step(AppTest::kDt); // the frame behaviour wakes
    }
    void TearDown() override {
        SettingsStore::Reset();
        AppFixture::TearDown();
        std::filesystem::remove_all(dir);
    }
    // One frame whose update runs `work`; the writes made before the frame ended.
    int InOneFrame(const std::function<void()>& work) {
        int writesInFrame = -1;
        frame->work = [&] {
            work();
            writesInFrame = backend->writes;
        };
        Platform::Engine::Step(AppTest::kDt);
        return writesInFrame;
    }
    // The saver's work at the end of the campaign's last battle, won, in the order the saving
    // handlers run it.
    void WonLastBattleEnd() {
        saver->SaveCurrentMorale();
        saver->SaveCampaignProgress();
        saver->SaveCampaignState(CampaignState::CAMPAIGN_WIN_STATS);
        saver->SaveCampaignStats();
        saver->SaveBattleStats();
        saver->SaveActualCampaign();
        saver->SaveCampaignContinueAvailability();
        saver->SaveCampaignRepeatProgress();
        saver->SaveCampaignState(CampaignState::TOTAL_REWARD);
        saver->SaveFirstCampaignAsCompleted();
    }

    Brevane::EntranceScene::Objects scene;
    std::filesystem::path dir;
    std::shared_ptr<WatchedBackend> backend;
    std::unique_ptr<ClientGameProgressSaver> saver;
    OstrumEcs::EntityPtr user;
    FrameWork* frame = nullptr;
};

TEST_F(SaverWrites, TheEndOfAWonBattleIsOneWriteMadeOffTheFrameHoldingEveryChange) {
    TestSupport::MakeWonBattleEnd(user);
    const int before = backend->writes;
    EXPECT_EQ(InOneFrame([&] { WonLastBattleEnd(); }), before) << "nothing written while the frame runs";
    SettingsStore::WaitForWrites();
    EXPECT_EQ(backend->writes, before + 1) << "the frame's saves are one write";
    EXPECT_EQ(backend->writesOnMainThread, 0) << "the file is written off the frame's thread";
    const auto onDisk = Platform::FileSettingsBackend::Decode(Read(dir / "settings.dat"));
    ASSERT_TRUE(onDisk);
    EXPECT_EQ(*onDisk, SettingsStore::Values()) << "the one write holds the frame's last state";
    EXPECT_EQ(onDisk->at("CampaignState"), Platform::SettingsValue(static_cast<int32_t>(CampaignState::TOTAL_REWARD)));
    EXPECT_EQ(onDisk->count("IsFirstCampaignCompleted"), 1u);

    // A save outside any frame (a restart, the quit) is made at once, after the writer's.
    InOneFrame([&] { saver->SaveCampaignState(CampaignState::PERK_SELECTION); });
    saver->SaveCampaignState(CampaignState::BOSS_SELECTION);
    const auto now = Platform::FileSettingsBackend::Decode(Read(dir / "settings.dat"));
    ASSERT_TRUE(now);
    EXPECT_EQ(now->at("CampaignState"), Platform::SettingsValue(static_cast<int32_t>(CampaignState::BOSS_SELECTION)));
}

// A full disk: the first failed save is logged and shown once, not at every frame; the progress
// stays in memory, and the first save that goes through writes all of it.
TEST_F(SaverWrites, AFailedSaveIsToldOnceAndTheNextSaveThatWorksWritesEverything) {
    InOneFrame([&] { saver->SaveCampaignState(CampaignState::BATTLE); });
    SettingsStore::WaitForWrites();
    backend->full = true;
    Platform::ScopedLogCapture log;
    auto unitToUpgrade = [this](int32_t n) {
        return [this, n] { saver->SaveUnitToUpgrade(static_cast<UnitClass>(n)); };
    };
    InOneFrame(unitToUpgrade(3));
    SettingsStore::WaitForWrites();
    Platform::Engine::Step(AppTest::kDt);
    ASSERT_TRUE(scene.errorUI->IsOpen());
    EXPECT_EQ(scene.errorUI->MessageKey(), "errors.save-fail");
    EXPECT_EQ(scene.errorUI->errorText->GetText(),
              "Your progress could not be saved. The game keeps it and writes it with the next save.");
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "the progress could not be saved"));
    scene.errorUI->closeButton->Click();
    EXPECT_EQ(Platform::Application::Recording()->restartCount, 0);
    EXPECT_EQ(Platform::Application::Recording()->quitCount, 0);

    // More failed saves, frame after frame, and one at quit's time outside a frame: no second message.
    for (int n = 4; n < 8; ++n) {
        InOneFrame(unitToUpgrade(n));
        SettingsStore::WaitForWrites();
    }
    saver->SaveCampaignState(CampaignState::UNITS_UPGRADE);
    Platform::Engine::Step(AppTest::kDt);
    EXPECT_FALSE(scene.errorUI->IsOpen()) << scene.errorUI->MessageKey();
    EXPECT_EQ(scene.errorUI->WaitingErrors(), 0u);
    EXPECT_EQ(SettingsStore::GetInt("CurrentRandomedUnitClass"), 7) << "kept in memory";

    // Room again: the next save writes everything held, and a later failure is told again.
    backend->full = false;
    InOneFrame([&] { saver->SaveCampaignRepeatProgress(); });
    SettingsStore::WaitForWrites();
    const auto onDisk = Platform::FileSettingsBackend::Decode(Read(dir / "settings.dat"));
    ASSERT_TRUE(onDisk);
    EXPECT_EQ(onDisk->at("CurrentRandomedUnitClass"), Platform::SettingsValue(int32_t{7}));
    EXPECT_EQ(onDisk->at("CampaignState"), Platform::SettingsValue(static_cast<int32_t>(CampaignState::UNITS_UPGRADE)));
    backend->full = true;
    InOneFrame(unitToUpgrade(9));
    SettingsStore::WaitForWrites();
    EXPECT_TRUE(scene.errorUI->IsOpen());
}

} // namespace
} // namespace ProgressSaverWritesTest
