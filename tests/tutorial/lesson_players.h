#pragma once
// The players of the four lessons, headless, each acting on what the screen shows: the hint panel,
// the tap indicator, the finger's hex and swipe, the circle's open segments and the health bars.
// The lessons' own tests and the whole tutorial road play with the same ones.
#include <cmath>
#include <optional>
#include <set>
#include <vector>

#include "battle/health_components.h"
#include "ecs/ecs.h"
#include "platform/input.h"
#include "platform/screen.h"
#include "platform/widgets.h"
#include "presentation/ui_group_components.h"
#include "registry/nodes/ui_battle.h"
#include "skills/cast_components.h"
#include "skills/cooldown_components.h"
#include "tests/support/battle_harness.h"
#include "tutorial/scripted_battle/priest_second_tutorial_script.h"
#include "tutorial/scripted_battle/priest_tutorial_battles.h"
#include "tutorial/tutorial_skill_grant.h"
#include "tutorial/widgets/finger_helper.h"
#include "tutorial/widgets/game_hint.h"
#include "ui/battle/input/circle_input_controller.h"
#include "ui/battle/input/input_events.h"
#include "ui/text/dialog_controller.h"

namespace TestSupport::Lessons {

using OstrumEcs::EntityPtr;

inline bool Shown(const Platform::SceneObject* object) { return object && object->ActiveInHierarchy(); }
inline void TapScreen() { OstrumEcs::Ecs::STUB()->SendEvent(Brevane::TapEvent{}); }
inline Platform::Vector2 FrameOf(const EntityPtr& unit) {
    const auto* frame = unit ? unit->Get<Brevane::UnitUIPositionComponent>() : nullptr;
    return frame ? frame->ScreenPosition().value_or(Platform::Vector2{-9999, -9999}) : Platform::Vector2{-9999, -9999};
}

// The first lesson with the mouse's own gestures: the hint panel's close button, a click on the
// background when the tap indicator shows, and a drag up from the hex the finger marks.
class FirstLessonPlayer {
public:
    explicit FirstLessonPlayer(BattleHarness& battle) : battle(battle) {}

    // One move; healsInFreeFight false stops healing once the free fight has begun. Answers
    // whether the player did something (the move's own frames were stepped).
    bool Act(bool healsInFreeFight) {
        auto& views = battle.Main().tutorialControllers;
        if (Shown(&views.hint->Owner())) {
            views.hint->Owner().FindChild("Close")->GetBehaviour<Platform::Button>()->Click();
            ++hintCloses;
            return true;
        }
        const bool freeFight = views.first->CurrentStage == Brevane::PriestFirstTutorialStages::BATTLE;
        const bool heals = healsInFreeFight || !freeFight;
        if (views.finger->IsActive() && heals && battle.Frame() >= nextDrag) {
            const Platform::Vector2 marked = views.finger->objectToMove->Rect().Position();
            if (!ownHex) ownHex = marked; // the finger shows the player's own hex first
            DragUp(marked);
            ++drags;
            nextDrag = battle.Frame() + 100; // a little over the heal's cooldown
            lastMove = battle.Frame();
            return true;
        }
        // Tapped at once when it shows, and again now and then while it stays.
        if (Shown(views.tapHint) && battle.Frame() >= nextTap) {
            Click();
            ++taps;
            nextTap = battle.Frame() + 60;
            return true;
        }
        // Everybody looks healed and nothing asks for anything: one more heal on the own hex. A
        // phrase still being typed is about to ask for a tap, so the player reads it first, and
        // the tap indicator is answered before this.
        if (ownHex && heals && !freeFight && !Typing(*views.first) && battle.Frame() - lastMove > 300) {
            DragUp(*ownHex);
            ++drags;
            lastMove = battle.Frame();
            return true;
        }
        return false;
    }

