/*
 * Supplies what happens on screen and in battle at the stages of a scripted lesson: freezing time,
 * locking input, holding the boss, and moving the spotlight, finger and circle. The constructor
 * fills the shared script with a table from stage to action, and the actions work on the
 * controller they are given. Many of them undo what an earlier stage set up, so their order in the
 * lesson matters. Skill events then adjust the circle, the input lock and the finger according to
 * the current stage. The change to the player's mana regeneration is recorded on the controller
 * and taken back when the battle ends or the system is switched off.
 */
#include "tutorial/scripted_battle/priest_first_tutorial_custom_logic_system.h"

#include "battle/battle_events.h"
#include "battle/mana_components.h"
#include "battle/self_component.h"
#include "buffs/buff_events.h"
#include "buffs/buffs_utils.h"
#include "classes/priest/priest_heal_skills.h"
#include "config/service/ecs_config_service.h"
#include "buffs/buff_components.h"
#include "skills/kinds/auto_attack_components.h"
#include "ecs/group.h"
#include "platform/log.h"
#include "presentation/ui_group_components.h"
#include "registry/nodes/ui_battle.h"
#include "skills/skill_components.h"
#include "tutorial/scripted_battle/scripted_battle_common.h"
#include "ui/battle/input/circle_input_ui_controller.h"
#include "ui/battle/input/player_hex_target_ui_controller.h"
#include "ui/battle/input/unit_info_ui_controller.h"
#include "ui/screens/canvas_order_switcher.h"

