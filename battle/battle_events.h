#pragma once
#include <cstdint>
#include <memory>
#include <utility>

#include "battle/battle_config.h"
#include "battle/coord.h"
#include "ecs/entity.h"
#include "ecs/event.h"
#include "registry/event_ids.h"

namespace Brevane {

// Sent to the stub entity: puts a new unit from the record on the hex of a running battle; the
// new active unit is answered in NewUnitResult.
struct AddUnitToBattleEvent : OstrumEcs::EventOf<AddUnitToBattleEvent> {
    static constexpr int16_t TYPE_ID = 5;
    std::string UnitConfigPath;
    Coord BattleFieldCoord;
    OstrumEcs::EntityPtr NewUnitResult;

    AddUnitToBattleEvent(std::string unitConfigPath, Coord battleFieldCoord)
        : UnitConfigPath(std::move(unitConfigPath)), BattleFieldCoord(battleFieldCoord) {}
};

// Sent to the stub entity when the countdown ends: the fight starts.
struct BattleCountedDownEvent : OstrumEcs::EventOf<BattleCountedDownEvent> {
    static constexpr int16_t TYPE_ID = 6;
};

// Sent to the battlefield entity once the boss and the units of a battle are made and placed.
struct BattleEntitiesLoadedEvent : OstrumEcs::EventOf<BattleEntitiesLoadedEvent> {
    static constexpr int16_t TYPE_ID = 7;
};

// Sent to the stub entity when the battle screen is loaded and the units are active: the
// countdown starts.
struct BattleUILoadedEvent : OstrumEcs::EventOf<BattleUILoadedEvent> {
    static constexpr int16_t TYPE_ID = 8;
};

// Sent to the battlefield entity once, when the battle is won or lost.
struct EndBattleEvent : OstrumEcs::EventOf<EndBattleEvent> {
    static constexpr int16_t TYPE_ID = 9;
    bool IsWin = false;

    explicit EndBattleEvent(bool isWin) : IsWin(isWin) {}
};

// Sent to the battlefield entity by a start handler: the loading routine begins.
struct LoadBattleEntitiesEvent : OstrumEcs::EventOf<LoadBattleEntitiesEvent> {
    static constexpr int16_t TYPE_ID = 10;
};

// Asks the battle loader, through the stub entity, for a battle outside campaign and tutorial.
struct LoadSimpleBattleEvent : OstrumEcs::EventOf<LoadSimpleBattleEvent> {
    static constexpr int16_t TYPE_ID = 12;
    int32_t Level = 0;
    std::shared_ptr<const Brevane::BattleConfig> BattleConfig;

    LoadSimpleBattleEvent(int32_t level, std::shared_ptr<const Brevane::BattleConfig> battleConfig)
        : Level(level), BattleConfig(std::move(battleConfig)) {}
};

// Sent to the stub entity: the ended battle leaves the field.
struct UnloadBattleEvent : OstrumEcs::EventOf<UnloadBattleEvent> {
    static constexpr int16_t TYPE_ID = 14;
};

// Mana to add to a unit (negative to spend), clamped to [0, MaxMana].
struct ManaChangeEvent : OstrumEcs::EventOf<ManaChangeEvent> {
    static constexpr int16_t TYPE_ID = 60;
    float Delta = 0.0f;

    explicit ManaChangeEvent(float delta) : Delta(delta) {}
};

// Raises (or lowers) a unit's maximum mana, and its default mana with IsNeedToChangeDefault.
struct ManaMaxChangeEvent : OstrumEcs::EventOf<ManaMaxChangeEvent> {
    static constexpr int16_t TYPE_ID = 61;
    float Delta = 0.0f;
    bool IsNeedToChangeDefault = false;

    ManaMaxChangeEvent(float delta, bool isNeedToChangeDefault)
        : Delta(delta), IsNeedToChangeDefault(isNeedToChangeDefault) {}
};

// Registered for its id; nothing sends or handles it.
struct ManaMaxChangedEvent : OstrumEcs::EventOf<ManaMaxChangedEvent> {
    static constexpr int16_t TYPE_ID = 62;
    int32_t Delta = 0;

    explicit ManaMaxChangedEvent(int32_t delta) : Delta(delta) {}
};

// Changes the seconds between a unit's regeneration ticks.
struct ManaRegenChangeEvent : OstrumEcs::EventOf<ManaRegenChangeEvent> {
    static constexpr int16_t TYPE_ID = 63;
    float Delta = 0.0f;

    explicit ManaRegenChangeEvent(float delta) : Delta(delta) {}
};

} // namespace Brevane
