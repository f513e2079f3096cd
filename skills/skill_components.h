#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <boost/describe.hpp>

#include "battle/coord.h"
#include "ecs/component.h"
#include "ecs/entity.h"
#include "ecs/group.h"
#include "registry/component_ids.h"

namespace Brevane {

// Marks an entity as a skill; with SourceComponent it makes the skill node the use gate runs on.
struct SkillComponent : OstrumEcs::Component<SkillComponent> {
    static constexpr int16_t TYPE_ID = 326;
};
BOOST_DESCRIBE_STRUCT(SkillComponent, (), ())

// Ties a unit (the owner) to its skills (the members).
struct SkillsGroupComponent : OstrumEcs::GroupComponentOf<SkillsGroupComponent> {
    static constexpr int16_t TYPE_ID = 328;
    using GroupComponentOf::GroupComponentOf;
};
BOOST_DESCRIBE_STRUCT(SkillsGroupComponent, (), ())

// The mana a skill takes from its caster on each accepted use.
struct ManaCostComponent : OstrumEcs::Component<ManaCostComponent> {
    static constexpr int16_t TYPE_ID = 322;
    int32_t ManaCost = 0;
};
BOOST_DESCRIBE_STRUCT(ManaCostComponent, (), (ManaCost))

// A skill fired on behalf of another skill or a buff: the cast queue never holds it and the buffs
// that answer a skill's application leave it alone.
struct SubSkillComponent : OstrumEcs::Component<SubSkillComponent> {
    static constexpr int16_t TYPE_ID = 330;
};
BOOST_DESCRIBE_STRUCT(SubSkillComponent, (), ())

// The area of a custom-area skill or aura: hex offsets in cube coordinates around the target, and
// the targeting profile record that picks the area's targets.
struct CustomAoeComponent : OstrumEcs::Component<CustomAoeComponent> {
    static constexpr int16_t TYPE_ID = 342;
    std::vector<Coord> CubicDeltaCoords;
    std::string TargetFiltersPath;
};
BOOST_DESCRIBE_STRUCT(CustomAoeComponent, (), (CubicDeltaCoords, TargetFiltersPath))

// The targets a custom-area skill fixed when its cast started; the area skill kinds read them.
// A clone copies the list: the list is only ever replaced whole, never edited, so a copy behaves
// as the shared list would.
struct CastTargetDefinitionComponent : OstrumEcs::Component<CastTargetDefinitionComponent> {
    static constexpr int16_t TYPE_ID = 306;
    std::vector<OstrumEcs::EntityPtr> Targets;
};
BOOST_DESCRIBE_STRUCT(CastTargetDefinitionComponent, (), (Targets))

} // namespace Brevane
