/*
 * Builds the start-up scene in code: Build creates each object, sets the references between them
 * and returns pointers to the main ones. The language objects come first, outside the scoped
 * build; the rest is made inside it and wakes together when the block closes, so references set
 * after AddBehaviour are in place by then. The work of starting the game is left to
 * GameInitializer, which is handed the loader, the ECS initializer and the sign-in dialog.
 * Register stores a builder with the scene manager, so the same code runs again whenever the scene
 * is loaded anew.
 */
#include "app/entrance_scene.h"

#include <fstream>
#include <sstream>

#include "interfaces/api/translations.h"
#include "app/ecs_initializer.h"
#include "app/game_initializer.h"
#include "app/initial_entities_controller.h"
#include "interfaces/injection.h"
#include "interfaces/overlays/error_ui.h"
#include "app/overlays/fade_ui.h"
#include "app/settings/frame_rate.h"
#include "config/service/ecs_config_service.h"
#include "config/storage/config_storage.h"
#include "platform/log.h"
#include "ecs/engine/app_utils.h"
#include "ecs/engine/main_thread_dispatcher.h"
#include "platform/art/art_library.h"
#include "platform/scene_manager.h"
#include "platform/widgets.h"
#include "interfaces/ads/rewarded_ads_listener.h"
#include "services/net/net_controller.h"
#include "interfaces/api/progress_api.h"
#include "ui/battle/panel_building.h"
#include "ui/audio/audio_controller.h"
#include "ui/audio/music_controller.h"
#include "ui/battle/input/circle_input_controller.h"
#include "ui/screens/canvas_enum_orderer.h"
#include "ui/screens/loading_screen.h"
#include "ui/text/i18n_controller.h"
#include "ui/text/tooltip_controller.h"

