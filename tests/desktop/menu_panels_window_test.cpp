// "Main" in the window: the menu shows the top panel with the player's avatar and gold and the
// bottom panel with its tabs, and tabs clicked with the mouse open their screens, the calendar's
// without the top panel, while a battle shows neither.
#include <string>

#include "ecs/ecs.h"
#include "presentation/screen_events.h"
#include "registry/nodes/ui_screens.h"
#include "tests/desktop/entrance_window_fixture.h"
#include "ui/screens/bottom_panel_controller.h"
#include "ui/screens/menu_panels_builder.h"
#include "ui/screens/screen_components.h"
#include "ui/screens/top_panel_controller.h"

namespace DesktopTest {
namespace {

using OstrumEcs::Ecs;
using Brevane::ScreenTypes;
using Brevane::UI::BottomPanelController;
using Brevane::UI::BottomPanelElement;
using Brevane::UI::TopPanelController;

// The fixture starts in a battle, so both panels begin hidden and the test has to send the game to
// the main menu itself.
class MenuPanelsWindowTest : public ShippedBattleWindowFixture {
protected:
    template <class T>
    static T* Find() {
        // Roots are searched in order and the first match wins; with no T under any root the
        // result is null, so the test asserts both panels before using them.
        for (auto* root : Platform::SceneObject::Roots())
            if (auto* t = root->GetBehaviourInChildren<T>(true)) return t;
        return nullptr;
    }
    // True as soon as one active screen has the type. It does not show that the other screens are
    // closed.
    static bool ActiveScreen(ScreenTypes type) {
        for (const auto& node : Ecs::NodesOf<Brevane::Nodes::ScreenSystem_ActiveScreenNode>())
            if (node->Get<Brevane::ScreenComponent>().ScreenType == type) return true;
        return false;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) window.Frame(kDt);
    }
    // Compares whole names of direct children only, so despite its name the path cannot reach
    // deeper. A missing child gives null.
    static Platform::SceneObject* Child(Platform::SceneObject* o, const char* path) {
        for (Platform::SceneObject* c : o->Children())
            if (c->Name() == path) return c;
        return nullptr;
    }
};

TEST_F(MenuPanelsWindowTest, TheMenuDrawsBothPanelsAndAClickedTabOpensItsScreen) {
    auto* top = Find<TopPanelController>();
    auto* bottom = Find<BottomPanelController>();
    ASSERT_TRUE(top && bottom);
    // The controller is found even now; it is the object it toggles that goes inactive, so that
    // object is what the checks ask about.
    EXPECT_FALSE(top->objectToToggle.Get()->ActiveInHierarchy()) << "the battle shows no top panel";
    EXPECT_FALSE(bottom->objectToToggle.Get()->ActiveInHierarchy()) << "nor the tabs";

    // The screen is changed by an event, not a click, and the frames after it give the systems
    // time to act before the panels are checked.
    Ecs::STUB()->SendEvent(Brevane::ChangeScreenEvent(ScreenTypes::MAIN_MENU));
    Frames(20);
    ASSERT_TRUE(top->objectToToggle.Get()->ActiveInHierarchy());
    ASSERT_TRUE(bottom->objectToToggle.Get()->ActiveInHierarchy());
    Platform::SceneObject* content = top->objectToToggle.Get();
    EXPECT_GT(PixelsOf(Child(content, "Avatar"), "user-avatar"), 300) << "the avatar";
    EXPECT_GT(PixelsOf(Child(top->gold.Get()->GetSceneObject(), "Icon"), "gold"), 150) << "the gold";
    EXPECT_GT(PixelsOf(Child(top->hardCurrency.Get()->GetSceneObject(), "Icon"), "hard"), 100) << "the hard";
    EXPECT_FALSE(top->Gold()->topPanelResourceUI.Get()->resourceValueText.Get()->GetText().empty());

    auto* selector = bottom->screensSelector.Get();
    BottomPanelElement* quests = selector->GetItem(ScreenTypes::DAILY_QUESTS);
    BottomPanelElement* calendar = selector->GetItem(ScreenTypes::CALENDAR);
    ASSERT_TRUE(quests && calendar);
    // No tab has been clicked yet, so this shows that the selector follows a screen change that
    // came by event too.
    EXPECT_EQ(selector->LastSelectedItem(), selector->GetItem(ScreenTypes::MAIN_MENU));
    EXPECT_GT(PixelsOf(quests->GetSceneObject(), "tab-back"), 1200) << "a tab's back";
    EXPECT_GT(PixelsOf(Child(quests->unlocked.Get(), "Icon"), "tab-daily-quests"), 150) << "its icon";
    EXPECT_GT(PixelsOf(Child(calendar->unlocked.Get(), "Icon"), "tab-calendar"), 150);
    Keep("menu-panels");

    // The tab's rectangle is read at the moment of the click, after the panel has been shown and
    // laid out.
    ClickOn(quests->GetSceneObject()->Rect());
    Frames(20);
    EXPECT_TRUE(ActiveScreen(ScreenTypes::DAILY_QUESTS)) << "the clicked tab's screen";
    EXPECT_EQ(selector->LastSelectedItem(), quests);
    EXPECT_TRUE(top->objectToToggle.Get()->ActiveInHierarchy());
    // Beside the icon, the selected tab's highlight tints its back; the tab it left shows it plain.
    const Platform::Color back = Platform::Art::ArtLibrary::FindSprite("tab-back")->style.fill;
    // Both samples are taken at 12% of a tab's width and half its height, left of the icon, so the
    // two tabs differ there only by the highlight.
    EXPECT_FALSE(Near(Pixel(At(quests->GetSceneObject()->Rect(), 0.12f, 0.5f)), back));
    EXPECT_TRUE(Near(Pixel(At(selector->GetItem(ScreenTypes::MAIN_MENU)->GetSceneObject()->Rect(), 0.12f, 0.5f)), back));
    Keep("menu-panels-daily-quests");

    ClickOn(calendar->GetSceneObject()->Rect());
    Frames(20);
    EXPECT_TRUE(ActiveScreen(ScreenTypes::CALENDAR));
    // The daily quests kept the top panel just before, so it is this second click that hides it,
    // while the tabs stay.
    EXPECT_FALSE(top->objectToToggle.Get()->ActiveInHierarchy()) << "the calendar hides the top panel";
    EXPECT_TRUE(bottom->objectToToggle.Get()->ActiveInHierarchy());
    Keep("menu-panels-calendar");
}

} // namespace
} // namespace DesktopTest
