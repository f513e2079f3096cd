#pragma once
// An audio backend for headless runs that keeps a log of every clip any source starts.
#include <string>
#include <vector>

#include "platform/audio.h"
#include "platform/time.h"

namespace TestSupport {

class AudioRecorder : public Platform::IAudioBackend {
public:
    struct Played {
        std::string clip;
        std::string mixerGroup;
        float volume = 0.0f;
        float realTime = 0.0f;
        float gameTime = 0.0f;
    };

    void OnPlay(Platform::AudioSource& source) override {
        played.push_back({source.clip ? source.clip->name : std::string(), source.mixerGroup, source.Volume(),
                          Platform::Time::RealTime(), Platform::Time::GameTime()});
    }

    // Every start of the clip, in order.
    std::vector<Played> Of(const std::string& clip) const {
        std::vector<Played> out;
        for (const auto& p : played)
            if (p.clip == clip) out.push_back(p);
        return out;
    }

    std::vector<Played> played;
};

} // namespace TestSupport
