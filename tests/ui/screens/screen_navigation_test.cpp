/*
 * Checks which screens are active, and in which order they are hidden, shown and handed their
 * data, when something asks for a change. Five screens are built under the game's own registry,
 * and a recorder system added to it writes each change as a line of text into the fixture's log. A
 * test sends a change or hide event, directly or through a game class, then compares the log and
 * the active screens with what it expects. No frame is stepped in between, so a change has to be
 * finished when the send returns. The log is cleared before the step under test, or its lines
 * would mix with those of the preparation.
 */
#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <string>
#include <vector>

#include "battle/unit_state_markers.h"
#include "ecs/ecs.h"
#include "items/economy_screen_components.h"
#include "meta/hero_components.h"
#include "platform/engine.h"
#include "platform/scene_manager.h"
#include "platform/scene_object.h"
#include "presentation/screen_events.h"
#include "registry/nodes/ui_screens.h"
#include "tests/support/game_registry.h"
#include "tests/support/game_state.h"
#include "ui/daily_quests/daily_quest_screen.h"
#include "ui/daily_quests/daily_quest_ui.h"
#include "ui/items/disintegration_screen_controller.h"
#include "ui/screens/screen_components.h"
#include "ui/screens/screen_entity.h"
#include "ui/screens/upgrade_slot_screen.h"

namespace {

using Brevane::ScreenTypes;
using OstrumEcs::Ecs;
using OstrumEcs::EntityPtr;

// What the screens lived through, in order: "Name+" shown, "Name-" hidden, "Name show <data>".
class ScreenLifeRecorder : public OstrumEcs::EcsSystem {
public:
    static constexpr std::string_view NAME = "ScreenLifeRecorder";
    // Static because the fixture never holds the recorder object, only its type. It points into
    // the running fixture, so it must be null again before that fixture goes away.
    static inline std::vector<std::string>* log = nullptr;
    using ActiveNode = Brevane::Nodes::ScreenSystem_ActiveScreenNode;
    using ScreenNode = Brevane::Nodes::ScreenSystem_ScreenNode;

    void Added(OstrumEcs::NodeAddedEvent&, ActiveNode& node) { Write(node.GetEntity().Name.value_or("?") + "+"); }
    void Removed(OstrumEcs::NodeRemoveEvent&, ActiveNode& node) { Write(node.GetEntity().Name.value_or("?") + "-"); }
    void Shown(Brevane::ShowScreenEvent& e, ScreenNode& node) {
        std::string data = "none";
        // The pointer form of any_cast gives null for empty data or another type, where the
        // reference form would throw. The type must match exactly: a std::string "again" is logged
        // as its text, a plain char pointer as "other", and empty data stays "none".
        if (const auto* text = std::any_cast<std::string>(&e.Data)) data = *text;
        else if (e.Data.has_value()) data = "other";
        Write(node.GetEntity().Name.value_or("?") + " show " + data);
    }
    static void Bind(OstrumEcs::Binder<ScreenLifeRecorder>& b) {
        b.On<&ScreenLifeRecorder::Added>(1000);
        b.On<&ScreenLifeRecorder::Removed>(1000);
        b.On<&ScreenLifeRecorder::Shown>(1000);
    }

private:
    static void Write(std::string line) {
        // Events that arrive while no test has bound a log are dropped.
        if (log) log->push_back(std::move(line));
    }
};

// The game's registry over screens made as the builders make them: on scene objects, the main
// menu (first active), the equipment screen, the settings dialog and the level-up greeting (both
// modal) and the disintegration screen.
class ScreenNavigationTest : public ::testing::Test {
public:
    // The order matters: the registry runs before the screens are built, so its systems see them
    // appear, and the log is bound before that too. Clearing after the first step drops the
    // start-up lines, so a test begins with an empty log and the menu active.
    void SetUp() override {
        TestSupport::ResetGameState();
        TestSupport::StartGameRegistry<ScreenLifeRecorder>();
        ScreenLifeRecorder::log = &log;
        {
            // The inner block ends the scene build before the engine is stepped.
            Platform::ScopedSceneBuild build;
            Platform::SceneObject* root = Platform::SceneObject::Create("Screens");
            menu = Make(root, "MainMenu", ScreenTypes::MAIN_MENU, false);
            menu->Add<Brevane::MainMenuComponent>();
            equip = Make(root, "Equip", ScreenTypes::EQUIP, false);
            settings = Make(root, "Settings", ScreenTypes::SETTINGS, true);
            levelUp = Make(root, "LevelUp", ScreenTypes::LEVEL_UP, true);
            disintegration = Make(root, "Disintegration", ScreenTypes::DISINTEGRATION, false);
            disintegration->Add<Brevane::DisintegrationScreenControllerComponent>();
        }
        Platform::Engine::Step(1.0f / 64.0f);
        log.clear();
    }
    // Unbinds the log first, so screens removed by the reset write nothing and no pointer to this
    // fixture's vector is left behind.
    void TearDown() override {
        ScreenLifeRecorder::log = nullptr;
        TestSupport::ResetGameState();
    }

