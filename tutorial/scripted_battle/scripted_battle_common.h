#pragma once
#include <functional>
#include <string_view>

#include "ecs/entity.h"
#include "platform/routine.h"
#include "ecs/ecs.h"
#include "battle/health_components.h"
#include "presentation/ui_group_components.h"

namespace Brevane::UI {
class FingerHelper;
}

namespace Brevane::Tutorial {

// What the scripted battles' shared operations need of the running battle, whichever battle it is.
struct ScriptedBattleCommon {
    // The battle is over once its battlefield holds the ended marker, or when there is no battle.
    static bool BattleHasEnded();
    // Whether the in-battle skill information dialog is open now.
    static bool SkillInfoDialogOpen();
    // Waits, frame by frame, while the skill information dialog is open; then runs the action.
    static Platform::Routine DoActionAfterUnpause(std::function<void()> action);
    // Gives the player's unit `mana` when it has less than that (the mana system clamps the sum).
    static void AddManaIfNotEnough(float mana);
    // Whether the player's strong heal is cooling down; true when the player has none.
    static bool IsStrongHealCD();
    // The active boss, or none.
    static OstrumEcs::EntityPtr Boss();
    // The scripts' request on the tutorial's time-scale channel (0 stops game time, 1 lets it run).
    static void SetTutorialTimeScale(float scale);
    // Blocks or unblocks the boss information dialog, when the scene has one.
    static void SetBossInfoBlocked(bool blocked);
    // The boss counts as stunned by itself until the script lets it go.
    static void HoldBoss();
    // Lets the boss go from every stun, its own hold and whatever else stunned it.
    static void ReleaseBoss();
    // The buff under which the party strikes the boss: while it is on, every living unit with an
    // auto attack uses it on the boss once a period.
    static constexpr const char* PROVOCATION = "buffs/boss-provocation";
    // The fight stands still: the boss holds itself and its provocation ends, so the party stops
    // striking it too.
    static void HoldBossAndEndProvocation();
    // The fight goes on: the boss goes free of every stun and is provoked again.
    static void ReleaseBossUnderProvocation();
    // Points the finger at a wounded living party member drawn at random (a swipe up while the
    // strong heal cools down, else up and right); nothing once the battle is over or none is wounded.
    static void SetFingerOnWoundedUnit(UI::FingerHelper* finger);
    // The living party member with the least health, but for the one the player is casting on now;
    // on equal health a later one lower on the field (greater y) wins. None: no such member. With
    // `accepts`, only the members it accepts count (the lesson's target rule).
    template <class PartyMemberHealthNode>
    static OstrumEcs::EntityPtr GetWeakestUnitWithoutHeal(
        const std::function<bool(const OstrumEcs::EntityPtr&)>& accepts = {});
    static OstrumEcs::EntityPtr PlayerCastTarget();
    // The frame a unit stands in: its own place, or the frame that links it.
    static const UnitUIPositionComponent* FrameOf(const OstrumEcs::EntityPtr& unit);

    // The scripts' log lines: to the engine log, or through the injected logger.
    static void LogToEngine(std::string_view line);
    static void LogInjected(std::string_view line);
};

template <class PartyMemberHealthNode>
OstrumEcs::EntityPtr ScriptedBattleCommon::GetWeakestUnitWithoutHeal(
    const std::function<bool(const OstrumEcs::EntityPtr&)>& accepts) {
    const OstrumEcs::EntityPtr skipped = PlayerCastTarget();
    OstrumEcs::EntityPtr weakest;
    float weakestHealth = 0.0f;
    int32_t weakestY = 0;
    for (const auto& node : OstrumEcs::Ecs::NodesOf<PartyMemberHealthNode>()) {
        const OstrumEcs::EntityPtr unit = node->EntityPtr();
        const float health = node->template Get<HealthComponent>().CurrentHealth;
        const int32_t y = node->template Get<UnitUIPositionComponent>().y;
        if (health <= 0.0f || unit == skipped || (accepts && !accepts(unit))) continue;
        if (!weakest || health < weakestHealth || (health == weakestHealth && y > weakestY)) {
            weakest = unit;
            weakestHealth = health;
            weakestY = y;
        }
    }
    return weakest;
}

} // namespace Brevane::Tutorial
