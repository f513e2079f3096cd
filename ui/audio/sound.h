#pragma once
#include <cstdint>

#include "platform/audio.h"
#include "platform/scene_object.h"

namespace Brevane {

// One pooled sound player.
class Sound : public Platform::BehaviourOf<Sound> {
public:
    Platform::Ref<Platform::AudioSource> audioSource;

    Platform::AudioSource* AudioSource() const { return audioSource.Get(); }
    // The clip, its volume and the playback position in samples.
    void Set(const Platform::AudioClipPtr& audioClip, int32_t offset, float volume);
    void SetAndPlay(const Platform::AudioClipPtr& audioClip, int32_t offset, float volume);
};

} // namespace Brevane
