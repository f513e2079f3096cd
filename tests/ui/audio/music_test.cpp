/*
 * Checks the music from volume setting to mixer and from game event to the clip on the source.
 * Some tests call SwitchClipIfNeed directly; others build a bank, screens and a battlefield as
 * entities and let components and events make the requests. Both ways end at the fixture's one
 * music source, so the tests read its clip, loop flag and volume. The timing checks count frames:
 * a clip change waits for a fade of 32 frames, and a new request during the fade starts it over.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "interfaces/settings/settings_controller.h"
#include "battle/battle_config.h"
#include "battle/battle_events.h"
#include "battle/battlefield_components.h"
#include "battle/unit_state_markers.h"
#include "ecs/ecs.h"
#include "tests/ui/audio/audio_fixture.h"
#include "ui/audio/string_audio_clip_map.h"
#include "ui/battle/music_components.h"

namespace {

using namespace AudioTest;
using Music::MusicController;
using OstrumEcs::Ecs;
using Settings::SettingsController;

float MixerValue(const char* parameter) {
    // Starts as NaN so that a parameter the mixer does not write fails the EXPECT_NEAR on it
    // instead of passing as 0 dB.
    float db = NAN;
    Platform::Audio::Mixer().GetFloat(parameter, db);
    return db;
}

class MusicTest : public AudioFixture {
protected:
    Platform::AudioClipPtr menu = Clip("menu"), theme = Clip("theme"), victory = Clip("victory"),
                           defeat = Clip("defeat");

    // A scene object whose one behaviour becomes its entity's component.
    template <class B, class F>
    static OstrumEcs::EntityPtr SceneEntity(const std::string& name, F fill) {
        // Kept outside the inner block because the entity is asked for after the build scope has
        // closed.
        OstrumEcs::EntityBehaviour* eb = nullptr;
        {
            Platform::ScopedSceneBuild build;
            Platform::SceneObject* o = Platform::SceneObject::Create(name);
            B* holder = o->AddBehaviour<B>();
            // Filled before the EntityBehaviour is added, so the component already holds its clip
            // or bank when the entity takes it over.
            fill(*holder);
            eb = o->AddBehaviour<OstrumEcs::EntityBehaviour>();
            eb->autoRegisterOnEnable = true;
            eb->componentsToAdd = {holder};
        }
        return eb->Entity();
    }

    // The names here are the keys the battle tests rely on: "boss-theme" is matched by a battle's
    // MusicId, while "victory" and "defeat" serve the two battle endings. No fallback is set, so
    // an unknown name finds no clip.
    OstrumEcs::EntityPtr MakeBank() {
        auto bank = std::make_shared<ScriptableObjects::StringAudioClipMap>();
        bank->collection = {{"victory", victory}, {"defeat", defeat}, {"boss-theme", theme}};
        return SceneEntity<Brevane::MusicBankComponent>("MusicBank", [&](auto& h) { h.MusicBank = bank; });
    }

    // A screen whose music starts each time it becomes active.
    OstrumEcs::EntityPtr MakeScreen(const Platform::AudioClipPtr& clip) {
        return SceneEntity<Brevane::MusicClipComponent>("Screen", [&](auto& h) { h.Clip = clip; });
    }

    // Built straight as an entity, with no scene object. The caller keeps the result, since the
    // end of the battle is sent to this entity while the countdown event goes to Ecs::STUB().
    OstrumEcs::EntityPtr MakeBattleField(const std::string& musicId) {
        auto field = Ecs::CreateEntity("BattleField");
        field->Add<Brevane::BattleFieldComponent>();
        auto config = std::make_shared<Brevane::BattleConfig>();
        config->MusicId = musicId;
        auto holder = OstrumEcs::NewComponent<Brevane::BattleConfigComponent>();
        holder->BattleConfig = config;
        field->AddComponent(holder);
        return field;
    }
};

TEST_F(MusicTest, VolumeSettingsBecomeDecibelsOnTheMixer) {
    struct Case {
        float setting, decibels;
    };
    // The expected value is 20 * ln(setting / 100): 50 gives 20 * -0.693 = -13.86. Settings above
    // 100 act as 100, and those at 0 or below end at -138.16, which is 20 * ln(0.001), so the
    // logarithm never sees zero.
    for (const Case c : std::vector<Case>{{100, 0.0f}, {75, -5.75f}, {50, -13.86f}, {25, -27.73f}, {10, -46.05f},
                                         {1, -92.10f}, {0, -138.16f}, {150, 0.0f}, {-5, -138.16f}}) {
        SettingsController::SET_MUSIC_VOLUME(c.setting);
        EXPECT_NEAR(MixerValue("musicVol"), c.decibels, 0.01f) << c.setting;
        SettingsController::SET_SOUNDS_VOLUME(c.setting);
        EXPECT_NEAR(MixerValue("soundsVol"), c.decibels, 0.01f) << c.setting;
    }
    // The desktop's gain of a group is 10^(dB / 20).
    SettingsController::SET_MUSIC_VOLUME(50);
    // Putting 20 ln(0.5) dB into 10^(dB / 20) gives 10^ln(0.5), which equals 0.5^ln(10), about
    // 0.203. Half the setting is therefore about a fifth of the gain, not half.
    EXPECT_NEAR(Platform::Audio::GroupGain("musicVol"), std::pow(0.5f, std::log(10.0f)), 0.001f) << "20 ln(0.5) dB";

    // A change during a fade moves the mixer at once; the fade acts on the source alone.
    music->SwitchClipIfNeed(menu, true, false);
    music->SwitchClipIfNeed(theme, true, false);
    Run(0.25f);
    SettingsController::SET_MUSIC_VOLUME(25);
    EXPECT_NEAR(MixerValue("musicVol"), -27.73f, 0.01f);
    // 16 of the fade's 32 frames have passed, so the linear curve stands at one half whatever the
    // music setting is.
    EXPECT_NEAR(Source().Volume(), 0.5f, 0.05f);
    EXPECT_EQ(Source().clip, menu);
}

TEST_F(MusicTest, ClipRequestsStartFadeAndSkipTheClipAlreadyThere) {
    // With no clip on the source there is nothing to fade out, so the clip is set and started
    // within the call.
    music->SwitchClipIfNeed(menu, true, false);
    EXPECT_EQ(Source().clip, menu);
    EXPECT_TRUE(Source().IsPlaying());
    EXPECT_TRUE(Source().loop);
    EXPECT_EQ(Source().Volume(), 1.0f) << "full until the fade's first tick";
    Run(FADE);
    EXPECT_FALSE(music->fadeInTimer->IsStarted());

    // The same clip again neither restarts it nor touches its loop flag.
    Run(1.0f);
    const int played = Source().TimeSamples();
    // The last argument asks for a single play, yet the loop flag checked below stays true because
    // the request is dropped as a whole.
    music->SwitchClipIfNeed(menu, true, true);
    EXPECT_EQ(Source().TimeSamples(), played);
    EXPECT_TRUE(Source().loop);

    // A transition: the old clip fades out, the new one starts at full volume.
    music->SwitchClipIfNeed(theme, true, false);
    Run(0.25f);
    EXPECT_EQ(Source().clip, menu);
    EXPECT_LT(Source().Volume(), 0.6f);
    // A second request restarts the fade; only the latest clip plays at its end.
    music->SwitchClipIfNeed(victory, true, true);
    EXPECT_FALSE(Source().loop) << "the loop flag changes at once";
    // The first fade was 16 frames in when the second request came. Had it not restarted, the
    // change would have come 16 frames from here; 31 frames later the old clip must still be
    // there.
    Run(FADE - FRAME);
    EXPECT_EQ(Source().clip, menu);
    Run(FRAME);
    EXPECT_EQ(Source().clip, victory);
    EXPECT_EQ(Source().Volume(), 1.0f);
    EXPECT_TRUE(Source().IsPlaying());

    // A once-clip that has ended stays on the source and is not asked for again.
    Run(4.5f);
    // The clip lasts 4 s and 4.5 s have run, so without looping it has stopped.
    EXPECT_FALSE(Source().IsPlaying());
    music->SwitchClipIfNeed(victory, true, true);
    EXPECT_FALSE(Source().IsPlaying());
}

TEST_F(MusicTest, BattleThemeAfterTheCountdownAndTheEndClipAfterTheRestartedFade) {
    MakeBank();
    auto screen = MakeScreen(menu);
    // Adding ActiveComponent is what requests the screen's clip; making the screen alone requests
    // nothing.
    screen->Add<Brevane::ActiveComponent>();
    EXPECT_EQ(Source().clip, menu);
    auto again = MakeScreen(menu);
    Run(1.0f);
    const int played = Source().TimeSamples();
    again->Add<Brevane::ActiveComponent>();
    EXPECT_EQ(Source().TimeSamples(), played) << "a second screen with the same clip goes on with it";

    auto field = MakeBattleField("boss-theme");
    Ecs::STUB()->SendEvent(Brevane::BattleCountedDownEvent{});
    // Read while the menu clip is still fading out: the flag already belongs to the coming theme.
    EXPECT_FALSE(Source().loop) << "the theme plays once";
    Run(0.25f);
    // The end clip is requested 0.2 s after this event, which Run rounds to 13 frames. With the 16
    // frames already run that makes 29, three short of the theme's 32, so the request lands inside
    // the theme's fade and replaces it.
    field->SendEvent(Brevane::EndBattleEvent(true));
    Run(0.2f - FRAME);
    EXPECT_EQ(Source().clip, menu);
    Run(FRAME);
    // The victory request restarted the fade: the theme never plays.
    Run(FADE - FRAME);
    EXPECT_EQ(Source().clip, menu);
    Run(FRAME);
    EXPECT_EQ(Source().clip, victory);
    EXPECT_FALSE(Source().loop);

    // The next screen with a clip brings its looping music back.
    screen->Remove<Brevane::ActiveComponent>();
    // The music answers the component being added, so it has to be removed first to count as a new
    // activation.
    screen->Add<Brevane::ActiveComponent>();
    Run(FADE);
    EXPECT_EQ(Source().clip, menu);
    EXPECT_TRUE(Source().loop);
}

TEST_F(MusicTest, UnknownNamesUseTheFallbackAndLostBattlesTheDefeatClip) {
    MakeBank();
    auto field = MakeBattleField("no-such-theme");
    Ecs::STUB()->SendEvent(Brevane::BattleCountedDownEvent{});
    EXPECT_EQ(Source().clip, nullptr) << "no fallback clip: nothing plays";
    // The source has no clip, so the defeat clip starts as soon as the 0.2 s delay is over, with
    // no fade to wait for.
    field->SendEvent(Brevane::EndBattleEvent(false));
    Run(0.2f);
    EXPECT_EQ(Source().clip, defeat);
}

TEST_F(MusicTest, ASecondControllerDestroysItselfAndTheFirstPlaysOn) {
    music->SwitchClipIfNeed(menu, false, false);
    // The first controller already holds INSTANCE, so the second is gone by the time this call
    // returns and the reference reads null.
    Platform::Ref<MusicController> second = MakeController("MusicController2");
    EXPECT_EQ(MusicController::INSTANCE.Get(), music);
    EXPECT_EQ(second.Get(), nullptr);
    // Changing the setting now shows that the first controller still passes it to the mixer after
    // the second one's destruction.
    SettingsController::SET_MUSIC_VOLUME(100);
    EXPECT_NEAR(MixerValue("musicVol"), 0.0f, 0.001f);
    Run(0.5f);
    EXPECT_TRUE(Source().IsPlaying());
}

} // namespace
