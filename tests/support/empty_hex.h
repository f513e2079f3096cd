#pragma once
#include <string>

#include "battle/battle_field_util.h"
#include "battle/battle_unit_component.h"
#include "battle/unit_kind_markers.h"
#include "battle/unit_state_markers.h"
#include "buffs/buff_components.h"
#include "ecs/ecs.h"
#include "presentation/ui_group_components.h"

namespace TestSupport {

// An empty-hex unit as the battle puts one on a free hex: active, living and grouped, ready for a
// summon to take its place.
inline OstrumEcs::EntityPtr EmptyHex() {
    OstrumEcs::EntityPtr unit = OstrumEcs::Ecs::CreateEntity(std::string("empty"));
    unit->Add<Brevane::UnitComponent>();
    unit->Add<Brevane::EmptyUnitComponent>();
    unit->Add<Brevane::HexUnitComponent>();
    unit->Add<Brevane::LivingComponent>();
    unit->Add<Brevane::BuffGroupComponent>();
    unit->Add<Brevane::UIGroupComponent>();
    unit->Add<Brevane::BattleUnitComponent>();
    unit->Add<Brevane::ActiveComponent>();
    return unit;
}

// The free hex of the field, as the player sees it: the first in grid order, none while a unit
// stands on every hex.
inline OstrumEcs::EntityPtr FreeHex() {
    const Brevane::BattleFieldComponent* field = Brevane::BattleFieldUtil::GetBattleField();
    if (!field || !field->Units) return nullptr;
    for (const auto& column : field->Units->Grid())
        for (const OstrumEcs::EntityPtr& unit : column)
            if (unit && unit->Has<Brevane::EmptyUnitComponent>() && unit->Has<Brevane::ActiveComponent>()) return unit;
    return nullptr;
}

} // namespace TestSupport
