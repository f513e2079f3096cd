/*
 * Chooses between matching a canvas to the window's width or its height from the aspect ratio.
 */
#include "ui/screens/canvas_ratio_controller.h"

#include "platform/screen.h"

namespace Brevane {

void CanvasRatioController::Fit() {
    Platform::CanvasScaler* scaler = canvas.Get();
    if (!scaler) return;
    // The casts avoid integer division. 1080 by 1920 gives 0.5625, which is not above the limit,
    // so width is matched.
    const float ratio = static_cast<float>(Platform::Screen::Width()) / static_cast<float>(Platform::Screen::Height());
    scaler->matchWidthOrHeight = ratio > ratio9_16 ? 1.0f : 0.0f;
}

void CanvasRatioController::OnEnable() {
    *resizeToken_ = Platform::Screen::Resized().AddListener([this] { Fit(); });
    Fit();
}

void CanvasRatioController::OnDisable() {
    Platform::Screen::Resized().RemoveListener(*resizeToken_);
    *resizeToken_ = 0;
}

} // namespace Brevane
