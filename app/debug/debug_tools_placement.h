#pragma once
// Where the testers' tools stand in the scenes of the testers' build.
#if defined(BREVANE_DEBUG_TOOLS) && BREVANE_DEBUG_TOOLS

#include <string>

#include "app/debug/debug_tools.h"
#include "app/settings/frame_rate.h"
#include "platform/math.h"
#include "platform/scene_object.h"

namespace Brevane {

// Places and sizes in reference pixels from the middle of the screen (y up).
struct DebugToolsLayout {
    Platform::Vector2 referenceResolution{1080, 1920};
    // Over every screen of "Main", the battle screen included.
    int consoleSortingOrder = 1000;
    // The console's hidden spot, bottom left; the fast-win spot of the battle screen, top left.
    Platform::Vector2 consoleSpotPosition{-480, -910};
    Platform::Vector2 fastWinSpotPosition{-480, 910};
    Platform::Vector2 hiddenSpotSize{100, 100};
    Platform::Vector2 panelSize{760, 820};
    std::string panelSprite = "panel";
    Platform::Vector2 buttonSize{600, 120};
    float buttonStep = 150.0f;
    float fontSize = 40.0f;
    Platform::Vector2 fpsPosition{0, 860};
    Platform::Vector2 fpsSize{400, 60};
    // The fixed battle's button on the main menu, top right, below the top panel.
    Platform::Vector2 testLoaderPosition{370, 640};
    Platform::Vector2 testLoaderSize{280, 100};
    std::string testLoaderText = "Test battle";
};

// The console of "Main": a root of its own in the current scene, drawn over every screen, with its
// hidden spot, its panel and the frame-rate display.
struct DebugConsoleObjects {
    Platform::SceneObject* root = nullptr;
    TestPerkItemConsole* console = nullptr;
    Platform::Button* hiddenSpot = nullptr;
    ::Settings::FpsDisplay* fps = nullptr;
};
DebugConsoleObjects PlaceDebugConsole(const DebugToolsLayout& layout);

// The fixed battle's loader: a labelled button under the parent (the main menu) that a tester clicks.
TESTLEVELLOADER* PlaceTestLevelLoader(Platform::SceneObject* parent, const DebugToolsLayout& layout);

// The tools of the battle screen: the hidden spot that wins the battle and, behind everything, the
// area that starts the skill circle where no hex takes the touch.
struct BattleDebugTools {
    FastBattleController* fastWin = nullptr;
    TestInput* testInput = nullptr;
};
// views: the battle screen's object shown while the screen is active; input: its gestures.
BattleDebugTools PlaceBattleDebugTools(Platform::SceneObject* views, CircleInputController* input,
                                       const DebugToolsLayout& layout);

} // namespace Brevane

#endif
