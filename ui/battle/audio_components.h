#pragma once
#include <cstdint>
#include <string>

#include <boost/describe.hpp>

#include "ecs/component.h"
#include "registry/component_ids.h"

namespace Brevane {

// The entity side of the start-up scene's sound-effect player. The player object itself is held
// by the service locator's audio slot; this component gains its reference with the audio layer.
struct AudioControllerComponent : OstrumEcs::SceneComponent<AudioControllerComponent> {
    static constexpr int16_t TYPE_ID = 27;
};
BOOST_DESCRIBE_STRUCT(AudioControllerComponent, (), ())

// The sound a skill plays each time it is applied.
struct ApplySkillSfxComponent : OstrumEcs::Component<ApplySkillSfxComponent> {
    static constexpr int16_t TYPE_ID = 28;
    std::string SfxId;   // sound name
    float Volume = 0.0f; // source volume, 0 to 1
    int32_t Offset = 0;  // start position in the clip, in samples
};
BOOST_DESCRIBE_STRUCT(ApplySkillSfxComponent, (), (SfxId, Volume, Offset))

// The sound of a skill's cast: same fields as the apply sound; casting plays nothing yet.
struct CastSkillSfxComponent : OstrumEcs::Component<CastSkillSfxComponent> {
    static constexpr int16_t TYPE_ID = 29;
    std::string SfxId;
    float Volume = 0.0f;
    int32_t Offset = 0;
};
BOOST_DESCRIBE_STRUCT(CastSkillSfxComponent, (), (SfxId, Volume, Offset))

} // namespace Brevane
