// The shipped battle through SDL's disk driver: what the player would hear is written to a file, in
// (quickened) real time, and read back.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "interfaces/injection.h"
#include "app/main_scene.h"
#include "interfaces/settings/settings_controller.h"
#include "platform/art/art_library.h"
#include "platform/audio.h"
#include "platform/sdl/sdl_audio_backend.h"
#include "tests/desktop/desktop_fixture.h"
#include "tests/support/battle_harness.h"
#include "ui/audio/audio_controller.h"
#include "ui/audio/music_controller.h"
#include "ui/audio/sound.h"

namespace DesktopTest {
namespace {

using Settings::SettingsController;
using TestSupport::BattleHarness;

class BattleAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        file = UseDiskAudioFile();
    }
    void TearDown() override { Close(); }

    // The shipped game up to "Main" with both stored volumes, then the output device opened.
    void Start(float musicVolume, float soundsVolume) {
        battle = std::make_unique<BattleHarness>(3);
        ASSERT_TRUE(battle->IsMainOpen());
        Platform::Art::ArtLibrary::SetGeneratedFolder(BREVANE_ART_DIR);
        SettingsController::SET_MUSIC_VOLUME(musicVolume);
        SettingsController::SET_SOUNDS_VOLUME(soundsVolume);
        backend = std::make_shared<Platform::Sdl::SdlAudioBackend>();
        ASSERT_TRUE(backend->IsOpen());
        Platform::Audio::SetBackend(backend);
    }
    // Loads the shipped battle and plays on until the theme has replaced the menu's loop.
    void UntilTheme() {
        battle->LoadBattle();
        for (int i = 0; i < 600 && !battle->IsFighting(); ++i) battle->Step();
        ASSERT_TRUE(battle->IsFighting());
        const Platform::AudioSource& music = *Music::MusicController::INSTANCE.Get()->source.Get();
        for (int i = 0; i < 60 && !(music.clip && music.clip->name == "music-battle-forest"); ++i) battle->Step();
        ASSERT_TRUE(music.clip && music.clip->name == "music-battle-forest");
        EXPECT_GE(backend->ChannelOf(music), 0);
        // Played once from the countdown's end, the theme lasts longer than a battle.
        EXPECT_FALSE(music.loop);
        EXPECT_GE(music.clip->Length(), 4 * 60.0f);
    }
    // The simple heal swiped onto a companion; its sound player's source.
    const Platform::AudioSource* Heal() {
        const auto party = battle->Party();
        if (party.empty()) return nullptr;
        battle->Swipe(TestSupport::HealerSegments::HEAL, party.back().Unit);
        battle->Step();
        Brevane::AudioController* audio = Brevane::Injection::AUDIO.Get();
        Platform::SceneObject* players = audio ? audio->defaultContainer.Get() : nullptr;
        if (!players) return nullptr;
        for (Platform::SceneObject* player : players->Children())
            if (const auto* sound = player->GetBehaviour<Brevane::Sound>(); sound && sound->AudioSource()) {
                const Platform::AudioSource& source = *sound->AudioSource();
                if (source.IsPlaying() && source.clip && source.clip->name == "sfx-heal") return &source;
            }
        return nullptr;
    }
    // The bytes written from now on over a short stretch of real time, the game stepping along.
    // The driver writes several times faster than real time, a buffer or two behind its mixing.
    std::pair<std::uintmax_t, std::uintmax_t> Listen() {
        const std::uintmax_t from = Size();
        Wait(150);
        return {from, Size()};
    }
    void Wait(int milliseconds) {
        for (int waited = 0; waited < milliseconds; waited += 15) {
            battle->Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(15));
        }
    }
    std::uintmax_t Size() const {
        std::error_code ec;
        const auto size = std::filesystem::file_size(file, ec);
        return ec ? 0 : size;
    }
    // Closes the device, so everything played is in the file.
    void Close() {
        Platform::Audio::SetBackend(nullptr);
        backend.reset();
        battle.reset();
    }

    std::filesystem::path file;
    std::unique_ptr<BattleHarness> battle;
    std::shared_ptr<Platform::Sdl::SdlAudioBackend> backend;
};

TEST_F(BattleAudioTest, TheThemeAndAHealReachTheOutput) {
    Start(100, 100);
    UntilTheme();
    // What was mixed before the theme has been written out first.
    Wait(30);
    const auto [themeFrom, themeTo] = Listen();
    ASSERT_GT(themeTo - themeFrom, 4000u);
    // Music muted, so only the skills' sounds are left once the theme's last bytes are out.
    SettingsController::SET_MUSIC_VOLUME(0);
    Wait(30);
    // The driver may mix a short sound out before the next frame looks: the heal's part of the
    // output starts where the file stood before the swipe and ends once the heal has stopped and
    // the driver has written on.
    const std::uintmax_t healFrom = Size();
    const Platform::AudioSource* heal = Heal();
    ASSERT_TRUE(heal);
    if (const int channel = backend->ChannelOf(*heal); channel >= 0)
        EXPECT_EQ(backend->ChannelVolume(channel), 102); // 0.8 at 0 dB
    for (int i = 0; i < 200 && heal->IsPlaying(); ++i) Wait(15);
    ASSERT_FALSE(heal->IsPlaying());
    const auto healTo = Listen().second;
    Close();
    EXPECT_GT(OutputPeak(file, themeFrom, themeTo), 2000);
    EXPECT_GT(OutputPeak(file, healFrom, healTo), 2000);
}

TEST_F(BattleAudioTest, BothVolumesAtZeroAreSilent) {
    Start(0, 0);
    UntilTheme();
    ASSERT_TRUE(Heal());
    Listen();
    Close();
    EXPECT_GT(Size(), 8000u);
    EXPECT_EQ(OutputPeak(file), 0);
}

// Every shipped battle names a theme the music bank holds, and each theme, played once from the
// countdown's end, lasts longer than a battle: no battle falls silent before its end.
TEST_F(BattleAudioTest, EveryShippedBattlesThemeIsBankedAndOutlastsABattle) {
    Start(100, 100);
    const auto bank = Brevane::MainScene::Layout{}.musicBank;
    int battles = 0;
    for (const auto& file : std::filesystem::recursive_directory_iterator(std::filesystem::path(BREVANE_SOURCE_DIR) / "content" / "config")) {
        if (file.path().extension() != ".yml") continue;
        std::ifstream in(file.path());
        for (std::string line; std::getline(in, line);) {
            if (line.rfind("MusicId: \"", 0) != 0) continue;
            ++battles;
            const std::string id = line.substr(10, line.find('"', 10) - 10);
            const auto entry = std::find_if(bank.begin(), bank.end(), [&](const auto& e) { return e.first == id; });
            ASSERT_NE(entry, bank.end()) << file.path() << " names " << id;
            const auto* theme = Platform::Art::ArtLibrary::FindSound(entry->second);
            ASSERT_TRUE(theme) << entry->second;
            EXPECT_GE(theme->duration, 4 * 60.0f) << entry->second;
        }
    }
    EXPECT_GE(battles, 10);
}

} // namespace
} // namespace DesktopTest
