// The shipped battle as it sounds, headless: the menu's loop when "Main" opens, the battle's theme
// once the countdown is over, a heal's chime, the victory clip after the win and the menu's loop
// again back in the menu.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "battle/damage_data.h"
#include "interfaces/settings/settings_controller.h"
#include "battle/vitals_events.h"
#include "platform/audio.h"
#include "platform/log.h"
#include "platform/settings_store.h"
#include "tests/support/audio_recorder.h"
#include "tests/support/battle_harness.h"
#include "ui/audio/music_controller.h"
#include "ui/audio/music_system.h"

namespace {

using TestSupport::AudioRecorder;
using TestSupport::BattleHarness;

constexpr float FRAME = BattleHarness::FRAME;
constexpr float FADE = 0.5f; // the start-up scene's music fade

std::string ClipName(const Platform::AudioSource& source) { return source.clip ? source.clip->name : std::string(); }

TEST(ShippedBattleAudioTest, TheThemeFollowsTheCountdownAHealChimesAndVictoryFollowsTheWin) {
    BattleHarness battle(3);
    ASSERT_TRUE(battle.IsMainOpen());
    Music::MusicController* music = Music::MusicController::INSTANCE.Get();
    ASSERT_TRUE(music && music->source.Get());
    const Platform::AudioSource& source = *music->source.Get();
    EXPECT_EQ(ClipName(source), "music-main");
    EXPECT_TRUE(source.loop);
    EXPECT_TRUE(source.IsPlaying());

    auto recorder = std::make_shared<AudioRecorder>();
    Platform::Audio::SetBackend(recorder);
    Platform::ScopedLogCapture log;
    battle.LoadBattle();
    for (int i = 0; i < 600 && !battle.IsFighting(); ++i) battle.Step();
    ASSERT_TRUE(battle.IsFighting());
    const float countedDown = battle.Record().CountedDownRealTime;
    battle.StepSeconds(1.0f);

    // Once, when the menu's loop has faded out, and not looping.
    const auto theme = recorder->Of("music-battle-forest");
    ASSERT_EQ(theme.size(), 1u);
    EXPECT_NEAR(theme[0].realTime - countedDown, FADE, 2 * FRAME);
    EXPECT_EQ(theme[0].mixerGroup, Music::MusicController::MUSIC_VOLUME_EXP);
    EXPECT_EQ(ClipName(source), "music-battle-forest");
    EXPECT_FALSE(source.loop);

    // The new player's simple heal, swiped onto a companion, plays on a sound player.
    const auto party = battle.Party();
    ASSERT_FALSE(party.empty());
    ASSERT_TRUE(battle.SkillInSegment(TestSupport::HealerSegments::HEAL));
    battle.Swipe(TestSupport::HealerSegments::HEAL, party.back().Unit);
    battle.Step();
    const auto heal = recorder->Of("sfx-heal");
    ASSERT_EQ(heal.size(), 1u);
    EXPECT_EQ(heal[0].mixerGroup, Music::MusicController::SOUNDS_VOLUME_EXP);
    EXPECT_FLOAT_EQ(heal[0].volume, 0.8f);

    // The boss falls: 0.2 s of game time later the victory clip's fade starts.
    auto data = std::make_shared<Brevane::DamageData>(
        std::vector<Brevane::DamageTypeFloatTuple>{{Brevane::DamageType::PURE, 1.0e6f}}, false);
    battle.Boss()->SendEvent(Brevane::DealDamageEvent({}, data));
    ASSERT_EQ(battle.Record().Ends, std::vector<bool>{true});
    const float endedGame = Platform::Time::GameTime();
    battle.StepSeconds(1.5f);
    const auto victory = recorder->Of("music-victory");
    ASSERT_EQ(victory.size(), 1u);
    EXPECT_NEAR(victory[0].gameTime - endedGame, Brevane::MusicSystem::END_CLIP_DELAY + FADE, 2 * FRAME);
    EXPECT_FALSE(source.loop);
    EXPECT_TRUE(recorder->Of("music-defeat").empty());

    // Back in the menu, its loop returns; the theme never started again.
    ASSERT_TRUE(battle.Play(nullptr, 10.0f));
    battle.StepSeconds(1.0f);
    EXPECT_EQ(ClipName(source), "music-main");
    EXPECT_TRUE(source.loop);
    EXPECT_EQ(recorder->Of("music-battle-forest").size(), 1u);
    EXPECT_FALSE(log.Contains(Platform::LogLevel::Error, "music"));
    EXPECT_FALSE(log.Contains(Platform::LogLevel::Warning, "sound"));
}

} // namespace

namespace {

float MixerDecibels(const char* parameter) {
    float db = NAN;
    return Platform::Audio::Mixer().GetFloat(parameter, db) ? db : NAN;
}

// The stored volumes reach the mixer at start-up, before any settings dialog is opened: a player who
// muted the music does not hear it at full volume after a restart.
TEST(ShippedBattleAudioTest, TheStoredVolumesReachTheMixerAtStartUp) {
    struct Case {
        const char* name;
        bool stored;
        float music, sounds;
    };
    const Case cases[] = {
        {"muted", true, 0.0f, 0.0f},
        {"stored halves", true, 50.0f, 50.0f},
        {"defaults", false, 25.0f, 50.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BattleHarness game(3, [&] {
            if (!c.stored) return;
            Platform::SettingsStore::SetFloat("Settings_MusicVolume", c.music);
            Platform::SettingsStore::SetFloat("Settings_SoundsVolume", c.sounds);
        });
        ASSERT_TRUE(game.IsMainOpen());
        EXPECT_FLOAT_EQ(Settings::SettingsController::MUSIC_VOLUME(), c.music);
        EXPECT_NEAR(MixerDecibels("musicVol"), Music::MusicController::VolumeToDecibels(c.music), 0.01f);
        EXPECT_NEAR(MixerDecibels("soundsVol"), Music::MusicController::VolumeToDecibels(c.sounds), 0.01f);
    }
}

} // namespace
