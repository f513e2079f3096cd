#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "ecs/entity.h"
#include "platform/object.h"
#include "platform/scene_object.h"
#include "tutorial/scripted_battle/priest_tutorial_stages.h"
#include "tutorial/tutorial_skill_grant.h"
#include "tutorial/widgets/finger_helper.h"
#include "tutorial/widgets/game_hint.h"
#include "tutorial/widgets/swipe_hint.h"
#include "tutorial/widgets/tutorial_arrow.h"
#include "tutorial/widgets/tutorial_ui_fade.h"

namespace Brevane {
class CanvasOrderSwitcher;
class CircleInputController;
class CircleInputUIController;
class UnitInfoUIController;
namespace UI {
class DialogController;
}
} // namespace Brevane

namespace Brevane::Tutorial {

// What every scripted battle's controller holds: the battle screen's views the script drives, the
// editor values, and the few run-time fields of the script. The controller outlives its battle: a
// retried battle runs on the same one.
class TutorialBattleController : public Platform::Behaviour {
public:
    Platform::Ref<UI::DialogController> PlayerDialog;
    Platform::Ref<UI::DialogController> BossDialog;
    Platform::Ref<Platform::SceneObject> TapToHintObject;
    Platform::Ref<Platform::SceneObject> PlayerImageForDialog;
    Platform::Ref<Platform::SceneObject> PauseButton;
    float TimeBeforeSkipPhrase = 1.0f; // seconds of real time a phrase cannot be ended by a tap
    Platform::Ref<CircleInputController> InputController;
    Platform::Ref<Brevane::CircleInputUIController> CircleInputUIController;
    Platform::Ref<Brevane::UnitInfoUIController> UnitInfoUIController;
    Platform::Ref<UI::FingerHelper> FingerHelper;
    Platform::Ref<UI::TutorialUIFade> TutorialFade;
    Platform::Ref<CanvasOrderSwitcher> BossImageOrderSwitcher;
    std::string PlayerGreetingsText;
    std::string PrepareForBattleText;

    bool IsStageChangeInProcess = false;
    bool CanEndPhrase = false;
    // Counts the runs of the battle on this controller: a delayed step taken in one run does nothing
    // in a later one.
    uint64_t Run = 0;
    // The skills this run of the lesson granted; the battle's end takes them back.
    std::vector<OstrumEcs::EntityPtr> GrantedSkills;

