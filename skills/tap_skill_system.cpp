#include "skills/tap_skill_system.h"

#include <algorithm>

#include "skills/cooldown_components.h"
#include "skills/skills_utils.h"
#include "skills/tap_skill_component.h"

namespace Brevane {

namespace {

OstrumEcs::EntityPtr TapSkillOf(const OstrumEcs::EntityPtr& member) {
    return OstrumEcs::SkillsUtils::FirstSkill(
        member, [](const OstrumEcs::Entity& skill) { return skill.Has<TapSkillComponent>(); });
}

} // namespace

void TapSkillSystem::CheckTapSkillAvailability(CheckTapSkillAvailabilityEvent& e, PartyMemberNode& node) {
    OstrumEcs::EntityPtr skill = TapSkillOf(node.EntityPtr());
    e.Result = skill && !skill->Has<CooldowningComponent>();
}

void TapSkillSystem::UseTapSkill(UseTapSkillEvent&, PartyMemberNode& node) {
    OstrumEcs::EntityPtr member = node.EntityPtr();
    OstrumEcs::EntityPtr skill = TapSkillOf(member);
    if (!skill) return;
    // The member is always a party member here.
    GetTargetByAIEvent query(true, member);
    skill->SendEvent(query);
    if (OstrumEcs::EntityPtr target = query.FirstResult()) skill->SendEvent(UseSkillEvent(member, target));
}

} // namespace Brevane
