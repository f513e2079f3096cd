#pragma once
#include <map>
#include <memory>
#include <string>

#include "platform/scene_object.h"

namespace Platform {

struct AudioClip {
    std::string name;
    int samples = 0;
    int frequency = 44100;
    int channels = 1;
    float Length() const { return frequency > 0 ? static_cast<float>(samples) / static_cast<float>(frequency) : 0.0f; }
};
using AudioClipPtr = std::shared_ptr<const AudioClip>;

class AudioSource;

// What actually makes sound. Headless runs use the silent one.
class IAudioBackend {
public:
    virtual ~IAudioBackend() = default;
    virtual void OnPlay(AudioSource&) {}
    virtual void OnStop(AudioSource&) {}
    virtual void OnMixerChanged(const std::string& parameter, float decibels) {}
    // Once a frame after the game's updates: volumes may have changed without a call (fades).
    virtual void Follow() {}
};

// The mixer with its exposed parameters in decibels ("musicVol", "soundsVol").
class AudioMixer {
public:
    void ExposeParameter(const std::string& name, float decibels = 0.0f) { params_[name] = decibels; }
    // False for a parameter the mixer does not expose.
    bool SetFloat(const std::string& name, float decibels);
    bool GetFloat(const std::string& name, float& decibels) const;
    void Reset() { params_.clear(); }

private:
    std::map<std::string, float> params_;
};

// A sound source on a scene object: a clip, a volume, looping. Playback time follows real time.
class AudioSource : public BehaviourOf<AudioSource> {
public:
    AudioClipPtr clip;
    bool loop = false;
    bool playOnAwake = false;
    std::string mixerGroup; // the mixer parameter that scales it

    float Volume() const { return volume_; }
    void SetVolume(float v);
    void Play();
    void Stop();
    bool IsPlaying() const { return playing_; }
    int TimeSamples() const { return timeSamples_; }
    void SetTimeSamples(int samples);
    float PlaybackTime() const;

    void Awake() override;
    void Update() override;

private:
    float volume_ = 1.0f;
    bool playing_ = false;
    int timeSamples_ = 0;
    double position_ = 0.0; // seconds into the clip
};

class Audio {
public:
    // The linear gain of a mixer parameter: 10^(dB/20); 1 for a source without a group or a
    // parameter the mixer does not expose.
    static float GroupGain(const std::string& mixerGroup);
    static AudioMixer& Mixer();
    static IAudioBackend& Backend();
    static void SetBackend(std::shared_ptr<IAudioBackend> backend);
    static void Reset();
};

} // namespace Platform
