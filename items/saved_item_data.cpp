/*
 * Copies a possession between its live entity and its saved form. FromEntity reads IsEquipped from
 * the entity, but GetEntity puts no equipped component back, and neither touches IsReward.
 */
#include "items/saved_item_data.h"

#include <stdexcept>

#include "interfaces/injection.h"
#include "config/service/ecs_config_service.h"
#include "items/equipment_components.h"
#include "items/ownership_components.h"
#include "meta/level_components.h"

namespace Brevane {

SavedItemData SavedItemData::FromEntity(const OstrumEcs::Entity& entity) {
    SavedItemData data;
    data.ConfigPath = entity.ConfigPath.value_or(std::string());
    data.IsEquipped = entity.Has<EquippedComponent>();
    // An absent component leaves the optional empty, which keeps "has no count" apart from a count
    // of 0.
    if (const auto* c = entity.Get<CountComponent>()) data.Count = c->Count;
    if (const auto* l = entity.Get<LevelComponent>()) data.Level = l->Level;
    if (const auto* x = entity.Get<ExperienceComponent>()) data.Exp = x->Experience;
    return data;
}

OstrumEcs::EntityPtr SavedItemData::GetEntity() const {
    if (!Injection::CONFIG_SERVICE)
        throw std::runtime_error("the service locator holds no configuration service");
    OstrumEcs::EntityPtr entity = Injection::CONFIG_SERVICE->CreateEntity(ConfigPath);
    // A component without a saved value keeps what the record gave it; a saved value without its
    // component is dropped silently.
    if (Count)
        if (auto* c = entity->Get<CountComponent>()) c->Count = *Count;
    if (Level)
        if (auto* l = entity->Get<LevelComponent>()) l->Level = *Level;
    if (Exp)
        if (auto* x = entity->Get<ExperienceComponent>()) x->Experience = *Exp;
    return entity;
}

} // namespace Brevane
