// The frame loop over a scene like a battle screen's: many behaviours, few with anything to do on a
// given frame. The sleepers, the disabled and those under switched-off objects must cost the frame
// nothing; a wake and the sleep after it cost a join and a leave of the list.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/scene_object.h"

namespace {

using Platform::SceneObject;

struct Ticker : Platform::BehaviourOf<Ticker> {
    long ticks = 0;
    bool napAfterUpdate = false;
    void Update() override {
        ++ticks;
        if (napAfterUpdate) Sleep();
    }
    void Rouse() { Wake(); }
};

struct QuietScene {
    std::vector<Ticker*> sleepers;
};

// 10 roots of 20 objects each, two behaviours per object: 8 tick every frame, the rest sleep after
// their first frame, are disabled, or hang under a switched-off branch.
QuietScene BuildQuietScene() {
    Platform::Engine::Reset();
    QuietScene scene;
    int made = 0;
    for (int r = 0; r < 10; ++r) {
        SceneObject* root = SceneObject::Create("root" + std::to_string(r));
        SceneObject* off = SceneObject::Create("off", root);
        for (int i = 0; i < 20; ++i) {
            SceneObject* o = SceneObject::Create("o" + std::to_string(i), i % 4 == 3 ? off : root);
            for (int k = 0; k < 2; ++k, ++made) {
                auto* t = o->AddBehaviour<Ticker>();
                if (made % 50 == 0) continue; // ticks on every frame
                if (made % 7 == 1) {
                    t->SetEnabled(false);
                    continue;
                }
                t->napAfterUpdate = true;
                if (o->Parent() == root) scene.sleepers.push_back(t);
            }
        }
        off->SetActive(false);
    }
    Platform::Engine::Step(1.0f / 60.0f); // every sleeper runs once and falls asleep
    return scene;
}

void BM_FrameLoopOfAQuietScene(benchmark::State& state) {
    BuildQuietScene();
    for (auto _ : state) Platform::Engine::Step(1.0f / 60.0f);
    Platform::Engine::Reset();
}
BENCHMARK(BM_FrameLoopOfAQuietScene);

// Each frame one sleeper is woken, updates and sleeps again.
void BM_FrameLoopWakingOneSleeperEachFrame(benchmark::State& state) {
    QuietScene scene = BuildQuietScene();
    std::size_t next = 0;
    for (auto _ : state) {
        scene.sleepers[next]->Rouse();
        next = (next + 1) % scene.sleepers.size();
        Platform::Engine::Step(1.0f / 60.0f);
    }
    Platform::Engine::Reset();
}
BENCHMARK(BM_FrameLoopWakingOneSleeperEachFrame);

} // namespace
