#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "ui/battle/battle_essentials.h"
#include "ui/battle/battle_screen.h"
#include "ui/daily_quests/daily_quest_screen_builder.h"
#include "ui/items/disintegration_screen_builder.h"
#include "ui/items/calendar_screen_builder.h"
#include "ui/rewards/chest_storage_builder.h"
#include "ui/equipment/equipment_screen_builder.h"
#include "ui/screens/campaign_battle_lose_screen_builder.h"
#include "ui/screens/main_menu_builder.h"
#include "ui/screens/menu_panels_builder.h"
#include "ui/screens/perk_screens_builder.h"
#include "ui/screens/screen_change_control.h"
#include "ui/screens/upgrade_slot_screen_builder.h"
#include "ui/text/settings_dialog_builder.h"
#include "platform/scene_object.h"

namespace Brevane {

class TESTLEVELLOADER;
class TestPerkItemConsole;
class FastBattleController;
class TestInput;
class CampaignMenuStandIn;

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
            {"victory", "music-victory"}, {"defeat", "music-defeat"}, {"battle-forest", "music-battle-forest"}};
        // The main menu's clip, looping whenever the menu is shown.
        std::string menuMusic = "music-main";
        // The menu screens' canvas.
        int screensSortingOrder = 10;
        Platform::Vector2 referenceResolution{1080, 1920};
        PerkSelectionScreenLayout perkSelection;
        LevelUpScreenLayout levelUp;
        ChestStorageLayout chestStorage;
        UpgradeSlotScreenLayout upgradeSlot;
        EquipmentScreenLayout equipment;
        DailyQuestScreenLayout dailyQuests;
        DisintegrationScreenLayout disintegration;
        CalendarScreenLayout calendar;
        SettingsDialogLayout settingsDialog;
        BattleScreen::Layout battleScreen;
        // The menu's control that opens the disintegration screen.
        ScreenChangeControlLayout disintegrationControl;
        TopPanelLayout topPanel;
        BottomPanelLayout bottomPanel;
        MainMenuLayout mainMenu;
        BattleBackgroundLayout battleBackground;
        BattleLoseLayout battleLose;
    };
    struct Objects {
        Platform::SceneObject* root = nullptr;
        BattleEssentials battle;
        // The entities of the music bank and of the main menu screen with its clip.
        OstrumEcs::EntityPtr musicBank;
        OstrumEcs::EntityPtr mainMenuScreen;
        // The perk offer after a won battle and the level-up screen over the main menu.
        PerkSelectionScreen perkSelection;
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
        ScreenChangeControl* disintegrationControl = nullptr;
        // Ends a campaign at its win screen until that screen exists.
        CampaignMenuStandIn* campaignEnd = nullptr;
        // The strip of gold, hard currency and level over the menu screens, and their tab bar.
        TopPanelObjects topPanel;
        BottomPanelObjects bottomPanel;
        // The main menu's scene objects (its screen entity is mainMenuScreen) and the picture
        // behind every battle, under the battle's canvases.
        MainMenuObjects mainMenu;
        BattleBackgroundObjects battleBackground;
        // The screen after a lost campaign battle, with the party's chat.
        CampaignBattleLoseScreenObjects battleLose;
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
