/*
 * Shows a change of value as two overlaid fills, fades an image between two colours, and builds
 * the bar's objects. Both setters end in SetAsAbsolute, which gives the larger fill to the back
 * layer and the smaller to the front, so the strip left visible is the change. The tween is driven
 * by its timer, whose ticks reach UpdateColor through a callback.
 */
#include "ui/screens/delta_bar.h"

#include "platform/art/art_library.h"
#include "ui/battle/panel_building.h"

#include <algorithm>
#include <cmath>

namespace Brevane::UI {

void DeltaBar::SetAsAbsolute(float value, float absoluteDelta) {
    Platform::Image* delta = deltaBar.Get();
    Platform::Image* main = mainBar.Get();
    // From 0.4 to 0.7 the back layer fills to 0.7 in the rise look and the front to 0.4. From 0.7
    // to 0.4 the fills are the same, but the back has the fall look. Equal values give both layers
    // the same fill.
    if (value < absoluteDelta) {
        // A rise: the new, higher value stands behind the old one.
        if (delta) {
            delta->color = positiveDeltaColor;
            delta->sprite = positiveDeltaSprite;
            delta->SetFillAmount(absoluteDelta);
        }
        if (main) main->SetFillAmount(value);
        return;
    }
    // A fall or no change: the lost part stands behind the new, lower value.
    if (delta) {
        delta->color = negativeDeltaColor;
        delta->sprite = negativeDeltaSprite;
        delta->SetFillAmount(value);
    }
    if (main) main->SetFillAmount(absoluteDelta);
}

// A negative relativeDelta is a fall: 0.75 with -0.25 moves the bar to 0.5.
void DeltaBar::SetAsRelative(float value, float relativeDelta) { SetAsAbsolute(value, value + relativeDelta); }

void ColorBetweenTween::OnEnable() {
    if (launchOnEnable) Launch();
}

void ColorBetweenTween::Launch() {
    Pellwick::CurveTimer* timer = curveTimer.Get();
    if (!timer) return;
    // The timer may outlive this tween; it then ticks into nothing.
    Platform::Ref<ColorBetweenTween> self(this);
    // The duration and callback are set before the timer starts. The callback holds a Ref and not
    // a bare this, and checks it on each tick.
    timer->Set(duration, [self](float value, bool) {
        if (ColorBetweenTween* tween = self.Get()) tween->UpdateColor(value);
    });
    timer->StartTimer();
}

void ColorBetweenTween::UpdateColor(float lerpValue) {
    Platform::Image* i = image.Get();
    if (!i) return;
    // A curve that gives no number leaves the colour where it stands.
    if (std::isnan(lerpValue)) return;
    // Clamping must follow the NaN test, since clamp lets NaN through. A curve that overshoots to
    // 1.2 is held at colorTo.
    const float t = std::clamp(lerpValue, 0.0f, 1.0f);
    auto blend = [t](float from, float to) { return from + (to - from) * t; };
    i->color = {blend(colorFrom.r, colorTo.r), blend(colorFrom.g, colorTo.g), blend(colorFrom.b, colorTo.b),
                blend(colorFrom.a, colorTo.a)};
}

DeltaBar* BuildDeltaBar(const char* name, Platform::SceneObject* parent, Platform::Vector2 position,
                        Platform::Vector2 size, const DeltaBarLook& look) {
    using namespace PanelBuilding;
    Platform::SceneObject* bar = Place(name, parent, position, size);
    AddImage(bar, look.backSprite);
    const Platform::Vector2 inner{size.x - 8, size.y - 8};
    auto filled = [&](const char* layer, const std::string& sprite) {
        Platform::Image* image = AddImage(Place(layer, bar, {0, 0}, inner), sprite);
        image->type = Platform::Image::Type::Filled;
        image->fillMethod = Platform::Image::FillMethod::Horizontal;
        image->SetFillAmount(0);
        return image;
    };
    auto* view = bar->AddBehaviour<DeltaBar>();
    // Delta is created before Main, which puts the change behind the value. The fall sprite is
    // only its starting look, as each SetAsAbsolute call assigns sprite and colour anew.
    view->deltaBar = filled("Delta", look.fallSprite);
    view->mainBar = filled("Main", look.mainSprite);
    view->positiveDeltaSprite = Platform::Art::ArtLibrary::GetSprite(look.riseSprite);
    view->negativeDeltaSprite = Platform::Art::ArtLibrary::GetSprite(look.fallSprite);
    view->positiveDeltaColor = look.riseColor;
    view->negativeDeltaColor = look.fallColor;
    return view;
}

} // namespace Brevane::UI
