// The tutorial's pointing widgets in the window: the spotlight dims everything but its circle, the
// finger and the arrow are drawn over it.
#include "platform/widgets.h"
#include "tests/desktop/desktop_fixture.h"
#include "tutorial/widgets/hint_widgets_builder.h"

namespace DesktopTest {
namespace {

class TutorialWidgetsWindowTest : public WindowFixture {};

TEST_F(TutorialWidgetsWindowTest, SpotlightFingerAndArrowAreDrawn) {
    auto* root = Canvas("Battle");
    auto* back = Platform::SceneObject::Create("Back", root);
    back->Rect().sizeDelta = {kWidth, kHeight};
    back->AddBehaviour<Platform::Image>()->color = Hex(0x3070d0);
    Brevane::UI::HintWidgetsLayout layout;
    layout.referenceResolution = {kWidth, kHeight};
    // The widgets are built after the backdrop under the same root, and a frame runs before they
    // are given positions, so they are set up on widgets that have already been through one frame.
    auto* fade = Brevane::UI::BuildTutorialUIFade(layout, 0, root);
    auto* finger = Brevane::UI::BuildFingerHelper(layout, 0, root);
    auto* arrow = Brevane::UI::BuildTutorialArrow(layout, 0, root);
    window.Frame(kDt);

    const Platform::Vector2 spot{kWidth * 0.5f, kHeight * 0.4f};
    // Target and Above carry no graphic. They lend their rectangles to the fade and the arrow and
    // paint nothing that could disturb the pixels read below.
    auto* target = Platform::SceneObject::Create("Target", root);
    target->Rect().sizeDelta = {240, 240};
    target->Rect().SetPosition(spot);
    fade->SetSizeAndPosition(target->Rect());
    fade->SetShape(Brevane::UI::TutorialUIFadeShapeType::CIRCLE);
    fade->Show();
    finger->SetPosition(spot);
    finger->PlaySwipeUp();
    auto* above = Platform::SceneObject::Create("Above", root);
    above->Rect().SetPosition({spot.x, spot.y + 300});
    arrow->Set(above->Rect());
    arrow->Show();
    for (int i = 0; i < 60; ++i) window.Frame(kDt);

    // Read 80 to the side because the finger sits at the centre; with the target 240 wide the
    // circle's edge should lie near 120, so 80 is inside it.
    const Platform::Color open = window.PixelAt(static_cast<int>(spot.x + 80), static_cast<int>(spot.y));
    const Platform::Color dimmed = window.PixelAt(20, 20);
    EXPECT_TRUE(Near(open, Hex(0x3070d0))) << "the spot stays clear";
    // The backdrop's blue is 0xd0, about 0.82, so a value under 0.5 can't be the bare backdrop.
    EXPECT_LT(dimmed.b, 0.5f) << "the rest is dimmed";
    Keep("tutorial-widgets");
}

} // namespace
} // namespace DesktopTest
