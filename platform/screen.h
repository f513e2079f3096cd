#pragma once
#include "platform/math.h"

namespace Platform {

// The screen (or window) size in pixels. Screen coordinates start at the bottom-left corner, y up.
class Screen {
public:
    static int Width() { return width_; }
    static int Height() { return height_; }
    static Vector2 Size() { return {static_cast<float>(width_), static_cast<float>(height_)}; }
    static void SetSize(int width, int height);
    static void Reset() { width_ = 1080; height_ = 1920; }

private:
    static inline int width_ = 1080;
    static inline int height_ = 1920;
};

} // namespace Platform
