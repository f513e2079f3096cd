// Effects on the battle frames: one effect asked of a unit whose group holds an effect frame, from
// the event to the placed, started view, and its end back into the pool. With free views left, the
// pool makes no scene object.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/process_state.h"
#include "bench/game_registry.h"
#include "ecs/ecs.h"
#include "ecs/engine/entity_behaviour.h"
#include "platform/scene_manager.h"
#include "platform/scene_object.h"
#include "presentation/ui_group_components.h"
#include "ui/battle/vfx_components.h"
#include "presentation/vfx_events.h"

namespace {

using Platform::SceneObject;

// Builds the prototype view: one object that carries the effect, its own rect and its only canvas.
// It is switched off before it is handed to the storage, so the prototype itself is not an active
// object in the scene.
Brevane::Vfx* Template(SceneObject* parent, const std::string& name) {
    SceneObject* o = SceneObject::Create(name, parent);
    auto* vfx = o->AddBehaviour<Brevane::Vfx>();
    vfx->rectTransform = o;
    vfx->canvases = {o->AddBehaviour<Platform::Canvas>()};
    o->SetActive(false);
    return vfx;
}

// Gives a scene object an entity that registers when the object is enabled, made of the listed
// components. The name, the flag and the list are plain fields, so they are set right after the
// behaviour is added, inside the caller's build scope.
template <class... B>
void Register(SceneObject* o, const std::string& name, B*... components) {
    auto* entity = o->AddBehaviour<OstrumEcs::EntityBehaviour>();
    entity->entityName = name;
    entity->autoRegisterOnEnable = true;
    entity->componentsToAdd = {components...};
}

// The raw pointers to the storage and the frame stay usable until the teardown at the end, so
// whatever is read from them is read before it.
void BM_PlayAndEndEffectOnAFrame(benchmark::State& state) {
    BenchSupport::StartGameRegistry(256);
    SceneObject* root = SceneObject::Create("Canvas");
    OstrumEcs::EntityPtr unit = OstrumEcs::Ecs::CreateEntity(std::string("unit"));
    unit->Add<Brevane::UIGroupComponent>();
    Brevane::UI::VfxStorage* storage = nullptr;
    Brevane::VfxUIComponent* frame = nullptr;
    {
        Platform::ScopedSceneBuild build;
        SceneObject* s = SceneObject::Create("Storage", root);
        storage = s->AddBehaviour<Brevane::UI::VfxStorage>();
        storage->container = s;
        // The entry's name joins the effect asked for, "glow", and the frame's suffix, "field",
        // with a hyphen. The three strings belong together: change one and the other two must
        // follow.
        storage->vfxes.push_back({"glow-field", Template(root, "glow"), 2});
        auto* holder = s->AddBehaviour<Brevane::VfxStorageComponent>();
        holder->VfxStorage = storage;
        Register(s, "Storage", holder);
        SceneObject* f = SceneObject::Create("Frame", root);
        frame = f->AddBehaviour<Brevane::VfxUIComponent>();
        frame->VfxPathSuffix = "field";
        frame->DefaultVfxPosition = f;
        Register(f, "Frame", frame);
    }
    const auto& entity = root->FindChild("Frame")->GetBehaviour<OstrumEcs::EntityBehaviour>()->Entity();
    // The frame's entity enters the unit's UI group through a child clone of the unit's own
    // component. This link ties the frame to the events below, which are sent to the unit and not
    // to the frame.
    entity->AddComponent(unit->Get<Brevane::UIGroupComponent>()->CloneAsChildOf());
    for (auto _ : state) {
        unit->SendEvent(Brevane::AddVfxEvent("glow", unit, true, true));
        unit->SendEvent(Brevane::RemoveVfxEvent("glow", unit));
    }
    // Counts the children of the storage's own object. The prototype hangs under the root, so it
    // is not among them.
    state.counters["views"] = static_cast<double>(storage->container->ChildCount());
    Brevane::ProcessState::TearDown();
}
BENCHMARK(BM_PlayAndEndEffectOnAFrame);

} // namespace