namespace Brevane {
namespace {

using Platform::SceneObject;

// Keeps a text on its translation, following language changes.
class TranslatedLabel : public Platform::BehaviourOf<TranslatedLabel> {
public:
    // An empty key leaves the text as it is.
    std::string key;
    Platform::Ref<Platform::Text> text;
    // Looks the key up on every update, so a language change needs no notification. A key without
    // a translation is shown as it stands, for example "sign-in.guest". The text is set only when
    // it differs, which spares a needless SetText on each frame.
    void Update() override {
        Platform::Text* t = text.Get();
        if (!t || key.empty()) return;
        std::string shown = Translations::GetString(key).value_or(key);
        if (shown != t->GetText()) t->SetText(std::move(shown));
    }
};

using PanelBuilding::Fill;
using PanelBuilding::Place;

// An empty sprite name gives a plain coloured rectangle; the loading screen's backdrop is made
// that way.
Platform::Image* AddImage(SceneObject* o, const std::string& sprite) {
    auto* image = o->AddBehaviour<Platform::Image>();
    if (!sprite.empty()) image->sprite = Platform::Art::ArtLibrary::GetSprite(sprite);
    return image;
}

// The text takes no presses, so a label lying over a button does not keep the click from it. Its
// box is that of the object passed in, which the caller has already placed.
Platform::Text* AddText(SceneObject* o, const EntranceScene::Layout& layout, float fontSize) {
    auto* text = o->AddBehaviour<Platform::Text>();
    text->fontSize = fontSize;
    text->color = layout.textColor;
    text->alignment = Platform::Text::Alignment::Center;
    text->raycastTarget = false;
    return text;
}

// A root canvas scaled from the reference resolution, taking the pointer when asked.
Platform::Canvas* AddCanvas(SceneObject* root, const EntranceScene::Layout& layout, int sortingOrder, bool interactive) {
    auto* canvas = root->AddBehaviour<Platform::Canvas>();
    canvas->sortingOrder = sortingOrder;
    auto* scaler = root->AddBehaviour<Platform::CanvasScaler>();
    scaler->referenceResolution = layout.referenceResolution;
    // Without a raycaster the canvas only draws. The fade overlay is built like that, while the
    // error dialog, the loader and the sign-in question take the pointer.
    if (interactive) root->AddBehaviour<Platform::GraphicRaycaster>();
    return canvas;
}

// A button with its picture and a translated label.
Platform::Button* AddButton(const char* name, SceneObject* parent, const EntranceScene::Layout& layout,
                            Platform::Vector2 position, const std::string& sprite, const std::string& labelKey,
                            Platform::Text** label = nullptr) {
    SceneObject* o = Place(name, parent, position, layout.buttonSize);
    AddImage(o, sprite);
    auto* button = o->AddBehaviour<Platform::Button>();
    Platform::Text* text = AddText(Fill("Label", o), layout, layout.buttonFontSize);
    // The label is translated only when a key is given. Without one, the caller fetches the text
    // through the last parameter and writes it by itself.
    if (!labelKey.empty()) {
        auto* translated = o->AddBehaviour<TranslatedLabel>();
        translated->key = labelKey;
        translated->text = text;
    }
    if (label) *label = text;
    return button;
}

// The pack of the build; a pack that cannot be read leaves the service without records (logged).
void LoadPack(OstrumEcs::EcsConfigService& service, const std::string& file) {
    // An empty name means the shipped pack; the service then loads it itself and no storage is
    // made here.
    if (file.empty()) {
        service.LoadShippedPack();
        return;
    }
    auto storage = std::make_shared<Kolvent::Configs::CompileTimeConfigsStorage>();
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    // A file that could not be opened has left the stream failed, and the copy above then added
    // nothing. An empty file opens well, so it goes on to Load as an empty string and the storage
    // decides what to make of it.
    if (!in) {
        Platform::Log::Error("The configuration pack \"" + file + "\" cannot be read");
    } else {
        try {
            storage->Load(bytes.str());
        } catch (const std::exception& e) {
            Platform::Log::Error("The configuration pack \"" + file + "\" does not read: " + e.what());
            // Load may have stored some records before it threw. A fresh storage makes sure that
            // no half-read pack is used.
            storage = std::make_shared<Kolvent::Configs::CompileTimeConfigsStorage>();
        }
    }
    // Reached after a failure too, so that with a named pack the service gets a storage in every
    // case, if need be an empty one.
    service.SetStorage(std::move(storage));
}

} // namespace

EntranceScene::Objects EntranceScene::Build(const Layout& layout) {
    Objects o;
    // The language is chosen and its table loaded before anything of the scene reads a text; both
    // live on across scenes, and the copies a later build of this scene makes remove themselves.
    auto* languages = SceneObject::Create("I18NController")->AddBehaviour<MultiLanguage::I18NController>();
    SceneObject::Create("I18NConnector")->AddBehaviour<MultiLanguage::I18NConnector>()->controller = languages;
    {
        // Holds back the waking of everything made in this block until its closing brace. Moving
        // an object out of the block would let it wake before its references are set.
        Platform::ScopedSceneBuild build;

        // The dispatcher lives on across scenes, so a later build finds the first one and makes no
        // second.
        if (!Utils::MainThreadDispatcher::Instance()) Utils::MainThreadDispatcher::CreatePersistent();
        SceneObject::Create("FpsLimiter")->AddBehaviour<Settings::FpsLimiter>();
        SceneObject::Create("EnergySafeController")->AddBehaviour<Settings::EnergySafeController>();

        // Only the resolution is passed on, so that the tooltip scales like the other canvases;
        // its remaining values keep their defaults.
        UI::TooltipLayout tooltip;
        tooltip.referenceResolution = layout.referenceResolution;
        UI::BuildTooltipWindow(tooltip);

        // Fade overlay: a full-screen image on a frame that moves behind whoever asked for it.
        SceneObject* fadeRoot = SceneObject::Create("FadeUI");
        auto* fadeCanvas = AddCanvas(fadeRoot, layout, 200, false);
        SceneObject* movable = Fill("Movable", fadeRoot);
        auto* fadeImage = Fill("Fade", movable)->AddBehaviour<Platform::Image>();
        o.fadeUI = fadeRoot->AddBehaviour<Ostrum::Quarn::FadeUI>();
        o.fadeUI->canvas = fadeCanvas;
        o.fadeUI->fade = fadeImage;
        o.fadeUI->movable = movable;

        // Error overlay: a panel with its title, message, close and contact buttons.
        SceneObject* errorRoot = SceneObject::Create("ErrorUI");
        // As built, 210 draws the error dialog over the fade at 200, and both over the sign-in
        // question at 160.
        auto* errorCanvas = AddCanvas(errorRoot, layout, 210, true);
        SceneObject* dialog = Place("Dialog", errorRoot, {0, 0}, layout.dialogSize);
        AddImage(dialog, layout.dialogSprite);
        o.errorUI = errorRoot->AddBehaviour<Ostrum::Quarn::ErrorUI>();
        o.errorUI->canvas = errorCanvas;
        o.errorUI->fadePosition = errorRoot;
        // The part to toggle is the dialog and not the root, since the root carries the ErrorUI
        // behaviour itself.
        o.errorUI->objectToToggle = dialog;
        // The title shares the width of the message box but has a fixed height: 780 by 80 with the
        // default layout.
        o.errorUI->title = AddText(Place("Title", dialog, layout.dialogTitlePosition, {layout.dialogTextSize.x, 80}),
                                   layout, layout.dialogTitleFontSize);
        o.errorUI->errorText = AddText(Place("Message", dialog, layout.dialogTextPosition, layout.dialogTextSize),
                                       layout, layout.dialogTextFontSize);
        Platform::Text* closeText = nullptr;
        // The empty key matters: a TranslatedLabel would keep putting its own translation back
        // over whatever is written through closeButtonText.
        o.errorUI->closeButton = AddButton("CloseButton", dialog, layout, layout.closeButtonPosition,
                                           layout.buttonSprite, "", &closeText);
        o.errorUI->closeButtonText = closeText;
        o.errorUI->contactButton = AddButton("ContactButton", dialog, layout, layout.contactButtonPosition,
                                             layout.secondaryButtonSprite, layout.contactKey);
        o.errorUI->contactLink = layout.contactLink;

        // Loading screen: the backdrop, the emblem and title, the bar filling in its frame, the percent.
        // Over every screen while shown, and it takes every press: nothing under it is tapped, and
        // the battle hears no tap through it.
        SceneObject* loaderRoot = SceneObject::Create("LoaderView");
        // The order is looked up under the same LOADER value that the orderer below receives, so
        // the two agree. LOADER must have an entry there, because the result is used directly.
        auto* loaderCanvas = AddCanvas(loaderRoot, layout, *CanvasEnumOrderer::OrderOf(CanvasOrder::LOADER), true);
        auto* loaderOrder = loaderRoot->AddBehaviour<CanvasEnumOrderer>();
        loaderOrder->canvas = loaderCanvas;
        loaderOrder->order = CanvasOrder::LOADER;
        SceneObject* content = Fill("Content", loaderRoot);
        Platform::Image* backdrop = AddImage(Fill("Backdrop", content), "");
        backdrop->color = layout.backdropColor;
        backdrop->raycastTarget = true;
        backdrop->Owner().SetLayer(static_cast<int>(Layers::TapEventorBlocker));
        // Placed without a size because SetNativeSize takes it from the picture, which AddImage
        // has to set first.
        AddImage(Place("Emblem", content, layout.emblemPosition, {}), layout.emblemSprite)->SetNativeSize();
        // The box is as wide as the reference screen and one and a half times the font size high:
        // 1080 by 144 for a font of 96.
        AddText(Place("Title", content, layout.titlePosition, {layout.referenceResolution.x, layout.titleFontSize * 1.5f}),
                layout, layout.titleFontSize)
            ->SetText(layout.title);
        SceneObject* barFrame = Place("BarFrame", content, layout.loaderBarPosition, layout.loaderBarSize);
        AddImage(barFrame, layout.loaderBackSprite);
        SceneObject* barObject = Fill("Bar", barFrame);
        // The bar is stretched to its frame, so sizeDelta counts as a difference from the frame's
        // size. An inset of 4 gives -8 each way: a frame of 720 by 56 leaves a bar of 712 by 48,
        // with 4 free on every side.
        barObject->Rect().sizeDelta = {-2 * layout.loaderFillInset, -2 * layout.loaderFillInset};
        auto* bar = AddImage(barObject, layout.loaderFillSprite);
        // The picture keeps its full size and is uncovered horizontally by the fill amount,
        // starting from nothing. LoaderView gets it as fillableImage.
        bar->type = Platform::Image::Type::Filled;
        bar->fillMethod = Platform::Image::FillMethod::Horizontal;
        bar->SetFillAmount(0.0f);
        o.loader = loaderRoot->AddBehaviour<UI::LoaderView>();
        o.loader->canvas = loaderCanvas;
        o.loader->objectToToggle = content;
        o.loader->fillableImage = bar;
        o.loader->loadingPercent = AddText(
            Place("Percent", content, layout.percentPosition, {layout.loaderBarSize.x, layout.percentFontSize * 1.5f}),
            layout, layout.percentFontSize);
        o.loader->fillSpeed = layout.loaderFillSpeed;

        // The sign-in question: platform account or guest, each button with its label and a click.
        o.signInDialog = SceneObject::Create("SignInQuestion");
        AddCanvas(o.signInDialog, layout, 160, true);
        SceneObject* question = Place("Panel", o.signInDialog, {0, 0}, layout.dialogSize);
        AddImage(question, layout.dialogSprite);
        o.signInQuestion = AddText(Place("Question", question, layout.questionPosition, layout.dialogTextSize), layout,
                                   layout.dialogTextFontSize);
        auto* questionLabel = question->AddBehaviour<TranslatedLabel>();
        questionLabel->key = layout.signInQuestionKey;
        questionLabel->text = o.signInQuestion;
        o.googleSignInButton = AddButton("GoogleSignIn", question, layout, layout.platformButtonPosition,
                                         layout.buttonSprite, layout.platformSignInKey);
        o.guestSignInButton = AddButton("GuestSignIn", question, layout, layout.guestButtonPosition,
                                        layout.secondaryButtonSprite, layout.guestSignInKey);
        // On an object of its own, which stays active when the dialog closes on the click.
        o.clickSource = SceneObject::Create("ClickSound")->AddBehaviour<Platform::AudioSource>();
        o.clickSource->clip = Platform::Art::ArtLibrary::GetClip(layout.clickSound);
        o.clickSource->mixerGroup = layout.soundsMixerGroup;
        // The listeners hold a reference that is checked at each click, and not a bare pointer.
        // Should the source be gone by then, the click makes no sound and does no harm.
        Platform::Ref<Platform::AudioSource> click;
        click = o.clickSource;
        for (Platform::Button* b : {o.googleSignInButton, o.guestSignInButton})
            b->onClick.AddListener([click] {
                if (Platform::AudioSource* source = click.Get()) source->Play();
            });
        // Starts hidden; GameInitializer receives the dialog and both buttons further down.
        o.signInDialog->SetActive(false);

        // The game server connection: off unless the layout names a server and switches it on. It
        // keeps itself across scenes; when the game builds this scene again, the living one stays.
        auto* net = SceneObject::Create("NetController")->AddBehaviour<Ostrum::Net::Quarn::NetController>();
        // These values have to be set inside the block, so that they are there when the controller
        // wakes.
        net->autoStart = layout.netAutoStart;
        net->ServerAddress = layout.serverAddress;
        net->Port = layout.serverPort;
        net->DeadSocketTime = layout.deadSocketTime;
        net->connectTimeout = layout.serverConnectTimeout;
        o.netController = net;
        // The lose screens of "Main" ask it for adverts, so it outlives the start-up scene.
        SceneObject* adsObject = SceneObject::Create("RewardedAdsListener");
        SceneObject::DontDestroyOnLoad(adsObject);
        auto* ads = adsObject->AddBehaviour<RewardedAdsListener>();
        ads->gameIdForGooglePlay = layout.advertGameId;
        // The mixer's two volumes, which the music player keeps following the settings.
        Platform::Audio::Mixer().ExposeParameter(Music::MusicController::MUSIC_VOLUME_EXP);
        // The music source below names its mixer group with the same constant as the parameter.
        // The effects take theirs from layout.soundsMixerGroup, a separate string that does not
        // follow a change of SOUNDS_VOLUME_EXP.
        Platform::Audio::Mixer().ExposeParameter(Music::MusicController::SOUNDS_VOLUME_EXP);
        SceneObject* musicObject = SceneObject::Create("MusicController");
        auto* musicSource = musicObject->AddBehaviour<Platform::AudioSource>();
        musicSource->mixerGroup = Music::MusicController::MUSIC_VOLUME_EXP;
        auto* fade = musicObject->AddBehaviour<Pellwick::CurveTimer>();
        // The curve falls evenly from 1 at the start to 0 at the end, passing 0.5 halfway.
        fade->curve = Platform::AnimationCurve::Linear(0, 1, 1, 0);
        auto* music = musicObject->AddBehaviour<Music::MusicController>();
        music->source = musicSource;
        music->fadeInTimer = fade;

        SceneObject* audioObject = SceneObject::Create("AudioController");
        SceneObject* soundTemplate = SceneObject::Create("SoundTemplate", audioObject);
        auto* soundSource = soundTemplate->AddBehaviour<Platform::AudioSource>();
        soundSource->mixerGroup = layout.soundsMixerGroup;
        auto* sound = soundTemplate->AddBehaviour<Sound>();
        sound->audioSource = soundSource;
        // Switched off because it is the pattern for the players and not a player itself.
        soundTemplate->SetActive(false);
        auto* audio = audioObject->AddBehaviour<AudioController>();
        auto sounds = std::make_shared<ScriptableObjects::StringAudioClipMap>();
        // One id serves as both the key and the name of the clip. A sound that a skill uses must
        // therefore be listed in layout.skillSounds, or the storage has no entry for it.
        for (const std::string& id : layout.skillSounds)
            sounds->collection.push_back({id, Platform::Art::ArtLibrary::GetClip(id)});
        audio->storage = std::move(sounds);
        audio->soundTemplate = sound;
        // Made under the audio object, so that the call below keeps the container and the template
        // alive along with it.
        audio->defaultContainer = SceneObject::Create("Sounds", audioObject);
        // Its players are made under it and play across scenes.
        SceneObject::DontDestroyOnLoad(audioObject);

        o.configService = SceneObject::Create("ConfigService")->AddBehaviour<OstrumEcs::EcsConfigService>();
        // Records are read in every scene: the service outlives the start-up scene.
        SceneObject::DontDestroyOnLoad(o.configService->GetSceneObject());
        // The records are loaded while the scene is still being built, before the game's
        // initializer is even created.
        LoadPack(*o.configService, layout.configPackFile);

        SceneObject* initializer = SceneObject::Create("GameInitializer");
        // Only wiring happens here; Init is not called. It may run just once per process, whereas
        // this scene can be built again.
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
    // Read after the block, when the objects have woken. On a later build the copy made above
    // gives way to the controller already living, so the result must name that one.
    o.netController = Ostrum::Net::Quarn::NetController::Instance();
    return o;
}

// The layout is captured by value, so the caller's copy may go away, and changing it later has no
// effect on the scene. The pointers Build returns are dropped here.
void EntranceScene::Register(const Layout& layout) {
    Platform::SceneManager::RegisterScene(ScenesManager::Entrance, [layout] { Build(layout); });
}

} // namespace Brevane
