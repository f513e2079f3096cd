/*
 * Turns configuration records into the first live entities and keeps them in the controller's
 * runtime state; InitConfigService has to run before CreateInitialEntities, which reads the user
 * record through the same service, while CreateSessionEntity needs neither.
 */
#include "app/initial_entities_controller.h"

#include <optional>
#include <stdexcept>

#include "items/item_events.h"
#include "meta/default_hero_config.h"
#include "interfaces/injection.h"
#include "battle/self_component.h"
#include "config/service/ecs_config_service.h"
#include "ecs/ecs.h"
#include "items/user_components.h"
#include "services/session_components.h"

namespace Brevane {
namespace {

OstrumEcs::IEcsConfigService& ConfigService() {
    // Throws instead of returning null, so callers can use the result unchecked.
    if (!Injection::CONFIG_SERVICE) throw std::runtime_error("the service locator holds no configuration service");
    return *Injection::CONFIG_SERVICE;
}

} // namespace

void InitialEntitiesController::InitConfigService() {
    // The slot is typed for making entities, while Init belongs to the record-reading interface,
    // hence the cast across.
    auto* service = dynamic_cast<Kolvent::Configs::IConfigService*>(&ConfigService());
    if (!service) throw std::runtime_error("the configuration service in the locator cannot read records");
    service->Init();
}

void InitialEntitiesController::CreateInitialEntities() {
    OstrumEcs::EntityPtr user = ConfigService().CreateEntity(USER_CONFIG);
    user->Add<SelfComponent>();
    std::shared_ptr<UserGroupComponent> group = user->GetShared<UserGroupComponent>();
    // Checked before user_ is stored, so a failure here leaves UserEntity() as it was.
    if (!group) throw std::runtime_error(std::string("the \"") + USER_CONFIG + "\" record has no UserGroupComponent");
    *user_ = user;

    const std::shared_ptr<const DefaultHeroConfig> config = DefaultHeroConfig::INSTANCE();
    for (const SavedItemData& item : config->DefaultUserItems) {
        OstrumEcs::EntityPtr entity = item.GetEntity();
        // Giving precedes equipping, so the item is handed to the group before that group equips
        // it.
        entity->SendEvent(GiveEvent(group, user));
        entity->SendEvent(EquipEvent(group, std::nullopt));
        defaultItems_->push_back(entity);
    }
    // These receive neither event and so stay unowned.
    for (const SavedItemData& item : config->NotUserItems) notUserItems_->push_back(item.GetEntity());
}

void InitialEntitiesController::CreateSessionEntity() {
    OstrumEcs::EntityPtr session = OstrumEcs::Ecs::CreateEntity(std::string(SESSION_ENTITY));
    session->Add<SessionComponent>();
    *session_ = std::move(session);
}

} // namespace Brevane
