#pragma once
#include <map>
#include <memory>
#include <set>
#include <string>

#include "platform/audio.h"

struct Mix_Chunk;

namespace Platform::Sdl {

// Plays the game's audio sources through SDL_mixer: each playing AudioSource on a channel of its
// own with its loop flag and start offset in samples, at its volume times its mixer group's gain.
// Followed every frame: a source that stopped, was destroyed or changed its volume (a fade) is
// caught up. Without an audio device it logs once and stays silent; a missing sound file is
// logged once and not played.
class SdlAudioBackend final : public IAudioBackend {
public:
    SdlAudioBackend();
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    bool IsOpen() const { return open_; }
    void OnPlay(AudioSource& source) override;
    void OnStop(AudioSource& source) override;
    void OnMixerChanged(const std::string& parameter, float decibels) override { Follow(); }
    void Follow() override;
    // The channel a source plays on, or -1.
    int ChannelOf(const AudioSource& source) const;
    // The mixer volume (0 to 128) the channel was last given.
    int ChannelVolume(int channel) const;

private:
    struct Playing {
        std::weak_ptr<Object> owner;
        const AudioSource* source = nullptr;
        Mix_Chunk* view = nullptr;  // a part of a loaded sound, from the start offset on
        Mix_Chunk* whole = nullptr; // looping sources go on with the whole sound after the view
        bool loopAfterView = false;
    };
    Mix_Chunk* Chunk(const std::string& name);
    void Forget(int channel);
    static int Volume(const AudioSource& source);
    void ReportOnce(const std::string& message);

    bool open_ = false;
    int frequency_ = 0;
    int frameBytes_ = 0;
    std::map<std::string, Mix_Chunk*> chunks_;
    std::map<int, Playing> playing_;
    std::set<std::string> reported_;
};

} // namespace Platform::Sdl
