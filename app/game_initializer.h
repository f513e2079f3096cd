#pragma once
#include <chrono>
#include <optional>
#include <string>

#include "interfaces/api/auth_api.h"
#include "platform/scene_object.h"
#include "platform/widgets.h"

namespace Brevane::UI {
class LoaderView;
}
namespace Brevane::Logic {
class EcsInitializer;
}

namespace Brevane {

class InitialEntitiesController;

// Brings the game up behind the loading screen: five loading steps 0.05 s of game time apart
// (ECS, node-array pool, configuration caching, the user entity, the session entity), then settles
// the sign-in (platform account or guest) and hands over to the progress loader.
class GameInitializer : public Platform::BehaviourOf<GameInitializer> {
public:
    // How far start-up has come.
    enum class Stage {
        NotStarted,
        Loading,
        WaitingForChoice,
        WaitingForSignIn,
        HandedOver,
        SignInTimedOut,
        Failed,
    };

    static constexpr float STEP_DELAY = 0.05f;
    static constexpr int LOADER_START_PERCENT = 10;
    static constexpr int LOADER_STEP_PERCENTS[5] = {40, 55, 65, 80, 90};
    static constexpr std::size_t NODE_TABLES_POOL = 300;
    static constexpr const char* SIGN_IN_AWAIT_KEY = "errors.sign-in-await";
    static constexpr const char* START_UP_FAIL_KEY = "errors.start-up-fail";

    Platform::Ref<Logic::EcsInitializer> ecsInitializer;
    Platform::Ref<UI::LoaderView> loader;
    Platform::Ref<InitialEntitiesController> initialEntitiesCreator;
    // Seconds of local clock time the sign-in may take.
    float maxWaitForSignIn = 30.0f;
    Platform::Ref<Platform::SceneObject> signInQuestionDialog;
    Platform::Ref<Platform::Button> googleSignInButton;
    Platform::Ref<Platform::Button> guestSignInButton;

    void Start() override;

    // The error overlay with the key, default title and button; closing it quits.
    static void ShowQuitError(const std::string& error);
    // Hands start-up over to the progress loader; the sign-in is not passed on.
    static void LoadGame(const AuthSuccessData& authData);

    Stage CurrentStage() const { return state_->stage; }
    // The loading steps done so far (0 to 5).
    int StepsDone() const { return state_->stepsDone; }
    const std::optional<AuthSuccessData>& AuthData() const { return state_->authData; }
    static const char* StageName(Stage stage);

private:
    struct State {
        Stage stage = Stage::NotStarted;
        int stepsDone = 0;
        std::optional<AuthSuccessData> authData;
        std::chrono::system_clock::time_point signInWaitStart{};
        bool isGoogleChosen = false;
        bool isGuestChosen = false;
    };
    Platform::Routine StartUp();
    bool RunStep(int step);
    void SignInWithGoogle(bool writeLocalSummary);
    bool SignInWaitOver() const;
    Platform::RuntimeState<State> state_;
};

} // namespace Brevane
