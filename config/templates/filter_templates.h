/*
 * Declares at compile time which components a targeting record may fill. The three kinds share no
 * base beyond Template and nothing here runs: each passes itself, its base and its component list
 * to TemplateOf, then adds the full name that records use for the kind. That name is a literal
 * separate from the struct's own, so renaming a struct leaves the string, and the records that use
 * it, unchanged.
 */
#pragma once
#include <string_view>

#include "registry/component_ids.h"
#include "ecs/template.h"

// Target filters, targeting profiles of custom skill areas and conditions. Other records name them by
// path; the entity made from one answers a query event through the components its record holds.

namespace Brevane::Templates {

struct FilterTemplate : OstrumEcs::TemplateOf<FilterTemplate, OstrumEcs::Template,
        NegativeComponent,
        CachableEntityComponent,
        AggroFilterComponent,
        AllyFilterComponent,
        BossTargetFilterComponent,
        BuffedTargetFilterComponent,
        MainTargetFilterComponent,
        MaxHPFilterComponent,
        MinHPFilterComponent,
        PlayerFilterComponent,
        RandomFilterComponent,
        SelfFilterComponent,
        SpecificPlaceFilterComponent,
        UnitClassFilterComponent,
        ClosestFilterComponent,
        EmptyHexFilterComponent,
        HPFilterComponent,
        SummonFilterComponent,
        DispellableFilterComponent,
        CounterTriggerUnitFilterComponent,
        TotemFilterComponent> {
    static constexpr std::string_view FULL_NAME = "Brevane.Templates.FilterTemplate";
};

// All six components are also properties of SkillTemplate, so an area profile holds the same sort
// of targeting data as a skill. CanTargetEnemyComponent is found on the skill only.
struct CustomAoeFilterTemplate : OstrumEcs::TemplateOf<CustomAoeFilterTemplate, OstrumEcs::Template,
        CanTargetUnitComponent,
        CanTargetEmptyComponent,
        CanTargetDeadComponent,
        CanTargetTotemComponent,
        AITargetComponent,
        CanBeCastedByDeadComponent> {
    static constexpr std::string_view FULL_NAME = "Brevane.Templates.CustomAoeFilterTemplate";
};

struct ConditionTemplate : OstrumEcs::TemplateOf<ConditionTemplate, OstrumEcs::Template,
        ConditionComponent,
        AllClassesNotFullHealthConditionComponent,
        AllClassesWithZeroHealthConditionComponent> {
    static constexpr std::string_view FULL_NAME = "Brevane.Templates.ConditionTemplate";
};

} // namespace Brevane::Templates
