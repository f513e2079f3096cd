#pragma once

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "platform/art/art_library.h"
#include "platform/files.h"
#include "platform/sdl/desktop_window.h"

namespace Bench {

// Opens the desktop window on SDL's software renderer over the source tree's content and the
// generated art; a machine without a display skips the benchmark instead of failing it.
inline bool OpenBenchWindow(Platform::Sdl::DesktopWindow& window, benchmark::State& state) {
    setenv("SDL_RENDER_DRIVER", "software", 0);
    Platform::Paths::SetContentFolder(std::string(BREVANE_SOURCE_DIR) + "/content");
    Platform::Art::ArtLibrary::SetGeneratedFolder(BREVANE_ART_DIR);
    std::string error;
    if (window.Open({0, 0, false}, error)) return true;
    state.SkipWithError(("no window: " + error).c_str());
    return false;
}

} // namespace Bench
