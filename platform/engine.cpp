/*
 * Runs one frame of the game as a fixed run of stages over the platform's process-wide parts, and
 * puts those parts back to their start. Step records the stage it is in, and that record doubles
 * as the guard against starting a frame from within a frame. The stages build on each other: the
 * scene and the clock are settled before input, and input before the behaviours and routines that
 * react to it. The renderer comes last and may be absent.
 */
#include "platform/engine.h"

#include <exception>
#include <string>

#include "platform/animation.h"
#include "platform/art/art_library.h"
#include "platform/application.h"
#include "platform/audio.h"
#include "platform/awake_behaviours.h"
#include "platform/files.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/routine.h"
#include "platform/scene_manager.h"
#include "platform/scene_object.h"
#include "platform/screen.h"
#include "platform/services.h"
#include "platform/settings_store.h"
#include "platform/time.h"
#include "platform/time_zone.h"

namespace Platform {

namespace {
struct EngineState {
    std::shared_ptr<IRenderer> renderer;
    FrameStage stage = FrameStage::Idle;
};
EngineState& S() {
    static EngineState s;
    return s;
}
} // namespace

void Engine::Step(float realDt) {
    auto& s = S();
    if (s.stage != FrameStage::Idle) {
        Log::Error("Engine::Step was called from inside a frame; ignored");
        return;
    }
    s.stage = FrameStage::SceneLoad;
    SceneManager::ApplyPendingLoad();
    Time::Advance(realDt);
    s.stage = FrameStage::Input;
    Input::ProcessFrame();
    s.stage = FrameStage::Update;
    AwakeBehaviours::RunStage();
    s.stage = FrameStage::Routines;
    Routines::RunStage(RoutineStage::Routines);
    s.stage = FrameStage::Scheduler;
    Routines::RunStage(RoutineStage::Scheduler);
    // Still the Scheduler stage for CurrentStage. The settings step below has to follow both
    // routine stages, or saves the routines ask for would miss this frame's write.
    Audio::Backend().Follow();
    // The saves the frame asked for become one write, off this thread when it goes to disk.
    SettingsStore::EndFrame();
    s.stage = FrameStage::Render;
    if (s.renderer) {
        // A failed draw is logged and the frame still gets back to Idle; with the stage left at
        // Render, the check at the top would refuse the next Step.
        try {
            s.renderer->Render();
        } catch (const std::exception& e) {
            Log::Error(std::string("Rendering failed: ") + e.what());
        }
    }
    s.stage = FrameStage::Idle;
}

void Engine::StepFrames(int frames, float realDt) {
    for (int i = 0; i < frames; ++i) Step(realDt);
}

FrameStage Engine::CurrentStage() { return S().stage; }

void Engine::SetRenderer(std::shared_ptr<IRenderer> renderer) { S().renderer = std::move(renderer); }

void Engine::Reset() {
    Routines::Reset();
    SceneManager::Reset();
    Routines::Reset(); // destroying objects may have started nothing, but be sure
    S().renderer.reset();
    // Lets the next Step run, whatever stage was recorded before.
    S().stage = FrameStage::Idle;
    Input::Reset();
    Time::Reset();
    Random::Reset();
    SettingsStore::Reset();
    Paths::Reset();
    Application::Reset();
    WallClock::Reset();
    TimeZone::Reset();
    Audio::Reset();
    Services::Reset();
    Screen::Reset();
    Animator::SetInstantMode(false);
    Art::ArtLibrary::Reset();
}

} // namespace Platform
