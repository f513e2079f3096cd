/*
 * Follows skill sounds from an ApplySkillEvent on a skill entity, through the AudioController
 * found in Injection::AUDIO, to a pooled player under the container. SetUp builds the clip
 * storage, a template player and the controller, then publishes the controller. The tests watch
 * two things that can differ: Playing() counts sources that sound, InUse() counts players the pool
 * has handed out. A source plays on in real time, whereas its player is held for the clip's full
 * length in game time.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "interfaces/injection.h"
#include "ecs/ecs.h"
#include "platform/log.h"
#include "platform/time.h"
#include "skills/skill_events.h"
#include "tests/ui/audio/audio_fixture.h"
#include "ui/audio/audio_controller.h"
#include "ui/battle/audio_components.h"

namespace {

using namespace AudioTest;
using Brevane::AudioController;
using OstrumEcs::Ecs;

class SoundTest : public AudioFixture {
protected:
    // One second long, so 44100 samples and 64 frames; the offsets and waits below are worked out
    // from this.
    Platform::AudioClipPtr heal = Clip("heal", 1.0f);
    std::shared_ptr<ScriptableObjects::StringAudioClipMap> storage =
        std::make_shared<ScriptableObjects::StringAudioClipMap>();
    AudioController* audio = nullptr;
    Platform::SceneObject* container = nullptr;

    void SetUp() override {
        // The base must run first: it resets the game state, which would otherwise undo what is
        // built here.
        AudioFixture::SetUp();
        storage->collection = {{"heal", heal}};
        // Stays open to the end of SetUp, so the controller's fields are all set before the build
        // closes.
        Platform::ScopedSceneBuild build;
        container = Platform::SceneObject::Create("Sounds");
        Platform::SceneObject* model = Platform::SceneObject::Create("SoundTemplate");
        auto* source = model->AddBehaviour<Platform::AudioSource>();
        source->mixerGroup = Music::MusicController::SOUNDS_VOLUME_EXP;
        auto* sound = model->AddBehaviour<Brevane::Sound>();
        sound->audioSource = source;
        audio = Platform::SceneObject::Create("AudioController")->AddBehaviour<AudioController>();
        audio->storage = storage;
        audio->soundTemplate = sound;
        audio->defaultContainer = container;
        // Starts with a single player so that two sounds at once force the pool to grow.
        audio->initialPoolCount = 1;
        // Skill events reach whichever controller stands here; the test of the silent template
        // swaps in its own.
        Brevane::Injection::AUDIO = audio;
    }

    // Carries the same sound for applying and for casting, so a silent cast cannot be blamed on a
    // missing name. The offset is counted in samples: 22050 is half a second at 44100 Hz.
    OstrumEcs::EntityPtr Skill(const std::string& sfx, int32_t offset = 0) {
        auto skill = Ecs::CreateEntity("skill");
        auto apply = OstrumEcs::NewComponent<Brevane::ApplySkillSfxComponent>();
        apply->SfxId = sfx;
        apply->Volume = 0.8f;
        apply->Offset = offset;
        skill->AddComponent(apply);
        auto cast = OstrumEcs::NewComponent<Brevane::CastSkillSfxComponent>();
        cast->SfxId = sfx;
        skill->AddComponent(cast);
        return skill;
    }
    void Apply(const OstrumEcs::EntityPtr& skill) { skill->SendEvent(Brevane::ApplySkillEvent(nullptr, nullptr)); }
    std::size_t InUse() const { return audio->SoundsPool().InUseCount(); }
    // The sources of the pool's players, under their container.
    std::vector<Platform::AudioSource*> Sources() const {
        // The template stands outside the container, so it is not among the sources found here.
        std::vector<Platform::AudioSource*> out;
        for (Platform::SceneObject* c : container->Children())
            if (auto* s = c->GetBehaviour<Platform::AudioSource>()) out.push_back(s);
        return out;
    }
    int Playing() const {
        int n = 0;
        for (auto* s : Sources()) n += s->IsPlaying() ? 1 : 0;
        return n;
    }
};

TEST_F(SoundTest, AppliedSkillsPlayOnPlayersOfTheirOwnAndCastsPlayNothing) {
    auto skill = Skill("heal");
    skill->SendEvent(Brevane::StartCastEvent(nullptr, nullptr));
    EXPECT_EQ(InUse(), 0u);
    EXPECT_EQ(Playing(), 0);

    Apply(skill);
    Apply(skill);
    EXPECT_EQ(InUse(), 2u) << "the pool grows past its first player";
    EXPECT_EQ(Playing(), 2);
    for (auto* s : Sources()) {
        EXPECT_EQ(s->clip, heal);
        EXPECT_FLOAT_EQ(s->Volume(), 0.8f);
    }
    // 63 of the clip's 64 frames: both players are still held. The two frames after that pass the
    // end with one to spare.
    Run(1.0f - FRAME);
    EXPECT_EQ(InUse(), 2u);
    Run(2 * FRAME);
    EXPECT_EQ(InUse(), 0u);
    // The player added by growth stays in the pool once it is free.
    EXPECT_EQ(audio->SoundsPool().FreeCount(), 2u);
}

TEST_F(SoundTest, AnOffsetStartsIntoTheClipAndTheWholeClipHoldsThePlayer) {
    Apply(Skill("heal", 22050));
    auto sources = Sources();
    ASSERT_EQ(Playing(), 1);
    Platform::AudioSource* playing = nullptr;
    for (auto* s : sources)
        if (s->IsPlaying()) playing = s;
    EXPECT_EQ(playing->TimeSamples(), 22050);
    EXPECT_FLOAT_EQ(playing->PlaybackTime(), 0.5f);
    // Half a second was left to play, and 33 frames are just past it. Another 32 make 65 in all,
    // beyond the full 64, and the player returns then.
    Run(0.5f + FRAME);
    EXPECT_FALSE(playing->IsPlaying());
    EXPECT_EQ(InUse(), 1u) << "held for the clip's full length";
    Run(0.5f);
    EXPECT_EQ(InUse(), 0u);

    // Outside the clip: nothing plays and the player goes straight back.
    for (int32_t outside : {44100, -1}) {
        Apply(Skill("heal", outside));
        EXPECT_EQ(InUse(), 0u) << outside;
        EXPECT_EQ(Playing(), 0) << outside;
    }
}

TEST_F(SoundTest, WhilePausedThePlayerComesBackOnlyOnceGameTimeMoves) {
    // Stops game time while frames and the sound go on, which sets the two clocks apart.
    Platform::Time::SetTimeScale(0.0f);
    Apply(Skill("heal"));
    Run(1.5f);
    EXPECT_EQ(Playing(), 0) << "the sound itself plays to its end";
    EXPECT_EQ(InUse(), 1u);
    Platform::Time::SetTimeScale(1.0f);
    // The 1.5 s spent paused counted for nothing: the hold still needs the clip's whole second of
    // game time.
    Run(1.0f + FRAME);
    EXPECT_EQ(InUse(), 0u);
}

TEST_F(SoundTest, UnknownNamesPlayTheFallbackOrNothing) {
    Apply(Skill("missing"));
    // With no clip to play, no player stays taken from the pool.
    EXPECT_EQ(InUse(), 0u);
    storage->fallback = heal;
    Apply(Skill("missing"));
    EXPECT_EQ(Playing(), 1);
}

// A sound template made without an audio source gives players that cannot play: the sound is
// logged and nothing plays, and the player goes back to the pool.
TEST_F(SoundTest, APlayerWithoutAudioSourceIsLoggedAndPlaysNothing) {
    AudioController* silent = nullptr;
    {
        Platform::ScopedSceneBuild build;
        auto* sound = Platform::SceneObject::Create("SilentTemplate")->AddBehaviour<Brevane::Sound>();
        silent = Platform::SceneObject::Create("SilentController")->AddBehaviour<AudioController>();
        // Shares the clip storage with the normal controller, so "heal" is found and the missing
        // source is the one thing that differs.
        silent->storage = storage;
        silent->soundTemplate = sound;
        silent->defaultContainer = container;
        silent->initialPoolCount = 1;
    }
    Brevane::Injection::AUDIO = silent;
    Platform::ScopedLogCapture log;
    Apply(Skill("heal"));
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "no audio source"));
    EXPECT_EQ(silent->SoundsPool().InUseCount(), 0u);
    // Called directly, as no skill event here leads to a looped sound; this path too must give its
    // player back.
    silent->PlayLoopSound(1, "heal", nullptr, {}, 0, 1.0f);
    EXPECT_EQ(silent->SoundsPool().InUseCount(), 0u);
    // Steps past the clip's length with no check after it: the frames only have to run through
    // without a crash.
    Run(2.0f);
}

} // namespace
