#include <functional>

#include "platform/screen.h"
#include "platform/sdl/sdl_renderer.h"
#include "platform/widgets.h"
#include "tests/desktop/desktop_fixture.h"

namespace DesktopTest {
namespace {

using Platform::Color;
using Platform::SceneObject;

class UnchangedFrameTest : public WindowFixture {};

// A frame that would draw what the window already shows is not drawn again; any change to what is
// drawn draws the whole frame, and the window then shows the change.
TEST_F(UnchangedFrameTest, AFrameLikeTheLastIsNotDrawnAgainAndAnyChangeIs) {
    struct Case {
        const char* name;
        std::function<void(Platform::Image&)> change;
        Color atCentre; // after the change
    };
    const Color red{1, 0, 0, 1}, blue{0, 0, 1, 1}, clear{14 / 255.0f, 16 / 255.0f, 22 / 255.0f, 1};
    const Case cases[] = {
        {"recoloured", [&](Platform::Image& i) { i.color = blue; }, blue},
        {"moved away", [](Platform::Image& i) { i.Rect().anchoredPosition = {200, 0}; }, clear},
        {"hidden", [](Platform::Image& i) { i.Owner().SetActive(false); }, clear},
    };
    for (const Case& c : cases) {
        SceneObject* root = Canvas();
        SceneObject* o = SceneObject::Create("Square", root);
        o->Rect().sizeDelta = {100, 100};
        auto* image = o->AddBehaviour<Platform::Image>();
        image->color = red;
        const int x = Platform::Screen::Width() / 2, y = Platform::Screen::Height() / 2;

        window.Frame(kDt);
        EXPECT_FALSE(window.SceneRenderer()->FrameUnchanged()) << c.name;
        window.Frame(kDt);
        EXPECT_TRUE(window.SceneRenderer()->FrameUnchanged()) << c.name;
        EXPECT_TRUE(Near(window.PixelAt(x, y), red)) << c.name << ": the kept picture is the drawn one";

        c.change(*image);
        window.Frame(kDt);
        EXPECT_FALSE(window.SceneRenderer()->FrameUnchanged()) << c.name;
        EXPECT_TRUE(Near(window.PixelAt(x, y), c.atCentre)) << c.name;
        window.Frame(kDt);
        EXPECT_TRUE(window.SceneRenderer()->FrameUnchanged()) << c.name;
        SceneObject::Destroy(root);
    }
}

} // namespace
} // namespace DesktopTest
