/*
 * Shared helpers that build effect templates and an effect storage in code, step the engine by
 * time, and count end notifications. MakeTemplate's result goes into an Entry, and MakeStorage
 * turns the entries into the storage's list.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/scene_object.h"
#include "platform/widgets.h"
#include "ui/vfx/vfx.h"
#include "ui/vfx/vfx_storage.h"

namespace VfxTest {

using Platform::SceneObject;
// A power of two is exact in binary, so 64 steps add up to exactly one second.
inline constexpr float kDt = 1.0f / 64.0f;

// Rounds to whole frames: 0.5 s is 32 frames, while 0.1 s is 6.4 and becomes 6, slightly less than
// asked.
inline void Advance(float seconds) { Platform::Engine::StepFrames(static_cast<int>(seconds / kDt + 0.5f), kDt); }

// An effect template with one particle system that its ender stops; the template stays switched
// off, as templates do in a scene.
inline Brevane::Vfx* MakeTemplate(SceneObject* parent, const std::string& name, float duration = 0.0f,
                                  float endingDuration = 0.0f) {
    SceneObject* o = SceneObject::Create(name, parent);
    auto* vfx = o->AddBehaviour<Brevane::Vfx>();
    vfx->duration = duration;
    vfx->endingDuration = endingDuration;
    vfx->rectTransform = o;
    auto* canvas = o->AddBehaviour<Platform::Canvas>();
    vfx->canvases = {canvas};
    auto* sparks = SceneObject::Create("Sparks", o)->AddBehaviour<Platform::ParticleEffect>();
    sparks->loop = true;
    sparks->playOnAwake = true;
    vfx->particles = {sparks};
    auto* ender = o->AddBehaviour<Brevane::VfxParticleSystemEnder>();
    ender->systemsToDisable = {sparks};
    vfx->vfxEnders = {ender};
    o->SetActive(false);
    return vfx;
}

struct Entry {
    std::string name;
    Brevane::Vfx* view;
    int count = 1;
};

inline Brevane::UI::VfxStorage* MakeStorage(SceneObject* parent, const std::vector<Entry>& entries) {
    SceneObject* o = SceneObject::Create("VfxStorage", parent);
    auto* storage = o->AddBehaviour<Brevane::UI::VfxStorage>();
    storage->container = SceneObject::Create("Effects", o);
    for (const Entry& e : entries) storage->vfxes.push_back({e.name, e.view, e.count});
    return storage;
}

// Counts a view's end notifications.
inline std::shared_ptr<int> CountEnds(Brevane::Vfx& view) {
    // The listener holds a share of the counter, so it stays valid even if the test drops its own.
    auto count = std::make_shared<int>(0);
    view.OnEnd.AddListener([count] { ++*count; });
    return count;
}

} // namespace VfxTest