    int hintCloses = 0;
    int taps = 0;
    int drags = 0;

private:
    template <class Controller> static bool Typing(const Controller& controller) {
        for (const auto* box : {controller.PlayerDialog.Get(), controller.BossDialog.Get()})
            if (box && box->IsTyping()) return true;
        return false;
    }
    void Press(Platform::Vector2 at) {
        Platform::Input::InjectPointerDown(at);
        battle.Step();
    }
    void Move(Platform::Vector2 to) {
        Platform::Input::InjectPointerMove(to);
        battle.Step();
    }
    void Release(Platform::Vector2 at) {
        Platform::Input::InjectPointerUp(at);
        battle.Step();
    }
    // Straight up from the point, past the circle's dead zone: the first segment, the simple heal.
    void DragUp(Platform::Vector2 from) {
        Press(from);
        Move(from + Platform::Vector2{0, 30});
        Move(from + Platform::Vector2{2, 90});
        Release(from + Platform::Vector2{2, 90});
    }
    // A click on the background, left of the field, where no hex and no panel is.
    void Click() {
        Platform::Input::InjectTap({40.0f, static_cast<float>(Platform::Screen::Height()) * 0.5f});
        battle.Step();
    }

    BattleHarness& battle;
    int nextDrag = 0;
    int nextTap = 0;
    int lastMove = 0;
    std::optional<Platform::Vector2> ownHex;
};

// The second lesson: taps away a phrase that says so, swipes down from the own hex where the
// finger shows it, and in the free fight keeps the party up, sending the area heal out whenever it
// is off cooldown (a use refused for mana included).
class SecondLessonPlayer {
public:
    explicit SecondLessonPlayer(BattleHarness& battle) : battle(battle) {}

    // One frame's worth of the player, before the frame is stepped.
    void Turn() {
        using Stage = Brevane::PriestSecondTutorialStages;
        const auto& c = *battle.Main().tutorialControllers.second;
        if (battle.IsEnded()) return;
        if (c.TapToHintObject->ActiveSelf()) TapScreen();
        const EntityPtr player = battle.Hero();
        if (player->Has<Brevane::CastingCasterComponent>()) return;
        const EntityPtr heal = battle.SkillInSegment(AOE);
        if (c.FingerHelper->IsActive()) {
            if (heal && battle.IsReady(heal)) Swipe(AOE, player);
            return;
        }
        if (c.CurrentStage != Stage::FINISH_BATTLE && c.CurrentStage != Stage::NO_MANA_SKIP) return;
        const UnitView* weakest = nullptr;
        int hurt = 0;
        const auto party = battle.Party();
        for (const auto& view : party) {
            if (view.Dead || view.HealthShare >= 0.97f) continue;
            ++hurt;
            if (!weakest || view.HealthShare < weakest->HealthShare) weakest = &view;
        }
        if (!weakest) return;
        if (heal && !heal->Has<Brevane::CooldowningComponent>() && (c.CurrentStage == Stage::FINISH_BATTLE || hurt >= 2)) {
            Swipe(AOE, player);
            return;
        }
        const EntityPtr simple = battle.SkillInSegment(0);
        if (simple && battle.IsReady(simple)) Swipe(0, weakest->Unit);
    }

private:
    static constexpr int32_t AOE = Brevane::Tutorial::PRIEST_SECOND_AOE_HEAL_SLOT;
    // A closed segment does nothing, as the gesture recogniser ignores it.
    void Swipe(int32_t segment, const EntityPtr& unit) {
        if (battle.Main().tutorialControllers.second->InputController->RestrictedMoves().count(segment)) return;
        battle.Swipe(segment, unit);
    }

    BattleHarness& battle;
};

// The third lesson: a tap while "tap to continue" shows, the finger's swipe on the unit under it,
// and between phrases heals on the weakest member; healsInFight false stops healing in the free
// fight (the finger's poisoned units included).
class ThirdLessonPlayer {
public:
    explicit ThirdLessonPlayer(BattleHarness& battle, bool healsInFight = true)
        : battle(battle), healsInFight(healsInFight) {}