    // The tutorial object is switched off when its battle ends.
    void OnDisable() override { TutorialSkillGrant::Withdraw(*this); }
};

template <class Stages>
class TutorialBattleControllerOf : public TutorialBattleController {
public:
    using StagesType = Stages;
    Stages CurrentStage = Stages::INITIALIZE;
};

// The later battles' extras: the swipe hint and the tap-the-circle counter.
template <class Stages>
class TutorialSwipeBattleControllerOf : public TutorialBattleControllerOf<Stages> {
public:
    Platform::Ref<UI::SwipeHint> SwipeHint;
    int32_t TapCircleCountToHint = 3;
    int32_t TapCircleCount = 0;
};

// The free fight's finger target of the third and fourth battles.
template <class Stages>
class TutorialFightBattleControllerOf : public TutorialSwipeBattleControllerOf<Stages> {
public:
    OstrumEcs::EntityPtr FightStageFingerTarget;
};

class PriestFirstTutorialController
    : public Platform::BehaviourOf<PriestFirstTutorialController, TutorialBattleControllerOf<PriestFirstTutorialStages>> {
public:
    Platform::Ref<UI::GameHint> Hint;
    Platform::Ref<UI::TutorialArrow> TutorialArrow;

    // The battle's twelve phrases, in the order they are played; the player's greeting and the
    // last phrase go into the common PlayerGreetingsText and PrepareForBattleText.
    Platform::Ref<Platform::SceneObject> BossQueue;
    // Screen rectangles over what they name: the arrow's target, the spotlight's two places.
    Platform::Ref<Platform::SceneObject> BossHealthTutorialArrowPosition;
    Platform::Ref<CanvasOrderSwitcher> BossHealthOrderSwitcher;
    Platform::Ref<Platform::SceneObject> PlayerHexFadePosition;
    Platform::Ref<Platform::SceneObject> PlayerManaFadePosition;
    std::string BossGreetingsText = "tutorial.priest-1.boss-greetings";
    std::string UnitHexHintText = "tutorial.priest-1.unit-hex-hint";
    std::string PlayerUseFirstHealText = "tutorial.priest-1.use-first-heal";
    std::string HealToFullText = "tutorial.priest-1.heal-to-full";
    std::string PlayerManaHintText = "tutorial.priest-1.mana-hint";
    std::string FirstAllyWillHelpText = "tutorial.priest-1.first-ally-will-help";
    std::string AllyDealDamageHint = "tutorial.priest-1.ally-deal-damage";
    std::string BossHitPlayerThenDDText = "tutorial.priest-1.boss-hit-player-then-dd";
    std::string BossTargetExplanationText = "tutorial.priest-1.boss-target-explanation";
    std::string HealAlliesToFullText = "tutorial.priest-1.heal-allies-to-full";
    static constexpr const char* PLAYER_GREETINGS_KEY = "tutorial.priest-1.player-greetings";
    static constexpr const char* PREPARE_FOR_BATTLE_KEY = "tutorial.priest-1.prepare-for-battle";

    // The mana regeneration the allies' stage changed on the player's unit, given back when the
    // battle ends: the hero outlives the battle, and its regeneration with it.
    OstrumEcs::EntityPtr ManaRegenChangedOn;
    float ManaRegenChange = 0.0f;
};

class PriestSecondTutorialController
    : public Platform::BehaviourOf<PriestSecondTutorialController,
                                   TutorialSwipeBattleControllerOf<PriestSecondTutorialStages>> {
public:
    // The boss's skill-queue bar, and its drawing order (raised above the spotlight to point it out).
    Platform::Ref<Platform::SceneObject> BossQueue;
    Platform::Ref<CanvasOrderSwitcher> BossQueueObject;
    std::string BossGreetingsText = "tutorial.priest-2.boss-greetings";
    std::string BossQueueHintText = "tutorial.priest-2.boss-queue-hint";
    std::string UseSkillAoeHealText = "tutorial.priest-2.use-aoe-heal";
    std::string UseSkillAoeHealAgainText = "tutorial.priest-2.use-aoe-heal-again";
    std::string NewSkillAoeHealText = "tutorial.priest-2.new-aoe-heal";
    std::string NoManaText = "tutorial.priest-2.no-mana";
    // The player's own hex, where the finger shows the swipe into the area heal's segment.
    Platform::Ref<Platform::SceneObject> PlayerHexFadePosition;
    Platform::Ref<UI::TutorialUIFadeState> AoeHealFadeState;
    Platform::Ref<UI::TutorialUIFadeState> ManaFadePosition;

    PriestSecondTutorialController(); // its last phrase is its own too
};

// The strong heal lesson: its phrases and the two spotlights it lays.
class PriestThirdTutorialController
    : public Platform::BehaviourOf<PriestThirdTutorialController,
                                   TutorialFightBattleControllerOf<PriestThirdTutorialStages>> {
public:
    std::string AddStrongHealText = "tutorial.priest-3.add-strong-heal";
    std::string UseStrongHealText = "tutorial.priest-3.use-strong-heal";
    std::string CDHintText = "tutorial.priest-3.cooldown";
    Platform::Ref<UI::TutorialUIFadeState> StrongHealSkillFadeState; // the new skill on the skill bar
    Platform::Ref<UI::TutorialUIFadeState> SkillsCircleFadeState;    // the skill circle
};

class PriestFourthTutorialController
    : public Platform::BehaviourOf<PriestFourthTutorialController,
                                   TutorialFightBattleControllerOf<PriestFourthTutorialStages>> {
public:
    // Gives the greeting and the last word their keys; made where the views it refers to are known
    // (with the battle's script).
    PriestFourthTutorialController();
    std::string AddHotText = "tutorial.priest-4.add-hot";
    std::string UseHotText = "tutorial.priest-4.use-hot";
    std::string HotHint = "tutorial.priest-4.hot-hint";
    std::string DebuffHintText = "tutorial.priest-4.debuff-hint";
    std::string UseDispelText = "tutorial.priest-4.use-dispel";
    // The spotlight shown while the heal over time is handed over; none: the whole screen dims.
    Platform::Ref<UI::TutorialUIFadeState> HotSkillFadeState;
};

} // namespace Brevane::Tutorial
