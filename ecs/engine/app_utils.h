#pragma once
#include <string>

#include "platform/scene_object.h"

// The start-up and main scene names, and the switch between them.
class ScenesManager {
public:
    static constexpr const char* Entrance = "Entrance";
    static constexpr const char* MainMenu = "Main";
    // Replaces the current scene by "Main" (at the start of the next frame).
    static void LoadMain();
};

class AppUtils {
public:
    // Relaunches the application after unrecoverable progress data. When the relaunch fails it is
    // logged as an error and the application quits: it must not go on after its progress was
    // deleted. Answers whether the relaunch was handed to the platform.
    static bool HardRestart();
};

// Turns multi-touch off when its scene object starts, so the game sees one touch at a time.
class MultitouchDisabler : public Platform::BehaviourOf<MultitouchDisabler> {
public:
    void Start() override;
};
