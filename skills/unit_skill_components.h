#pragma once
#include <memory>
#include <string>
#include <vector>

#include <boost/describe.hpp>

#include "ecs/component.h"
#include "ecs/entity.h"
#include "ecs/group.h"
#include "registry/component_ids.h"

namespace Brevane {

// A unit's auto-attack: the skill it uses and the factors that scale each hit.
struct AutoAttackComponent : OstrumEcs::Component<AutoAttackComponent> {
    static constexpr int16_t TYPE_ID = 408;
    std::string SkillPath;         // configuration path of the auto-attack skill
    float BaseDamageFactor = 0.0f; // the unit's share of the party's damage
    float DamageFactor = 0.0f;     // raised and lowered by the auto-attack bonus stat
    float DamageBonus = 0.0f;      // added to each entry of each hit
    OstrumEcs::EntityPtr Cache;    // the auto-attack skill entity once made

    // The cached skill belongs to this unit alone, so a clone makes its own.
    std::shared_ptr<OstrumEcs::IComponent> Clone() const override {
        auto copy = std::make_shared<AutoAttackComponent>(*this);
        copy->Cache = nullptr;
        return copy;
    }
};
BOOST_DESCRIBE_STRUCT(AutoAttackComponent, (), (SkillPath, BaseDamageFactor, DamageFactor, DamageBonus, Cache))

// A unit's factor on its cast durations (below 1 is faster).
struct CastSpeedComponent : OstrumEcs::Component<CastSpeedComponent> {
    static constexpr int16_t TYPE_ID = 414;
    float CastDurationFactor = 1.0f; // neutral until records, buffs and perks change it
};
BOOST_DESCRIBE_STRUCT(CastSpeedComponent, (), (CastDurationFactor))

// The stun buffs in force on a unit, in the order they took effect; stunned while not empty.
struct StunComponent : OstrumEcs::Component<StunComponent> {
    static constexpr int16_t TYPE_ID = 433;
    OstrumEcs::EntitySet Sources;
};
BOOST_DESCRIBE_STRUCT(StunComponent, (), (Sources))

// The silence buffs in force on a unit, in the order they took effect; silenced while not empty.
struct SilenceComponent : OstrumEcs::Component<SilenceComponent> {
    static constexpr int16_t TYPE_ID = 430;
    OstrumEcs::EntitySet Sources;

    // A clone starts unsilenced.
    std::shared_ptr<OstrumEcs::IComponent> Clone() const override { return OstrumEcs::NewComponent<SilenceComponent>(); }
};
BOOST_DESCRIBE_STRUCT(SilenceComponent, (), (Sources))

// The configuration paths from which a unit's skills are built, in order.
struct SkillsConfigsComponent : OstrumEcs::Component<SkillsConfigsComponent> {
    static constexpr int16_t TYPE_ID = 431;
    std::vector<std::string> SkillsConfigPaths;
};
BOOST_DESCRIBE_STRUCT(SkillsConfigsComponent, (), (SkillsConfigPaths))

// A summoned unit.
struct SummonedUnitComponent : OstrumEcs::Component<SummonedUnitComponent> {
    static constexpr int16_t TYPE_ID = 434;
};
BOOST_DESCRIBE_STRUCT(SummonedUnitComponent, (), ())

// The unit the boss currently holds as its main target; at most one unit holds it.
struct BossMainTargetComponent : OstrumEcs::Component<BossMainTargetComponent> {
    static constexpr int16_t TYPE_ID = 411;
};
BOOST_DESCRIBE_STRUCT(BossMainTargetComponent, (), ())

} // namespace Brevane
