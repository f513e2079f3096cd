#pragma once
#include <memory>
#include <string>

#include "ecs/engine/scriptable_map.h"
#include "platform/object.h"
#include "platform/scene_object.h"
#include "platform/widgets.h"

namespace Brevane {

// An image that shows the picture filed under a text id in its sprite map (the map's fallback for
// an id it lacks).
class StringIdImage : public Platform::BehaviourOf<StringIdImage> {
public:
    Platform::Ref<Platform::Image> image;
    std::shared_ptr<const ScriptableObjects::ScriptableImageMap> sprites;
    bool setNativeSize = false;

    void Set(const std::string& spriteId);
};

} // namespace Brevane
