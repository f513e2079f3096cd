#include "app/entrance_scene.h"

#include <fstream>
#include <sstream>

#include "app/ecs_initializer.h"
#include "app/game_initializer.h"
#include "app/initial_entities_controller.h"
#include "app/injection.h"
#include "app/overlays/error_ui.h"
#include "app/overlays/fade_ui.h"
#include "app/settings/frame_rate.h"
#include "config/service/ecs_config_service.h"
#include "config/storage/config_storage.h"
#include "platform/log.h"
#include "ecs/engine/app_utils.h"
#include "ecs/engine/main_thread_dispatcher.h"
#include "platform/scene_manager.h"
#include "platform/widgets.h"
#include "services/stand_ins/language_files_stand_in.h"
#include "services/stand_ins/meta_stand_ins.h"
#include "services/stand_ins/persistence_stand_ins.h"
#include "ui/screens/loading_screen.h"

namespace Brevane {
namespace {

using Platform::SceneObject;

Platform::Text* AddText(const char* name, SceneObject* parent) {
    return SceneObject::Create(name, parent)->AddBehaviour<Platform::Text>();
}

// The pack of the build; a pack that cannot be read leaves the service without records (logged).
void LoadPack(OstrumEcs::EcsConfigService& service, const std::string& file) {
    if (file.empty()) {
        service.LoadShippedPack();
        return;
    }
    auto storage = std::make_shared<Kolvent::Configs::CompileTimeConfigsStorage>();
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (!in) {
        Platform::Log::Error("The configuration pack \"" + file + "\" cannot be read");
    } else {
        try {
            storage->Load(bytes.str());
        } catch (const std::exception& e) {
            Platform::Log::Error("The configuration pack \"" + file + "\" does not read: " + e.what());
            storage = std::make_shared<Kolvent::Configs::CompileTimeConfigsStorage>();
        }
    }
    service.SetStorage(std::move(storage));
}

} // namespace

EntranceScene::Objects EntranceScene::Build(const Layout& layout) {
    Objects o;
    LanguageTableStandIn::Install();
    {
        Platform::ScopedSceneBuild build;

        if (!Utils::MainThreadDispatcher::Instance()) Utils::MainThreadDispatcher::CreatePersistent();
        SceneObject::Create("FpsLimiter")->AddBehaviour<Settings::FpsLimiter>();
        SceneObject::Create("EnergySafeController")->AddBehaviour<Settings::EnergySafeController>();

        // Fade overlay: a full-screen image on a frame that moves behind whoever asked for it.
        SceneObject* fadeRoot = SceneObject::Create("FadeUI");
        auto* fadeCanvas = fadeRoot->AddBehaviour<Platform::Canvas>();
        fadeCanvas->sortingOrder = 200;
        SceneObject* movable = SceneObject::Create("Movable", fadeRoot);
        auto* fadeImage = SceneObject::Create("Fade", movable)->AddBehaviour<Platform::Image>();
        o.fadeUI = fadeRoot->AddBehaviour<Ostrum::Quarn::FadeUI>();
        o.fadeUI->canvas = fadeCanvas;
        o.fadeUI->fade = fadeImage;
        o.fadeUI->movable = movable;

        // Error overlay.
        SceneObject* errorRoot = SceneObject::Create("ErrorUI");
        auto* errorCanvas = errorRoot->AddBehaviour<Platform::Canvas>();
        errorCanvas->sortingOrder = 210;
        SceneObject* dialog = SceneObject::Create("Dialog", errorRoot);
        o.errorUI = errorRoot->AddBehaviour<Ostrum::Quarn::ErrorUI>();
        o.errorUI->canvas = errorCanvas;
        o.errorUI->fadePosition = errorRoot;
        o.errorUI->objectToToggle = dialog;
        o.errorUI->title = AddText("Title", dialog);
        o.errorUI->errorText = AddText("Message", dialog);
        SceneObject* close = SceneObject::Create("CloseButton", dialog);
        o.errorUI->closeButton = close->AddBehaviour<Platform::Button>();
        o.errorUI->closeButtonText = AddText("Text", close);
        o.errorUI->contactButton = SceneObject::Create("ContactButton", dialog)->AddBehaviour<Platform::Button>();

        // Loading screen.
        SceneObject* loaderRoot = SceneObject::Create("LoaderView");
        auto* loaderCanvas = loaderRoot->AddBehaviour<Platform::Canvas>();
        loaderCanvas->sortingOrder = 150;
        SceneObject* content = SceneObject::Create("Content", loaderRoot);
        auto* bar = SceneObject::Create("Bar", content)->AddBehaviour<Platform::Image>();
        bar->type = Platform::Image::Type::Filled;
        bar->SetFillAmount(0.0f);
        o.loader = loaderRoot->AddBehaviour<UI::LoaderView>();
        o.loader->canvas = loaderCanvas;
        o.loader->objectToToggle = content;
        o.loader->fillableImage = bar;
        o.loader->loadingPercent = AddText("Percent", content);
        o.loader->fillSpeed = layout.loaderFillSpeed;

        // The sign-in question: platform account or guest.
        o.signInDialog = SceneObject::Create("SignInQuestion");
        o.signInDialog->AddBehaviour<Platform::Canvas>()->sortingOrder = 160;
        o.googleSignInButton = SceneObject::Create("GoogleSignIn", o.signInDialog)->AddBehaviour<Platform::Button>();
        o.guestSignInButton = SceneObject::Create("GuestSignIn", o.signInDialog)->AddBehaviour<Platform::Button>();
        o.signInDialog->SetActive(false);

        auto* net = SceneObject::Create("NetController")->AddBehaviour<NetControllerStandIn>();
        auto* ads = SceneObject::Create("RewardedAdsListener")->AddBehaviour<RewardedAdsListenerStandIn>();
        auto* audio = SceneObject::Create("AudioController")->AddBehaviour<AudioControllerStandIn>();

        o.configService = SceneObject::Create("ConfigService")->AddBehaviour<OstrumEcs::EcsConfigService>();
        // Records are read in every scene: the service outlives the start-up scene.
        SceneObject::DontDestroyOnLoad(o.configService->GetSceneObject());
        LoadPack(*o.configService, layout.configPackFile);

        SceneObject* initializer = SceneObject::Create("GameInitializer");
        o.ecsInitializer = initializer->AddBehaviour<Logic::EcsInitializer>();
        o.initialEntities = initializer->AddBehaviour<InitialEntitiesController>();
        o.initializer = initializer->AddBehaviour<GameInitializer>();
        o.initializer->ecsInitializer = o.ecsInitializer;
        o.initializer->loader = o.loader;
        o.initializer->initialEntitiesCreator = o.initialEntities;
        o.initializer->maxWaitForSignIn = layout.maxWaitForSignIn;
        o.initializer->signInQuestionDialog = o.signInDialog;
        o.initializer->googleSignInButton = o.googleSignInButton;
        o.initializer->guestSignInButton = o.guestSignInButton;

        // The locator wakes last of all here, but before any Start: start-up reads it from Start on.
        o.injection = SceneObject::Create("Injection")->AddBehaviour<Injection>();
        o.injection->configService = o.configService;
        o.injection->fadeUI = o.fadeUI;
        o.injection->errorUI = o.errorUI;
        o.injection->netController = net;
        o.injection->adsListener = ads;
        o.injection->audioController = audio;
    }
    return o;
}

void EntranceScene::Register(const Layout& layout) {
    Platform::SceneManager::RegisterScene(ScenesManager::Entrance, [layout] { Build(layout); });
}

} // namespace Brevane
