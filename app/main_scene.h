#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "ui/battle/battle_essentials.h"
#include "ui/battle/battle_screen.h"
#include "ui/daily_quests/daily_quest_screen_builder.h"
#include "ui/items/disintegration_screen_builder.h"
#include "ui/screens/boss_selection_builder.h"
#include "ui/items/calendar_screen_builder.h"
#include "ui/rewards/chest_storage_builder.h"
#include "ui/screens/battle_win_screen_builder.h"
#include "ui/equipment/equipment_screen_builder.h"
#include "ui/screens/between_screens_builder.h"
#include "ui/screens/boss_info_dialog_builder.h"
#include "ui/screens/campaign_battle_lose_screen_builder.h"
#include "ui/screens/main_menu_builder.h"
#include "ui/screens/menu_panels_builder.h"
#include "ui/screens/perk_screens_builder.h"
#include "ui/screens/screen_change_control.h"
#include "ui/screens/upgrade_slot_screen_builder.h"
#include "tutorial/tutorial_end_screens_builder.h"
#include "ui/text/settings_dialog_builder.h"
#include "tutorial/scripted_battle/tutorial_controllers_builder.h"
#include "platform/scene_object.h"

namespace Brevane {

class WideScreenFixer;

class TESTLEVELLOADER;
class TestPerkItemConsole;
class FastBattleController;
class TestInput;

// The scene "Main" that start-up opens once the stored progress is applied: what every battle
// relies on (timer controllers, pause dialog, tutorial storage), the music bank, the main menu
// screen with its music and its chest storage button, the perk offer, level-up, hero, daily quest,
// disintegration and calendar screens, the top and bottom panels, the slot upgrade panel and, in
// builds with the debug tools, the testers' button that loads one fixed battle and their hidden
// console.
class MainScene {
public:
    struct Layout {
        // The battle the testers' button loads, as a simple battle of this level.
        std::string testBattlePath = "battles/training/battle";
        int32_t testBattleLevel = 1;
        // The music bank: the names the music system asks for and the catalogue clips that answer.
        std::vector<std::pair<std::string, std::string>> musicBank = {
            {"victory", "music-victory"},           {"defeat", "music-defeat"},
            {"battle-forest", "music-battle-forest"}, {"battle-temple", "music-battle-temple"},
            {"battle-crypt", "music-battle-crypt"}};
        // The main menu's clip, looping whenever the menu is shown.
        std::string menuMusic = "music-main";
        // The menu screens' canvas.
        int screensSortingOrder = 10;
        Platform::Vector2 referenceResolution{1080, 1920};
        // On phones taller than 18:35 the panels' area gives up this much at its top (an edge
        // offset, so negative moves it down), and below 9:19 this much at its bottom too.
        float tallScreenTopOffset = -70.0f;
        float tallScreenBottomOffset = 50.0f;
        PerkSelectionScreenLayout perkSelection;
        // The campaign's screens between battles: a new stage's island, the units upgrade and the
        // stored run's continue.
        NewLocationLayout newLocation;
        UnitsUpgradeLayout unitsUpgrade;
        ContinueCampaignLayout continueCampaign;
        LevelUpScreenLayout levelUp;
        ChestStorageLayout chestStorage;
        UpgradeSlotScreenLayout upgradeSlot;
        EquipmentScreenLayout equipment;
        DailyQuestScreenLayout dailyQuests;
        DisintegrationScreenLayout disintegration;
        CalendarScreenLayout calendar;
        SettingsDialogLayout settingsDialog;
        BattleScreen::Layout battleScreen;
        Tutorial::TutorialControllersLayout tutorialControllers;
        // The menu's control that opens the disintegration screen.
        ScreenChangeControlLayout disintegrationControl;
        TopPanelLayout topPanel;
        BottomPanelLayout bottomPanel;
        MainMenuLayout mainMenu;
        BattleBackgroundLayout battleBackground;
        BattleWinLayout battleWin;
        BossInfoDialogLayout bossInfoDialog;
        BossSelectionLayout bossSelection;
        BattleLoseLayout battleLose;
        TutorialEndScreensLayout tutorialEnd;
    };
    struct Objects {
        Platform::SceneObject* root = nullptr;
        BattleEssentials battle;
        // The entities of the music bank and of the main menu screen with its clip.
        OstrumEcs::EntityPtr musicBank;
        OstrumEcs::EntityPtr mainMenuScreen;
        // The perk offer after a won battle and the level-up screen over the main menu.
        PerkSelectionScreen perkSelection;
        // The new location, units upgrade and continue-campaign screens, opened by their change-screen events.
        NewLocationObjects newLocation;
        UnitsUpgradeObjects unitsUpgrade;
        ContinueCampaignObjects continueCampaign;
        LevelUpScreenObjects levelUp;
        // The main menu's chest storage and its button.
        ChestStorageObjects chestStorage;
        // The slot upgrade panel, over the screens before it.
        UpgradeSlotScreenObjects upgradeSlot;
        // The hero screen, opened by the menus' requests for EQUIP.
        EquipmentScreenObjects equipment;
        // The daily quests, opened as DAILY_QUESTS.
        DailyQuestScreenObjects dailyQuests;
        // The screen that settles the pending rewards and plays back what became of them.
        DisintegrationScreenObjects disintegration;
        // The daily calendar, opened by its change-screen event.
        CalendarScreenObjects calendar;
        // The settings dialog, a modal screen over the menus.
        SettingsDialogObjects settingsDialog;
        // The battle screen, shown while a battle is on.
        BattleScreen::Objects battleScreen;
        Tutorial::TutorialControllers tutorialControllers;
        ScreenChangeControl* disintegrationControl = nullptr;
        // The strip of gold, hard currency and level over the menu screens, and their tab bar.
        TopPanelObjects topPanel;
        BottomPanelObjects bottomPanel;
        // The area both panels stand in and the fitter that moves its edges on tall phones.
        Platform::SceneObject* panelsArea = nullptr;
        WideScreenFixer* panelsFixer = nullptr;
        // The main menu's scene objects (its screen entity is mainMenuScreen) and the picture
        // behind every battle, under the battle's canvases.
        MainMenuObjects mainMenu;
        BattleBackgroundObjects battleBackground;
        // The screen after a won campaign battle.
        BattleWinObjects battleWin;
        // The boss information dialog, over the battle and the boss selection screen.
        BossInfoDialogObjects bossInfoDialog;
        // The choice of the run's next battle, a full screen.
        BossSelectionObjects bossSelection;
        // The screen after a lost campaign battle, with the party's chat.
        CampaignBattleLoseScreenObjects battleLose;
        // The screens after a won and a lost tutorial battle.
        TutorialWinObjects tutorialWin;
        TutorialLoseObjects tutorialLose;
        // Only in builds with the debug tools; none otherwise.
        TESTLEVELLOADER* testLoader = nullptr;
        TestPerkItemConsole* console = nullptr;
        // The battle screen's hidden win spot and its skill circle area.
        FastBattleController* fastWin = nullptr;
        TestInput* testInput = nullptr;
    };

    // Builds the scene's objects in the current scene. The ECS registry must be filled.
    static Objects Build(const Layout& layout);
    static Objects Build() { return Build(Layout{}); }
    // Registers "Main" with the scene manager.
    static void Register(const Layout& layout);
    static void Register() { Register(Layout{}); }

private:
    static void BuildMusic(const Layout& layout, Objects& o);
    static void BuildScreens(const Layout& layout, Objects& o);
};

} // namespace Brevane
