#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "ecs/engine/enlargable_pool.h"
#include "platform/math.h"
#include "platform/scene_object.h"
#include "ui/audio/sound.h"
#include "ui/audio/string_audio_clip_map.h"

namespace Brevane {

// The application's sound-effect service: plays named clips once on pooled sound players and
// takes each player back when its clip's length of game time has passed.
class AudioController : public Platform::BehaviourOf<AudioController> {
public:
    std::shared_ptr<const ScriptableObjects::StringAudioClipMap> storage;
    Platform::Ref<Sound> soundTemplate;
    Platform::Ref<Platform::SceneObject> defaultContainer;
    int32_t initialPoolCount = 8;

    void Start() override;

    void PlaySound(const std::string& id, Platform::SceneObject* parent, Platform::Vector2 position, int32_t offset,
                   float volume);
    void PlayLoopSound(int32_t loopId, const std::string& id, Platform::SceneObject* parent,
                       Platform::Vector2 position, int32_t offset, float volume);
    void StopLoopSoundIfExists(int32_t loopId);
    void StopSound(Sound* sound);

    const Utils::EnlargablePool<Platform::Ref<Sound>>& SoundsPool() const { return soundsPool_; }

private:
    // A started player, or none when nothing can play.
    Sound* TakeAndStart(const std::string& id, Platform::SceneObject* parent, Platform::Vector2 position,
                        int32_t offset, float volume);
    void FillPool();

    Utils::EnlargablePool<Platform::Ref<Sound>> soundsPool_;
    bool poolFilled_ = false;
    std::map<int32_t, Platform::Ref<Sound>> loopSounds_;
};

} // namespace Brevane
