// One frame of the desktop window (engine step, draw, present) over a scene with a battle screen's
// counts: 20 unit frames of 8 images and 3 texts, two panels, six buttons and 20 flying numbers,
// at the default window size with SDL's software renderer. Needs a display (xvfb-run serves).
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "bench/bench_window.h"
#include "platform/art/art_library.h"
#include "platform/engine.h"
#include "platform/files.h"
#include "platform/screen.h"
#include "platform/sdl/desktop_window.h"
#include "platform/widgets.h"

namespace {

using Platform::SceneObject;
using Platform::Vector2;

// Every visible element goes through here, so position and size are set before any behaviour is
// added to the object.
SceneObject* Place(const char* name, SceneObject* parent, Vector2 at, Vector2 size) {
    SceneObject* o = SceneObject::Create(name, parent);
    o->Rect().anchoredPosition = at;
    o->Rect().sizeDelta = size;
    return o;
}

// A null sprite name skips the library lookup and leaves the image without a sprite, which the
// mana bar uses to show a plain tint.
Platform::Image* Picture(const char* name, SceneObject* parent, Vector2 at, Vector2 size, const char* sprite) {
    auto* image = Place(name, parent, at, size)->AddBehaviour<Platform::Image>();
    if (sprite) image->sprite = Platform::Art::ArtLibrary::GetSprite(sprite);
    return image;
}

Platform::Text* Label(const char* name, SceneObject* parent, Vector2 at, Vector2 size, const std::string& text) {
    auto* t = Place(name, parent, at, size)->AddBehaviour<Platform::Text>();
    t->fontSize = 30;
    t->alignment = Platform::Text::Alignment::Center;
    t->SetText(text);
    return t;
}

// Builds the scene once and keeps pointers to the parts that move. The scene owns the objects, so
// the pointers must not be used after the engine is reset. Entry i of healthFills and of
// healthTexts belongs to the same unit frame.
struct BattleLikeScreen {
    std::vector<Platform::Image*> healthFills;
    std::vector<Platform::Text*> healthTexts;
    std::vector<Platform::Text*> numbers;

    BattleLikeScreen() {
        SceneObject* root = SceneObject::Create("BattleCanvas");
        root->AddBehaviour<Platform::Canvas>();
        root->AddBehaviour<Platform::CanvasScaler>()->referenceResolution = {1080, 1920};
        root->AddBehaviour<Platform::GraphicRaycaster>();
        Picture("TopPanel", root, {0, 820}, {1040, 220}, "dialog-panel");
        Picture("BottomPanel", root, {0, -760}, {1040, 360}, "dialog-panel");
        for (int i = 0; i < 20; ++i) {
            // Four columns and five rows, filled row by row; i / 4 is an integer division made
            // before the cast. For i = 7 the column is 3 and the row is 1, which gives x = -390 +
            // 780 = 390 and y = 520 - 230 = 290.
            const Vector2 at{-390.0f + 260.0f * static_cast<float>(i % 4), 520.0f - 230.0f * static_cast<float>(i / 4)};
            SceneObject* frame = Place("UnitFrame", root, at, {240, 210});
            Picture("Back", frame, {0, 0}, {240, 210}, "button-secondary");
            Picture("Portrait", frame, {0, 30}, {110, 127}, "title-emblem");
            Picture("HealthBack", frame, {0, -50}, {220, 24}, "loader-bar-back");
            // Same centre as its back and 6 units smaller each way, so a rim of 3 units of the
            // back shows around a full bar.
            auto* fill = Picture("HealthFill", frame, {0, -50}, {214, 18}, "loader-bar-fill");
            fill->type = Platform::Image::Type::Filled;
            healthFills.push_back(fill);
            Picture("ManaBack", frame, {0, -80}, {220, 16}, "loader-bar-back");
            auto* mana = Picture("ManaFill", frame, {0, -80}, {214, 12}, nullptr);
            mana->color = {0.3f, 0.5f, 1.0f, 1.0f};
            mana->type = Platform::Image::Type::Filled;
            // Fixed at 600 of 1000 to agree with the label below; Animate leaves mana alone, so
            // this bar and its text stay the same from frame to frame.
            mana->SetFillAmount(0.6f);
            Picture("Shield", frame, {-90, 70}, {40, 40}, "close-button");
            Picture("Buff", frame, {90, 70}, {40, 40}, "title-emblem");
            Label("Name", frame, {0, 90}, {220, 36}, "Priest");
            healthTexts.push_back(Label("Health", frame, {0, -50}, {220, 30}, "2000/2000"));
            Label("Mana", frame, {0, -80}, {220, 24}, "<color=#9cc0ff>600</color>");
        }
        for (int i = 0; i < 6; ++i) {
            // The row is centred on the bottom panel: x runs from -450 to -450 + 5 * 180 = 450,
            // and buttons 160 wide leave gaps of 20.
            SceneObject* b = Place("SkillButton", root, {-450.0f + 180.0f * static_cast<float>(i), -760}, {160, 160});
            Picture("Icon", b, {0, 0}, {160, 160}, "button");
            b->AddBehaviour<Platform::Button>();
            Label("Cooldown", b, {0, 0}, {160, 60}, "<b>" + std::to_string(i + 1) + "</b>");
        }
        // The numbers share the unit frames' four columns. The y of 0 holds only for the warm-up
        // frames, since Animate sets it anew on each call.
        for (int i = 0; i < 20; ++i)
            numbers.push_back(Label("Number", root, {-390.0f + 260.0f * static_cast<float>(i % 4), 0}, {200, 50},
                                    "<color=#7dff8a>+" + std::to_string(100 + i) + "</color>"));
    }

