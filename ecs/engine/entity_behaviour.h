#pragma once
#include <functional>
#include <string>
#include <vector>

#include "ecs/entity.h"
#include "platform/scene_object.h"

namespace OstrumEcs {

// Makes a scene object an entity: builds an entity (by name, or cloned from a configuration
// record) and adds the object's user-interface components to it; takes them off and removes the
// entity through the deferred removal when the object is disabled or destroyed.
class EntityBehaviour : public Platform::BehaviourOf<EntityBehaviour> {
public:
    bool autoRegisterOnEnable = false;
    bool destroyEntityOnDisable = true;
    std::string entityName;
    std::string config;
    // Each entry must be a behaviour that is also a component.
    std::vector<Platform::Ref<Platform::Behaviour>> componentsToAdd;
    std::vector<Platform::Ref<Platform::Behaviour>> componentsToInstantRemoving;

    // Builds the entity now. Building while an entity exists removes the old one first.
    void Initialize();
    const EntityPtr& Entity() const { return *entity_; }

    // Drops list entries that are not components, each reported as "<type> isn't a IComponent".
    void Validate();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Clones an entity from a configuration path (the configuration service, set at start-up).
    using ConfigEntityFactory = std::function<EntityPtr(const std::string& configPath)>;
    static void SetConfigEntityFactory(ConfigEntityFactory factory);
    static void Reset();

private:
    void Build();
    void DestroyEntity();
    Platform::RuntimeState<EntityPtr> entity_;
};

} // namespace OstrumEcs
