#pragma once
#include "platform/signal.h"

namespace Brevane {

// Raised when the main menu becomes or stops being the active screen. The controls that stand
// only over the menu follow it from this signal instead of asking the menu's entity every frame.
inline Platform::Signal<>& MenuShownChanged() {
    static Platform::Signal<> signal;
    return signal;
}

} // namespace Brevane
