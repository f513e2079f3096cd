/*
 * Each sound borrows a player from a pool filled by copying the template, and goes back through
 * StopSound. A one-shot sound is given back by a timed routine, while a loop sound is kept under
 * its caller's id until that id is stopped or replaced. TakeAndStart is the shared front half of
 * both paths: it returns null when nothing can play, and the callers then leave everything as it
 * was.
 */
#include "ui/audio/audio_controller.h"

#include "platform/log.h"
#include "platform/routine.h"

namespace Brevane {
namespace {

// The player is held by reference and looked up only after the wait; StopSound ignores a null, so
// a player that is gone by then needs no special case.
Platform::Routine GiveBackAfter(AudioController* controller, Platform::Ref<Sound> sound, float seconds) {
    co_await Platform::WaitGameSeconds{seconds};
    controller->StopSound(sound.Get());
}

} // namespace

void AudioController::Start() { FillPool(); }

// Runs once, from Start or from the first sound, whichever comes first, so a sound asked for
// before Start still finds a filled pool.
void AudioController::FillPool() {
    if (poolFilled_) return;
    poolFilled_ = true;
    Platform::Ref<Sound> original = soundTemplate;
    Platform::Ref<Platform::SceneObject> container = defaultContainer;
    soundsPool_.InitPool(
        [original, container]() -> Platform::Ref<Sound> {
            Sound* model = original.Get();
            if (!model) {
                Platform::Log::Error("The audio controller has no sound player template");
                return nullptr;
            }
            Platform::SceneObject* copy = Platform::SceneObject::Instantiate(model->Owner(), container.Get());
            // A copy under the container already lives as long as the container's root does.
            if (!copy->Parent()) Platform::SceneObject::DontDestroyOnLoad(copy);
            return copy->GetBehaviour<Sound>();
        },
        initialPoolCount);
}

Sound* AudioController::TakeAndStart(const std::string& id, Platform::SceneObject* parent, Platform::Vector2 position,
                                     int32_t offset, float volume) {
    FillPool();
    // The clip is looked up before a player is taken, so an unknown id costs no player. Failures
    // after the player is taken must return it to the pool.
    Platform::AudioClipPtr clip = storage ? storage->Get(id) : nullptr;
    if (!clip) {
        Platform::Log::Warning("No sound \"" + id + "\" and no fallback sound to play");
        return nullptr;
    }
    Platform::Ref<Sound> ref = soundsPool_.GetItem();
    Sound* sound = ref.Get();
    if (!sound) return nullptr;
    if (!sound->AudioSource()) {
        // The sound template was made without an audio source: its copies cannot play anything.
        Platform::Log::Error("Sound \"" + id + "\" is not played: the sound player has no audio source");
        soundsPool_.Return(ref);
        return nullptr;
    }
    // Valid offsets run from 0 to samples - 1: a clip of 1000 samples accepts 999 and refuses
    // 1000, and an empty clip refuses every offset.
    if (offset < 0 || offset >= clip->samples) {
        // Playing from outside the clip would hold a silent player for nothing.
        Platform::Log::Error("Sound \"" + id + "\" asked to start at sample " + std::to_string(offset) +
                             " outside its clip of " + std::to_string(clip->samples) + " samples");
        soundsPool_.Return(ref);
        return nullptr;
    }
    sound->SetAndPlay(clip, offset, volume);
    // Without a parent the player stays where the pool put it. The position is set after the
    // parent, so the change of parent cannot alter the final place.
    if (parent) sound->Owner().SetParent(parent, true);
    sound->Owner().Rect().SetPosition(position);
    return sound;
}

void AudioController::PlaySound(const std::string& id, Platform::SceneObject* parent, Platform::Vector2 position,
                                int32_t offset, float volume) {
    Sound* sound = TakeAndStart(id, parent, position, offset, volume);
    if (!sound) return;
    // The whole clip's length, also when playback started at an offset.
    const float length = sound->AudioSource()->clip->Length();
    // A 2-second clip started half-way still holds its player for 2 seconds.
    StartRoutine(GiveBackAfter(this, sound, length));
}

void AudioController::PlayLoopSound(int32_t loopId, const std::string& id, Platform::SceneObject* parent,
                                    Platform::Vector2 position, int32_t offset, float volume) {
    Sound* sound = TakeAndStart(id, parent, position, offset, volume);
    if (!sound) return;
    // The old loop is stopped only once the new sound has started, so a request that fails leaves
    // the old one playing.
    StopLoopSoundIfExists(loopId);
    loopSounds_[loopId] = sound;
}

void AudioController::StopLoopSoundIfExists(int32_t loopId) {
    auto it = loopSounds_.find(loopId);
    if (it == loopSounds_.end()) return;
    // Copied out first, because erasing the entry invalidates the iterator.
    Platform::Ref<Sound> sound = it->second;
    loopSounds_.erase(it);
    StopSound(sound.Get());
}

void AudioController::StopSound(Sound* sound) {
    if (!sound) return;
    if (Platform::AudioSource* source = sound->AudioSource()) source->Stop();
    // Moved back before it is returned, so an idle player does not stay under the parent of its
    // last sound.
    if (Platform::SceneObject* container = defaultContainer.Get()) sound->Owner().SetParent(container, false);
    soundsPool_.Return(sound);
}

} // namespace Brevane
