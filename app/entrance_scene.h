#pragma once
#include <string>

#include "platform/scene_object.h"
#include "platform/widgets.h"

namespace Ostrum::Quarn {
class ErrorUI;
class FadeUI;
} // namespace Ostrum::Quarn
namespace Brevane::UI {
class LoaderView;
}
namespace Brevane::Logic {
class EcsInitializer;
}
namespace OstrumEcs {
class EcsConfigService;
}

namespace Brevane {

class GameInitializer;
class Injection;
class InitialEntitiesController;

// The start-up scene "Entrance": the service locator, the configuration service, the ECS
// initializer, the initial-entities creator, the loading screen, the error and fade overlays, the
// sign-in question dialog, and the initializer whose routine brings the game up.
class EntranceScene {
public:
    struct Layout {
        float maxWaitForSignIn = 30.0f;
        float loaderFillSpeed = 1.0f;
        // The configuration pack; empty: "config.pack" in the shipped folder.
        std::string configPackFile;
    };
    struct Objects {
        Injection* injection = nullptr;
        OstrumEcs::EcsConfigService* configService = nullptr;
        GameInitializer* initializer = nullptr;
        Logic::EcsInitializer* ecsInitializer = nullptr;
        InitialEntitiesController* initialEntities = nullptr;
        UI::LoaderView* loader = nullptr;
        Ostrum::Quarn::ErrorUI* errorUI = nullptr;
        Ostrum::Quarn::FadeUI* fadeUI = nullptr;
        Platform::SceneObject* signInDialog = nullptr;
        Platform::Button* googleSignInButton = nullptr;
        Platform::Button* guestSignInButton = nullptr;
    };

    // Builds the scene's objects in the current scene; they wake when this returns.
    static Objects Build(const Layout& layout);
    static Objects Build() { return Build(Layout{}); }
    // Registers "Entrance" with the scene manager.
    static void Register(const Layout& layout);
};

} // namespace Brevane
