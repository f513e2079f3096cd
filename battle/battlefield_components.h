#pragma once
#include <cstdint>
#include <memory>
#include <optional>

#include <boost/describe.hpp>

#include "battle/battle_config.h"
#include "battle/hex_grid.h"
#include "ecs/entity.h"
#include "ecs/component.h"
#include "registry/component_ids.h"

namespace Brevane {

// Components of the battlefield entity "BattleField". The battle configuration and the field
// setting are shared records: clones point at the same record.

// Background of the running battle.
struct BattleBgComponent : OstrumEcs::Component<BattleBgComponent> {
    static constexpr int16_t TYPE_ID = 30;
    Backgrounds Background = Backgrounds::FOREST;
};
BOOST_DESCRIBE_STRUCT(BattleBgComponent, (), (Background))

// The configuration of the loaded battle.
struct BattleConfigComponent : OstrumEcs::Component<BattleConfigComponent> {
    static constexpr int16_t TYPE_ID = 31;
    std::shared_ptr<const Brevane::BattleConfig> BattleConfig;
};
BOOST_DESCRIBE_STRUCT(BattleConfigComponent, (), (BattleConfig))

// Marker: the battle's outcome is decided; it stays until the next battle clears the battlefield.
struct BattleEndedComponent : OstrumEcs::Component<BattleEndedComponent> {
    static constexpr int16_t TYPE_ID = 32;
};
BOOST_DESCRIBE_STRUCT(BattleEndedComponent, (), ())

// The field setting of the loaded battle and its hex grid of unit entities (none before the first
// load). A copy shares the setting and copies the grid.
struct BattleFieldComponent : OstrumEcs::Component<BattleFieldComponent> {
    static constexpr int16_t TYPE_ID = 33;
    std::shared_ptr<const Brevane::BattleFieldSetting> BattleFieldSetting;
    std::optional<HexGrid<OstrumEcs::EntityPtr>> Units;
};
BOOST_DESCRIBE_STRUCT(BattleFieldComponent, (), (BattleFieldSetting))

} // namespace Brevane
