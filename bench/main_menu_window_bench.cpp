// The main menu in the desktop window: one frame (engine step, draw, present) of the shipped "Main"
// scene with the menu active under both its panels, at the default window size with SDL's software
// renderer; and the still menu in the window's own paced loop. Needs a display (xvfb-run serves).
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <optional>
#include <string>

#include "interfaces/injection.h"
#include "app/main_scene.h"
#include "app/process_state.h"
#include "battle/self_component.h"
#include "bench/bench_window.h"
#include "bench/game_registry.h"
#include "config/service/ecs_config_service.h"
#include "ecs/ecs.h"
#include "items/client_equipment_api.h"
#include "items/group_components.h"
#include "items/item_events.h"
#include "items/user_components.h"
#include "meta/hero_components.h"
#include "platform/application.h"
#include "platform/art/art_library.h"
#include "platform/scene_manager.h"
#include "platform/screen.h"
#include "platform/sdl/desktop_window.h"
#include "platform/sdl/sdl_renderer.h"
#include "platform/time.h"
#include "platform/widgets.h"
#include "registry/nodes/ui_screens.h"
#include "tests/support/recording_progress_saver.h"
#include "ui/screens/bottom_panel_controller.h"
#include "ui/screens/top_panel_controller.h"
#include "ui/text/i18n_controller.h"

