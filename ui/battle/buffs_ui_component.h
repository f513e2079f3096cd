#pragma once
#include <cstdint>

#include <boost/describe.hpp>

#include "ui/battle/buffs_ui.h"
#include "ecs/component.h"
#include "platform/object.h"
#include "registry/component_ids.h"

namespace Brevane {

// Holds the buff icon display of a frame or panel (may be unset); clones never carry it.
struct BuffsUIComponent : Platform::BehaviourOf<BuffsUIComponent>, OstrumEcs::SceneComponent<BuffsUIComponent> {
    static constexpr int16_t TYPE_ID = 474;
    Platform::Ref<Brevane::BuffsUI> BuffsUI;
};
BOOST_DESCRIBE_STRUCT(BuffsUIComponent, (), ())

} // namespace Brevane
