/*
 * Adds entity prototypes to the configuration service. The CacheConfigData override builds one as
 * soon as the base has read a template record, so the background routine and early readers both
 * produce them. ReadEntity hands out the shared prototype, while CreateEntity and
 * FillTemplateClone copy from it and leave it unchanged.
 */
#include "config/service/ecs_config_service.h"

#include "ecs/errors.h"

namespace OstrumEcs {

using Kolvent::Configs::ConfigError;
using Kolvent::Configs::ConfigObject;

// The slot holds the base type, so the cast gives null both for an empty slot and for a service
// without entity support.
EcsConfigService& EcsConfigService::Current() {
    auto* service = dynamic_cast<EcsConfigService*>(Kolvent::Configs::ConfigServices::Current());
    if (!service) throw ConfigError("no configuration-backed entity service is running");
    return *service;
}

ConfigObject EcsConfigService::CacheConfigData(const std::string& key,
                                               const Kolvent::Configs::ConfigFileByteData& packedRecord) {
    ConfigObject object = BinaryConfigService::CacheConfigData(key, packedRecord);
    if (const Template* tmpl = object.Class->AsTemplate(object.Object.get())) {
        if (cachedEntities_.count(key)) throw EcsError("a second prototype for \"" + key + "\"");
        cachedEntities_.emplace(key, CreateCacheEntity(*tmpl, key));
    }
    return object;
}

EntityPtr EcsConfigService::CreateCacheEntity(const Template& tmpl, std::string_view key) {
    auto entity = MakeEntity();
    entity->ConfigPath = std::string(key);
    for (const auto& component : tmpl.PresentComponents()) entity->AddComponent(component);
    return entity;
}

EntityPtr EcsConfigService::ReadEntity(std::string_view key) {
    if (auto it = cachedEntities_.find(key); it != cachedEntities_.end()) return it->second;
    // Every template record gets its prototype when it is read, so a record read already without
    // one is no template.
    if (IsCached(key)) throw ConfigError("the record \"" + std::string(key) + "\" is no template");
    // Asking for the Template type rejects other records before they are read. The lookup below
    // relies on the CacheConfigData override having filed the prototype during this call.
    DeserializeToCache(key, std::type_index(typeid(Template)), "Template");
    return cachedEntities_.at(std::string(key));
}

EntityPtr EcsConfigService::CreateEntity(std::string_view key) {
    EntityPtr clone = ReadEntity(key)->Clone();
    clone->ConfigPath = std::string(key);
    return clone;
}

EntityPtr EcsConfigService::FillTemplateClone(const EntityPtr& entity, std::string_view key) {
    EntityPtr prototype = ReadEntity(key);
    // If the prototype has three components and the entity already holds one of those types, only
    // the other two are cloned and added.
    for (const auto& component : prototype->GetAllComponents()) {
        if (entity->HasComponent(component->TypeId())) continue;
        if (auto copy = component->Clone()) entity->AddComponent(copy);
    }
    return entity;
}

} // namespace OstrumEcs
