#pragma once
#include <string>

#include "ecs/utils/serializable_tuple.h"
#include "platform/math.h"
#include "platform/object.h"
#include "platform/scene_object.h"

namespace Brevane::UI {

// Names a point of a unit frame where an effect goes. Points are world points; the flat scene has
// no depth, so there is no third axis to carry.
class AbstractPositionDefiner : public Platform::Behaviour {
public:
    virtual Platform::Vector2 GetPosition() const = 0;
};

// The world position of one rectangle.
class FixedPositionDefiner : public Platform::BehaviourOf<FixedPositionDefiner, AbstractPositionDefiner> {
public:
    Platform::Ref<Platform::SceneObject> rectTransform;
    Platform::Vector2 GetPosition() const override;
};

// A random point of a rectangle, both edges included.
class RandomInRectPositionDefiner : public Platform::BehaviourOf<RandomInRectPositionDefiner, AbstractPositionDefiner> {
public:
    Platform::Ref<Platform::SceneObject> rect;
    Platform::Vector2 GetPosition() const override;
};

// A frame's own point for one effect, by the effect's base name.
using StringPositionDefinerTuple = Pellwick::SerializableTuple<std::string, Platform::Ref<AbstractPositionDefiner>>;

} // namespace Brevane::UI
