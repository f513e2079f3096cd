#pragma once
#include <cstdint>

#include <boost/describe.hpp>

#include "ecs/component.h"
#include "registry/component_ids.h"

namespace Brevane {

// Music held by scene objects. The bank of themes by name and the clip are audio assets of the
// platform layer and join these components with the music player.

// The bank of music themes by name.
struct MusicBankComponent : OstrumEcs::SceneComponent<MusicBankComponent> {
    static constexpr int16_t TYPE_ID = 224;
};
BOOST_DESCRIBE_STRUCT(MusicBankComponent, (), ())

// The clip that plays while its entity (a screen) is active.
struct MusicClipComponent : OstrumEcs::SceneComponent<MusicClipComponent> {
    static constexpr int16_t TYPE_ID = 225;
};
BOOST_DESCRIBE_STRUCT(MusicClipComponent, (), ())

} // namespace Brevane
