#include "app/initial_entities_controller.h"

#include <stdexcept>

#include "app/injection.h"
#include "ecs/ecs.h"
#include "services/session_components.h"

namespace Brevane {

void InitialEntitiesController::InitConfigService() {
    throw std::runtime_error("the configuration service is not built yet");
}

void InitialEntitiesController::CreateInitialEntities() {
    throw std::runtime_error("the configuration service is not built yet");
}

void InitialEntitiesController::CreateSessionEntity() {
    OstrumEcs::EntityPtr session = OstrumEcs::Ecs::CreateEntity(std::string(SESSION_ENTITY));
    session->Add<SessionComponent>();
    *session_ = std::move(session);
}

} // namespace Brevane
