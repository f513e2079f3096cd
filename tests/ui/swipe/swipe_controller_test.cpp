/*
 * Drives a swipe controller with injected presses and releases and checks the stream of events it
 * sends: a start, a move for each frame while the finger is down, and an end. The fixture builds a
 * canvas with one touch area and turns the three callbacks into a single list, so that their order
 * can be checked as well. Frames must be stepped after each injected input, since the events come
 * out as the engine runs.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine.h"
#include "platform/input.h"
#include "platform/scene_manager.h"
#include "platform/widgets.h"
#include "tests/support/game_state.h"
#include "ui/swipe/swipe_controller.h"

namespace {

using Platform::SceneObject;
using Platform::Vector2;

constexpr float kDt = 1.0f / 64;

struct Heard {
    char kind;
    Vector2 swipe;
    float sqrSpeed;
    bool isDead;
};

class SwipeControlTest : public ::testing::Test {
protected:
    void SetUp() override {
        TestSupport::ResetGameState();
        Platform::ScopedSceneBuild build;
        SceneObject* root = SceneObject::Create("Menu");
        root->AddBehaviour<Platform::Canvas>();
        root->AddBehaviour<Platform::GraphicRaycaster>();
        SceneObject* area = SceneObject::Create("SwipeArea", root);
        area->Rect().sizeDelta = {1080, 1920};
        area->AddBehaviour<Platform::Image>();
        swipe = area->AddBehaviour<Kolvent::UI::SwipeController>();
        // A squared length, so 100 stands for 10 pixels. A swipe of exactly 10 still counts, while
        // 9 gives 81 and is dead.
        swipe->deadSqrLength = 100;
        swipe->OnSwipeStart.AddListener([this](Vector2 p) { heard.push_back({'S', p, 0, false}); });
        swipe->OnSwipe.AddListener([this](Vector2 v, float s, bool d) { heard.push_back({'M', v, s, d}); });
        swipe->OnSwipeEnd.AddListener([this](Vector2 v, float s, bool d) { heard.push_back({'E', v, s, d}); });
    }
    void TearDown() override { TestSupport::ResetGameState(); }

    Kolvent::UI::SwipeController* swipe = nullptr;
    std::vector<Heard> heard;
};

TEST_F(SwipeControlTest, ReleasesAtTenAndNinePixelsAndWithoutMoving) {
    Platform::Engine::Step(kDt);
    struct Case {
        float distance;
        bool dead;
    };
    for (const Case c : {Case{10, false}, Case{9, true}, Case{0, true}}) {
        SCOPED_TRACE(c.distance);
        heard.clear();
        const Vector2 press{500, 800};
        Platform::Input::InjectPointerDown(press);
        Platform::Engine::StepFrames(3, kDt);
        // The whole distance arrives with the release, so the moves before it still read zero.
        Platform::Input::InjectPointerUp({press.x + c.distance, press.y});
        Platform::Engine::StepFrames(2, kDt);
        // Fatal, because the checks below read the first and last entries.
        ASSERT_GE(heard.size(), 4u);
        EXPECT_EQ(heard.front().kind, 'S');
        EXPECT_EQ(heard.front().swipe, press);
        // Moves from the press frame on, every frame, while the finger rests.
        for (std::size_t i = 1; i + 1 < heard.size(); ++i) {
            EXPECT_EQ(heard[i].kind, 'M');
            EXPECT_EQ(heard[i].swipe, (Vector2{0, 0}));
            EXPECT_TRUE(heard[i].isDead);
        }
        EXPECT_EQ(heard.size(), 5u) << "a move at the press and one on each of the two frames after";
        const Heard& end = heard.back();
        EXPECT_EQ(end.kind, 'E');
        EXPECT_EQ(end.swipe, (Vector2{c.distance, 0}));
        EXPECT_FLOAT_EQ(end.sqrSpeed, c.distance * c.distance) << "measured from the press";
        EXPECT_EQ(end.isDead, c.dead);
    }
}

} // namespace
