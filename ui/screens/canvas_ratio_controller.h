#pragma once
#include "platform/object.h"
#include "platform/scene_object.h"
#include "platform/signal.h"
#include "platform/widgets.h"

namespace Brevane {

// Scales a canvas by its height on screens wider than 9:16 (so nothing runs off the bottom) and by
// its width otherwise. Fits each time it is enabled and whenever the window is resized.
class CanvasRatioController : public Platform::BehaviourOf<CanvasRatioController> {
public:
    static constexpr float ratio9_16 = 0.5625f;

    Platform::Ref<Platform::CanvasScaler> canvas;

    void Fit();
    void OnEnable() override;
    void OnDisable() override;

private:
    Platform::RuntimeState<Platform::Signal<>::Token> resizeToken_;
};

} // namespace Brevane
