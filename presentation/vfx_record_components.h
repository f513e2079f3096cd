#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <boost/describe.hpp>

#include "ecs/component.h"
#include "registry/component_ids.h"

namespace Brevane {

// The effects skill and buff records name: the rules read them to ask the effect views to play
// (presentation/vfx_events.h).

// One effect that a cast plays.
struct VfxData {
    std::string EffectPath; // the effect's base name
    float Delay = 0.0f;     // game seconds
    bool IsScalable = false;
    bool IsContinious = false;
};
BOOST_DESCRIBE_STRUCT(VfxData, (), (EffectPath, Delay, IsScalable, IsContinious))

// Effects a skill plays on its caster and on its target when it is applied.
struct ApplySkillVfxComponent : OstrumEcs::Component<ApplySkillVfxComponent> {
    static constexpr int16_t TYPE_ID = 447;
    std::string CasterEffectName;
    std::string TargetEffectName;
    bool IsScalable = false;
};
BOOST_DESCRIBE_STRUCT(ApplySkillVfxComponent, (), (CasterEffectName, TargetEffectName, IsScalable))

// Effect names carried by buff records.
struct BuffVfxComponent : OstrumEcs::Component<BuffVfxComponent> {
    static constexpr int16_t TYPE_ID = 448;
    std::string CasterEffectName;
    std::string TargetEffectName;
};
BOOST_DESCRIBE_STRUCT(BuffVfxComponent, (), (CasterEffectName, TargetEffectName))

// Effects a skill plays while it is cast; nothing changes the lists after the record is read.
struct CastSkillVfxComponent : OstrumEcs::Component<CastSkillVfxComponent> {
    static constexpr int16_t TYPE_ID = 449;
    std::vector<VfxData> CasterEffects;
    std::vector<VfxData> TargetEffects;
};
BOOST_DESCRIBE_STRUCT(CastSkillVfxComponent, (), (CasterEffects, TargetEffects))

} // namespace Brevane
