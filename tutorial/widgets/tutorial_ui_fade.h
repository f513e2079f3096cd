#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "ecs/engine/scriptable_map.h"
#include "platform/animation.h"
#include "platform/math.h"
#include "platform/object.h"
#include "platform/scene_object.h"
#include "platform/widgets.h"

namespace Brevane::UI {

// The clear shape the spotlight leaves in its dim layer.
enum class TutorialUIFadeShapeType : int32_t { CIRCLE = 0, SQUARE = 1, NONE = 2 };

} // namespace Brevane::UI

namespace ScriptableObjects {

// The spotlight's picture for each shape, with a fallback for shapes it lacks.
class TutorialFadeUIShapeImageMap
    : public ListScriptableMap<Brevane::UI::TutorialUIFadeShapeType, Platform::SpritePtr> {};

} // namespace ScriptableObjects

namespace Brevane::UI {

// One saved spotlight: how its picture is drawn and the rectangle it takes.
class TutorialUIFadeState : public Platform::BehaviourOf<TutorialUIFadeState> {
public:
    Platform::Image::Type imageType = Platform::Image::Type::Simple;
    float pixelsPerUnitMultiplier = 1.0f;
    Platform::SpritePtr sprite; // none: the shape's picture
    TutorialUIFadeShapeType shapeType = TutorialUIFadeShapeType::CIRCLE;
    Platform::Ref<Platform::SceneObject> size;

    Platform::Image::Type ImageType() const { return imageType; }
    float PixelsPerUnitMultiplier() const { return pixelsPerUnitMultiplier; }
    const Platform::SpritePtr& Sprite() const { return sprite; }
    const Platform::RectTransform* Rect() const { return size ? &size->Rect() : nullptr; }
    TutorialUIFadeShapeType Shape() const { return shapeType; }
};

// The spotlight: dims the screen but for one shape over what the player should look at.
class TutorialUIFade : public Platform::BehaviourOf<TutorialUIFade> {
public:
    static const std::string SHOW;
    static const std::string HIDE;

    Platform::Ref<Platform::Image> shape;
    Platform::Ref<Platform::SceneObject> shapeRect;
    Platform::Ref<Platform::Animator> animator;
    std::shared_ptr<const ScriptableObjects::TutorialFadeUIShapeImageMap> shapeMap;

    void SetShape(TutorialUIFadeShapeType shapeType);
    void SetImageType(Platform::Image::Type imageType, float pixelPerUnitMultiplier);
    void SetSize(Platform::Vector2 rectSize, float shapePixelPerUnitMultiplier);
    void SetPosition(Platform::Vector2 position);
    // Degrees about the screen's normal, counter-clockwise.
    void SetRotation(float z);
    // Size, position and rotation of the rectangle, with the picture's multiplier back at 1.
    void SetSizeAndPosition(const Platform::RectTransform& rect);
    // A preset without a rectangle keeps the spotlight's place (and logs it).
    void SetState(const TutorialUIFadeState& state);
    void Show();
    void Hide();
};

} // namespace Brevane::UI
