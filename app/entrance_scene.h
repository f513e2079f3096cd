#pragma once
#include <string>
#include <vector>

#include "platform/audio.h"
#include "platform/scene_object.h"
#include "platform/widgets.h"
#include "ui/text/settings_dialog_controller.h"

namespace Ostrum::Quarn {
class ErrorUI;
class FadeUI;
} // namespace Ostrum::Quarn
namespace Ostrum::Net::Quarn {
class NetController;
}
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
    // Timings, the pack, and where everything sits: positions and sizes in reference pixels from
    // the middle of the screen (y up), pictures as sprite catalogue ids, texts as translation keys.
    struct Layout {
        float maxWaitForSignIn = 30.0f;
        float loaderFillSpeed = 1.0f;
        // The configuration pack; empty: "config.pack" in the shipped folder.
        std::string configPackFile;
        // The game's identifier with the advert service.
        std::string advertGameId = "brevane-desktop";

        // The game server (plain TCP, unchecked peer: nothing secret travels). Off by default.
        bool netAutoStart = false;
        std::string serverAddress = "127.0.0.1";
        int serverPort = 0;
        // Seconds without a message from the server after which the game ends with an error.
        int deadSocketTime = 30;
        // Seconds the connect at start may wait for the server to answer.
        float serverConnectTimeout = 5.0f;

        // Every canvas scales from this resolution to the screen, by its width.
        Platform::Vector2 referenceResolution{1080, 1920};
        Platform::Color backdropColor{0.055f, 0.063f, 0.09f, 1.0f};
        Platform::Color textColor{0.93f, 0.94f, 0.97f, 1.0f};

        std::string emblemSprite = "title-emblem";
        Platform::Vector2 emblemPosition{0, 600};
        std::string title = "Brevane";
        Platform::Vector2 titlePosition{0, 390};
        float titleFontSize = 96.0f;

        std::string loaderBackSprite = "loader-bar-back";
        std::string loaderFillSprite = "loader-bar-fill";
        Platform::Vector2 loaderBarPosition{0, -560};
        Platform::Vector2 loaderBarSize{720, 56};
        // The fill sits this far inside the bar's frame on every side.
        float loaderFillInset = 4.0f;
        Platform::Vector2 percentPosition{0, -650};
        float percentFontSize = 44.0f;

        std::string dialogSprite = "dialog-panel";
        Platform::Vector2 dialogSize{880, 560};
        std::string buttonSprite = "button";
        std::string secondaryButtonSprite = "button-secondary";
        Platform::Vector2 buttonSize{360, 120};
        float buttonFontSize = 40.0f;
        float dialogTitleFontSize = 52.0f;
        float dialogTextFontSize = 38.0f;
        Platform::Vector2 dialogTitlePosition{0, 190};
        Platform::Vector2 dialogTextPosition{0, 30};
        Platform::Vector2 dialogTextSize{780, 220};
        Platform::Vector2 closeButtonPosition{-200, -180};
        Platform::Vector2 contactButtonPosition{200, -180};
        std::string contactKey = "errors.contact";
        // Where the error dialog's contact button sends the player: the studio's server, the same
        // page as the settings dialog's.
        std::string contactLink = UI::SettingsDialogController::DISCORD_SERVER;

        std::string signInQuestionKey = "sign-in.question";
        std::string platformSignInKey = "sign-in.platform";
        std::string guestSignInKey = "sign-in.guest";
        Platform::Vector2 questionPosition{0, 90};
        Platform::Vector2 platformButtonPosition{-200, -150};
        Platform::Vector2 guestButtonPosition{200, -150};
        // Played by either sign-in button.
        std::string clickSound = "click";
        std::string soundsMixerGroup = "soundsVol";
        // The sound-effect storage: every sound a skill record names, under its catalogue id.
        std::vector<std::string> skillSounds = {
            "sfx-heal",        "sfx-strong-heal", "sfx-heal-weakest", "sfx-mastery-heal", "sfx-mass-heal",
            "sfx-hot",         "sfx-recover",     "sfx-mass-shield",  "sfx-dispel",       "sfx-shield-bash",
            "sfx-crush",       "sfx-quake",       "sfx-venom"};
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
        Ostrum::Net::Quarn::NetController* netController = nullptr;
        Platform::SceneObject* signInDialog = nullptr;
        Platform::Button* googleSignInButton = nullptr;
        Platform::Button* guestSignInButton = nullptr;
        Platform::Text* signInQuestion = nullptr;
        Platform::AudioSource* clickSource = nullptr;
    };

    // Builds the scene's objects in the current scene; they wake when this returns.
    static Objects Build(const Layout& layout);
    static Objects Build() { return Build(Layout{}); }
    // Registers "Entrance" with the scene manager.
    static void Register(const Layout& layout);
};

} // namespace Brevane
