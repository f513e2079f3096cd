/*
 * Plays translated texts, a tooltip and a scrolling list in a real window and judges them by the
 * pixels drawn. Each test builds its scene inside a scoped build, advances frames, then feeds a
 * language change or SDL mouse events and looks again. Language and settings are reached through
 * static calls, so they outlast a scene and are reset after each test. Scene y grows upwards while
 * SDL's mouse y grows downwards, so mouse positions are flipped on the way in.
 */
#include <string>
#include <vector>

#include "interfaces/settings/settings_controller.h"
#include "platform/layout.h"
#include "platform/scene_manager.h"
#include "platform/settings_store.h"
#include "tests/desktop/desktop_fixture.h"
#include "ui/text/i18n.h"
#include "ui/text/i18n_controller.h"
#include "ui/text/text_state_view.h"
#include "ui/text/tooltip.h"
#include "ui/text/tooltip_controller.h"

namespace DesktopTest {
namespace {

using Platform::SceneObject;
using Platform::Vector2;

class TextsWindowTest : public WindowFixture {
protected:
    void TearDown() override {
        // The chosen language would otherwise carry over into the next test of the same process.
        Settings::SettingsController::Reset();
        MultiLanguage::I18N::Reset();
        WindowFixture::TearDown();
    }
    // Every text gets the same size and font size, so that the pixel lists of two texts can be
    // compared one to one.
    static Platform::Text* AddText(SceneObject* root, Vector2 at) {
        SceneObject* o = SceneObject::Create("Text", root);
        o->Rect().anchoredPosition = at;
        o->Rect().sizeDelta = {300, 60};
        auto* t = o->AddBehaviour<Platform::Text>();
        t->fontSize = 32;
        return t;
    }
    // The drawn pixels of a text's rectangle, row by row.
    std::vector<uint32_t> Pixels(const Platform::Text& text) const {
        return PixelsIn(window, text.Rect());
    }
};

TEST_F(TextsWindowTest, ATextIsDrawnInRussianAndAfterASwitchInEnglish) {
    // Stored before the scene is built: the first frame must already be Russian, with no call to
    // SET_LANGUAGE.
    Platform::SettingsStore::SetString("Settings_Language", "ru");
    MultiLanguage::TextState* shown = nullptr;
    Platform::Text* russian = nullptr;
    Platform::Text* english = nullptr;
    {
        Platform::ScopedSceneBuild build;
        auto* controller = SceneObject::Create("I18NController")->AddBehaviour<MultiLanguage::I18NController>();
        SceneObject::Create("I18NConnector")->AddBehaviour<MultiLanguage::I18NConnector>()->controller = controller;
        SceneObject* root = Canvas();
        Platform::Text* text = AddText(root, {0, 150});
        shown = text->GetSceneObject()->AddBehaviour<MultiLanguage::TextState>();
        shown->textMesh = text;
        // No text is set on this one by hand, so whatever it shows has to come from the key.
        shown->translationKey = "errors.close";
        shown->isAutofillableOnStart = true;
        // The same words written as they stand, for the pixels to be compared with.
        russian = AddText(root, {0, 0});
        russian->SetText("Закрыть");
        english = AddText(root, {0, -150});
        english->SetText("Close");
    }
    window.Advance(kDt);
    const std::vector<uint32_t> before = Pixels(*shown->textMesh);
    // Equality alone would also hold for two blank rectangles. Differing from the English text as
    // well shows that words were really drawn.
    EXPECT_EQ(before, Pixels(*russian));
    EXPECT_NE(before, Pixels(*english));
    Keep("language-russian");

    // The scene is not rebuilt: the text already on screen has to follow the switch by the next
    // frame.
    Settings::SettingsController::SET_LANGUAGE("en");
    window.Advance(kDt);
    EXPECT_EQ(Pixels(*shown->textMesh), Pixels(*english));
    Keep("language-english");
}

TEST_F(TextsWindowTest, ATooltipHeldOpenWithTheMouseGoesOnRelease) {
    Brevane::UI::TooltipController* tooltip = nullptr;
    SceneObject* icon = nullptr;
    {
        Platform::ScopedSceneBuild build;
        Brevane::UI::TooltipLayout layout;
        layout.referenceResolution = {kWidth, kHeight};
        layout.windowSize = {240, 120};
        layout.titleFontSize = 24;
        layout.descriptionFontSize = 20;
        tooltip = Brevane::UI::BuildTooltipWindow(layout);
        SceneObject* root = Canvas();
        icon = SceneObject::Create("Icon", root);
        icon->Rect().sizeDelta = {60, 60};
        // Below the centre, which leaves room for the tooltip to open above it.
        icon->Rect().anchoredPosition = {0, -100};
        icon->AddBehaviour<Platform::Image>()->color = Hex(0x3f7fd8);
        icon->AddBehaviour<Brevane::UI::Tooltip>()->type = Brevane::UI::TooltipType::OnHold;
    }
    window.Advance(kDt);
    // The window's outline colour within where it opens.
    const auto outline = [&] {
        // The rectangle is read anew on each call, so the count follows the tooltip to where it
        // has moved.
        const Platform::Corners c = tooltip->ui->sizeRect->Rect().WorldCorners();
        int n = 0;
        for (int x = static_cast<int>(c.points[0].x); x < static_cast<int>(c.points[3].x); ++x)
            for (int y = static_cast<int>(c.points[0].y); y < static_cast<int>(c.points[1].y); ++y)
                n += Near(window.PixelAt(x, y), Hex(0xc9d4ee), 0.08f);
        return n;
    };
    const Vector2 at = icon->Rect().Position();
    // The flip turns a scene y of 100 into kHeight - 100. The button stays down until the release
    // is pushed further on, which is what the OnHold type waits for.
    PushMouse(SDL_MOUSEBUTTONDOWN, static_cast<int>(at.x), kHeight - static_cast<int>(at.y));
    for (int i = 0; i < 48; ++i) window.Advance(kDt); // 0.75 s held
    EXPECT_GT(tooltip->movablePart->Rect().Position().y, at.y) << "above the finger";
    EXPECT_GT(outline(), 100);
    Keep("tooltip-held");
    PushMouse(SDL_MOUSEBUTTONUP, static_cast<int>(at.x), kHeight - static_cast<int>(at.y));
    // 48 frames make 0.75 s, so these 24 give the tooltip 0.375 s to go.
    for (int i = 0; i < 24; ++i) window.Advance(kDt);
    // Exactly none may remain, so a tooltip still fading out in a visible shade of its outline
    // fails too.
    EXPECT_EQ(outline(), 0);
}

TEST_F(TextsWindowTest, AListIsCutToItsWindowAndTheWheelScrollsIt) {
    Platform::ScrollList* scroll = nullptr;
    SceneObject* rows[3];
    {
        Platform::ScopedSceneBuild build;
        SceneObject* root = Canvas();
        SceneObject* view = SceneObject::Create("Window", root);
        view->Rect().sizeDelta = {200, 100};
        view->AddBehaviour<Platform::Image>()->color = {0, 0, 0, 0.01f}; // takes the wheel
        view->AddBehaviour<Platform::RectMask>();
        scroll = view->AddBehaviour<Platform::ScrollList>();
        // One wheel notch moves the list by exactly one row, as the rows are 50 high.
        scroll->wheelStep = 50;
        SceneObject* content = SceneObject::Create("Content", view);
        // Anchored and pivoted at its top edge, the content hangs from the top of the window and
        // extends downwards as rows are added.
        content->Rect().anchorMin = content->Rect().anchorMax = {0.5f, 1.0f};
        content->Rect().pivot = {0.5f, 1.0f};
        content->Rect().sizeDelta = {200, 0};
        content->AddBehaviour<Platform::LayoutGroup>();
        scroll->content = content;
        const unsigned colours[] = {0xd94040, 0x3cc763, 0x3f6fe0};
        // Three rows of 50 make 150 in a window 100 high, so 50 is left to scroll: a single wheel
        // step.
        for (int i = 0; i < 3; ++i) {
            rows[i] = SceneObject::Create("Row", content);
            rows[i]->Rect().sizeDelta = {200, 50};
            rows[i]->AddBehaviour<Platform::Image>()->color = Hex(colours[i]);
        }
    }
    window.Advance(kDt);
    window.Advance(kDt);
    const Vector2 centre{kWidth / 2.0f, kHeight / 2.0f};
    // Samples at a height above the centre. The window spans -50 to 50, so 25 and -25 hit the
    // middles of the two visible rows, while 75 and -75 lie just outside.
    const auto at = [&](float dy) { return window.PixelAt(static_cast<int>(centre.x), static_cast<int>(centre.y + dy)); };
    EXPECT_TRUE(Near(at(25), Hex(0xd94040)));
    EXPECT_TRUE(Near(at(-25), Hex(0x3cc763)));
    EXPECT_FALSE(Near(at(-75), Hex(0x3f6fe0))) << "the third row lies outside the window";
    Keep("list-top");

    // The wheel event below is given no position, so the cursor itself is put over the list. The
    // centre needs no flip, as kHeight minus half of kHeight is the same half.
    SDL_WarpMouseInWindow(window.Window(), static_cast<int>(centre.x), static_cast<int>(centre.y));
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = -1; // towards the user: down the list
    wheel.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    SDL_PushEvent(&wheel);
    window.Advance(kDt);
    window.Advance(kDt);
    // From 0, one notch times the step of 50. The second row now stands where the first was, and
    // the third has come into view.
    EXPECT_FLOAT_EQ(scroll->Position(), 50);
    EXPECT_TRUE(Near(at(25), Hex(0x3cc763)));
    EXPECT_TRUE(Near(at(-25), Hex(0x3f6fe0)));
    EXPECT_FALSE(Near(at(75), Hex(0xd94040))) << "the first row went out at the top";
    Keep("list-scrolled");
}

} // namespace
} // namespace DesktopTest
