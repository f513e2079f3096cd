#pragma once
#include <string>

#include "ecs/engine/scriptable_map.h"
#include "platform/audio.h"

namespace ScriptableObjects {

// Audio clips by name (the music bank, the sound storage); a missing name yields the fallback clip.
class StringAudioClipMap : public ListScriptableMap<std::string, Platform::AudioClipPtr> {};

} // namespace ScriptableObjects
