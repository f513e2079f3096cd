#pragma once
#include <cstdint>

#include <boost/describe.hpp>

#include "ecs/component.h"
#include "platform/audio.h"
#include "platform/scene_object.h"
#include "registry/component_ids.h"

namespace ScriptableObjects {
class StringAudioClipMap;
}

namespace Brevane {

// Music held by scene objects: each is the scene behaviour and, on its entity, the component.

// The bank of music themes by name.
struct MusicBankComponent : Platform::BehaviourOf<MusicBankComponent>, OstrumEcs::SceneComponent<MusicBankComponent> {
    static constexpr int16_t TYPE_ID = 224;
    std::shared_ptr<const ScriptableObjects::StringAudioClipMap> MusicBank;
};
BOOST_DESCRIBE_STRUCT(MusicBankComponent, (), ())

// The clip that plays while its entity (a screen) is active.
struct MusicClipComponent : Platform::BehaviourOf<MusicClipComponent>, OstrumEcs::SceneComponent<MusicClipComponent> {
    static constexpr int16_t TYPE_ID = 225;
    Platform::AudioClipPtr Clip;
};
BOOST_DESCRIBE_STRUCT(MusicClipComponent, (), ())

} // namespace Brevane
