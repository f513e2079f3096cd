/*
 * Answers the questions and carries out the small actions that the scripted battles share: whether
 * the battle goes on, holding and releasing the boss, topping up mana, pointing the finger and
 * logging. Nothing is kept here between calls; each helper looks up the nodes it needs afresh, and
 * a missing player, boss or battlefield leads to a plain fallback instead of an error.
 * ScriptedBattle leans on BattleHasEnded and SkillInfoDialogOpen to decide whether a delayed step
 * may still act and when.
 */
#include "tutorial/scripted_battle/scripted_battle_common.h"

#include <string>
#include <vector>

#include "interfaces/injection.h"
#include "app/settings/time_scale_channels.h"
#include "interfaces/overlays/quarn_logger.h"
#include "battle/battle_events.h"
#include "battle/battle_field_util.h"
#include "battle/battlefield_components.h"
#include "battle/mana_components.h"
#include "battle/unit_state_markers.h"
#include "buffs/buffs_utils.h"
#include "platform/random.h"
#include "skills/cast_components.h"
#include "tutorial/widgets/finger_helper.h"
#include "classes/priest/priest_heal_skills.h"
#include "ecs/ecs.h"
#include "ecs/engine/time_controller.h"
#include "ecs/group.h"
#include "platform/log.h"
#include "registry/nodes/ai.h"
#include "registry/nodes/ui_battle.h"
#include "registry/nodes/ui_screens.h"
#include "skills/cooldown_components.h"
#include "skills/skill_components.h"
#include "skills/unit_skill_components.h"
#include "ui/battle/battle_screen_components.h"
#include "ui/battle/battle_skills_info_controller.h"
#include "ui/screens/boss_info_dialog.h"
#include "ui/screens/campaign_screen_components.h"

