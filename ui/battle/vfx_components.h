#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <boost/describe.hpp>

#include "ecs/component.h"
#include "registry/component_ids.h"

namespace Brevane {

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

// Holds the scene's effect templates (VfxStorage), so systems reach it through a node.
struct VfxStorageComponent : OstrumEcs::SceneComponent<VfxStorageComponent> {
    static constexpr int16_t TYPE_ID = 522;
};
BOOST_DESCRIBE_STRUCT(VfxStorageComponent, (), ())

// A frame that shows effects. Its transforms, position definers and playing effects
// (DefaultVfxPosition, SpecificVfxPosition, ContiniousVfx) are scene objects, added with the effects.
struct VfxUIComponent : OstrumEcs::SceneComponent<VfxUIComponent> {
    static constexpr int16_t TYPE_ID = 523;
    int32_t CanvasLayer = 0;   // sorting order of effects on this frame
    float Scale = 1.0f;        // scale of scalable effects on this frame
    std::string VfxPathSuffix; // effects are asked for as name + "-" + suffix, one template per frame size
};
BOOST_DESCRIBE_STRUCT(VfxUIComponent, (), (CanvasLayer, Scale, VfxPathSuffix))

} // namespace Brevane
