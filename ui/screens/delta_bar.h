#pragma once
#include <string>

#include "ecs/engine/curve_timer.h"
#include "platform/math.h"
#include "platform/object.h"
#include "platform/scene_object.h"
#include "platform/widgets.h"

namespace Brevane::UI {

// A bar of two layers showing a value and its change: the front layer and, behind it, the part
// that was gained (rise look) or lost (fall look).
class DeltaBar : public Platform::BehaviourOf<DeltaBar> {
public:
    Platform::Ref<Platform::Image> mainBar;
    Platform::Ref<Platform::Image> deltaBar;
    Platform::Color positiveDeltaColor = Platform::Color::White();
    Platform::Color negativeDeltaColor = Platform::Color::White();
    Platform::SpritePtr positiveDeltaSprite;
    Platform::SpritePtr negativeDeltaSprite;
    // For trying the bar out while laying the scene out; nothing reads them.
    float testMainValue = 0;
    float testDeltaValue = 0;

    // The bar moving from value to absoluteDelta (both fill amounts from 0 to 1).
    void SetAsAbsolute(float value, float absoluteDelta);
    // The bar moving from value by relativeDelta.
    void SetAsRelative(float value, float relativeDelta);
};

// How a built bar looks: the picture behind both layers, the value's layer and the change's for a
// rise and for a fall, with their colours.
struct DeltaBarLook {
    std::string backSprite;
    std::string mainSprite;
    std::string riseSprite;
    std::string fallSprite;
    Platform::Color riseColor = Platform::Color::White();
    Platform::Color fallColor = Platform::Color::White();
};

// A bar of that look on a new child at the position: its back, then the change's layer behind the
// value's, both filling from the left a little inside the back, empty until set.
DeltaBar* BuildDeltaBar(const char* name, Platform::SceneObject* parent, Platform::Vector2 position,
                        Platform::Vector2 size, const DeltaBarLook& look);

// Fades an image from one colour to another along the curve of its timer.
class ColorBetweenTween : public Platform::BehaviourOf<ColorBetweenTween> {
public:
    Platform::Color colorFrom = Platform::Color::White();
    Platform::Color colorTo = Platform::Color::White();
    float duration = 1.0f;
    Platform::Ref<Pellwick::CurveTimer> curveTimer;
    Platform::Ref<Platform::Image> image;
    bool launchOnEnable = false;

    void OnEnable() override;
    void Launch();
    // The image takes the blend of the two colours at lerpValue, held within 0 to 1.
    void UpdateColor(float lerpValue);
};

} // namespace Brevane::UI