    // What a battle changes between two frames: bars, a few health texts, the numbers rising.
    void Animate(int frame) {
        // The factor 7 keeps the bars out of step, and the result stays between 0.5 and 0.995. In
        // frame 1 bar 0 gets 0.5 + 0.5 * 0.01 = 0.505, and bar 19 gets (1 + 133) % 100 = 34, so
        // 0.67.
        for (std::size_t i = 0; i < healthFills.size(); ++i)
            healthFills[i]->SetFillAmount(0.5f + 0.5f * static_cast<float>((frame + static_cast<int>(i) * 7) % 100) / 100.0f);
        // Four different texts change per frame, five places apart: frame 3 takes 3, 8, 13 and 18.
        // Five frames in a row touch all 20. The modulus must match the number of unit frames, as
        // it indexes healthTexts.
        for (int k = 0; k < 4; ++k) {
            const std::size_t i = static_cast<std::size_t>((frame + k * 5) % 20);
            // Values run from 1000 to 1999, so the text keeps its length while its digits change;
            // frame 1 writes 1013 to 1016. They are not tied to the bar's fill.
            healthTexts[i]->SetText(std::to_string(1000 + (frame * 13 + k) % 1000) + "/2000");
        }
        for (std::size_t i = 0; i < numbers.size(); ++i) {
            auto& r = numbers[i]->Rect();
            // Each row of four starts 40 units above the one before and rises 3 units per frame.
            // The shift reaches 117 at frame 39 and falls back to 0 at frame 40, so the movement
            // repeats every 40 frames.
            r.anchoredPosition.y = -400.0f + 40.0f * static_cast<float>(i / 4) + static_cast<float>((frame * 3) % 120);
        }
    }
};

// The engine is reset on both sides, so no scene objects are carried in from another benchmark or
// left for the next one. The screen is built only once the window is open.
void BM_WindowFrameOfABattleScreen(benchmark::State& state) {
    Platform::Engine::Reset();
    Platform::Sdl::DesktopWindow window;
    if (!Bench::OpenBenchWindow(window, state)) return;
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(window.Renderer(), &info);
    // The label shows which renderer was measured. The struct starts zeroed, so the name is null
    // if the query fails and the label is then empty.
    state.SetLabel(info.name ? info.name : "");
    BattleLikeScreen screen;
    int frame = 0;
    for (int i = 0; i < 10; ++i) window.Frame(1.0f / 60.0f); // textures and fonts loaded
    for (auto _ : state) {
        // Changing the scene is part of the measured time, and it comes before the frame so that
        // each draw has new texts and positions to deal with.
        screen.Animate(++frame);
        window.Frame(1.0f / 60.0f);
    }
    state.counters["width"] = static_cast<double>(Platform::Screen::Width());
    state.counters["height"] = static_cast<double>(Platform::Screen::Height());
    window.Close();
    Platform::Engine::Reset();
}
BENCHMARK(BM_WindowFrameOfABattleScreen)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
