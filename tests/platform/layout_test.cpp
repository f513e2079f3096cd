/*
 * Checks that a rebuilt group gives its children exact offsets, and that a scrolled list turns
 * wheel and pointer input into a position held between its two ends. Each test builds a small
 * object tree; the scrolling tests then inject events at points taken from the objects' rects and
 * run an engine step before they look at positions or clicks. Scrolling moves the content, so a
 * point on a row has to be asked for again afterwards. The expected numbers follow from the sizes
 * set in each test and must be worked out anew when a size changes.
 */
#include <gtest/gtest.h>

#include "platform/input.h"
#include "platform/layout.h"
#include "platform/widgets.h"
#include "tests/platform/platform_fixture.h"

namespace PlatformTest {
namespace {

using Platform::SceneObject;
using Platform::Vector2;

using LayoutTest = PlatformFixture;

TEST_F(LayoutTest, AGroupLinesUpItsShownChildrenAndTakesTheirSize) {
    SceneObject* list = SceneObject::Create("List");
    auto* group = list->AddBehaviour<Platform::LayoutGroup>();
    group->spacing = 10;
    group->padding = 5;
    SceneObject* rows[3];
    for (int i = 0; i < 3; ++i) {
        rows[i] = SceneObject::Create("Row", list);
        // The heights 20, 30 and 40 all differ, so a wrong order shows in the offsets.
        rows[i]->Rect().sizeDelta = {80, 20.0f + 10 * i};
    }
    // The heights now run 30, 20, 40 from the top, so row 2 starts at 45 + 20 + 10 = 75. Offsets
    // are negative because y falls going down.
    rows[1]->SetAsFirstSibling();
    group->Rebuild();
    EXPECT_FLOAT_EQ(rows[1]->Rect().anchoredPosition.y, -5);
    EXPECT_FLOAT_EQ(rows[0]->Rect().anchoredPosition.y, -45); // 5 + 30 + 10
    EXPECT_FLOAT_EQ(rows[2]->Rect().anchoredPosition.y, -75);
    EXPECT_FLOAT_EQ(list->Rect().sizeDelta.y, 120); // 75 + 40 + 5
    // A hidden row takes neither room nor spacing, so the width is 5 + 80 + 10 + 80 + 5 = 180.
    rows[0]->SetActive(false);
    group->axis = Platform::LayoutGroup::Axis::Horizontal;
    group->Rebuild();
    EXPECT_FLOAT_EQ(rows[2]->Rect().anchoredPosition.x, 95); // 5 + 80 + 10
    EXPECT_FLOAT_EQ(list->Rect().sizeDelta.x, 180);
}

TEST_F(LayoutTest, AListScrollsByDragAndWheelWithinItsEndsAndHitsOnlyInsideItsWindow) {
    SceneObject* root = SceneObject::Create("Canvas");
    root->AddBehaviour<Platform::Canvas>();
    root->AddBehaviour<Platform::GraphicRaycaster>();
    SceneObject* window = SceneObject::Create("Window", root);
    window->Rect().sizeDelta = {200, 100};
    window->AddBehaviour<Platform::Image>();
    window->AddBehaviour<Platform::RectMask>();
    auto* scroll = window->AddBehaviour<Platform::ScrollList>();
    SceneObject* content = SceneObject::Create("Content", window);
    content->Rect().anchorMin = content->Rect().anchorMax = {0.5f, 1.0f};
    content->Rect().pivot = {0.5f, 1.0f};
    // Content of 300 in a window of 100 leaves a scroll range of 0 to 200.
    content->Rect().sizeDelta = {200, 300};
    scroll->content = content;
    SceneObject* below = SceneObject::Create("Below", content);
    below->Rect().anchoredPosition = {0, -125}; // under the window's bottom edge
    below->Rect().sizeDelta = {200, 40};
    below->AddBehaviour<Platform::Image>();
    Platform::Engine::Step(kDt);

    const Vector2 centre = window->Rect().Position();
    const Vector2 belowPoint = below->Rect().Position();
    EXPECT_EQ(Platform::Input::RaycastAll(belowPoint).size(), 0u) << "cut off by the window";
    Platform::Input::InjectScroll(centre, -1);
    Platform::Engine::Step(kDt);
    EXPECT_FLOAT_EQ(scroll->Position(), 60);
    // At 60 a notch this would reach 60 + 600 = 660, so the position stops at 200.
    Platform::Input::InjectScroll(centre, -10);
    Platform::Engine::Step(kDt);
    EXPECT_FLOAT_EQ(scroll->Position(), 200) << "the list's end meets the window's bottom";
    ASSERT_FALSE(Platform::Input::RaycastAll(below->Rect().Position()).empty());

    Platform::Input::InjectPointerDown(centre);
    // Dragging down takes the list back by the same distance: 200 - 150 = 50.
    Platform::Input::InjectPointerMove({centre.x, centre.y - 150});
    Platform::Engine::Step(kDt);
    EXPECT_FLOAT_EQ(scroll->Position(), 50);
    // Measured from the press, the drag is now 400, and 200 - 400 is held at 0. The move still
    // counts though the release comes in the same step.
    Platform::Input::InjectPointerMove({centre.x, centre.y - 400});
    Platform::Input::InjectPointerUp({centre.x, centre.y - 400});
    Platform::Engine::Step(kDt);
    EXPECT_FLOAT_EQ(scroll->Position(), 0);
}

// A tap on a button inside a scrolled list clicks the button; a drag that starts on it moves the
// list and clicks nothing, even where it ends on the button again.
TEST_F(LayoutTest, AButtonInsideAScrolledListTakesItsTapAndItsDragScrollsTheList) {
    SceneObject* root = SceneObject::Create("Canvas");
    root->AddBehaviour<Platform::Canvas>();
    root->AddBehaviour<Platform::GraphicRaycaster>();
    SceneObject* window = SceneObject::Create("Window", root);
    window->Rect().sizeDelta = {200, 100};
    window->AddBehaviour<Platform::Image>();
    auto* scroll = window->AddBehaviour<Platform::ScrollList>();
    SceneObject* content = SceneObject::Create("Content", window);
    content->Rect().anchorMin = content->Rect().anchorMax = {0.5f, 1.0f};
    content->Rect().pivot = {0.5f, 1.0f};
    content->Rect().sizeDelta = {200, 300};
    scroll->content = content;
    SceneObject* row = SceneObject::Create("Row", content);
    row->Rect().anchoredPosition = {0, -50};
    row->Rect().sizeDelta = {200, 40};
    row->AddBehaviour<Platform::Image>();
    int clicks = 0;
    row->AddBehaviour<Platform::Button>()->onClick.AddListener([&] { ++clicks; });
    Platform::Engine::Step(kDt);

    const Vector2 point = row->Rect().Position();
    Platform::Input::InjectTap(point);
    Platform::Engine::Step(kDt);
    EXPECT_EQ(clicks, 1);
    Platform::Input::InjectPointerDown(point);
    Platform::Input::InjectPointerMove({point.x, point.y + 80});
    Platform::Engine::Step(kDt);
    EXPECT_FLOAT_EQ(scroll->Position(), 80);
    const Vector2 moved = row->Rect().Position();
    // The row went up 80 with the pointer, so the release lands on the button and only the drag
    // itself can rule out the click.
    Platform::Input::InjectPointerMove(moved);
    Platform::Input::InjectPointerUp(moved);
    Platform::Engine::Step(kDt);
    EXPECT_EQ(clicks, 1) << "a drag is no tap";
    // A wobble of a few pixels is still a tap.
    Platform::Input::InjectPointerDown(moved);
    Platform::Input::InjectPointerMove({moved.x + 3, moved.y - 3});
    Platform::Input::InjectPointerUp({moved.x + 3, moved.y - 3});
    Platform::Engine::Step(kDt);
    EXPECT_EQ(clicks, 2);
}

} // namespace
} // namespace PlatformTest
