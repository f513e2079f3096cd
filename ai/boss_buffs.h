#pragma once
#include <cstdint>
#include <string>
#include <utility>

#include <boost/describe.hpp>

#include "ecs/component.h"
#include "registry/component_ids.h"

namespace Brevane {

// Provocation: every living auto-attacker strikes the buff's holder once per Period (seconds).
struct BossDamageProvocationBuffComponent : OstrumEcs::Component<BossDamageProvocationBuffComponent> {
    static constexpr int16_t TYPE_ID = 40;
    float Period = 0.0f;
};
BOOST_DESCRIBE_STRUCT(BossDamageProvocationBuffComponent, (), (Period))

// Rune curse: ends at the first skill application on a rune; a wrong rune is punished with
// SkillToUse on the caster of that application.
struct MephistoCurseBuffComponent : OstrumEcs::Component<MephistoCurseBuffComponent> {
    static constexpr int16_t TYPE_ID = 41;
    std::string RuneUnitPath; // configuration path of the right rune unit
    std::string SkillToUse;   // configuration path of the punishing skill

    MephistoCurseBuffComponent() = default;
    MephistoCurseBuffComponent(std::string skillToUse, std::string runeUnitPath)
        : RuneUnitPath(std::move(runeUnitPath)), SkillToUse(std::move(skillToUse)) {}
};
BOOST_DESCRIBE_STRUCT(MephistoCurseBuffComponent, (), (RuneUnitPath, SkillToUse))

} // namespace Brevane
