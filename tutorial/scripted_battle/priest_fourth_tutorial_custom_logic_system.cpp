/*
 * Directs the battle stage by stage through a table of actions, each run on entering its stage.
 * What one action sets stays until a later one undoes it: the boss is held at ADD_HOT and
 * DEBUFF_HINT and let go at WAIT_FOR_STRONG_HIT_2 and FIGHT, and dimming, lifted frames and
 * changed time scales are paired across stages in the same way. The unit to point at comes from
 * the input restriction system, so the finger and the target rule agree on it. A new or moved
 * stage therefore has to keep these pairs whole.
 */
#include "tutorial/scripted_battle/priest_fourth_tutorial_custom_logic_system.h"

#include "battle/mana_components.h"
#include "presentation/ui_group_components.h"
#include "skills/cast_components.h"
#include "skills/cooldown_components.h"
#include "skills/kinds/dispel_mana_skill_components.h"
#include "skills/skill_components.h"
#include "skills/unit_skill_components.h"
#include "tutorial/scripted_battle/priest_fourth_tutorial_input_restriction_system.h"
#include "tutorial/scripted_battle/scripted_battle_common.h"
#include "tutorial/tutorial_skill_grant.h"
#include "ui/screens/canvas_order_switcher.h"

namespace Brevane::Tutorial {

using OstrumEcs::EntityPtr;
using Stages = PriestFourthTutorialStages;
using Controller = PriestFourthTutorialController;
using System = PriestFourthTutorialCustomLogicSystem;
using Restriction = PriestFourthTutorialInputRestrictionSystem;
using Common = ScriptedBattleCommon;

namespace {

// Lifts the frame at (x, y) above the spotlight, or puts it back.
void LiftFrame(int32_t x, int32_t y, bool lifted) {
    UnitUIPositionComponent* frame = Restriction::FrameAt(x, y);
    if (!frame) return;
    // SwitchOrder takes true for the normal order, hence the negation. A frame without a switcher
    // is left as it is.
    if (auto* order = frame->Owner().GetBehaviour<CanvasOrderSwitcher>()) order->SwitchOrder(!lifted);
}

// Points the finger at the unit the lesson asks for (the marked frame's, or another living one's
// once the marked unit has fallen) and plays the swipe into that lesson's segment.
void PointAtLessonTarget(Controller& controller, int32_t x, int32_t y, void (UI::FingerHelper::*swipe)()) {
    UI::FingerHelper* finger = controller.FingerHelper.Get();
    const EntityPtr target = Restriction::LessonTarget(x, y);
    // The frame at (x, y) serves only when no living party member has a frame.
    const UnitUIPositionComponent* frame = target ? target->Get<UnitUIPositionComponent>() : Restriction::FrameAt(x, y);
    if (!finger || !frame) return;
    finger->SetPosition(frame->Rect().Position());
    (finger->*swipe)();
}

void Grant(Controller& lesson, const char* record, int32_t slot) {
    TutorialSkillGrant::GrantForLesson(lesson, record, slot);
}

} // namespace

PriestFourthTutorialController::PriestFourthTutorialController() {
    PlayerGreetingsText = "tutorial.priest-4.greetings";
    PrepareForBattleText = "tutorial.priest-4.prepare-for-battle";
}

PriestFourthTutorialCustomLogicSystem::PriestFourthTutorialCustomLogicSystem() {
    // The script is one object shared by this battle's systems. Each constructor fills only its
    // own tables, so the order in which the systems are made does not matter.
    FillScript(PriestFourthTutorial::Script());
}

void System::FillScript(TutorialBattleScript<PriestFourthTutorial>& script) {
    script.actions = {
        {Stages::WAIT_FOR_STRONG_HIT, [](Controller&) { Common::ReleaseBossUnderProvocation(); }},
        {Stages::ADD_HOT,
         [](Controller& c) {
             // The boss stays held from here through USE_HOT and HOT_HINT, until
             // WAIT_FOR_STRONG_HIT_2 lets it go.
             Common::HoldBossAndEndProvocation();
             LiftFrame(Restriction::HOT_X, Restriction::HOT_Y, true);
             // Without a fade state for the skill there is nothing to put the spotlight on, so the
             // whole screen is dimmed instead.
             if (c.HotSkillFadeState) Frame::ShowSpotlight(c, c.HotSkillFadeState.Get());
             else Frame::DimScreen(c);
             // The skill has to be in its slot before USE_HOT, whose restriction leaves slot 2 as
             // the only open one among 0 to 3.
             Grant(c, HOT_SKILL, HOT_SLOT);
         }},
        {Stages::USE_HOT,
         [](Controller& c) {
             LiftFrame(Restriction::HOT_X, Restriction::HOT_Y, false);
             PointAtLessonTarget(c, Restriction::HOT_X, Restriction::HOT_Y, &UI::FingerHelper::PlaySwipeDownRight);
             Frame::HideSpotlight(c);
         }},
        {Stages::HOT_HINT,
         [](Controller& c) {
             // Delays in game time stretch with this scale: at 0.7 the 6.9 second hint timeout
             // takes about 9.9 real seconds.
             Common::SetTutorialTimeScale(HINT_TIME_SCALE);
             Frame::DimScreen(c);
             Frame::HideFingerOf(c);
             LiftFrame(Restriction::HOT_X, Restriction::HOT_Y, true);
         }},
        {Stages::WAIT_FOR_STRONG_HIT_2,
         [](Controller& c) {
             LiftFrame(Restriction::HOT_X, Restriction::HOT_Y, false);
             // The hint's slow speed has to end here, or the wait for the boss's next attack would
             // run at 0.7 as well.
             Common::SetTutorialTimeScale(1.0f);
             Frame::HideSpotlight(c);
             Common::ReleaseBossUnderProvocation();
         }},
        {Stages::DEBUFF_HINT,
         [](Controller& c) {
             Common::HoldBossAndEndProvocation();
             Common::SetTutorialTimeScale(HINT_TIME_SCALE);
             Frame::DimScreen(c);
             Frame::HideFingerOf(c);
             LiftFrame(Restriction::DISPEL_X, Restriction::DISPEL_Y, true);
         }},
        {Stages::USE_DISPEL,
         [](Controller& c) {
             Frame::HideSpotlight(c);
             LiftFrame(Restriction::DISPEL_X, Restriction::DISPEL_Y, false);
             PointAtLessonTarget(c, Restriction::DISPEL_X, Restriction::DISPEL_Y, &UI::FingerHelper::PlaySwipeDownLeft);
             // Granted before the delayed check below, which looks for the dispel in slot 4 and
             // would otherwise find nothing to use.
             Grant(c, DISPEL_SKILL, DISPEL_SLOT);
             // Time stands still for the swipe only when the dispel can be used at once: stopped
             // during a cast or a global cooldown, neither would ever end and the lesson would stay
             // locked with the boss held and the pause button hidden.
             Frame::AfterGameDelay(c, DISPEL_STOP_DELAY, [](Controller& live) {
                 // The stage is checked again because the dispel may already have led on to
                 // PREPARE_TO_FIGHT. That stage restores the speed only on entry, so a later stop
                 // would last. If the dispel is not usable, time keeps running at the 0.7 set by
                 // DEBUFF_HINT.
                 if (live.CurrentStage == Stages::USE_DISPEL && DispelUsableNow())
                     Common::SetTutorialTimeScale(0.0f);
             });
         }},
        {Stages::PREPARE_TO_FIGHT,
         [](Controller& c) {
             // Has to come before the tap that leads to FIGHT: that step waits 0.5 seconds of game
             // time, which would never pass at scale 0.
             Common::SetTutorialTimeScale(1.0f);
             Frame::HideFingerOf(c);
         }},
        {Stages::FIGHT, [](Controller&) { Common::ReleaseBossUnderProvocation(); }},
    };
}

bool System::DispelUsableNow() {
    const EntityPtr player = TutorialSkillGrant::PlayerUnit();
    if (!player || player->Has<CastingCasterComponent>()) return false;
    const EntityPtr dispel = TutorialSkillGrant::SkillInSlot(player, DISPEL_SLOT);
    // Slot 4 may be empty or hold another skill, so the kind of skill is checked and not just its
    // presence.
    if (!dispel || !dispel->Has<DispelSkillComponent>() || dispel->Has<CooldowningComponent>()) return false;
    const ManaCostComponent* cost = dispel->Get<ManaCostComponent>();
    // A free skill passes without a look at mana, even for a player with no mana component.
    // Otherwise the exact amount is enough: with a cost of 30, 30 mana passes and 29 does not.
    if (!cost || cost->ManaCost <= 0) return true;
    const ManaComponent* mana = player->Get<ManaComponent>();
    return mana && mana->CurrentMana >= cost->ManaCost;
}

void System::Activate() { Frame::StartCountingCircleTaps(circleTaps_); }

void System::Deactivate() { Frame::StopCountingCircleTaps(circleTaps_); }

} // namespace Brevane::Tutorial
