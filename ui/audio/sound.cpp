/*
 * Loads a clip, its volume and a start position into the player's audio source and can start it at
 * once; without a source, Set logs an error and nothing plays.
 */
#include "ui/audio/sound.h"

#include "platform/log.h"

namespace Brevane {

void Sound::Set(const Platform::AudioClipPtr& audioClip, int32_t offset, float volume) {
    Platform::AudioSource* source = AudioSource();
    if (!source) {
        Platform::Log::Error("A sound player has no audio source");
        return;
    }
    source->clip = audioClip;
    source->SetVolume(volume);
    source->SetTimeSamples(offset);
}

void Sound::SetAndPlay(const Platform::AudioClipPtr& audioClip, int32_t offset, float volume) {
    Set(audioClip, offset, volume);
    if (Platform::AudioSource* source = AudioSource()) source->Play();
}

} // namespace Brevane
