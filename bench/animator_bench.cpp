// Views playing their clips during a fight: rising numbers (a position that moves and an alpha that
// holds, then fades), glowing auras looping an alpha, and effects that grow, hold and fade. One
// benchmark frame is one frame of every animator.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/animation.h"
#include "platform/engine.h"
#include "platform/scene_object.h"
#include "platform/widgets.h"

namespace {

using Platform::AnimationCurve;
using Platform::AnimatorController;
using Platform::PropertyTrack;
using Platform::SceneObject;
using Kind = AnimatorController::Condition::Kind;
using P = PropertyTrack::Property;

constexpr float FRAME = 1.0f / 60.0f;

// A number rises and fades over a second, then rests until launched again.
std::shared_ptr<AnimatorController> Number() {
    auto c = std::make_shared<AnimatorController>();
    c->states = {Platform::ClipState("Idle", 0.01f),
                 Platform::ClipState("Launch", 1.0f,
                                     {{"Text", P::OffsetY, AnimationCurve::Linear(0, 0, 1, 40)},
                                      {"Text", P::Alpha, AnimationCurve({{0, 1}, {0.6f, 1}, {1, 0}})}})};
    c->states[1].clip.events = {{1.0f, "End"}};
    c->defaultState = "Idle";
    c->transitions = {{"", "Launch", {{Kind::Trigger, "Launch"}}}, {"Launch", "Idle", {}, true}};
    return c;
}

std::shared_ptr<AnimatorController> Aura() {
    auto c = std::make_shared<AnimatorController>();
    const AnimationCurve glow({{0, 0.7f, 0, 0}, {0.6f, 1.0f, 0, 0}, {1.2f, 0.7f, 0, 0}});
    c->states = {Platform::ClipState("Play", 1.2f, {{"Glow", P::Alpha, glow}}, true)};
    c->defaultState = "Play";
    return c;
}

// An effect of a long cast: it grows in, holds and fades out over its length.
std::shared_ptr<AnimatorController> Field() {
    auto c = std::make_shared<AnimatorController>();
    const AnimationCurve grow({{0, 0.6f, 0, 0}, {2.0f, 1.0f, 0, 0}});
    const AnimationCurve fade({{0, 0, 0, 0}, {2.0f, 1, 0, 0}, {9.0f, 1, 0, 0}, {10.0f, 0, 0, 0}});
    c->states = {Platform::ClipState("Play", 10.0f,
                                     {{"Glow", P::ScaleX, grow}, {"Glow", P::ScaleY, grow}, {"Glow", P::Alpha, fade}}, true)};
    c->defaultState = "Play";
    return c;
}

Platform::Animator* View(SceneObject* parent, const std::string& child, std::shared_ptr<AnimatorController> c) {
    SceneObject* o = SceneObject::Create("View", parent);
    SceneObject* target = SceneObject::Create(child, o);
    target->AddBehaviour<Platform::Text>();
    auto* animator = o->AddBehaviour<Platform::Animator>();
    animator->controller = std::move(c);
    return animator;
}

void BM_AnimatorFrameOfPlayingViews(benchmark::State& state) {
    Platform::Engine::Reset();
    SceneObject* root = SceneObject::Create("Canvas");
    root->AddBehaviour<Platform::Canvas>();
    std::vector<Platform::Animator*> numbers;
    const auto number = Number(), aura = Aura(), field = Field();
    for (int i = 0; i < 24; ++i) numbers.push_back(View(root, "Text", number));
    for (int i = 0; i < 8; ++i) View(root, "Glow", aura);
    for (int i = 0; i < 8; ++i) View(root, "Glow", field);
    Platform::Engine::Step(FRAME);
    int frame = 0;
    for (auto _ : state) {
        // A number is launched every few frames, as hits land.
        if (frame % 3 == 0) numbers[static_cast<std::size_t>(frame / 3) % numbers.size()]->SetTrigger("Launch");
        ++frame;
        Platform::Engine::Step(FRAME);
    }
    state.counters["animators"] = static_cast<double>(numbers.size() + 16);
    Platform::Engine::Reset();
}
BENCHMARK(BM_AnimatorFrameOfPlayingViews);

} // namespace
