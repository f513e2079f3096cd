/*
 * Narrows the player's input during the two swipe lessons in two ways: a table closes segments of
 * the skill circle by stage, and a target rule cancels the lesson's skill on a wrong unit. Both
 * the rule and the pointing finger take their unit from LessonTarget, which starts from fixed
 * frame coordinates and falls back to another living party member. Nothing is remembered between
 * calls, so the answer follows deaths during the lesson.
 */
#include "tutorial/scripted_battle/priest_fourth_tutorial_input_restriction_system.h"

#include "battle/health_components.h"
#include "battle/unit_kind_markers.h"
#include "battle/unit_state_markers.h"
#include "classes/priest/priest_hot_skills.h"
#include "presentation/ui_group_components.h"
#include "skills/kinds/dispel_mana_skill_components.h"
#include "tutorial/scripted_battle/priest_fourth_tutorial_stage_system.h"
#include "ui/battle/input/circle_input_controller.h"

namespace Brevane::Tutorial {

using OstrumEcs::Ecs;
using OstrumEcs::EntityPtr;
using Stages = PriestFourthTutorialStages;
using System = PriestFourthTutorialInputRestrictionSystem;

PriestFourthTutorialInputRestrictionSystem::PriestFourthTutorialInputRestrictionSystem() {
    FillScript(PriestFourthTutorial::Script());
}

void System::FillScript(TutorialBattleScript<PriestFourthTutorial>& script) {
    // Each row lists the segments to close, and an empty row closes none. USE_DISPEL closes 0 to 3
    // and so leaves slot 4, where the dispel sits.
    script.restrictions = {
        {Stages::INITIALIZE, {}},
        {Stages::USE_HOT, {0, 1, 3}},
        {Stages::WAIT_FOR_STRONG_HIT_2, {}},
        {Stages::USE_DISPEL, {0, 1, 2, 3}},
        {Stages::FIGHT, {}},
    };
}

// The pointer leads into the frame's own component: the caller does not own it and has to check it
// for null.
UnitUIPositionComponent* System::FrameAt(int32_t x, int32_t y) {
    for (const auto& node : Ecs::NodesOf<Nodes::BattleUISystem_UnitUINode>()) {
        auto& position = node->Get<UnitUIPositionComponent>();
        if (position.x == x && position.y == y) return &position;
    }
    return nullptr;
}

bool System::IsLivingPartyMember(const EntityPtr& unit) {
    // Health is checked as well as the marker, so a unit at 0 health that is not yet marked dead
    // already counts as fallen. A unit without a health component does not count as living.
    if (!unit || !unit->Has<PartyMemberComponent>() || unit->Has<DeadComponent>()) return false;
    const HealthComponent* health = unit->Get<HealthComponent>();
    return health && health->CurrentHealth > 0.0f;
}

EntityPtr System::LessonTarget(int32_t x, int32_t y) {
    EntityPtr marked;
    for (const auto& node : Ecs::NodesOf<Nodes::BattleUISystem_UnitUINode>()) {
        const auto& position = node->Get<UnitUIPositionComponent>();
        if (position.x != x || position.y != y) continue;
        marked = node->Get<EntityLinkComponent>().LinkedEntity;
        break;
    }
    // If no frame matched, marked is still empty; the check answers false for that and the search
    // below takes over.
    if (IsLivingPartyMember(marked)) return marked;
    for (const auto& node : Ecs::NodesOf<Nodes::BattleUISystem_UnitUINode>()) {
        const EntityPtr unit = node->Get<EntityLinkComponent>().LinkedEntity;
        if (IsLivingPartyMember(unit)) return unit;
    }
    return nullptr;
}

bool System::Forbids(const Controller& controller, const EntityPtr& skill, const EntityPtr& target) {
    if (!skill) return false;
    // Only the lesson's own skill is bound to the target; other skills pass this rule. With no
    // living party member the lesson target is null, so a use on any unit is refused.
    if (controller.CurrentStage == Stages::USE_HOT && skill->Has<PriestHotSkillComponent>())
        return target != LessonTarget(HOT_X, HOT_Y);
    if (controller.CurrentStage == Stages::USE_DISPEL && skill->Has<DispelSkillComponent>())
        return target != LessonTarget(DISPEL_X, DISPEL_Y);
    return false;
}

void System::ForbidSkillOnSpecificTarget(UseSkillEvent& e, SelfSkillNode& node) {
    const Controller* controller = Frame::ControllerNow();
    // The flag is only ever raised here, so a cancellation made by another handler is kept.
    if (controller && Forbids(*controller, node.EntityPtr(), e.Target)) e.IsCanceled = true;
}

void System::ChangeStageBySkillUse(ApplySkillEvent&, SelfSkillNode& node) {
    Controller* controller = Frame::ControllerNow();
    if (!controller || controller->CurrentStage != Stages::WAIT_FOR_STRONG_HIT || !controller->InputController) return;
    if (node.EntityPtr()->ConfigPath.value_or("") != PriestFourthTutorialStageSystem::FIRST_STRONG_HIT_SKILL) return;
    controller->InputController->AddRestriction({0, 1, 2, 3});
}

} // namespace Brevane::Tutorial