namespace {

using OstrumEcs::Ecs;
using OstrumEcs::EntityPtr;

constexpr float FRAME = 1.0f / 60.0f;

// The player with gold and hard currency and the selected novice, as start-up leaves them.
void PlacePlayer(OstrumEcs::EcsConfigService& configs) {
    EntityPtr user = configs.CreateEntity("user");
    user->Add<Brevane::SelfComponent>();
    const auto userGroup = user->GetShared<Brevane::UserGroupComponent>();
    for (const char* path : {"items/gold", "items/hard-currency"})
        configs.CreateEntity(path)->SendEvent(Brevane::GiveEvent(userGroup, user));
    EntityPtr hero = configs.CreateEntity("heroes/novice/hero");
    hero->SendEvent(Brevane::GiveEvent(userGroup, user));
    hero->SendEvent(Brevane::EquipEvent(userGroup, std::nullopt));
    hero->Add<Brevane::SelectedComponent>();
}

// Whether most of a grid of points over the object's rectangle shows the fill of its sprite, as
// last drawn (the tab bar is checked by a tab, which covers most of it).
bool Drawn(const Platform::Sdl::DesktopWindow& window, const Platform::SceneObject* o, const std::string& sprite) {
    const auto* entry = Platform::Art::ArtLibrary::FindSprite(sprite);
    if (!o || !entry) return false;
    const Platform::Corners c = o->Rect().WorldCorners();
    int near = 0, all = 0;
    for (int i = 1; i < 20; ++i)
        for (int j = 1; j < 4; ++j) {
            const Platform::Vector2 p = c.points[0] + (c.points[3] - c.points[0]) * (i / 20.0f) +
                                        (c.points[1] - c.points[0]) * (j / 4.0f);
            const Platform::Color got = window.PixelAt(static_cast<int>(p.x), static_cast<int>(p.y));
            const Platform::Color& want = entry->style.fill;
            ++all;
            near += std::abs(got.r - want.r) < 0.04f && std::abs(got.g - want.g) < 0.04f &&
                    std::abs(got.b - want.b) < 0.04f;
        }
    return near * 2 > all;
}

// The shipped "Main" scene in the window with the menu shown under both its panels and drawn;
// false (the benchmark skipped with the reason) when it is not.
bool OpenMenu(Platform::Sdl::DesktopWindow& window, benchmark::State& state,
              Brevane::MainScene::Objects* objects = nullptr) {
    Brevane::ProcessState::TearDown();
    // The registry first: starting it resets the engine, which would drop a window's renderer and
    // size, leaving frames that draw nothing.
    BenchSupport::StartGameRegistry(0);
    if (!Bench::OpenBenchWindow(window, state)) return false;
    Brevane::Injection::EQUIPMENT_API = std::make_shared<Brevane::ClientEquipmentApi>();
    Brevane::Injection::PROGRESS_SAVER = std::make_shared<TestSupport::RecordingProgressSaver>();
    MultiLanguage::I18NController::LoadLanguage();
    PlacePlayer(*BenchSupport::StartShippedConfigs());
    Brevane::MainScene::Objects scene;
    {
        Platform::ScopedSceneBuild build;
        // Its root a canvas over the whole window, as the window shows "Main".
        scene = Brevane::MainScene::Build();
    }
    for (int i = 0; i < 30; ++i) window.Frame(FRAME); // textures, fonts and first looks
    const auto shown = [](Brevane::UI::TopPanelController* top, Brevane::UI::BottomPanelController* bottom) {
        return top && bottom && top->objectToToggle.Get() && top->objectToToggle.Get()->ActiveInHierarchy() &&
               bottom->objectToToggle.Get() && bottom->objectToToggle.Get()->ActiveInHierarchy();
    };
    if (!Ecs::FirstNode<Brevane::Nodes::MainMenuUISystem_ActiveMainMenuNode>()) {
        state.SkipWithError("the main menu is not the active screen");
        return false;
    }
    if (!shown(scene.topPanel.panel, scene.bottomPanel.panel) || !Drawn(window, scene.topPanel.root, "top-panel") ||
        scene.bottomPanel.tabs.empty() ||
        !Drawn(window, scene.bottomPanel.tabs.back()->GetSceneObject(), "tab-back")) {
        state.SkipWithError("the menu does not draw both panels");
        return false;
    }
    if (objects) *objects = scene;
    return true;
}

void BM_MainMenuFrame(benchmark::State& state) {
    Platform::Sdl::DesktopWindow window;
    if (OpenMenu(window, state))
        for (auto _ : state) window.Frame(FRAME);
    state.counters["width"] = static_cast<double>(Platform::Screen::Width());
    state.counters["height"] = static_cast<double>(Platform::Screen::Height());
    window.Close();
    Brevane::ProcessState::TearDown();
}
BENCHMARK(BM_MainMenuFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The menu with one thing changing a frame, the top panel's level text: the window draws again
// only around it.
void BM_MainMenuFrameWithAChangedText(benchmark::State& state) {
    Platform::Sdl::DesktopWindow window;
    Brevane::MainScene::Objects scene;
    if (OpenMenu(window, state, &scene)) {
        Platform::Text* level = scene.topPanel.panel ? scene.topPanel.panel->levelText.Get() : nullptr;
        if (!level) state.SkipWithError("the top panel has no level text");
        int frame = 0;
        if (level)
            for (auto _ : state) {
                level->SetText(std::to_string(1 + ++frame % 60));
                window.Frame(FRAME);
            }
    }
    window.Close();
    Brevane::ProcessState::TearDown();
}
BENCHMARK(BM_MainMenuFrameWithAChangedText)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The menu drawn whole every frame, as after the window lost its picture.
void BM_MainMenuFrameDrawnWhole(benchmark::State& state) {
    Platform::Sdl::DesktopWindow window;
    if (OpenMenu(window, state))
        for (auto _ : state) {
            window.SceneRenderer()->Invalidate();
            window.Frame(FRAME);
        }
    window.Close();
    Brevane::ProcessState::TearDown();
}
BENCHMARK(BM_MainMenuFrameDrawnWhole)->Unit(benchmark::kMillisecond)->MinTime(2.0);

double CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// The still menu left to the window's own loop for two seconds, at the target rate the game sets
// (60 frames a second, 30 with energy saving): the frames it shows a second and the share of one
// core the whole process spends meanwhile.
void BM_StillMainMenuRun(benchmark::State& state) {
    Platform::Sdl::DesktopWindow window;
    if (OpenMenu(window, state)) {
        Platform::Time::SetTargetFrameRate(static_cast<int>(state.range(0)));
        double frames = 0, wall = 0, cpu = 0;
        for (auto _ : state) {
            const auto start = std::chrono::steady_clock::now();
            const double cpuStart = CpuSeconds();
            window.Run([&] {
                ++frames;
                if (std::chrono::steady_clock::now() - start >= std::chrono::seconds(2)) Platform::Application::Quit();
            });
            wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            cpu += CpuSeconds() - cpuStart;
            Platform::Application::Reset();
        }
        state.counters["frames_per_second"] = wall > 0 ? frames / wall : 0;
        state.counters["core_share"] = wall > 0 ? cpu / wall : 0;
    }
    window.Close();
    Brevane::ProcessState::TearDown();
}
BENCHMARK(BM_StillMainMenuRun)->Arg(60)->Arg(30)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

} // namespace
