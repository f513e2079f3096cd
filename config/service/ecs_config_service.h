#pragma once
// The configuration-backed entity service. Every template record gets, when it is first read, a
// prototype: an unregistered entity (id 0, no nodes, no events) holding the template's present
// components themselves, in the template's property order. Game entities are clones of it.
//
//     auto unit = service.CreateEntity("units/tutor-fighter/unit"); // registered, nodes built
//     auto prototype = service.ReadEntity("units/tutor-fighter/unit"); // read-only, shared
#include <map>
#include <string>
#include <string_view>

#include "config/service/config_service.h"
#include "ecs/entity.h"
#include "ecs/template.h"

namespace OstrumEcs {

class IEcsConfigService {
public:
    virtual ~IEcsConfigService() = default;
    // The prototype of a template record (read now if it was not yet). Raises ConfigError for a
    // missing key or a record that is no template.
    virtual EntityPtr ReadEntity(std::string_view key) = 0;
    // A new registered entity cloned from the prototype, ConfigPath set to the key; its node-added
    // handlers have run when this returns.
    virtual EntityPtr CreateEntity(std::string_view key) = 0;
};

class EcsConfigService : public Platform::BehaviourOf<EcsConfigService, Kolvent::Configs::BinaryConfigService>,
                         public IEcsConfigService {
public:
    EntityPtr ReadEntity(std::string_view key) override;
    EntityPtr CreateEntity(std::string_view key) override;

    // Gives an existing entity a copy of each of the record's components that it does not hold
    // yet, in property order (a component whose copy is none stays out); its own components of
    // those types are kept. Answers the entity.
    EntityPtr FillTemplateClone(const EntityPtr& entity, std::string_view key);

    // The prototype of a template: a new unregistered entity holding the template's present
    // components (the instances themselves) in property order.
    static EntityPtr CreateCacheEntity(const Template& tmpl, std::string_view key);

    bool HasPrototype(std::string_view key) const { return cachedEntities_.count(key) != 0; }

    // The entity service that the entity cache creates through: the current configuration
    // service, when it is one. Raises ConfigError when there is none.
    static EcsConfigService& Current();

protected:
    Kolvent::Configs::ConfigObject CacheConfigData(const std::string& key,
                                                   const Kolvent::Configs::ConfigFileByteData& packedRecord) override;

private:
    std::map<std::string, EntityPtr, std::less<>> cachedEntities_;
};

} // namespace OstrumEcs
