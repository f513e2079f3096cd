/*
 * Rebuilds an item's entity from its configuration and lays the saved numbers over it.
 */
#include "app/saved_item_data.h"

#include <stdexcept>

#include "app/injection.h"
#include "config/service/ecs_config_service.h"
#include "items/ownership_components.h"
#include "meta/level_components.h"

namespace Brevane {

OstrumEcs::EntityPtr SavedItemData::GetEntity() const {
    if (!Injection::CONFIG_SERVICE) throw std::runtime_error("the service locator holds no configuration service");
    OstrumEcs::EntityPtr entity = Injection::CONFIG_SERVICE->CreateEntity(ConfigPath);
    // An absent number keeps the configured value, while a saved 0 still overwrites it. A number
    // whose component the entity lacks is dropped.
    if (Count)
        if (auto* c = entity->Get<CountComponent>()) c->Count = *Count;
    if (Level)
        if (auto* l = entity->Get<LevelComponent>()) l->Level = *Level;
    if (Exp)
        if (auto* x = entity->Get<ExperienceComponent>()) x->Experience = *Exp;
    return entity;
}

} // namespace Brevane
