#include "skills/tap_skill_system.h"

#include <algorithm>

#include "skills/cooldown_components.h"
#include "skills/skill_components.h"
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
    // Asked about every living member each frame the hexes are drawn: the group is read in place,
    // and the walk ends at the first tap skill without taking a reference to it.
    const OstrumEcs::Entity* skill = nullptr;
    if (const auto* group = node.GetEntity().Get<SkillsGroupComponent>())
        OstrumEcs::EcsGroupController::GetGrouppedEntities(*group).ForEach(
            [&](uint64_t, const OstrumEcs::EntityPtr& member) {
                if (!skill && member && member->Has<TapSkillComponent>()) skill = member.get();
            });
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
