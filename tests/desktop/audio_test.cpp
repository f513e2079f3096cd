/*
 * Plays generated sounds through the SDL backend and checks them twice: by the mixer channel and
 * volume the backend reports, and by the samples that end up in a file. The fixture points SDL at
 * the file, opens a backend and hands it to the engine; sources are then played and stepped, and
 * the backend follows their volume and state at each step. The samples are read only after the
 * backend has been let go, so a test that measures them does so last. The test outside the fixture
 * opens a backend on a driver that does not exist.
 */
#include <SDL.h>
#include <SDL_mixer.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>
#include <vector>

#include "platform/art/art_library.h"
#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/sdl/sdl_audio_backend.h"
#include "tests/desktop/desktop_fixture.h"

namespace DesktopTest {
namespace {

// SDL's disk driver writes what it plays into a file, in real time.
class AudioTest : public ::testing::Test {
protected:
    // The output file is set up before the backend is made, because SDL picks its driver when
    // audio is initialised.
    void SetUp() override {
        Platform::Engine::Reset();
        UseContent();
        file = UseDiskAudioFile();
        backend = std::make_shared<Platform::Sdl::SdlAudioBackend>();
        ASSERT_TRUE(backend->IsOpen());
        Platform::Audio::SetBackend(backend);
    }
    // After Peak() the backend is already null, and resetting it again does nothing.
    void TearDown() override {
        Platform::Engine::Reset();
        backend.reset();
    }
    // Plays the source for about a third of a second of real time, following it every frame.
    void PlayFor(Platform::AudioSource& source) {
        // The disk driver needs real time to write: 24 sleeps of 15 ms make at least 360 ms, while
        // kDt only moves the game on.
        source.Play();
        for (int i = 0; i < 24; ++i) {
            Platform::Engine::Step(kDt);
            std::this_thread::sleep_for(std::chrono::milliseconds(15));
        }
    }
    // The output's loudest sample, once the device is closed.
    int Peak() {
        // Both the engine and the fixture hold the backend, so both must let go. It is null
        // afterwards and cannot be asked for channels.
        Platform::Audio::SetBackend(nullptr);
        backend.reset();
        std::error_code ec;
        EXPECT_GT(std::filesystem::file_size(file, ec), 1000u);
        return OutputPeak(file);
    }
    Platform::AudioSource* Source(const char* group) {
        auto* source = Platform::SceneObject::Create("Source")->AddBehaviour<Platform::AudioSource>();
        // A looping source still holds its channel when the checks come; a test that needs the
        // sound to end turns the loop off.
        source->clip = Platform::Art::ArtLibrary::GetClip("click");
        source->loop = true;
        source->mixerGroup = group;
        return source;
    }
    std::filesystem::path file;
    std::shared_ptr<Platform::Sdl::SdlAudioBackend> backend;
};

TEST_F(AudioTest, AGeneratedToneReachesTheOutput) {
    Platform::AudioSource* source = Source("soundsVol");
    Platform::Audio::Mixer().ExposeParameter("soundsVol", 0.0f);
    PlayFor(*source);
    EXPECT_GE(backend->ChannelOf(*source), 0);
    // 128 is SDL_mixer's full volume, reached with the source at its own full volume and the group
    // at 0 dB.
    EXPECT_EQ(backend->ChannelVolume(backend->ChannelOf(*source)), 128);
    EXPECT_GT(Peak(), 3000);
}

TEST_F(AudioTest, VolumeChangesAndStopsAreFollowedEveryFrame) {
    Platform::AudioSource* source = Source("soundsVol");
    Platform::Audio::Mixer().ExposeParameter("soundsVol", 0.0f);
    source->SetVolume(0.5f);
    source->Play();
    Platform::Engine::Step(kDt);
    const int channel = backend->ChannelOf(*source);
    ASSERT_GE(channel, 0);
    EXPECT_EQ(backend->ChannelVolume(channel), 64);
    // A fade changes the volume without telling the backend; the next frame follows it.
    source->SetVolume(0.25f);
    Platform::Engine::Step(kDt);
    EXPECT_EQ(backend->ChannelVolume(channel), 32);
    // -6 dB is a factor of about 0.501, so 32 becomes 16.
    Platform::Audio::Mixer().SetFloat("soundsVol", -6.0f);
    Platform::Engine::Step(kDt);
    EXPECT_EQ(backend->ChannelVolume(channel), 16);
    source->Stop();
    Platform::Engine::Step(kDt);
    EXPECT_EQ(backend->ChannelOf(*source), -1);
    // A destroyed source falls silent too.
    source->Play();
    Platform::Engine::Step(kDt);
    EXPECT_GE(backend->ChannelOf(*source), 0);
    Platform::SceneObject::Destroy(source->GetSceneObject());
    Platform::Engine::Step(kDt);
    // Audio must still be initialised, or the count of 0 playing channels below would prove
    // nothing.
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO) != 0, true);
    EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(AudioTest, AStartOffsetInSamplesPlaysTheRestOfTheSound) {
    Platform::AudioSource* source = Source("");
    source->loop = false;
    source->SetTimeSamples(source->clip->samples / 2);
    source->Play();
    // Asked without a step in between: Play() itself must have taken the channel.
    EXPECT_GE(backend->ChannelOf(*source), 0);
    source->Stop();
    // An offset past the end plays nothing.
    source->SetTimeSamples(source->clip->samples + 10);
    source->Play();
    EXPECT_EQ(backend->ChannelOf(*source), -1);
    // A looping source started halfway goes on with the whole sound once the rest has played.
    source->loop = true;
    source->SetTimeSamples(source->clip->samples / 2);
    source->Play();
    const int channel = backend->ChannelOf(*source);
    ASSERT_GE(channel, 0);
    for (int i = 0; i < 20; ++i) {
        Platform::Engine::Step(kDt);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(backend->ChannelOf(*source), channel);
    EXPECT_TRUE(Mix_Playing(channel));
}

TEST_F(AudioTest, AGroupAtTheLowestSettingStaysSilent) {
    // Setting 0: 20 * ln(0.001) dB.
    Platform::Audio::Mixer().ExposeParameter("soundsVol", -138.16f);
    Platform::AudioSource* source = Source("soundsVol");
    PlayFor(*source);
    // -138.16 dB is a factor of about 1.2e-7, and 128 times that comes to 0 in whole steps.
    EXPECT_EQ(backend->ChannelVolume(backend->ChannelOf(*source)), 0);
    EXPECT_EQ(Peak(), 0);
}

TEST_F(AudioTest, AMissingSoundIsLoggedOnceAndNotPlayed) {
    auto* source = Platform::SceneObject::Create("Source")->AddBehaviour<Platform::AudioSource>();
    source->clip = Platform::Art::ArtLibrary::GetClip("no-such-sound");
    Platform::ScopedLogCapture log;
    source->Play();
    source->Stop();
    // The second Play() is what tests "once": it must fail again without a second error.
    source->Play();
    EXPECT_EQ(backend->ChannelOf(*source), -1);
    EXPECT_EQ(log.Count(Platform::LogLevel::Error), 1);
}

TEST(AudioDeviceTest, WithoutADeviceTheGameGoesOnSilentlyLoggedOnce) {
    Platform::Engine::Reset();
    UseContent();
    Platform::ScopedLogCapture log;
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    auto backend = std::make_shared<Platform::Sdl::SdlAudioBackend>();
    // The variable belongs to the whole process, so the disk driver is put back as soon as the
    // backend has made its attempt.
    setenv("SDL_AUDIODRIVER", "disk", 1);
    EXPECT_FALSE(backend->IsOpen());
    Platform::Audio::SetBackend(backend);
    auto* source = Platform::SceneObject::Create("Source")->AddBehaviour<Platform::AudioSource>();
    source->clip = Platform::Art::ArtLibrary::GetClip("click");
    source->Play();
    Platform::Engine::StepFrames(4, kDt);
    EXPECT_EQ(backend->ChannelOf(*source), -1);
    EXPECT_EQ(log.Count(Platform::LogLevel::Error), 1);
    Platform::Engine::Reset();
}

} // namespace
} // namespace DesktopTest
