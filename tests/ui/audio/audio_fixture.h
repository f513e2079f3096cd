/*
 * Shared ground for the audio tests: in-memory clips, stepping in fixed frames, and a fixture that
 * builds a music controller wired to its own source and fade timer. SetUp resets the game state,
 * starts the registry and exposes both mixer volumes before it makes the controller. Tests then
 * send requests through music, let time pass with Run and read the outcome from Source().
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ecs/engine/curve_timer.h"
#include "ecs/engine/entity_behaviour.h"
#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/scene_manager.h"
#include "platform/scene_object.h"
#include "tests/support/game_registry.h"
#include "tests/support/game_state.h"
#include "ui/audio/music_controller.h"

namespace AudioTest {

// A power of two, so sums of frames stay exact in floating point; FADE is exactly 32 of them.
inline constexpr float FRAME = 1.0f / 64.0f;

inline Platform::AudioClipPtr Clip(const std::string& name, float seconds = 4.0f, int frequency = 44100) {
    auto clip = std::make_shared<Platform::AudioClip>();
    clip->name = name;
    clip->frequency = frequency;
    // The length is kept in samples: the default 4 s at 44100 Hz gives 176400.
    clip->samples = static_cast<int>(seconds * static_cast<float>(frequency));
    return clip;
}

// The game's registry, a mixer exposing both volumes and a music player whose fade falls linearly
// from 1 to 0 over half a second of game time.
class AudioFixture : public ::testing::Test {
protected:
    static constexpr float FADE = 0.5f;

    void SetUp() override {
        TestSupport::ResetGameState();
        TestSupport::StartGameRegistry();
        Platform::Audio::Mixer().ExposeParameter(Music::MusicController::MUSIC_VOLUME_EXP);
        Platform::Audio::Mixer().ExposeParameter(Music::MusicController::SOUNDS_VOLUME_EXP);
        music = MakeController("MusicController").Get();
    }
    void TearDown() override { TestSupport::ResetGameState(); }

    // A reference, since a second controller is gone before the build returns.
    static Platform::Ref<Music::MusicController> MakeController(const std::string& name) {
        // Declared before the build, so the build scope closes first; a controller destroyed by
        // then leaves this reference null instead of dangling.
        Platform::Ref<Music::MusicController> made;
        Platform::ScopedSceneBuild build;
        Platform::SceneObject* o = Platform::SceneObject::Create(name);
        auto* source = o->AddBehaviour<Platform::AudioSource>();
        source->mixerGroup = Music::MusicController::MUSIC_VOLUME_EXP;
        auto* timer = o->AddBehaviour<Pellwick::CurveTimer>();
        timer->curve = Platform::AnimationCurve::Linear(0, 1, 1, 0);
        auto* controller = o->AddBehaviour<Music::MusicController>();
        controller->source = source;
        controller->fadeInTimer = timer;
        controller->fadeInDuration = FADE;
        made = controller;
        return made;
    }

    Platform::AudioSource& Source() { return *music->source.Get(); }
    static void Run(float seconds) {
        // Rounds to the nearest whole frame: 0.25 s is exactly 16 frames, while 0.2 s is 12.8 and
        // steps 13.
        Platform::Engine::StepFrames(static_cast<int>(seconds / FRAME + 0.5f), FRAME);
    }

    Music::MusicController* music = nullptr;
};

} // namespace AudioTest
