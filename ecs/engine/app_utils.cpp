/*
 * Loads the main scene, relaunches the application or quits when that fails, and lets a scene
 * object limit input to one touch.
 */
#include "ecs/engine/app_utils.h"

#include "platform/application.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/scene_manager.h"

void ScenesManager::LoadMain() { Platform::SceneManager::LoadScene(MainMenu); }

bool AppUtils::HardRestart() {
    std::string error;
    if (Platform::Application::HardRestart(error)) return true;
    Platform::Log::Error("Hard restart failed (" + error + "); quitting instead");
    Platform::Application::Quit();
    return false;
}

void MultitouchDisabler::Start() { Platform::Input::SetMultiTouchEnabled(false); }