namespace Brevane::Tutorial {

using OstrumEcs::Ecs;

// A missing battlefield counts as ended, so a delayed step that fires after the field is gone is
// dropped by ScriptedBattle::Live just as after a win or loss.
bool ScriptedBattleCommon::BattleHasEnded() {
    const OstrumEcs::EntityPtr field = BattleFieldUtil::GetBattleFieldEntity();
    return !field || field->Has<BattleEndedComponent>();
}

bool ScriptedBattleCommon::SkillInfoDialogOpen() {
    for (const auto& node : Ecs::NodesOf<Nodes::BattleUISystem_BattleSkillInfoControllerNode>()) {
        const auto* dialog = node->Get<BattleSkillsInfoControllerComponent>().BattleSkillsInfoController.Get();
        if (dialog && dialog->IsOpen) return true;
    }
    return false;
}

// The action is taken by value so that it lives in the routine while it waits over frames. The
// battle may end during that wait and nothing here checks for it, so the action must test its own
// run, as the one from ChangeStageWithDelayIfPossible does through Live.
Platform::Routine ScriptedBattleCommon::DoActionAfterUnpause(std::function<void()> action) {
    while (SkillInfoDialogOpen()) co_await Platform::NextFrame{};
    if (action) action();
}

void ScriptedBattleCommon::AddManaIfNotEnough(float mana) {
    const auto player = Ecs::FirstNode<Nodes::BattleUISystem_ActivePlayerUnitNode>();
    if (!player) return;
    const OstrumEcs::EntityPtr unit = player->EntityPtr();
    const ManaComponent* current = unit->Get<ManaComponent>();
    if (!current || current->CurrentMana >= mana) return;
    // The event carries the whole amount asked for, not the shortfall: with 30 mana and a request
    // for 50 it holds 50. With exactly 50 already there, nothing is sent.
    unit->SendEvent(ManaChangeEvent(mana));
}

bool ScriptedBattleCommon::IsStrongHealCD() {
    const auto player = Ecs::FirstNode<Nodes::BattleUISystem_ActivePlayerUnitNode>();
    if (!player) return true;
    for (const OstrumEcs::EntityPtr& skill :
         OstrumEcs::EcsGroupController::GetGrouppedEntities(player->Get<SkillsGroupComponent>()).Values()) {
        // The first strong heal found decides, and the rest of the group is not looked at.
        if (skill && skill->Has<PriestStrongHealSkillComponent>()) return skill->Has<CooldowningComponent>();
    }
    // A player without the strong heal gets the same answer as one whose heal is cooling down, so
    // SetFingerOnWoundedUnit falls back to the plain upward swipe.
    return true;
}

OstrumEcs::EntityPtr ScriptedBattleCommon::Boss() {
    const auto boss = Ecs::FirstNode<Nodes::AISystem_ActiveBossNode>();
    return boss ? boss->EntityPtr() : nullptr;
}

void ScriptedBattleCommon::SetTutorialTimeScale(float scale) {
    Utils::TimeController::SetTimeScale(Utils::TimeScaleChannels::TUTORIAL, scale);
}

// Only dialogs that exist at the moment of the call get the flag; one created later is not
// touched.
void ScriptedBattleCommon::SetBossInfoBlocked(bool blocked) {
    for (const auto& node : Ecs::NodesOf<Nodes::BossInfoUISystem_BossInfoDialogNode>())
        if (auto* dialog = node->Get<BossInfoDialogComponent>().BossInfoDialog.Get()) dialog->IsShowingBlocked = blocked;
}

void ScriptedBattleCommon::HoldBoss() {
    const auto boss = Ecs::FirstNode<Nodes::AISystem_ActiveBossNode>();
    if (!boss) return;
    const OstrumEcs::EntityPtr entity = boss->EntityPtr();
    // The boss is entered as its own stun source under its own id, so the hold needs no other
    // entity and no duration. It lasts until the source is taken out, as ReleaseBoss does.
    boss->Get<StunComponent>().Sources.Insert(entity->Id(), entity);
}

// Clears the whole source list and not just the entry HoldBoss made, so stuns from other sources
// end with it.
void ScriptedBattleCommon::ReleaseBoss() {
    if (const auto boss = Ecs::FirstNode<Nodes::AISystem_ActiveBossNode>()) boss->Get<StunComponent>().Sources.Clear();
}

void ScriptedBattleCommon::HoldBossAndEndProvocation() {
    HoldBoss();
    if (const auto boss = Boss()) BuffsUtils::EndBuff(boss, PROVOCATION, false);
}

// The counterpart of HoldBossAndEndProvocation: the stun sources go first, then the provocation
// buff is put on the boss.
void ScriptedBattleCommon::ReleaseBossUnderProvocation() {
    const auto boss = Ecs::FirstNode<Nodes::AISystem_ActiveBossNode>();
    if (!boss) return;
    boss->Get<StunComponent>().Sources.Clear();
    BuffsUtils::ApplyBuff(boss->EntityPtr(), PROVOCATION, {});
}

void ScriptedBattleCommon::SetFingerOnWoundedUnit(UI::FingerHelper* finger) {
    if (!finger || BattleHasEnded()) return;
    std::vector<OstrumEcs::EntityPtr> wounded;
    for (const auto& node : Ecs::NodesOf<Nodes::AISystem_PartyMemberWithHPNode>()) {
        const OstrumEcs::EntityPtr unit = node->EntityPtr();
        const HealthComponent& health = node->Get<HealthComponent>();
        // Only living units below full health count: 99 of 100 is in, 100 of 100 is out. Asking
        // for the frame here is what lets the chosen unit's frame be used below without a null
        // check.
        if (!unit->Has<DeadComponent>() && health.CurrentHealth < health.MaxHealth && FrameOf(unit))
            wounded.push_back(unit);
    }
    // Must come before the random pick, which has no valid index in an empty list. The finger is
    // left as it was.
    if (wounded.empty()) return;
    const int index = Platform::Random::Range(0, static_cast<int>(wounded.size()));
    const UnitUIPositionComponent* frame = FrameOf(wounded[static_cast<std::size_t>(index)]);
    finger->SetPosition(frame->Rect().Position());
    // The gesture depends on the strong heal and not on the unit: up while it is cooling down or
    // not yet owned, up and to the right once it is ready.
    if (IsStrongHealCD()) finger->PlaySwipeUp();
    else finger->PlaySwipeUpRight();
}

// A unit that joined the battle on a hex whose frame was already there (an ally brought in by a
// lesson) is linked by that frame but does not carry the frame's place itself.
const UnitUIPositionComponent* ScriptedBattleCommon::FrameOf(const OstrumEcs::EntityPtr& unit) {
    if (!unit) return nullptr;
    // The unit's own component wins; the search through the frames by their link runs only without
    // it. The pointer leads into a component the caller does not own, so use it at once and do not
    // store it.
    if (const auto* own = unit->Get<UnitUIPositionComponent>()) return own;
    for (const auto& frame : Ecs::NodesOf<Nodes::BattleUISystem_UnitUINode>())
        if (frame->Get<EntityLinkComponent>().LinkedEntity == unit) return &frame->Get<UnitUIPositionComponent>();
    return nullptr;
}

OstrumEcs::EntityPtr ScriptedBattleCommon::PlayerCastTarget() {
    const auto player = Ecs::FirstNode<Nodes::BattleUISystem_ActivePlayerUnitNode>();
    if (!player) return nullptr;
    const CastingCasterComponent* casting = player->EntityPtr()->Get<CastingCasterComponent>();
    // Null stands for no active player, no cast under way or a cast without a target, and the
    // caller cannot tell these apart.
    return casting ? casting->CastTarget : nullptr;
}

void ScriptedBattleCommon::LogToEngine(std::string_view line) { Platform::Log::Info(line); }

void ScriptedBattleCommon::LogInjected(std::string_view line) {
    // The line is dropped silently while no logger is injected; LogToEngine does not depend on
    // one.
    if (Injection::QUARN_LOGGER) Injection::QUARN_LOGGER->Log(line);
}

} // namespace Brevane::Tutorial