    // The same name goes to the scene object and the screen, so log lines, Active() and the
    // object's own name can be compared directly.
    static EntityPtr Make(Platform::SceneObject* parent, const char* name, ScreenTypes type, bool modal) {
        return Brevane::CreateScreenEntity(*Platform::SceneObject::Create(name, parent), name, type, modal);
    }
    // Sent to the stub entity, as the asker names a type and not a screen. HideScreenEvent, in
    // contrast, is sent to the very screen that should close.
    static void Open(ScreenTypes type, std::any data = {}) {
        Ecs::STUB()->SendEvent(Brevane::ChangeScreenEvent(type, std::move(data)));
    }
    // The result follows the fixed list below, not the order of opening: a menu with the settings
    // over it always reads {"MainMenu", "Settings"}. The order of changes is visible only in the
    // log.
    std::vector<std::string> Active() const {
        std::vector<std::string> out;
        for (const auto& s : {menu, equip, settings, levelUp, disintegration})
            if (s->Has<Brevane::ActiveComponent>()) out.push_back(s->Name.value_or("?"));
        return out;
    }

    std::vector<std::string> log;
    EntityPtr menu, equip, settings, levelUp, disintegration;
};

using Lines = std::vector<std::string>;

TEST_F(ScreenNavigationTest, TheMenuIsTheFirstScreenAndItsObjectCarriesTheScreen) {
    EXPECT_EQ(Active(), Lines{"MainMenu"});
    auto* screen = menu->Get<Brevane::ScreenComponent>();
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->GetSceneObject(), nullptr);
    EXPECT_EQ(screen->GetSceneObject()->Name(), "MainMenu");
    EXPECT_NE(screen->AnimatorEventor.Get(), nullptr);
    EXPECT_TRUE(settings->Has<Brevane::ModalScreenComponent>());
    EXPECT_FALSE(menu->Has<Brevane::ModalScreenComponent>());
}

TEST_F(ScreenNavigationTest, ModalScreensOpenOverTheFullScreenAndCloseThemselves) {
    Open(ScreenTypes::SETTINGS);
    // The extra parentheses keep the macro from splitting the braced list at its comma; lists of
    // one name do without them.
    EXPECT_EQ(Active(), (Lines{"MainMenu", "Settings"}));
    EXPECT_EQ(log, (Lines{"Settings+", "Settings show none"}));

    // Asked for again while shown: hidden and shown again, the menu under it untouched.
    log.clear();
    Open(ScreenTypes::SETTINGS, std::string("again"));
    EXPECT_EQ(log, (Lines{"Settings-", "Settings+", "Settings show again"}));

    // A modal replaces only the modal.
    log.clear();
    Open(ScreenTypes::LEVEL_UP);
    EXPECT_EQ(log, (Lines{"Settings-", "LevelUp+", "LevelUp show none"}));
    // Brings the settings back in place of the greeting, so that the hide below has an active
    // screen to act on.
    Open(ScreenTypes::SETTINGS);

    log.clear();
    settings->SendEvent(Brevane::HideScreenEvent{});
    EXPECT_EQ(Active(), Lines{"MainMenu"});
    EXPECT_EQ(log, Lines{"Settings-"});
    // A screen that is not active stays so.
    log.clear();
    // One screen was just hidden and the other was never opened; neither may write a line, so
    // hiding twice is harmless.
    settings->SendEvent(Brevane::HideScreenEvent{});
    equip->SendEvent(Brevane::HideScreenEvent{});
    EXPECT_EQ(log, Lines{});
    EXPECT_EQ(Active(), Lines{"MainMenu"});
}

