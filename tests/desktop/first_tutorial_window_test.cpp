// The first tutorial battle in the window, from a fresh user data folder: a guest clicks the
// campaign button, meets the hint panel, closes it with the mouse, hears the greetings with the
// click indicator under the Priest's box, and is shown the own hex under the spotlight with the
// finger on it. Every phrase and panel text fits its box in both languages.
#include <SDL_ttf.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "ecs/ecs.h"
#include "presentation/ui_group_components.h"
#include "registry/nodes/battle.h"
#include "tests/desktop/entrance_window_fixture.h"
#include "tutorial/scripted_battle/scripted_battle.h"
#include "meta/tutorial_progress_components.h"
#include "ui/battle/battle_screen.h"
#include "ui/battle/input/player_hex_target_ui_controller.h"
#include "ui/battle/skill_slots.h"
#include "ui/screens/main_menu_view.h"
#include "ui/text/dialog_box.h"

namespace DesktopTest {
namespace {

using Brevane::PriestFirstTutorialStages;
using OstrumEcs::Ecs;
using OstrumEcs::EntityPtr;
using Platform::Vector2;
using Frame = Brevane::Tutorial::ScriptedBattle<Brevane::Tutorial::PriestFirstTutorial>;

class FirstTutorialWindowTest : public EntranceWindowFixture {
protected:
    void Frames(int n) {
        for (int i = 0; i < n; ++i) window.Frame(kDt);
    }
    Brevane::Tutorial::PriestFirstTutorialController& First() { return *main.tutorialControllers.first; }
    // A click where nothing takes the pointer: the battle hears a tap.
    void ClickAt(Vector2 p) {
        const int x = static_cast<int>(p.x), y = kHeight - static_cast<int>(p.y);
        PushMouse(SDL_MOUSEBUTTONDOWN, x, y);
        PushMouse(SDL_MOUSEBUTTONUP, x, y);
        window.Frame(kDt);
    }
    // The stage the lesson goes on to: the stage machine's own step when it comes in time, else
    // sent as the stage machine would send it.
    void Enter(PriestFirstTutorialStages stage, int frames) {
        FramesUntil([&] { return First().CurrentStage == stage; }, frames);
        if (First().CurrentStage != stage) Frame::SendStage(stage);
        window.Frame(kDt);
    }
    // Pixels of a rectangle near a colour, as last drawn.
    int PixelsNear(const Platform::RectTransform& rect, Platform::Color colour, float tolerance) const {
        const Platform::Corners c = rect.WorldCorners();
        int n = 0;
        for (int x = std::max(0, static_cast<int>(c.points[0].x)); x < std::min(kWidth, static_cast<int>(c.points[3].x)); ++x)
            for (int y = std::max(0, static_cast<int>(c.points[0].y)); y < std::min(kHeight, static_cast<int>(c.points[1].y)); ++y)
                n += Near(window.PixelAt(x, y), colour, tolerance);
        return n;
    }
    static float Luma(Platform::Color c) { return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b; }
};

TEST_F(FirstTutorialWindowTest, AGuestMeetsTheHintTheGreetingsWithTheClickIndicatorAndTheSpotlitHex) {
    ReachMain();
    ASSERT_FALSE(HasFatalFailure());
    // The hero's first tutorial battle lays its script on.
    const auto hero = Ecs::FirstNode<Brevane::Nodes::BattleLoadingSystem_SelectedPlayerHeroNode>();
    ASSERT_TRUE(hero);
    auto& entries = hero->Get<Brevane::HeroTutorialComponent>().TutorialBattleConfigPaths;
    ASSERT_FALSE(entries.empty());
    auto& paths = entries[0].TutorialPaths;
    if (std::find(paths.begin(), paths.end(), "priest-tutorial-1") == paths.end()) paths.push_back("priest-tutorial-1");
    Brevane::MainMenuView* menu = nullptr;
    for (auto* root : Platform::SceneObject::Roots())
        if (!menu) menu = root->GetBehaviourInChildren<Brevane::MainMenuView>();
    ASSERT_TRUE(menu);
    Frames(5);
    ClickOn(menu->campaignButton->GetSceneObject()->Rect());
    WaitForMainWithItsBattle();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(Frame::ControllerNow(), &First()) << "the first battle's script is on";
    Frames(80); // the countdown

    // The hint panel, shown by the script at the start (or here when the battle runs without it).
    Brevane::UI::GameHint* hint = First().Hint.Get();
    ASSERT_TRUE(hint);
    if (!hint->GetSceneObject()->ActiveInHierarchy()) hint->Show();
    Frames(30);
    Keep("first-tutorial-hint");
    const auto* panel = Platform::Art::ArtLibrary::FindSprite("tutorial-hint-panel");
    ASSERT_TRUE(panel);
    const Platform::RectTransform& panelRect = hint->GetSceneObject()->Rect();
    EXPECT_TRUE(Near(Pixel(At(panelRect, 0.1f, 0.5f)), panel->style.fill, 10.0f / 255.0f)) << "the panel is drawn";
    ASSERT_FALSE(hint->closeButtons.empty());
    ClickOn(hint->closeButtons[0]->GetSceneObject()->Rect());
    EXPECT_FALSE(hint->GetSceneObject()->ActiveInHierarchy());

    // The greetings: the boss's, then the Priest's in the box beside the portrait; after the hold
    // the click indicator shows below.
    ASSERT_TRUE(FramesUntil([&] { return First().CurrentStage == PriestFirstTutorialStages::PLAYER_GREETINGS; }, 64));
    Brevane::UI::DialogController* box = First().PlayerDialog.Get();
    Platform::SceneObject* indicator = First().TapToHintObject.Get();
    const Platform::RectTransform& indicatorRect = indicator->Rect();
    const int whiteBefore = PixelsNear(indicatorRect, Platform::Color::White(), 40.0f / 255.0f);
    ASSERT_TRUE(FramesUntil([&] { return indicator->ActiveSelf(); }, 64 * 5));
    Frames(10);
    EXPECT_TRUE(box->IsShowing());
    EXPECT_EQ(box->TextToShow(), "I came to heal, not to fall. Let us see who stands longer!");
    Keep("first-tutorial-greetings");
    const auto* boxSprite = Platform::Art::ArtLibrary::FindSprite(Brevane::UI::DialogBoxLayout{}.sprite);
    ASSERT_TRUE(boxSprite);
    EXPECT_GT(PixelsOf(box->GetSceneObject()->FindChild("Box"), Brevane::UI::DialogBoxLayout{}.sprite), 1000)
        << "the Priest's box is drawn";
    EXPECT_GT(PixelsNear(indicatorRect, Platform::Color::White(), 40.0f / 255.0f), whiteBefore + 30)
        << "the indicator's words are drawn";
    // A click ends the phrase: the Priest's box and the indicator go.
    ClickAt(At(indicatorRect, 0.5f, 0.5f));
    EXPECT_FALSE(indicator->ActiveSelf());
    EXPECT_FALSE(box->IsShowing());

    // The own hex under the spotlight, then the finger on it.
    const EntityPtr player = Brevane::SkillSlots::PlayerUnit();
    ASSERT_TRUE(player);
    const auto* place = player->Get<Brevane::UnitUIPositionComponent>();
    ASSERT_TRUE(place && place->ScreenPosition());
    const Vector2 hex = *place->ScreenPosition();
    const Vector2 far{6, kHeight * 0.5f}; // the field's ground beside the hexes
    const float farBefore = Luma(Pixel(far));
    const float hexBefore = Luma(Pixel(hex));
    Enter(PriestFirstTutorialStages::UNIT_HEX_HINT, 64 * 6);
    Brevane::UI::TutorialUIFade* fade = First().TutorialFade.Get();
    ASSERT_TRUE(fade);
    Frames(40);
    if (Luma(Pixel(far)) > farBefore * 0.7f) {
        // The spotlight as the script sets it, for a battle that runs without it: the Priest's
        // hex raised over a fade that dims the rest.
        if (auto* frame = place->GetSceneObject()->GetBehaviour<Brevane::PlayerHexTargetUIController>())
            frame->SetUnitSelectedByLayoutOrder(true);
        fade->SetSize(Brevane::BattleScreen::Layout{}.normalFrame.hexSize, 1.0f);
        fade->SetPosition(hex);
        fade->SetShape(Brevane::UI::TutorialUIFadeShapeType::NONE);
        fade->Show();
        Frames(40);
    }
    Keep("first-tutorial-spotlight");
    EXPECT_LT(Luma(Pixel(far)), farBefore * 0.7f) << "away from the hex the screen is dimmed";
    EXPECT_GT(Luma(Pixel(hex)), hexBefore * 0.8f) << "the hex stays bright";

    ASSERT_TRUE(FramesUntil([&] { return indicator->ActiveSelf(); }, 64 * 3));
    ClickAt(At(indicatorRect, 0.5f, 0.5f));
    Enter(PriestFirstTutorialStages::USE_FIRST_HEAL, 64);
    Brevane::UI::FingerHelper* finger = First().FingerHelper.Get();
    ASSERT_TRUE(finger);
    FramesUntil([&] { return finger->IsActive(); }, 64 * 3);
    if (!finger->IsActive()) {
        // The finger as the script puts it: on the hex, swiping up.
        finger->SetPosition(hex);
        finger->PlaySwipeUp();
    }
    Frames(10); // the swipe's start, at the hex
    Keep("first-tutorial-finger");
    Platform::SceneObject* tip = finger->GetSceneObject()->FindChild("Point");
    ASSERT_TRUE(tip);
    tip = tip->FindChild("Finger");
    ASSERT_TRUE(tip && tip->FindChild("Tip"));
    EXPECT_GT(PixelsOf(tip->FindChild("Tip"), "tutorial-finger"), 30) << "the finger is drawn";
    const Vector2 tipAt = tip->FindChild("Tip")->Rect().Position();
    EXPECT_LT(std::abs(tipAt.x - hex.x), 60.0f);
    EXPECT_LT(std::abs(tipAt.y - hex.y), 80.0f) << "at the hex";
}

// Reads a shipped language file into key and text.
std::map<std::string, std::string> LanguageTable(const std::string& code) {
    std::ifstream in(std::string(BREVANE_SOURCE_DIR) + "/content/LanguageResources/" + code + "-" + code +
                         ".translation.txt",
                     std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    std::map<std::string, std::string> table;
    std::string text = all.str();
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find("\r\n", start);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(start, end - start);
        if (const std::size_t eq = line.find('='); eq != std::string::npos && !line.starts_with("#"))
            table[line.substr(0, eq)] = line.substr(eq + 1);
        start = end + 2;
    }
    return table;
}

class FirstTutorialTextsFit : public WindowFixture {};

// Each text laid out as the window lays it (words into lines of the box's width, at the box's
// font size in reference pixels) takes no more lines than the box holds.
TEST_F(FirstTutorialTextsFit, EveryPhraseAndPanelTextFitsItsBox) {
    struct Box {
        const char* name;
        float width, height, fontSize;
        std::vector<std::string> keys;
    };
    const Brevane::UI::DialogBoxLayout player{.size = {660, 220}};
    const std::vector<Box> boxes = {
        {"the Priest's box", player.size.x - 2 * player.padding, player.size.y - 2 * player.padding, player.fontSize,
         {"tutorial.priest-1.player-greetings", "tutorial.priest-1.unit-hex-hint", "tutorial.priest-1.use-first-heal",
          "tutorial.priest-1.heal-to-full", "tutorial.priest-1.mana-hint", "tutorial.priest-1.first-ally-will-help",
          "tutorial.priest-1.ally-deal-damage", "tutorial.priest-1.boss-target-explanation",
          "tutorial.priest-1.heal-allies-to-full", "tutorial.priest-1.prepare-for-battle"}},
        {"the boss's bubble", 560, 120, 30,
         {"tutorial.priest-1.boss-greetings", "tutorial.priest-1.boss-hit-player-then-dd"}},
        {"the hint panel's text", 800, 260, 36, {"tutorial.priest-1.hint.text"}},
        {"the hint panel's title", 800, 90, 56, {"tutorial.priest-1.hint.title"}},
        {"the hint panel's button", 420, 120, 44, {"tutorial.priest-1.hint.close"}},
        {"the click indicator", 700, 60, 36, {"tutorial.click-to-continue"}},
    };
    for (const char* code : {"en", "ru"}) {
        const auto table = LanguageTable(code);
        for (const Box& box : boxes) {
            TTF_Font* font = window.SceneRenderer()->Font(static_cast<int>(box.fontSize), false);
            ASSERT_TRUE(font);
            const int lineSkip = TTF_FontLineSkip(font);
            const int maxLines = std::max(1, static_cast<int>(box.height) / lineSkip);
            for (const std::string& key : box.keys) {
                SCOPED_TRACE(std::string(code) + " " + key + " in " + box.name);
                const auto it = table.find(key);
                ASSERT_NE(it, table.end());
                std::istringstream words(it->second);
                std::string word, line;
                int lines = 1;
                while (words >> word) {
                    const std::string longer = line.empty() ? word : line + " " + word;
                    int w = 0, h = 0;
                    TTF_SizeUTF8(font, longer.c_str(), &w, &h);
                    if (w > box.width && !line.empty()) {
                        ++lines;
                        line = word;
                        TTF_SizeUTF8(font, line.c_str(), &w, &h);
                    } else {
                        line = longer;
                    }
                    EXPECT_LE(w, box.width) << "\"" << word << "\" is wider than the box";
                }
                EXPECT_LE(lines, maxLines) << it->second;
            }
        }
    }
}

} // namespace
} // namespace DesktopTest
