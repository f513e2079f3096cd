#pragma once
#include <vector>

#include "ecs/entity.h"
#include "platform/scene_object.h"

namespace Brevane {

// Creates the first entities of the game at start-up: the user entity with its default items, and
// the session entity.
class InitialEntitiesController : public Platform::BehaviourOf<InitialEntitiesController> {
public:
    static constexpr const char* USER_CONFIG = "user";
    static constexpr const char* SESSION_ENTITY = "Session";

    // Starts the background caching of the configuration records (the service in CONFIG_SERVICE).
    static void InitConfigService();
    // The user entity from the "user" record, marked as the player's own, with the default items of
    // "default-hero-config" given and equipped, and the records that stand outside the user's group.
    void CreateInitialEntities();
    void CreateSessionEntity();

    const OstrumEcs::EntityPtr& UserEntity() const { return *user_; }
    const OstrumEcs::EntityPtr& SessionEntity() const { return *session_; }
    // The entities made from the default items, in list order.
    const std::vector<OstrumEcs::EntityPtr>& DefaultItems() const { return *defaultItems_; }
    const std::vector<OstrumEcs::EntityPtr>& NotUserItems() const { return *notUserItems_; }

private:
    Platform::RuntimeState<OstrumEcs::EntityPtr> user_;
    Platform::RuntimeState<OstrumEcs::EntityPtr> session_;
    Platform::RuntimeState<std::vector<OstrumEcs::EntityPtr>> defaultItems_;
    Platform::RuntimeState<std::vector<OstrumEcs::EntityPtr>> notUserItems_;
};

} // namespace Brevane