    void Turn() {
        const auto& c = *battle.Main().tutorialControllers.third;
        if (c.TapToHintObject->ActiveSelf()) return TapScreen();
        if (!healsInFight && c.CurrentStage == Brevane::PriestThirdTutorialStages::FIGHT) return;
        const std::vector<UnitView> party = battle.Party();
        if (c.FingerHelper->IsActive()) {
            const Platform::Vector2 at = c.FingerHelper->objectToMove->Rect().Position();
            const bool downLeft = c.FingerHelper->animator->IsTriggerSet(Brevane::UI::FingerHelper::SWIPE_DOWN_LEFT);
            for (const UnitView& view : party)
                if (!view.Dead && FrameOf(view.Unit) == at) {
                    // Up and right: the new skill's segment; down and left: a poisoned unit to heal.
                    if (Swipe(downLeft ? 0 : 1, view.Unit)) return;
                }
        }
        if (c.PlayerDialog->IsShowing() || c.BossDialog->IsShowing()) return;
        const EntityPtr player = Brevane::Tutorial::TutorialSkillGrant::PlayerUnit();
        for (const UnitView& view : party)
            if (!view.Dead && view.Unit != player && CanTapMember(view.Unit)) battle.Tap(view.Unit);
        const UnitView* weakest = nullptr;
        for (const UnitView& view : party)
            if (!view.Dead && (!weakest || view.HealthShare < weakest->HealthShare)) weakest = &view;
        if (!weakest || weakest->HealthShare > 0.85f) return;
        if (weakest->HealthShare < 0.5f && Swipe(1, weakest->Unit)) return;
        Swipe(0, weakest->Unit);
    }

private:
    bool Swipe(int32_t segment, const EntityPtr& unit) {
        const auto& c = *battle.Main().tutorialControllers.third;
        const EntityPtr skill = battle.SkillInSegment(segment);
        const EntityPtr player = Brevane::Tutorial::TutorialSkillGrant::PlayerUnit();
        if (!unit || c.InputController->RestrictedMoves().count(segment) || !skill || !battle.IsReady(skill) ||
            (player && player->Has<Brevane::CastingCasterComponent>()))
            return false;
        battle.Swipe(segment, unit);
        return true;
    }

    BattleHarness& battle;
    bool healsInFight;
};

// The fourth lesson: taps while the tap-to-continue hint shows, swipes the newly given skill onto
// the unit the finger points at after a moment's look, and in the free fight heals the weakest
// member now and then. Made when the battle has begun: the skills in the circle then are not new.
class FourthLessonPlayer {
public:
    explicit FourthLessonPlayer(BattleHarness& battle) : battle(battle) {
        for (int32_t s = 0; s < 6; ++s) startingSkills.insert(battle.SkillInSegment(s));
    }

    void Frame(bool healInFight) {
        const auto& c = *battle.Main().tutorialControllers.fourth;
        if (c.TapToHintObject->ActiveSelf()) TapScreen();
        ++frame;
        if (frame % 15 != 0) return;
        // A player takes a moment to follow the finger.
        fingerFrames = c.FingerHelper->IsActive() ? fingerFrames + 15 : 0;
        if (fingerFrames >= 45 && NewestSegment() >= 0) battle.Swipe(NewestSegment(), UnderFinger());
        if (healInFight && c.CurrentStage == Brevane::PriestFourthTutorialStages::FIGHT) {
            EntityPtr weakest;
            float share = 1.0f;
            for (const UnitView& view : battle.Party())
                if (!view.Dead && view.HealthShare < share) {
                    share = view.HealthShare;
                    weakest = view.Unit;
                }
            if (weakest && battle.IsReady(battle.SkillInSegment(0))) battle.Swipe(0, weakest);
        }
    }
    // The unit whose frame lies nearest the finger.
    EntityPtr UnderFinger() const {
        const Platform::Vector2 at = battle.Main().tutorialControllers.fourth->FingerHelper->objectToMove->Rect().Position();
        EntityPtr best;
        float bestDistance = 1e9f;
        for (const auto& node : OstrumEcs::Ecs::NodesOf<Brevane::Nodes::BattleUISystem_UnitUINode>()) {
            const Platform::Vector2 frame = node->Get<Brevane::UnitUIPositionComponent>().Rect().Position();
            const float d = std::hypot(frame.x - at.x, frame.y - at.y);
            if (d < bestDistance) {
                bestDistance = d;
                best = node->Get<Brevane::EntityLinkComponent>().LinkedEntity;
            }
        }
        return best;
    }
    // A skill the player had before the lesson, not one it gives.
    void Knows(const EntityPtr& skill) { startingSkills.insert(skill); }

private:
    // The segment of the skill that came last into the circle (the one the lesson just gave).
    int32_t NewestSegment() const {
        for (int32_t s = 5; s >= 0; --s) {
            const EntityPtr skill = battle.SkillInSegment(s);
            if (skill && !startingSkills.count(skill)) return s;
        }
        return -1;
    }

    BattleHarness& battle;
    std::set<EntityPtr> startingSkills;
    int frame = 0;
    int fingerFrames = 0;
};

} // namespace TestSupport::Lessons
