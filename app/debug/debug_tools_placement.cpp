/*
 * Builds the scene objects for the testers' tools and wires them to their behaviours, in builds
 * that have the debug switch on. PlaceDebugConsole makes a root with a canvas of its own, while
 * the other two functions hang their objects under a parent the caller passes in. The small
 * helpers create the recurring parts: an image with zero alpha, a centred text and a labelled
 * button. Positions, sizes and pictures mostly come from DebugToolsLayout, and the returned
 * pointers refer to objects that belong to the scene.
 */
#include "app/debug/debug_tools_placement.h"

#if defined(BREVANE_DEBUG_TOOLS) && BREVANE_DEBUG_TOOLS

#include "platform/art/art_library.h"
#include "platform/widgets.h"
#include "ui/battle/panel_building.h"

namespace Brevane {

namespace {

using Platform::SceneObject;
using PanelBuilding::Place;

// A spot that takes the pointer and shows nothing.
Platform::Image* Invisible(SceneObject* o) {
    // The spot still needs an image, because that is what the pointer hits; zero alpha hides it
    // without switching it off.
    auto* image = o->AddBehaviour<Platform::Image>();
    image->color.a = 0.0f;
    return image;
}

// Copies the owner's size at the moment of the call, so the owner must have its final size by
// then. The text is no raycast target, which leaves the press to the object below it.
Platform::Text* Label(SceneObject* o, const std::string& text, float fontSize) {
    SceneObject* labelObject = SceneObject::Create("Label", o);
    labelObject->Rect().sizeDelta = o->Rect().sizeDelta;
    auto* label = labelObject->AddBehaviour<Platform::Text>();
    label->fontSize = fontSize;
    label->alignment = Platform::Text::Alignment::Center;
    label->raycastTarget = false;
    label->SetText(text);
    return label;
}

Platform::Button* ConsoleButton(const char* name, const std::string& text, SceneObject* panel, float y,
                                const DebugToolsLayout& layout) {
    SceneObject* o = Place(name, panel, {0, y}, layout.buttonSize);
    o->AddBehaviour<Platform::Image>()->sprite = Platform::Art::ArtLibrary::GetSprite("button");
    Label(o, text, layout.fontSize);
    return o->AddBehaviour<Platform::Button>();
}

} // namespace

DebugConsoleObjects PlaceDebugConsole(const DebugToolsLayout& layout) {
    DebugConsoleObjects out;
    out.root = SceneObject::Create("DebugConsole");
    auto* canvas = out.root->AddBehaviour<Platform::Canvas>();
    canvas->sortingOrder = layout.consoleSortingOrder;
    out.root->AddBehaviour<Platform::CanvasScaler>()->referenceResolution = layout.referenceResolution;
    out.root->AddBehaviour<Platform::GraphicRaycaster>();

    SceneObject* spot = Place("HiddenSpot", out.root, layout.consoleSpotPosition, layout.hiddenSpotSize);
    Invisible(spot);
    out.hiddenSpot = spot->AddBehaviour<Platform::Button>();

    // The frame-rate text takes no presses and starts hidden. The console gets the object through
    // fpsUI.
    SceneObject* fpsObject = Place("Fps", out.root, layout.fpsPosition, layout.fpsSize);
    auto* fpsText = fpsObject->AddBehaviour<Platform::Text>();
    fpsText->fontSize = layout.fontSize;
    fpsText->alignment = Platform::Text::Alignment::Center;
    fpsText->raycastTarget = false;
    out.fps = fpsObject->AddBehaviour<::Settings::FpsDisplay>();
    out.fps->text = fpsText;
    fpsObject->SetActive(false);

    SceneObject* panel = Place("Panel", out.root, {0, 0}, layout.panelSize);
    panel->AddBehaviour<Platform::Image>()->sprite = Platform::Art::ArtLibrary::GetSprite(layout.panelSprite);
    // Sits on the root and not on the panel, so that it stays active while the panel is shut.
    out.console = out.root->AddBehaviour<TestPerkItemConsole>();
    out.console->hiddenOpenButton = out.hiddenSpot;
    out.console->objectToToggle = panel;
    out.console->fpsUI = fpsObject;
    // Four buttons spread evenly around the panel's middle: with a step of 150 they stand at 225,
    // 75, -75 and -225. Being 120 high, neighbours keep a gap of 30.
    const float step = layout.buttonStep;
    out.console->skipTutorial = ConsoleButton("SkipTutorial", "Skip tutorial", panel, 1.5f * step, layout);
    out.console->skipDailyQuestHourButton =
        ConsoleButton("SkipDailyQuestHour", "Daily quests: 1 h on", panel, 0.5f * step, layout);
    out.console->fpsButton = ConsoleButton("Fps", "FPS", panel, -0.5f * step, layout);
    out.console->closeButton = ConsoleButton("Close", "Close", panel, -1.5f * step, layout);
    panel->SetActive(false); // shut until the hidden spot opens it
    return out;
}

// Leaves BattleConfigPath and Level at their defaults; the caller sets them on the returned
// behaviour.
TESTLEVELLOADER* PlaceTestLevelLoader(SceneObject* parent, const DebugToolsLayout& layout) {
    SceneObject* o = Place("TestLevelLoader", parent, layout.testLoaderPosition, layout.testLoaderSize);
    o->AddBehaviour<Platform::Image>()->sprite = Platform::Art::ArtLibrary::GetSprite("button");
    Label(o, layout.testLoaderText, layout.fontSize);
    return o->AddBehaviour<TESTLEVELLOADER>();
}

BattleDebugTools PlaceBattleDebugTools(SceneObject* views, CircleInputController* input, const DebugToolsLayout& layout) {
    BattleDebugTools out;
    // Behind the field and the panels: it takes only the touches that nothing else of the screen takes.
    SceneObject* area = SceneObject::Create("TestInput", views);
    // Anchors on opposite corners with a zero sizeDelta stretch the area over its whole parent,
    // whatever the screen size.
    area->Rect().anchorMin = {0, 0};
    area->Rect().anchorMax = {1, 1};
    area->Rect().sizeDelta = {0, 0};
    area->SetAsFirstSibling();
    Invisible(area);
    out.testInput = area->AddBehaviour<TestInput>();
    out.testInput->input = input;

    SceneObject* spot = Place("FastWin", views, layout.fastWinSpotPosition, layout.hiddenSpotSize);
    Invisible(spot);
    // No Button is needed here: the behaviour handles the pointer click itself.
    out.fastWin = spot->AddBehaviour<FastBattleController>();
    return out;
}

} // namespace Brevane

#endif
