#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/signal.h"

namespace Platform {

class SceneObject;

// Scenes are C++ functions that build their objects. Loading is single mode: every object not kept
// alive is destroyed, then the builder runs. A load asked for during a frame happens at the start
// of the next frame, as the engine the game was made for does it.
class SceneManager {
public:
    using Builder = std::function<void()>;

    static void RegisterScene(std::string name, Builder builder);
    static bool HasScene(const std::string& name);
    // Unknown names are logged as errors and change nothing.
    static void LoadScene(std::string name);
    static bool HasPendingLoad();
    // Performs a requested load now; the engine calls it at the start of a frame.
    static void ApplyPendingLoad();
    static const std::string& ActiveSceneName();
    // Raised after a loaded scene's objects have woken, before their first Start.
    static Signal<const std::string&>& SceneLoaded();

    // Destroys every object, persistent ones too, and forgets registered scenes.
    static void Reset();

private:
    friend class SceneObject;
    static void LoadNow(const std::string& name);
};

// Objects made while this lives stay asleep (no Awake, no OnEnable) until it ends, so a builder can
// set a behaviour's fields after adding it, as a scene file would have them before waking.
class ScopedSceneBuild {
public:
    ScopedSceneBuild();
    ~ScopedSceneBuild();
    ScopedSceneBuild(const ScopedSceneBuild&) = delete;
    ScopedSceneBuild& operator=(const ScopedSceneBuild&) = delete;
};

} // namespace Platform
