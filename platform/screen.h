#pragma once
#include "platform/math.h"
#include "platform/signal.h"

namespace Platform {

// The screen (or window) size in pixels. Screen coordinates start at the bottom-left corner, y up.
class Screen {
public:
    static int Width() { return width_; }
    static int Height() { return height_; }
    static Vector2 Size() { return {static_cast<float>(width_), static_cast<float>(height_)}; }
    // A size that differs from the current one raises Resized after it is taken.
    static void SetSize(int width, int height);
    // Raised when the window's size changes, so layouts fitted to the old shape fit again.
    static Signal<>& Resized() { return resized_; }
    static void Reset() {
        width_ = 1080;
        height_ = 1920;
        resized_.RemoveAllListeners();
    }

private:
    static inline int width_ = 1080;
    static inline int height_ = 1920;
    static inline Signal<> resized_;
};

} // namespace Platform
