#include "platform/engine.h"

#include <exception>
#include <string>

#include "platform/animation.h"
#include "platform/art/art_library.h"
#include "platform/application.h"
#include "platform/audio.h"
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

// Runs the behaviour stage (a friend of Behaviour for its started flag).
class EngineLoop {
public:
    static void UpdateBehaviours() {
        // Behaviours under an inactive object neither start nor update, so only active subtrees are
        // walked; one activated during this frame starts on the next.
        // The lists keep their room from frame to frame.
        std::vector<std::shared_ptr<Behaviour>> all = std::move(spareBehaviours_);
        std::vector<std::shared_ptr<SceneObject>> owners = std::move(spareOwners_);
        all.clear();
        owners.clear();
        const uint64_t pass = ++passes_;
        Behaviour::currentPass_ = pass;
        SceneObject::FrameBehaviours(all, owners);
        for (const auto& b : all) b->listedPass_ = pass;
        const uint64_t wakesBefore = Behaviour::wakes_;
        for (const auto& b : all) {
            if (b->started_ || !b->IsActiveAndEnabled()) continue;
            b->started_ = true;
            Guard("Start", *b, [&] { b->Start(); });
        }
        if (Behaviour::wakes_ != wakesBefore) Relist(all, owners, 0, pass);
        for (std::size_t i = 0; i < all.size(); ++i) {
            const std::shared_ptr<Behaviour> b = all[i];
            if (!b->started_ || !b->IsActiveAndEnabled()) continue;
            b->updatedPass_ = pass;
            const uint64_t wakes = Behaviour::wakes_;
            Guard("Update", *b, [&] { b->Update(); });
            if (Behaviour::wakes_ != wakes) Relist(all, owners, i + 1, pass);
        }
        Behaviour::currentPass_ = 0;
        all.clear();
        owners.clear();
        spareBehaviours_ = std::move(all);
        spareOwners_ = std::move(owners);
    }

private:
    static inline std::vector<std::shared_ptr<Behaviour>> spareBehaviours_;
    static inline std::vector<std::shared_ptr<SceneObject>> spareOwners_;
    static inline std::vector<std::shared_ptr<Behaviour>> walked_;
    static inline uint64_t passes_ = 0;

    // A sleeping behaviour was woken during the stage: it was left out of the list made at the
    // stage's start, where it would have stood had it been awake. The rest of the list, from `from`,
    // is made again from the scene in its order: the behaviours listed for this stage (at its start
    // or by their wake) whose turn comes after the last one updated, and that have not updated.
    static void Relist(std::vector<std::shared_ptr<Behaviour>>& all, std::vector<std::shared_ptr<SceneObject>>& owners,
                       std::size_t from, uint64_t pass) {
        walked_.clear();
        SceneObject::FrameBehaviours(walked_, owners);
        std::size_t begin = 0;
        for (std::size_t i = 0; i < walked_.size(); ++i)
            if (walked_[i]->updatedPass_ == pass) begin = i + 1;
        all.resize(from);
        for (std::size_t i = begin; i < walked_.size(); ++i)
            if (walked_[i]->listedPass_ == pass && walked_[i]->updatedPass_ != pass) all.push_back(walked_[i]);
        walked_.clear();
    }

    template <class F>
    static void Guard(const char* hook, Behaviour& b, F&& f) {
        try {
            f();
        } catch (const std::exception& e) {
            Log::Error(std::string(hook) + " of a behaviour on \"" + b.Owner().Name() + "\" failed: " + e.what());
        } catch (...) {
            Log::Error(std::string(hook) + " of a behaviour failed with an unknown error");
        }
    }
};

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
    EngineLoop::UpdateBehaviours();
    s.stage = FrameStage::Routines;
    Routines::RunStage(RoutineStage::Routines);
    s.stage = FrameStage::Scheduler;
    Routines::RunStage(RoutineStage::Scheduler);
    Audio::Backend().Follow();
    // The saves the frame asked for become one write, off this thread when it goes to disk.
    SettingsStore::EndFrame();
    s.stage = FrameStage::Render;
    if (s.renderer) {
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
