#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <boost/describe.hpp>

#include "ecs/component.h"
#include "ecs/ordered_map.h"
#include "platform/object.h"
#include "platform/scene_object.h"
#include "ecs/utils/serializable_tuple.h"
#include "registry/component_ids.h"
#include "ui/vfx/position_definers.h"
#include "ui/vfx/vfx.h"
#include "ui/vfx/vfx_storage.h"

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

// Holds the scene's effect storage, so systems reach it through a node.
struct VfxStorageComponent : Platform::BehaviourOf<VfxStorageComponent>, OstrumEcs::SceneComponent<VfxStorageComponent> {
    static constexpr int16_t TYPE_ID = 522;
    Platform::Ref<UI::VfxStorage> VfxStorage;
};
BOOST_DESCRIBE_STRUCT(VfxStorageComponent, (), ())

// A continuous effect playing on a frame, with the use of its pooled view that was filed: once the
// view has ended and been handed out again, the filing no longer reaches it.
struct ContiniousVfxFiling {
    Platform::Ref<Brevane::Vfx> Vfx;
    uint64_t Use = 0;
    bool IsCurrent() const;
};

// A frame that shows effects.
struct VfxUIComponent : Platform::BehaviourOf<VfxUIComponent>, OstrumEcs::SceneComponent<VfxUIComponent> {
    static constexpr int16_t TYPE_ID = 523;
    static inline uint64_t VfxLastId = 0;
    int32_t CanvasLayer = 0;   // sorting order of effects on this frame
    float Scale = 1.0f;        // scale of scalable effects on this frame
    std::string VfxPathSuffix; // effects are asked for as name + "-" + suffix, one template per frame size
    // Places effects by default (its world position).
    Platform::Ref<Platform::SceneObject> DefaultVfxPosition;
    // Per effect base name, the point that places that effect instead.
    std::vector<UI::StringPositionDefinerTuple> SpecificVfxPosition;
    // The continuous effects playing here: by the id of the entity that caused them, then by base name.
    Platform::RuntimeState<OstrumEcs::OrderedMap<uint64_t, OstrumEcs::OrderedMap<std::string, ContiniousVfxFiling>>>
        ContiniousVfx;
};
BOOST_DESCRIBE_STRUCT(VfxUIComponent, (), (CanvasLayer, Scale, VfxPathSuffix))

} // namespace Brevane
