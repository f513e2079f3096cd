#pragma once
#include <string>

#include "ecs/engine/curve_timer.h"
#include "platform/audio.h"
#include "platform/scene_object.h"
#include "platform/signal.h"

namespace Music {

// The one music player of the application: one clip at a time on its source, changed with a fade,
// and the player's two volume settings mapped onto the mixer's decibel parameters. The first
// controller survives scene loads; any later one destroys its own scene object.
class MusicController : public Platform::BehaviourOf<MusicController> {
public:
    static constexpr const char* MUSIC_VOLUME_EXP = "musicVol";
    static constexpr const char* SOUNDS_VOLUME_EXP = "soundsVol";
    static constexpr float MUTE_VOLUME = 0.001f;

    static inline Platform::Ref<MusicController> INSTANCE;

    Platform::Ref<Platform::AudioSource> source;
    // The mixer parameters that scale the music source and the sound players.
    std::string musicGroup = MUSIC_VOLUME_EXP;
    std::string soundsGroup = SOUNDS_VOLUME_EXP;
    Platform::Ref<Pellwick::CurveTimer> fadeInTimer;
    float fadeInDuration = 0.5f;

    // 20 × ln(clamp(setting / 100, MUTE_VOLUME, 1)): the natural logarithm, on purpose.
    static float VolumeToDecibels(float setting);

    void PlayMusic(const Platform::AudioClipPtr& clip, bool isFadeOut, bool isOnce) {
        SwitchClipIfNeed(clip, isFadeOut, isOnce);
    }
    void SwitchClipIfNeed(const Platform::AudioClipPtr& newClip, bool isFadeOut, bool isOnce);
    void UpdateMusicVolume();
    void UpdateSoundsVolume();

    void Awake() override;
    void OnDestroy() override;

private:
    void StartFromSilence(const Platform::AudioClipPtr& clip, bool isFadeOut);
    void Transition(const Platform::AudioClipPtr& clip);

    uint64_t musicToken_ = 0;
    uint64_t soundsToken_ = 0;
    bool subscribed_ = false;
};

} // namespace Music