TEST_F(ScreenNavigationTest, AFullScreenReplacesBothAndTheSameScreenShowsAgain) {
    Open(ScreenTypes::SETTINGS);
    log.clear();
    // The modal goes first, then the full screen, and only then does the target turn active and
    // receive its data.
    Open(ScreenTypes::EQUIP, std::string("heroes/priest"));
    EXPECT_EQ(Active(), Lines{"Equip"});
    EXPECT_EQ(log, (Lines{"Settings-", "MainMenu-", "Equip+", "Equip show heroes/priest"}));

    log.clear();
    // The earlier "heroes/priest" must not linger: a request without data shows the screen with
    // none.
    Open(ScreenTypes::EQUIP);
    EXPECT_EQ(log, (Lines{"Equip-", "Equip+", "Equip show none"}));

    // No screen of that kind: nothing changes.
    log.clear();
    // None of the five screens was built with either type. The active screen must stay, so the
    // target has to be found before anything is hidden.
    Open(ScreenTypes::BOSS_SELECTION);
    Open(ScreenTypes::MAP);
    EXPECT_EQ(log, Lines{});
    EXPECT_EQ(Active(), Lines{"Equip"});

    // With no full screen active the target still turns active.
    equip->SendEvent(Brevane::HideScreenEvent{});
    log.clear();
    Open(ScreenTypes::MAIN_MENU);
    EXPECT_EQ(log, (Lines{"MainMenu+", "MainMenu show none"}));
}

// Who asks for which screen, through the game's own senders; each row starts on the main menu.
struct Request {
    const char* who;
    std::function<void(ScreenNavigationTest&)> send;
    Lines active;
    Lines log;
};

TEST_F(ScreenNavigationTest, EachSenderOpensItsScreen) {
    using namespace Brevane;
    // A row's expected log covers only what follows the last clear. Rows that first need another
    // screen or a prepared panel therefore clear it again inside their own function.
    const Request rows[] = {
        {"disintegration screen closed",
         [](ScreenNavigationTest& t) {
             Open(ScreenTypes::EQUIP);
             t.log.clear();
             auto* o = Platform::SceneObject::Create("Closer");
             o->AddBehaviour<UI::DisintegrationScreenController>()->Close();
         },
         Lines{"MainMenu"},
         Lines{"Equip-", "MainMenu+", "MainMenu show none"}},
        // Nothing to disintegrate: the screen's own system asks for the menu as the screen turns
        // active, before the screen's active node is announced to anyone else; the nested change
        // ends first and the outer one still hands its data to the screen, inactive by then.
        {"disintegration shown with nothing to show",
         [](ScreenNavigationTest&) { Open(ScreenTypes::DISINTEGRATION, std::string("outer")); },
         Lines{"MainMenu"},
         Lines{"MainMenu-", "Disintegration-", "MainMenu+", "MainMenu show none", "Disintegration show outer"}},
        {"daily quest campaign started",
         [](ScreenNavigationTest& t) {
             Open(ScreenTypes::EQUIP);
             t.log.clear();
             auto* view = Platform::SceneObject::Create("Quest")->AddBehaviour<UI::DailyQuestUI>();
             view->LocationNumber = 0;
             UI::DailyQuestScreen::StartCampaign(view);
         },
         Lines{"MainMenu"},
         Lines{"Equip-", "MainMenu+", "MainMenu show none"}},
        {"slot upgrade closed",
         [](ScreenNavigationTest& t) {
             auto* o = Platform::SceneObject::Create("Upgrade");
             auto* panel = o->AddBehaviour<UI::UpgradeSlotScreen>();
             // The hero id given here has to come back as the data of the equipment screen when
             // the panel hides.
             panel->Set(EquipmentSlotType::MACHINE, "heroes/priest", {});
             t.log.clear();
             panel->Hide();
         },
         Lines{"Equip"},
         Lines{"MainMenu-", "Equip+", "Equip show heroes/priest"}},
        {"hero levelled over the menu",
         [](ScreenNavigationTest&) { Ecs::CreateEntity(std::string("Hero"))->Add<HeroLeveledUpMarkComponent>(); },
         Lines{"MainMenu", "LevelUp"},
         Lines{"LevelUp+", "LevelUp show none"}},
    };
    for (const Request& row : rows) {
        SCOPED_TRACE(row.who);
        // Rows share one fixture, so each starts by undoing the previous one, such as the
        // disintegration row or the greeting. The hides can be sent blindly because an inactive
        // screen ignores them, and the clear drops the lines this makes.
        Open(ScreenTypes::MAIN_MENU);
        for (const auto& s : {settings, levelUp}) s->SendEvent(HideScreenEvent{});
        log.clear();
        row.send(*this);
        EXPECT_EQ(Active(), row.active);
        EXPECT_EQ(log, row.log);
    }
}

} // namespace
