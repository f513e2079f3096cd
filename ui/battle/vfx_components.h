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
#include "presentation/vfx_record_components.h"
#include "registry/component_ids.h"
#include "ui/vfx/position_definers.h"
#include "ui/vfx/vfx.h"
#include "ui/vfx/vfx_storage.h"

namespace Brevane {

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
