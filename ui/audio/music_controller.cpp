/*
 * Keeps one live controller that listens to the volume settings and writes them to the mixer,
 * separately from the fades, which move the source's own volume. A clip request goes through
 * SwitchClipIfNeed, which starts directly on an empty source and otherwise fades the current clip
 * before swapping it. Both paths share one timer.
 */
#include "ui/audio/music_controller.h"

#include <algorithm>
#include <cmath>

#include "interfaces/settings/settings_controller.h"
#include "platform/log.h"

namespace Music {

float MusicController::VolumeToDecibels(float setting) {
    // With a maximum of 100, a setting of 50 gives 20 × ln(0.5), about -13.9 dB, and 0 is raised
    // to 0.001, about -138 dB, since the logarithm of 0 is not finite. Clamp lets NaN through, so
    // it is caught afterwards and treated as mute.
    const float v = std::clamp(setting / Settings::SettingsController::MAX_VOLUME, MUTE_VOLUME, 1.0f);
    return 20.0f * std::log(std::isnan(v) ? MUTE_VOLUME : v);
}

void MusicController::Awake() {
    // A second controller leaves before it subscribes, so its OnDestroy returns at once and does
    // not touch the live INSTANCE.
    if (MusicController* live = INSTANCE.Get(); live && live != this && !live->IsDestroyed()) {
        Platform::SceneObject::Destroy(GetSceneObject());
        return;
    }
    musicToken_ = Settings::SettingsController::OnMusicVolumeChanged().AddListener([this] { UpdateMusicVolume(); });
    soundsToken_ = Settings::SettingsController::OnSoundsVolumeChanged().AddListener([this] { UpdateSoundsVolume(); });
    subscribed_ = true;
    // The change notices come only when a volume changes: the stored ones apply from the start.
    UpdateMusicVolume();
    UpdateSoundsVolume();
    Platform::SceneObject::DontDestroyOnLoad(GetSceneObject());
    INSTANCE = this;
}

void MusicController::OnDestroy() {
    if (!subscribed_) return;
    Settings::SettingsController::OnMusicVolumeChanged().RemoveListener(musicToken_);
    Settings::SettingsController::OnSoundsVolumeChanged().RemoveListener(soundsToken_);
    subscribed_ = false;
    if (INSTANCE.Get() == this) INSTANCE = nullptr;
}

void MusicController::UpdateMusicVolume() {
    const float db = VolumeToDecibels(Settings::SettingsController::MUSIC_VOLUME());
    if (!Platform::Audio::Mixer().SetFloat(musicGroup, db))
        Platform::Log::Error("The audio mixer does not expose \"" + musicGroup + "\"");
}

void MusicController::UpdateSoundsVolume() {
    const float db = VolumeToDecibels(Settings::SettingsController::SOUNDS_VOLUME());
    if (!Platform::Audio::Mixer().SetFloat(soundsGroup, db))
        Platform::Log::Error("The audio mixer does not expose \"" + soundsGroup + "\"");
}

void MusicController::SwitchClipIfNeed(const Platform::AudioClipPtr& newClip, bool isFadeOut, bool isOnce) {
    Platform::AudioSource* s = source.Get();
    if (!s) {
        Platform::Log::Error("The music controller has no audio source");
        return;
    }
    // A request for the clip already on the source changes nothing, not even the loop flag.
    if (s->clip == newClip) return;
    // The isFadeOut flag counts only for an empty source; replacing a clip fades whenever there is
    // a timer, whatever the flag says.
    if (!s->clip) StartFromSilence(newClip, isFadeOut);
    else Transition(newClip);
    s->loop = !isOnce;
}

void MusicController::StartFromSilence(const Platform::AudioClipPtr& clip, bool isFadeOut) {
    Platform::Ref<Platform::AudioSource> src = source;
    if (isFadeOut) {
        if (Pellwick::CurveTimer* timer = fadeInTimer.Get()) {
            timer->Set(fadeInDuration, [src](float value, bool) {
                if (Platform::AudioSource* s = src.Get()) s->SetVolume(1.0f - value);
            });
            timer->StartTimer();
        }
    }
    // Not checked for null: the only caller has just found the source present.
    Platform::AudioSource* s = src.Get();
    s->clip = clip;
    s->SetVolume(1.0f);
    s->Play();
}

void MusicController::Transition(const Platform::AudioClipPtr& clip) {
    Platform::Ref<Platform::AudioSource> src = source;
    // The swap is kept in one closure because it runs either at once, without a timer, or at the
    // end of the fade. It holds the source by reference, which may be gone by then.
    auto finish = [src, clip] {
        Platform::AudioSource* s = src.Get();
        if (!s) return;
        s->Stop();
        s->clip = clip;
        s->SetVolume(1.0f);
        s->Play();
    };
    Pellwick::CurveTimer* timer = fadeInTimer.Get();
    if (!timer) {
        finish();
        return;
    }
    timer->Set(fadeInDuration, [src, finish](float value, bool finished) {
        // The curve value is used directly here and as 1 - value in StartFromSilence, so one curve
        // serves both directions.
        if (Platform::AudioSource* s = src.Get()) s->SetVolume(value);
        if (finished) finish();
    });
    timer->StartTimer();
}

} // namespace Music