namespace Brevane::Tutorial {

using OstrumEcs::Ecs;
using OstrumEcs::EntityPtr;
using Stage = PriestFirstTutorialStages;
using Controller = PriestFirstTutorialController;
using Frame = ScriptedBattle<PriestFirstTutorial>;

namespace {

void Freeze() { ScriptedBattleCommon::SetTutorialTimeScale(0.0f); }
void Release() { ScriptedBattleCommon::SetTutorialTimeScale(1.0f); }

// An empty reference is skipped, so a stage still runs its other steps when a scene object is not
// set.
void SetActive(const Platform::Ref<Platform::SceneObject>& object, bool active) {
    if (object) object->SetActive(active);
}

void LockInput(Controller& c, bool locked) {
    if (c.CircleInputUIController) c.CircleInputUIController->IsInputControlLocked = locked;
    if (c.UnitInfoUIController) c.UnitInfoUIController->IsInputControlLocked = locked;
}

// Without a place the fade keeps its last size and position but is still shown. Placing comes
// before Show, so the fade does not appear at its old spot first.
void FadeOn(Controller& c, const Platform::Ref<Platform::SceneObject>& place, UI::TutorialUIFadeShapeType shape) {
    if (!c.TutorialFade) return;
    if (place) c.TutorialFade->SetSizeAndPosition(place->Rect());
    c.TutorialFade->SetShape(shape);
    c.TutorialFade->Show();
}

// Null when no node matches, so callers test the result before use.
EntityPtr PlayerUnit() {
    const auto node = Ecs::FirstNode<Nodes::BattleUISystem_ActivePlayerUnitNode>();
    return node ? node->EntityPtr() : nullptr;
}

// The finger comes back to a wounded unit a while after the player's own cast, unless it already
// points somewhere or the lesson has moved on.
void PointAgainLater(Controller& c, float delay, Stage stage) {
    // A later cast does not cancel an earlier wait: with a delay of 3, casts at 0 and 1 seconds
    // lead to checks at 3 and 4 seconds. The stage is copied at the time of the call and compared
    // when the wait is over.
    Frame::AfterGameDelay(c, delay, [stage](Controller& live) {
        if (live.CurrentStage != stage) return;
        if (live.FingerHelper && live.FingerHelper->IsActive()) return;
        ScriptedBattleCommon::SetFingerOnWoundedUnit(live.FingerHelper.Get());
    });
}

// Undoes the circle mode that UseFirstHeal put on the hex. The animation goes back to default
// before the circle is hidden.
void HideCircleOffHex(Controller& c) {
    if (auto* circle = c.CircleInputUIController.Get()) {
        circle->PlayHexDefaultModeAnimation();
        circle->Hide();
    }
}

void Initialize(Controller& c) {
    SetActive(c.BossQueue, false);
    SetActive(c.PauseButton, false);
    if (c.Hint) c.Hint->Show();
    LockInput(c, true);
}

// The freeze that starts a quarter of a second later is lifted by the Release in UseFirstHeal.
void UnitHexHint(Controller& c) {
    if (auto* hex = PriestFirstTutorialCustomLogicSystem::GetPlayerUnitHexTargetController())
        hex->SetUnitSelectedByLayoutOrder(true);
    // Acts whatever the stage by then: the spotlight waits for the phrase to begin.
    Frame::AfterGameDelay(c, 0.25f, [](Controller& live) {
        Freeze();
        FadeOn(live, live.PlayerHexFadePosition, UI::TutorialUIFadeShapeType::NONE);
        SetActive(live.PlayerImageForDialog, true);
    });
}

void UseFirstHeal(Controller& c) {
    PlayerHexTargetUIController* hex = PriestFirstTutorialCustomLogicSystem::GetPlayerUnitHexTargetController();
    // The moving hint needs both the circle and the hex. If either is absent, the rest of the
    // stage still runs, so time does not stay frozen.
    if (auto* circle = c.CircleInputUIController.Get(); circle && hex) {
        const Platform::SceneObject* rest = circle->SkillCirclePosition();
        // The hint starts at the circle's resting place. Without one it starts at the hex itself,
        // so start and goal are the same point.
        const Platform::Vector2 from = rest ? rest->Rect().Position() : hex->Owner().Rect().Position();
        circle->ShowHintWithMove(from, hex->Owner().Rect().Position(), false);
        circle->PlayHexCircleModeAnimation(&hex->Owner(), false);
    }
    Frame::HideSpotlight(c);
    // The boss is held before time runs again, so it gets no moment to act in between. It stays
    // held until BossHitsPlayerThenDamageDealer.
    ScriptedBattleCommon::HoldBoss();
    Release();
    Frame::AfterGameDelay(c, 2.0f, [](Controller& live) {
        // The player may have moved the lesson on within the two seconds, and then no finger is
        // wanted.
        if (live.CurrentStage != Stage::USE_FIRST_HEAL || !live.FingerHelper) return;
        if (live.PlayerHexFadePosition) live.FingerHelper->SetPosition(live.PlayerHexFadePosition->Rect().Position());
        live.FingerHelper->PlaySwipeUp();
    });
}

void HealToFull(Controller& c) {
    Release();
    SetActive(c.PlayerImageForDialog, true);
    Frame::HideSpotlight(c);
}

void ManaHint(Controller& c) {
    Freeze();
    SetActive(c.PlayerImageForDialog, true);
    FadeOn(c, c.PlayerManaFadePosition, UI::TutorialUIFadeShapeType::CIRCLE);
    Frame::HideFingerOf(c);
}

// Takes down what ManaHint put up and lets time run again. FillScript registers it as the tap
// action of that same stage.
void ManaHintTap(Controller& c) {
    Release();
    SetActive(c.PlayerImageForDialog, false);
    Frame::HideSpotlight(c);
    Frame::HideFingerOf(c);
}

void AllyAppear(Controller& c) {
    // Acts whatever the stage by then: the allies' phrase plays over a frozen field.
    Frame::AfterGameDelay(c, 1.0f, [](Controller&) { Freeze(); });
    Frame::HideSpotlight(c);
    // Changed by a difference, not set: the hero keeps its own regeneration past this battle, and
    // any buff on it reverts from what it added.
    if (const EntityPtr player = PlayerUnit()) {
        // With a lesson rate of 5 and an own rate of 2, the recorded change is 3. If a buff adds 1
        // meanwhile, taking 3 from 6 leaves 3, which is the own rate plus the buff.
        // ManaRegenChangedOn also guards a repeated stage: a second pass would measure the raised
        // rate, record 0 and lose the amount to give back.
        if (auto* mana = player->Get<ManaComponent>(); mana && !c.ManaRegenChangedOn) {
            c.ManaRegenChange = PriestFirstTutorialCustomLogicSystem::LESSON_MANA_REGEN - mana->Regen;
            mana->Regen += c.ManaRegenChange;
            c.ManaRegenChangedOn = player;
        }
    }
    Frame::HideFingerOf(c);
    SetActive(c.PlayerImageForDialog, true);
    for (const auto& ally : PriestFirstTutorialCustomLogicSystem::Allies())
        Ecs::STUB()->SendEvent(AddUnitToBattleEvent(ally.path, ally.hex));
}

void AllyDamageHint(Controller& c) {
    if (const EntityPtr boss = ScriptedBattleCommon::Boss()) {
        // Joins the boss's buffs directly: no same-buff test and no sources.
        EntityPtr buff;
        // A failure is only logged: buff stays null, and the lesson goes on without the
        // provocation.
        try {
            buff = OstrumEcs::EcsConfigService::Current().CreateEntity(PriestFirstTutorialCustomLogicSystem::PROVOCATION);
        } catch (const std::exception& ex) {
            Platform::Log::Error(std::string("PriestFirstTutorial: no provocation: ") + ex.what());
        }
        const auto group = boss->GetShared<BuffGroupComponent>();
        // A buff that was created but has no group to join is removed, so that no stray entity
        // stays behind.
        if (buff && group) buff->SendEvent(AddBuffEvent(group, std::nullopt));
        else if (buff) Ecs::RemoveEntity(buff);
    }
    Release();
    if (c.BossHealthOrderSwitcher) c.BossHealthOrderSwitcher->SwitchOrder(false);
    Frame::DimScreen(c);
    SetActive(c.PlayerImageForDialog, false);
    if (c.TutorialArrow) {
        c.TutorialArrow->Show();
        if (c.BossHealthTutorialArrowPosition) c.TutorialArrow->Set(c.BossHealthTutorialArrowPosition->Rect());
    }
}

// Reverses AllyDamageHint: the health bar's order, the dimmed screen and the arrow all go back.
// Letting the boss go here is what allows the hits of this stage.
void BossHitsPlayerThenDamageDealer(Controller& c) {
    SetActive(c.PlayerImageForDialog, false);
    if (c.BossHealthOrderSwitcher) c.BossHealthOrderSwitcher->SwitchOrder(true);
    Frame::HideSpotlight(c);
    ScriptedBattleCommon::ReleaseBoss();
    if (c.TutorialArrow) c.TutorialArrow->Hide();
}

// Ends the provocation that AllyDamageHint started, and lifts the freeze of the boss target hint.
// The boss is held again so that the player can heal without new hits, until Battle lets it go.
void HealAlliesToFull(Controller& c) {
    if (const EntityPtr boss = ScriptedBattleCommon::Boss())
        BuffsUtils::EndBuff(boss, PriestFirstTutorialCustomLogicSystem::PROVOCATION, false);
    Release();
    ScriptedBattleCommon::HoldBoss();
    PointAgainLater(c, 3.0f, Stage::HEAL_ALLIES_TO_FULL);
}

// Opens the free part of the fight: the provocation returns, the boss is let go and the input lock
// is lifted. The finger set here needs no cast first, while later ones follow the player's casts
// through ChangeStageBySkillUse.
void Battle(Controller& c) {
    if (const EntityPtr boss = ScriptedBattleCommon::Boss())
        BuffsUtils::ApplyBuff(boss, PriestFirstTutorialCustomLogicSystem::PROVOCATION, {});
    ScriptedBattleCommon::ReleaseBoss();
    LockInput(c, false);
    Frame::AfterGameDelay(c, 3.0f, [](Controller& live) {
        ScriptedBattleCommon::SetFingerOnWoundedUnit(live.FingerHelper.Get());
    });
}

} // namespace

PriestFirstTutorialCustomLogicSystem::PriestFirstTutorialCustomLogicSystem() { FillScript(PriestFirstTutorial::Script()); }

// Assigns whole tables instead of adding to them, so building the system again replaces the
// entries and does not double them.
void PriestFirstTutorialCustomLogicSystem::FillScript(TutorialBattleScript<PriestFirstTutorial>& script) {
    script.actions = {
        {Stage::INITIALIZE, Initialize},
        {Stage::BOSS_FIRST_HIT, [](Controller&) { ScriptedBattleCommon::ReleaseBoss(); }},
        {Stage::UNIT_HEX_HINT, UnitHexHint},
        {Stage::USE_FIRST_HEAL, UseFirstHeal},
        {Stage::HEAL_TO_FULL, HealToFull},
        {Stage::MANA_HINT, ManaHint},
        {Stage::ALLY_APPEAR, AllyAppear},
        {Stage::ALLY_DAMAGE_HINT, AllyDamageHint},
        {Stage::BOSS_MUDA_MUDA_HIT_PLAYER_THEN_DD, BossHitsPlayerThenDamageDealer},
        {Stage::BOSS_TARGET_HINT, [](Controller&) { Freeze(); }},
        {Stage::HEAL_ALLIES_TO_FULL, HealAlliesToFull},
        {Stage::PREPARE_FOR_BATTLE, [](Controller& c) { LockInput(c, true); }},
        {Stage::BATTLE, Battle},
    };
    script.tapActions = {{Stage::MANA_HINT, ManaHintTap}};
}

// Four fighters and one tank, each with its starting hex. AllyAppear sends one event per entry, so
// a repeated path means another unit of that kind. The list is built once, and the returned
// reference stays valid.
const std::vector<PriestFirstTutorialCustomLogicSystem::Ally>& PriestFirstTutorialCustomLogicSystem::Allies() {
    static const std::vector<Ally> allies = {
        {"units/tutor-fighter/unit", {2, 1, 0}}, {"units/tutor-tank/unit", {1, 0, 0}},
        {"units/tutor-fighter/unit", {0, 1, 0}}, {"units/tutor-fighter/unit", {0, 2, 0}},
        {"units/tutor-fighter/unit", {2, 2, 0}},
    };
    return allies;
}

// Gives null when there is no player unit or it has no UI position component, so callers must
// check the result.
PlayerHexTargetUIController* PriestFirstTutorialCustomLogicSystem::GetPlayerUnitHexTargetController() {
    const EntityPtr player = PlayerUnit();
    auto* frame = player ? player->Get<UnitUIPositionComponent>() : nullptr;
    return frame ? frame->Owner().GetBehaviour<PlayerHexTargetUIController>() : nullptr;
}

void PriestFirstTutorialCustomLogicSystem::Activate() { controller_ = Frame::ControllerNow(); }

void PriestFirstTutorialCustomLogicSystem::Deactivate() {
    // The controller's entity may already be leaving: take the controller kept at switch-on.
    if (auto* controller = controller_.Get()) GiveBackManaRegen(*controller);
    controller_ = nullptr;
}

// Can be called repeatedly: clearing ManaRegenChangedOn makes the next call return at once, so the
// end of the battle and Deactivate cannot both subtract the change. The record is cleared even
// when the unit no longer has a mana component.
void PriestFirstTutorialCustomLogicSystem::GiveBackManaRegen(Controller& controller) {
    if (!controller.ManaRegenChangedOn) return;
    if (auto* mana = controller.ManaRegenChangedOn->Get<ManaComponent>()) mana->Regen -= controller.ManaRegenChange;
    controller.ManaRegenChangedOn = nullptr;
    controller.ManaRegenChange = 0.0f;
}

// Sets no stage itself, but updates the helpers to suit the current one when a skill is used.
void PriestFirstTutorialCustomLogicSystem::ChangeStageBySkillUse(UseSkillEvent& e, SkillNode& node) {
    Controller* controller = Frame::ControllerNow();
    if (!controller) return;
    const EntityPtr skill = node.EntityPtr();
    const Stage stage = controller->CurrentStage;
    if (stage == Stage::HEAL_TO_FULL) {
        const auto* health = e.Target ? e.Target->Get<HealthComponent>() : nullptr;
        // Goes on only for a simple heal whose target is already at full health at this moment.
        // Another skill, no target or a target still wounded leaves the circle and the input as
        // they are.
        if (!skill->Has<PriestSimpleHealSkillComponent>() || !health || health->CurrentHealth != health->MaxHealth) return;
        HideCircleOffHex(*controller);
        LockInput(*controller, true);
    } else if (stage == Stage::HEAL_ALLIES_TO_FULL || stage == Stage::BATTLE) {
        // Only the player's own casts count. Auto attacks are left out, since each one would
        // otherwise hide the finger and start the wait again.
        if (!e.Caster || !e.Caster->Has<SelfComponent>() || skill->Has<AutoAttackSkillComponent>()) return;
        Frame::HideFingerOf(*controller);
        PointAgainLater(*controller, 3.0f, stage);
    }
}

// The circle that the first heal's lesson put on the player's hex stays until a simple heal lands.
void PriestFirstTutorialCustomLogicSystem::ChangeStageBySkillUse(ApplySkillEvent&, SkillNode& node) {
    Controller* controller = Frame::ControllerNow();
    if (controller && controller->CurrentStage == Stage::HEAL_TO_FULL &&
        node.EntityPtr()->Has<PriestSimpleHealSkillComponent>())
        HideCircleOffHex(*controller);
}

void PriestFirstTutorialCustomLogicSystem::HideFinger(EndBattleEvent&, BattleFieldNode&) {
    Frame::HideFinger();
    // The hero outlives the battle, so the regeneration is given back here without waiting for
    // Deactivate.
    if (Controller* controller = Frame::ControllerNow()) GiveBackManaRegen(*controller);
}

} // namespace Brevane::Tutorial
