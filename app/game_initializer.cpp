/*
 * Runs start-up as one coroutine that moves on only as the engine steps frames. Button clicks and
 * the sign-in callback never resume it directly: they leave flags and authData in state_, which
 * the wait conditions poll. A standard exception in a loading step becomes a false from RunStep
 * and ends the routine through ShowQuitError. The sign-in is bounded by time instead, measured
 * from signInWaitStart. The service locator must be filled before the routine runs, because the
 * configuration, sign-in and progress services are looked up there.
 */
#include "app/game_initializer.h"

#include <exception>

#include "interfaces/api/cloud_saving.h"
#include "interfaces/api/progress_api.h"
#include "app/ecs_initializer.h"
#include "app/initial_entities_controller.h"
#include "interfaces/injection.h"
#include "interfaces/overlays/error_ui.h"
#include "ecs/ecs.h"
#include "platform/application.h"
#include "platform/log.h"
#include "platform/settings_store.h"
#include "platform/time.h"
#include "services/cloud/client_cloud_saving.h"
#include "services/cloud/cloud_saving.h"
#include "interfaces/net/net_time.h"
#include "meta/progress_keys.h"
#include "ui/screens/loading_screen.h"

namespace Brevane {

void GameInitializer::Start() { StartRoutine(StartUp()); }

Platform::Routine GameInitializer::StartUp() {
    State& s = *state_;
    s.stage = Stage::Loading;

    if (Platform::Button* b = googleSignInButton.Get())
        b->onClick.AddListener([this] {
            state_->isGoogleChosen = true;
            if (Platform::SceneObject* d = signInQuestionDialog.Get()) d->SetActive(false);
        });
    if (Platform::Button* b = guestSignInButton.Get())
        b->onClick.AddListener([this] {
            state_->isGuestChosen = true;
            if (Platform::SceneObject* d = signInQuestionDialog.Get()) d->SetActive(false);
        });

    // Net time starts from the device's own clock, so nothing here has to wait for a server to
    // supply it.
    Ostrum::Net::NetTime::SetServerTime(Ostrum::Net::NetTime::LocalNow());
    // The routine and the sign-in callback both use this object, so it has to outlive a scene
    // change.
    Platform::SceneObject::DontDestroyOnLoad(GetSceneObject());

    const bool wasGoogleSignIn = GameProgressSlots::IS_GOOGLE_SIGN_IN.GetFromPrefsOrDefault();
    // A returning platform player signs in while the loading steps run, so the answer may be in
    // authData before anyone waits for it.
    if (wasGoogleSignIn)
        SignInWithGoogle(false);
    else if (Platform::SceneObject* d = signInQuestionDialog.Get())
        d->SetActive(true);

    if (UI::LoaderView* l = loader.Get()) {
        l->ResetLoading();
        l->SetActive(true);
        l->SetCurrentMaxValue(LOADER_START_PERCENT);
    }

    for (int step = 1; step <= 5; ++step) {
        co_await Platform::WaitGameSeconds{STEP_DELAY};
        // The order matters: step 3 initialises the configuration service that step 4 then builds
        // the user entity from.
        if (!RunStep(step)) {
            s.stage = Stage::Failed;
            ShowQuitError(START_UP_FAIL_KEY);
            co_return;
        }
        s.stepsDone = step;
        // The bar moves only after a success: finishing step 3 reads index 2 and raises the limit
        // to 65.
        if (UI::LoaderView* l = loader.Get()) l->SetCurrentMaxValue(LOADER_STEP_PERCENTS[step - 1]);
    }

    co_await Platform::WaitGameSeconds{STEP_DELAY};
    // Loading time does not count against the sign-in limit, even for a sign-in begun before the
    // steps.
    s.signInWaitStart = Platform::WallClock::Now();
    if (!wasGoogleSignIn) {
        s.stage = Stage::WaitingForChoice;
        // The choice itself has no time limit; the limit applies only to the sign-in that follows.
        co_await Platform::WaitUntil{[this] { return state_->isGoogleChosen || state_->isGuestChosen; }};
        if (s.isGuestChosen) {
            Injection::CLOUD_SAVING = std::make_shared<ClientCloudSaving>();
            // Filling authData is what lets a guest skip the sign-in wait below.
            s.authData = AuthSuccessData(std::string());
        } else {
            SignInWithGoogle(true);
        }
    }

    s.stage = Stage::WaitingForSignIn;
    // A failed sign-in only shows its error and leaves authData empty, so this wait then lasts
    // until the time limit.
    if (!s.authData && !SignInWaitOver())
        co_await Platform::WaitUntil{[this] { return state_->authData.has_value() || SignInWaitOver(); }};

    // The result is tested, not the reason the wait ended, so an answer arriving in the same frame
    // as the time limit still counts.
    if (s.authData) {
        s.stage = Stage::HandedOver;
        LoadGame(*s.authData);
    } else {
        s.stage = Stage::SignInTimedOut;
        ShowQuitError(SIGN_IN_AWAIT_KEY);
    }
}

// Turns a throwing step into a logged false, so StartUp has a single failure path. A number
// outside 1 to 5 does nothing and counts as done.
bool GameInitializer::RunStep(int step) {
    try {
        switch (step) {
        case 1:
            if (!ecsInitializer) throw std::runtime_error("the start-up scene has no ECS initializer");
            ecsInitializer->Init();
            break;
        case 2: OstrumEcs::Ecs::FillPool(NODE_TABLES_POOL); break;
        case 3: InitialEntitiesController::InitConfigService(); break;
        case 4:
            if (!initialEntitiesCreator) throw std::runtime_error("the start-up scene has no initial-entities creator");
            initialEntitiesCreator->CreateInitialEntities();
            break;
        case 5:
            if (!initialEntitiesCreator) throw std::runtime_error("the start-up scene has no initial-entities creator");
            initialEntitiesCreator->CreateSessionEntity();
            break;
        }
        return true;
    } catch (const std::exception& e) {
        Platform::Log::Error("Start-up step " + std::to_string(step) + " failed: " + e.what());
        return false;
    }
}

void GameInitializer::SignInWithGoogle(bool writeLocalSummary) {
    if (!Injection::AUTH_API) {
        Platform::Log::Error("Start-up: no sign-in service in the locator");
        return;
    }
    // Shared because the success callback may run after this function has returned.
    std::shared_ptr<CloudSaveData> localSummary;
    if (writeLocalSummary) {
        // The local summary is read before signing in and reaches the platform slot only once the
        // sign-in has succeeded.
        localSummary = std::make_shared<CloudSaveData>();
        ClientCloudSaving local;
        local.LoadGame([localSummary](const CloudSaveData& data) { *localSummary = data; }, nullptr);
        // Replaced before the request, so the success callback saves the summary through this
        // service and not the guest one.
        Injection::CLOUD_SAVING = std::make_shared<CloudSaving>();
        // Restarts the limit, so time the player spent on the question is not charged to the
        // sign-in.
        state_->signInWaitStart = Platform::WallClock::Now();
    }
    Platform::Ref<GameInitializer> self(this);
    Injection::AUTH_API->SignInWithGoogle(
        [self, localSummary](const AuthSuccessData& data) {
            GameProgressSlots::IS_GOOGLE_SIGN_IN.SetToPrefs(true);
            // Saved at once: a start after a crash must not ask the player again.
            if (!Platform::SettingsStore::Save()) Platform::Log::Error("Start-up: the sign-in flag could not be saved");
            if (localSummary && Injection::CLOUD_SAVING) Injection::CLOUD_SAVING->SaveData(*localSummary);
            // The initializer may be gone when the answer comes; the flag and the summary are
            // still saved, and only the hand-over of authData is skipped.
            if (GameInitializer* initializer = self.Get()) initializer->state_->authData = data;
        },
        [](const std::string& messageKey) { ShowQuitError(messageKey); });
}

bool GameInitializer::SignInWaitOver() const {
    const auto waited = Platform::WallClock::Now() - state_->signInWaitStart;
    // Strictly greater: with the default limit of 30, a wait of exactly 30.0 s goes on and 30.1 s
    // ends it.
    return std::chrono::duration<double>(waited).count() > static_cast<double>(maxWaitForSignIn);
}

void GameInitializer::ShowQuitError(const std::string& error) {
    if (Ostrum::Quarn::ErrorUI* ui = Injection::ERROR_UI.Get()) {
        ui->ShowError(error, [] { Platform::Application::Quit(); });
        return;
    }
    // Without an overlay the player would have nothing to close, so the game quits at once.
    Platform::Log::Error("Start-up cannot go on (" + error + ") and there is no error overlay: quitting");
    Platform::Application::Quit();
}

void GameInitializer::LoadGame(const AuthSuccessData&) {
    if (!Injection::PROGRESS_LOADER) {
        Platform::Log::Error("Start-up: no progress loader in the locator");
        return;
    }
    Injection::PROGRESS_LOADER->LoadGame();
}

const char* GameInitializer::StageName(Stage stage) {
    switch (stage) {
    case Stage::NotStarted: return "not started";
    case Stage::Loading: return "loading";
    case Stage::WaitingForChoice: return "waiting for the sign-in choice";
    case Stage::WaitingForSignIn: return "waiting for the sign-in";
    case Stage::HandedOver: return "handed over to the progress loader";
    case Stage::SignInTimedOut: return "sign-in timed out";
    case Stage::Failed: return "start-up failed";
    }
    return "unknown";
}

} // namespace Brevane
