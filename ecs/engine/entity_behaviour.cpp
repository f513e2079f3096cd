/*
 * Ties an ECS entity to the life of a scene object. Initialize or OnEnable leads to Build, which
 * creates the entity and attaches the listed behaviours as components. OnDisable or OnDestroy
 * leads to DestroyEntity, which detaches the components listed for instant removal and queues the
 * entity with EcsScheduler. All these paths look at entity_ to learn whether an entity exists.
 */
#include "ecs/engine/entity_behaviour.h"

#include <cxxabi.h>
#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "ecs/ecs.h"
#include "ecs/engine/ecs_scheduler.h"
#include "platform/log.h"

namespace OstrumEcs {
namespace {

EntityBehaviour::ConfigEntityFactory& Factory() {
    // Made on first use, so it is ready even if another static initialiser sets it.
    static EntityBehaviour::ConfigEntityFactory f;
    return f;
}

std::string TypeNameOf(const Platform::Behaviour& b) {
    const char* raw = typeid(b).name();
    int status = 0;
    char* demangled = abi::__cxa_demangle(raw, nullptr, nullptr, &status);
    std::string out = status == 0 && demangled ? demangled : raw;
    // __cxa_demangle allocates with malloc, and free accepts the null it gives on failure.
    std::free(demangled);
    return out;
}

// The behaviour as a component sharing its ownership, or none.
ComponentPtr AsComponent(const Platform::Ref<Platform::Behaviour>& ref) {
    Platform::Behaviour* b = ref.Get();
    if (!b) return nullptr;
    auto* c = dynamic_cast<IComponent*>(b);
    if (!c) return nullptr;
    // Shares the behaviour's own count: a shared pointer made from c alone would start a second
    // count and delete the object twice.
    return ComponentPtr(std::static_pointer_cast<Platform::Behaviour>(b->shared_from_this()), c);
}

void DropNonComponents(std::vector<Platform::Ref<Platform::Behaviour>>& list) {
    std::vector<Platform::Ref<Platform::Behaviour>> kept;
    for (const auto& ref : list) {
        Platform::Behaviour* b = ref.Get();
        // References that read as none are kept without a report; AsComponent skips them later.
        if (b && !dynamic_cast<IComponent*>(b)) {
            Platform::Log::Error(TypeNameOf(*b) + " isn't a IComponent");
            continue;
        }
        kept.push_back(ref);
    }
    list = std::move(kept);
}

} // namespace

void EntityBehaviour::SetConfigEntityFactory(ConfigEntityFactory factory) { Factory() = std::move(factory); }
void EntityBehaviour::Reset() { Factory() = nullptr; }

void EntityBehaviour::Validate() {
    DropNonComponents(componentsToAdd);
    DropNonComponents(componentsToInstantRemoving);
}

void EntityBehaviour::Awake() { Validate(); }

void EntityBehaviour::Initialize() { Build(); }

void EntityBehaviour::Build() {
    if (*entity_) {
        // The old entity would otherwise stay registered, holding the same components as the new
        // one; it goes now, before the new one takes them.
        EntityPtr old = std::move(*entity_);
        entity_->reset();
        Ecs::RemoveEntity(old);
    }
    EntityPtr built;
    // An empty config means building by name; otherwise entityName is not used.
    if (config.empty()) {
        built = Ecs::CreateEntity(entityName);
    } else if (Factory()) {
        built = Factory()(config);
    } else {
        Platform::Log::Error("EntityBehaviour cannot clone \"" + config + "\": no configuration service is set");
        return;
    }
    if (!built) return;
    *entity_ = built;
    for (const auto& ref : componentsToAdd)
        if (ComponentPtr c = AsComponent(ref)) built->AddComponent(c);
}

void EntityBehaviour::DestroyEntity() {
    EntityPtr entity = *entity_;
    if (!entity) return;
    for (const auto& ref : componentsToInstantRemoving)
        if (ComponentPtr c = AsComponent(ref)) entity->RemoveComponent(c->TypeId());
    EcsScheduler::RemoveEntityWithDelay(entity);
    // Cleared so that OnDestroy after OnDisable does not queue the same entity twice.
    entity_->reset();
}

void EntityBehaviour::OnEnable() {
    if (!autoRegisterOnEnable) return;
    if (destroyEntityOnDisable && *entity_) return; // built by Initialize before the first enabling
    // Also reached with destroyEntityOnDisable off, where a new enabling replaces the entity kept
    // from the last one.
    Build();
}

void EntityBehaviour::OnDisable() {
    if (destroyEntityOnDisable && *entity_) DestroyEntity();
}

void EntityBehaviour::OnDestroy() {
    if (*entity_) DestroyEntity();
}

} // namespace OstrumEcs
