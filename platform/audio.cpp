/*
 * Follows the playback position of sound sources by the real clock and tells a replaceable backend
 * when they start or stop and when the mixer changes. The mixer and backend are shared by the
 * whole program and built on first use. While a source plays, position_ leads and timeSamples_ is
 * derived from it.
 */
#include "platform/audio.h"

#include <cmath>

#include "platform/math.h"
#include "platform/time.h"

namespace Platform {
namespace {
struct AudioState {
    AudioMixer mixer;
    std::shared_ptr<IAudioBackend> backend = std::make_shared<IAudioBackend>();
};
AudioState& S() {
    static AudioState s;
    return s;
}
} // namespace

bool AudioMixer::SetFloat(const std::string& name, float decibels) {
    auto it = params_.find(name);
    if (it == params_.end()) return false;
    it->second = decibels;
    Audio::Backend().OnMixerChanged(name, decibels);
    return true;
}

bool AudioMixer::GetFloat(const std::string& name, float& decibels) const {
    auto it = params_.find(name);
    if (it == params_.end()) return false;
    decibels = it->second;
    return true;
}

void AudioSource::SetVolume(float v) { volume_ = Clamp01(v); }

void AudioSource::Play() {
    playing_ = clip != nullptr;
    // Playback starts from timeSamples_, not from zero: 22050 samples into a 44100 Hz clip is 0.5
    // seconds. Stop is what rewinds.
    position_ = clip && clip->frequency > 0 ? static_cast<double>(timeSamples_) / clip->frequency : 0.0;
    if (!playing_) return;
    Wake();
    Audio::Backend().OnPlay(*this);
}

void AudioSource::Stop() {
    const bool was = playing_;
    playing_ = false;
    timeSamples_ = 0;
    position_ = 0.0;
    if (was) Audio::Backend().OnStop(*this);
}

void AudioSource::SetTimeSamples(int samples) {
    timeSamples_ = samples < 0 ? 0 : samples;
    position_ = clip && clip->frequency > 0 ? static_cast<double>(timeSamples_) / clip->frequency : 0.0;
}

float AudioSource::PlaybackTime() const { return static_cast<float>(position_); }

void AudioSource::Awake() {
    if (playOnAwake) Play();
}

void AudioSource::Update() {
    // A silent source has no playback to follow until it plays again.
    if (!playing_) {
        Sleep();
        return;
    }
    if (!clip) return;
    const double length = clip->Length();
    position_ += Time::RealDeltaTime();
    if (position_ >= length) {
        if (loop && length > 0.0) {
            // Keeps the overshoot so loops stay in time: 2.3 seconds into a 2 second clip becomes
            // 0.3.
            position_ = std::fmod(position_, length);
        } else {
            Stop();
            return;
        }
    }
    timeSamples_ = static_cast<int>(position_ * clip->frequency);
}

float Audio::GroupGain(const std::string& mixerGroup) {
    float decibels = 0.0f;
    if (mixerGroup.empty() || !Mixer().GetFloat(mixerGroup, decibels) || std::isnan(decibels)) return 1.0f;
    // 0 dB gives 1 and -20 dB gives 0.1.
    return static_cast<float>(std::pow(10.0, static_cast<double>(decibels) / 20.0));
}

AudioMixer& Audio::Mixer() { return S().mixer; }
IAudioBackend& Audio::Backend() { return *S().backend; }
void Audio::SetBackend(std::shared_ptr<IAudioBackend> backend) {
    // A null backend is replaced by the silent one, so Backend always has an object to return.
    S().backend = backend ? std::move(backend) : std::make_shared<IAudioBackend>();
}
void Audio::Reset() {
    S().mixer.Reset();
    SetBackend(nullptr);
}

} // namespace Platform
