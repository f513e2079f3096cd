#include "app/main_scene.h"

#include "items/disintegration_system.h"

#include "ui/text/pause_dialog.h"

#include "app/debug/debug_tools.h"
#include "app/debug/debug_tools_placement.h"
#include "ecs/ecs.h"
#include "ecs/engine/app_utils.h"
#include "platform/art/art_library.h"
#include "platform/scene_manager.h"
#include "platform/widgets.h"
#include "ui/audio/string_audio_clip_map.h"
#include "ui/battle/music_components.h"
#include "ui/screens/main_menu_builder.h"
#include "ui/screens/canvas_ratio_controller.h"
#include "ui/screens/screen_components.h"
#include "ui/screens/screen_entity.h"
#include "ui/screens/wide_screen_fixer.h"

namespace Brevane {

void MainScene::BuildMusic(const Layout& layout, Objects& o) {
    using Platform::SceneObject;
    SceneObject* musicObject = SceneObject::Create("Music", o.root);
    auto* entities = musicObject->AddBehaviour<SceneEntities>();

    auto bank = std::make_shared<ScriptableObjects::StringAudioClipMap>();
    for (const auto& [name, clip] : layout.musicBank)
        bank->collection.push_back({name, Platform::Art::ArtLibrary::GetClip(clip)});
    auto* bankHolder = SceneObject::Create("MusicBank", musicObject)->AddBehaviour<MusicBankComponent>();
    bankHolder->MusicBank = std::move(bank);
    o.musicBank = OstrumEcs::Ecs::CreateEntity(std::string("MusicBank"));
    o.musicBank->AddComponent(AsComponent(bankHolder));

    entities->entities = {o.musicBank, o.mainMenuScreen};
}

void MainScene::BuildScreens(const Layout& layout, Objects& o) {
    // Over the whole of the scene's canvas, so every screen's backdrop covers the window at any
    // shape of it.
    Platform::SceneObject* screens = Platform::SceneObject::Create("Screens", o.root);
    screens->Rect().anchorMin = {0, 0};
    screens->Rect().anchorMax = {1, 1};
    screens->Rect().sizeDelta = {0, 0};
    screens->AddBehaviour<Platform::Canvas>()->sortingOrder = layout.screensSortingOrder;
    auto* scaler = screens->AddBehaviour<Platform::CanvasScaler>();
    scaler->referenceResolution = layout.referenceResolution;
    // Wider than 9:16 the menus scale by height, so nothing runs off the bottom.
    screens->AddBehaviour<CanvasRatioController>()->canvas = scaler;
    screens->AddBehaviour<Platform::GraphicRaycaster>();
    // First in drawing order: the menu's own screens, which the top panel and the tab bar stand over.
    o.calendar = BuildCalendarScreen(screens, layout.calendar);
    o.equipment = BuildEquipmentScreen(screens, layout.equipment);
    // A full screen: under the greetings that may come over it.
    o.dailyQuests = BuildDailyQuestScreen(screens, layout.dailyQuests);
    o.dailyQuests.root->SetSiblingIndex(0);
    // Under the greetings: a greeting stands over the storage.
    o.chestStorage = BuildChestStorage(screens, layout.chestStorage);
    o.chestStorage.root->SetSiblingIndex(0);
    o.continueCampaign = BuildContinueCampaignScreen(screens, layout.continueCampaign);
    o.disintegration = BuildDisintegrationScreen(screens, layout.disintegration);
    // Over the menu screens, under the run's screens. A run brought back by a restart opens its
    // screen straight over the menu, whose panels those screens leave as they are: drawn after
    // the panels, the run's screen covers them and takes the taps meant for their tabs. Both
    // strips stand in an area over the whole window, held to its top and bottom edges; on a tall
    // phone the area's edges move in, clear of the camera cut-out and the home bar.
    o.panelsArea = Platform::SceneObject::Create("PanelsArea", screens);
    o.panelsArea->Rect().anchorMin = {0, 0};
    o.panelsArea->Rect().anchorMax = {1, 1};
    o.panelsArea->Rect().sizeDelta = {0, 0};
    o.topPanel = BuildTopPanel(o.panelsArea, layout.topPanel);
    o.bottomPanel = BuildBottomPanel(o.panelsArea, layout.bottomPanel);
    o.panelsFixer = o.panelsArea->AddBehaviour<WideScreenFixer>();
    o.panelsFixer->rect = o.panelsArea;
    o.panelsFixer->topOffset = layout.tallScreenTopOffset;
    o.panelsFixer->bottomOffset = layout.tallScreenBottomOffset;
    // The run's screens: the offer and the boss choice, then the full screens between battles,
    // under the greetings that may come over them, then the battles' results.
    o.bossSelection = BuildBossSelectionScreen(screens, layout.bossSelection);
    o.perkSelection = BuildPerkSelectionScreen(screens, layout.perkSelection);
    o.newLocation = BuildNewLocationScreen(screens, layout.newLocation);
    o.unitsUpgrade = BuildUnitsUpgradeScreen(screens, layout.unitsUpgrade);
    o.levelUp = BuildLevelUpScreen(screens, layout.levelUp);
    o.battleWin = BuildBattleWinScreen(screens, layout.battleWin);
    o.battleLose = BuildCampaignBattleLoseScreen(screens, layout.battleLose);
    o.tutorialWin = BuildTutorialWinScreen(screens, layout.tutorialEnd);
    o.tutorialLose = BuildTutorialLoseScreen(screens, layout.tutorialEnd);
    // Last, so it is drawn over the equipment screen it opens from.
    o.upgradeSlot = BuildUpgradeSlotScreen(screens, layout.upgradeSlot);
    o.disintegrationControl = BuildScreenChangeControl(screens, layout.disintegrationControl);
    // The screen settles what a run left; with nothing waiting the control says so instead.
    o.disintegrationControl->hasContent = [] {
        const DisintegrationPlan plan = DisintegrationSystem::BuildBlocks();
        return !plan.Blocks.empty() || !plan.OtherRewards.empty();
    };
    // The menu screen is the first shown, so its clip starts as "Main" opens and comes back each
    // time a battle hands over to the menu again. It turns active as it is made, after the level-up
    // screen, and stands first in drawing order, under every other screen.
    o.mainMenu = BuildMainMenu(screens, layout.mainMenu, layout.menuMusic);
    o.mainMenu.root->SetSiblingIndex(0);
    o.mainMenuScreen = o.mainMenu.entity;
    screens->AddBehaviour<SceneEntities>()->entities = {o.equipment.entity, o.perkSelection.entity,
                                                        o.levelUp.entity, o.dailyQuests.entity,
                                                        o.disintegration.entity, o.calendar.entity,
                                                        o.upgradeSlot.entity};
}

MainScene::Objects MainScene::Build(const Layout& layout) {
    Objects o;
    o.root = Platform::SceneObject::Create(ScenesManager::MainMenu);
    // The scene's own canvas, fitted to the window; the menus' canvases stand inside it.
    o.root->AddBehaviour<Platform::Canvas>();
    o.root->AddBehaviour<Platform::CanvasScaler>()->referenceResolution = layout.referenceResolution;
    o.battle = BuildBattleEssentials(o.root);
    o.battleBackground = BuildBattleBackground(o.root, layout.battleBackground);
    // The level-up screen exists before the main menu turns active, so a hero that gained a level
    // meanwhile is greeted as the menu first shows.
    BuildScreens(layout, o);
    BuildMusic(layout, o);
    o.chestStorage.menuButton->menuScreen = o.mainMenuScreen;
    o.disintegrationControl->menuScreen = o.mainMenuScreen;
    o.settingsDialog = BuildSettingsDialog(nullptr, layout.settingsDialog);
    o.settingsDialog.root->AddBehaviour<SceneEntities>()->entities = {o.settingsDialog.entity};
    // A root canvas of the scene, fitted to the window as the menus' canvas is.
    o.battleScreen = BattleScreen::Build(layout.battleScreen, o.battle.pauseDialog);
    o.tutorialControllers = Tutorial::BuildTutorialControllers(
        layout.tutorialControllers, o.battleScreen,
        o.battle.pauseDialog && o.battle.pauseDialog->pauseButton ? &o.battle.pauseDialog->pauseButton->Owner() : nullptr,
        o.battle.tutorialStorage);
    o.bossInfoDialog = BuildBossInfoDialog(nullptr, layout.bossInfoDialog);
#if defined(BREVANE_DEBUG_TOOLS) && BREVANE_DEBUG_TOOLS
    const BattleDebugTools battleTools =
        PlaceBattleDebugTools(o.battleScreen.views, o.battleScreen.input.input, DebugToolsLayout{});
    o.fastWin = battleTools.fastWin;
    o.testInput = battleTools.testInput;
    o.testLoader = PlaceTestLevelLoader(o.mainMenu.root, DebugToolsLayout{});
    o.testLoader->BattleConfigPath = layout.testBattlePath;
    o.testLoader->Level = layout.testBattleLevel;
    o.console = PlaceDebugConsole(DebugToolsLayout{}).console;
#else
    (void)layout;
#endif
    return o;
}

void MainScene::Register(const Layout& layout) {
    Platform::SceneManager::RegisterScene(ScenesManager::MainMenu, [layout] { Build(layout); });
}

} // namespace Brevane
