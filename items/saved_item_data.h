#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include <boost/describe.hpp>

#include "ecs/entity.h"

namespace Brevane {

// The saved form of one possession (item, hero, currency, perk ...).
struct SavedItemData {
    std::string ConfigPath;
    bool IsEquipped = false;
    std::optional<int64_t> Exp;
    std::optional<int64_t> Count;
    std::optional<int32_t> Level;
    bool IsReward = false;

    // The saved form of an entity: its configuration path, whether it is equipped, and its count,
    // level and experience where it has those components.
    static SavedItemData FromEntity(const OstrumEcs::Entity& entity);

    // A registered entity cloned from ConfigPath through the configuration service, with Count,
    // Level and Exp written into its count, level and experience components where both the value
    // and the component are present.
    OstrumEcs::EntityPtr GetEntity() const;
};
BOOST_DESCRIBE_STRUCT(SavedItemData, (), (ConfigPath, IsEquipped, Exp, Count, Level, IsReward))

} // namespace Brevane
