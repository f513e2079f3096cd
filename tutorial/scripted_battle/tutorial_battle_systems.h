#pragma once
#include "battle/battle_events.h"
#include "ecs/stub.h"
#include "ecs/system.h"
#include "registry/nodes/battle.h"
#include "registry/nodes/buffs.h"
#include "registry/nodes/skills.h"
#include "registry/nodes/ui_battle.h"
#include "skills/skill_events.h"
#include "tutorial/scripted_battle/scripted_battle.h"
#include "ui/battle/input/input_events.h"

namespace Brevane::Tutorial {

// The four systems of a scripted battle, each registered switched off and on only while its
// battle's tutorial object is: the stage machine, the dialog, the input restriction and the script.
// They hold what every battle does; the battle's own content is its script (its tables).

template <class Battle>
class TutorialStageSystem : public OstrumEcs::EcsSystem {
public:
    using Frame = ScriptedBattle<Battle>;
    using StageEvent = typename Battle::StageEvent;
    using ControllerNode = typename Battle::ControllerNode;

    void ChangeCurrentStage(StageEvent& e, ControllerNode& node) { Frame::ChangeCurrentStage(e, node); }
    void SwitchStageAutomatically(StageEvent& e, ControllerNode& node) { Frame::SwitchStageAutomatically(e, node); }
    void SwitchStageByTap(TapEvent&, OstrumEcs::EntityStubNode&) { Frame::SwitchStageByTap(); }
};

template <class Battle>
class TutorialDialogSystem : public OstrumEcs::EcsSystem {
public:
    using Frame = ScriptedBattle<Battle>;
    using StageEvent = typename Battle::StageEvent;
    using ControllerNode = typename Battle::ControllerNode;

    void StartGreetingsDialog(StageEvent& e, ControllerNode& node) { Frame::StartGreetingsDialog(e, node); }
    void EndPhraseByTap(TapEvent&, OstrumEcs::EntityStubNode&) { Frame::EndPhraseByTap(); }
};

template <class Battle>
class TutorialInputRestrictionSystem : public OstrumEcs::EcsSystem {
public:
    using Frame = ScriptedBattle<Battle>;
    using StageEvent = typename Battle::StageEvent;
    using ControllerNode = typename Battle::ControllerNode;
    using SelfSkillNode = typename Battle::SelfSkillNode;
    using BattleFieldNode = Nodes::BattleLoadingSystem_BattleFieldReadyToBattleNode;
    using NotificableSkillNode = Nodes::UINotificationSystem_NotificableSkillNode;

    void ChangeRestriction(StageEvent& e, ControllerNode& node) { Frame::ChangeRestriction(e, node); }
    void ForbidSkillOnSpecificTarget(UseSkillEvent& e, SelfSkillNode&) { Frame::ForbidSkillOnSpecificTarget(e); }
    void AllowAll(EndBattleEvent&, BattleFieldNode&) { Frame::AllowAll(); }
    // Nothing in the game sends these five: refusals reach the player as in any battle.
    void ShowNoMana(NotEnoughResourceEvent& e, NotificableSkillNode&) { e.IsCanceled = true; }
    void ShowCantTargetDead(CantTargetDeadEvent& e, NotificableSkillNode&) { e.IsCanceled = true; }
    void ShowCooldown(SkillInCooldownEvent& e, NotificableSkillNode&) { e.IsCanceled = true; }
    void ShowCasting(CantCastWhenCastingEvent& e, NotificableSkillNode&) { e.IsCanceled = true; }
    void ShowForbidding(CantCastEvent& e, NotificableSkillNode&) { e.IsCanceled = true; }
};

template <class Battle>
class TutorialCustomLogicSystem : public OstrumEcs::EcsSystem {
public:
    using Frame = ScriptedBattle<Battle>;
    using StageEvent = typename Battle::StageEvent;
    using ControllerNode = typename Battle::ControllerNode;
    using BattleFieldNode = Nodes::BattleLoadingSystem_BattleFieldReadyToBattleNode;

    void ActivateCustomLogic(StageEvent& e, ControllerNode& node) { Frame::ActivateCustomLogic(e, node); }
    void HideAndBlock(BattleCountedDownEvent&, OstrumEcs::EntityStubNode&) { Frame::HideAndBlock(); }
    void HideFinger(EndBattleEvent&, BattleFieldNode&) { Frame::HideFinger(); }
    void CustomLogicByTap(TapEvent&, OstrumEcs::EntityStubNode&) { Frame::CustomLogicByTap(); }

    // The free fight's finger, for the battles that bind them (third and fourth).
    using NewTickBuffNode = Nodes::SimpleTickBuffLogicSystem_NewSimpleTickBuffNode;
    using SkillNode = Nodes::SkillSystem_SkillNode;
    using DeadNode = Nodes::EndBattleSystem_DeadNode;
    using BossMainTargetNode = Nodes::ChangeMainTargetSkillSystem_BossMainTargetNode;
    void BuffHintToDispel(OstrumEcs::NodeAddedEvent&, NewTickBuffNode& node) { Frame::BuffHintToDispel(node.EntityPtr()); }
    void HideFingerAfter(ApplySkillEvent& e, SkillNode&) { Frame::HideFingerAfter(e); }
    void RemoveFingerFromDeadUnit(OstrumEcs::NodeAddedEvent&, DeadNode& node) {
        Frame::RemoveFingerFromDeadUnit(node.EntityPtr());
    }
    // A new main target of the boss: the later battles point at nothing then.
    void SetFingerOnMainTarget(OstrumEcs::NodeAddedEvent&, BossMainTargetNode&) {}
};

} // namespace Brevane::Tutorial
