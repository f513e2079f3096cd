/*
 * Ends a battle in two stages and restores or deletes what took part in it. A death leads to the
 * win check, which may call the end; that sends an EndBattleEvent to the battlefield, and the
 * handler matching its kind schedules the second stage after a delay. The scheduled action sends
 * UnloadBattleEvent to the stub entity, where the unload runs, and then changes the screen. A
 * static flag covers the time while the end is being announced, and a marker on the battlefield
 * covers the time after it.
 */
#include "battle/end_battle_system.h"

#include <vector>

#include "ai/boss_components.h"
#include "interfaces/api/game_apis.h"
#include "items/item_events.h"
#include "interfaces/injection.h"
#include "interfaces/overlays/quarn_logger.h"
#include "battle/battle_field_util.h"
#include "battle/battle_timers.h"
#include "battle/battle_unit_component.h"
#include "battle/battlefield_components.h"
#include "battle/health_components.h"
#include "battle/mana_components.h"
#include "battle/shield_components.h"
#include "battle/unit_kind_markers.h"
#include "battle/unit_state_markers.h"
#include "buffs/buff_components.h"
#include "buffs/buff_events.h"
#include "classes/shaman/totem_component.h"
#include "ecs/ecs.h"
#include "ecs/engine/ecs_scheduler.h"
#include "ecs/group.h"
#include "items/disintegration_system.h"
#include "items/group_components.h"
#include "items/reward_markers.h"
#include "items/reward_events.h"
#include "meta/campaign_run_markers.h"
#include "meta/perk_components.h"
#include "platform/log.h"
#include "presentation/battle_view_requests.h"
#include "registry/nodes/ai.h"
#include "registry/nodes/items.h"
#include "skills/cast_components.h"
#include "skills/charges_component.h"
#include "skills/cooldown_components.h"
#include "skills/skill_components.h"
#include "presentation/ui_group_components.h"
#include "presentation/screen_events.h"

namespace Brevane {
namespace {

using OstrumEcs::Ecs;
using OstrumEcs::EntityPtr;

// A snapshot of the members of the unit's group of the kind; empty when it has none.
template <class G>
std::vector<EntityPtr> GroupMembers(const EntityPtr& unit) {
    // Copied out because callers remove members, and so change the group, while they loop.
    std::vector<EntityPtr> out;
    const auto* group = unit ? unit->Get<G>() : nullptr;
    if (!group) return out;
    OstrumEcs::EcsGroupController::GetGrouppedEntities(*group).ForEach(
        [&](uint64_t, const EntityPtr& member) { out.push_back(member); });
    return out;
}

void ChangeScreen(ScreenTypes screen) { Ecs::STUB()->SendEvent(ChangeScreenEvent(screen)); }

// Used for losses as well as wins; without a battle config the delay is 0.
float DelayBeforeWin(const OstrumEcs::Node& node) {
    const auto* config = node.GetEntity().Get<BattleConfigComponent>();
    return config && config->BattleConfig ? config->BattleConfig->DelayBeforeWin : 0.0f;
}

IRewardApi* Rewards() {
    if (!Injection::REWARD_API) Platform::Log::Error("No reward service is set: the battle's rewards were not asked for");
    return Injection::REWARD_API.get();
}

} // namespace

// A boss's death wins at once, whatever state the party is in. Otherwise one living party member
// that is not a totem keeps the battle going: with the hero dead and just a totem standing, the
// battle is lost.
void EndBattleSystem::CheckWinOrLose(OstrumEcs::NodeAddedEvent&, DeadNode& node) {
    if (node.GetEntity().Has<BossComponent>()) {
        EndBattle(true);
        return;
    }
    for (const auto& member : Ecs::NodesOf<Nodes::AISystem_PartyMemberNode>()) {
        const auto& unit = member->GetEntity();
        if (!unit.Has<DeadComponent>() && !unit.Has<TotemComponent>()) return;
    }
    EndBattle(false);
}

void EndBattleSystem::EndBattle(bool isWin) {
    const auto field = Ecs::FirstNode<Nodes::BattleLoadingSystem_BattleFieldReadyToBattleNode>();
    if (!field) {
        Platform::Log::Error("EndBattle: no battle is loaded");
        return;
    }
    // The ended marker follows the end's handlers, so an end requested from one of them (a death
    // caused by the end itself) is kept out here.
    if (isEnding_ || field->GetEntity().Has<BattleEndedComponent>()) return;
    isEnding_ = true;
    // Clears the flag on every way out of the function; left set, it would block the end of each
    // later battle, as it is static.
    struct Guard {
        ~Guard() { isEnding_ = false; }
    } guard;
    const EntityPtr battleField = field->EntityPtr();

    if (!BattleViewRequests::HidePauseDialog()) Platform::Log::Error("EndBattle: the battle scene has no pause dialog");
    battleField->SendEvent(EndBattleEvent(isWin));
    // The boss's skill-queue bar listens for the end on the stub entity: without this it keeps its
    // icons until the end screen opens.
    Ecs::STUB()->SendEvent(EndBattleEvent(isWin));
    // DeadUnitRemovingSystem reads this marker too: from here on a dead unit is removed and its
    // hex shown empty, with no empty unit summoned in its place.
    battleField->AddComponentIfAbsent(OstrumEcs::NewComponent<BattleEndedComponent>());
    if (!isWin) GiveRewardsToPlayer();
}

// The closing event goes out even when no item was handed over. Items awaiting disintegration keep
// their RewardComponent and stay pending.
void EndBattleSystem::GiveRewardsToPlayer() {
    if (Injection::QUARN_LOGGER) Injection::QUARN_LOGGER->Log("GiveToPlayer");
    for (const auto& node : Ecs::NodesOf<Nodes::RewardSystem_RewardItemNode>()) {
        const EntityPtr item = node->EntityPtr();
        // Equipment waits for the disintegration screen (the menu's control, or the next start):
        // handed over as it is, a duplicate would never crumble into its slot's experience.
        if (DisintegrationSystem::WaitsForDisintegration(*item)) continue;
        item->SendEvent(AutoGiveEvent{});
        // Handed over: it is no longer pending, so a later call does not give it again.
        item->RemoveIfPresent<RewardComponent>();
    }
    // The hand-over is stored as a whole: the saves on the way held the rewards still pending, and
    // a restart would hand them over a second time.
    Ecs::STUB()->SendEvent(RewardGivenToPlayerEvent{});
}

void EndBattleSystem::ShowTutorialEnd(EndBattleEvent& e, TutorialFieldNode& node) {
    // Copied by value because the action runs later, when the event and node of this call may be
    // gone.
    const bool isWin = e.IsWin;
    OstrumEcs::EcsScheduler::DoActionAfterRealtimeDelay(DelayBeforeWin(node), [isWin] {
        Ecs::STUB()->SendEvent(UnloadBattleEvent{});
        ChangeScreen(isWin ? ScreenTypes::TUTORIAL_WIN : ScreenTypes::TUTORIAL_LOSE);
        if (isWin) {
            if (auto* rewards = Rewards()) rewards->RequestRewardForTutorialBattle();
        }
    });
}

void EndBattleSystem::ShowCampaignEnd(EndBattleEvent& e, CampaignFieldNode& node) {
    const bool isWin = e.IsWin;
    OstrumEcs::EcsScheduler::DoActionAfterRealtimeDelay(DelayBeforeWin(node), [isWin] {
        Ecs::STUB()->SendEvent(UnloadBattleEvent{});
        DeactivateBoss();
        ChangeScreen(isWin ? ScreenTypes::CAMPAIGN_WIN : ScreenTypes::CAMPAIGN_LOSE);
        if (isWin) {
            if (auto* rewards = Rewards()) rewards->RequestRewardForCampaignBattle();
        }
    });
}

// Win and loss end alike here: no reward is requested and the main menu opens.
void EndBattleSystem::ShowSimpleLevelEnd(EndBattleEvent&, SimpleFieldNode& node) {
    OstrumEcs::EcsScheduler::DoActionAfterRealtimeDelay(DelayBeforeWin(node), [] {
        DeactivateBoss();
        Ecs::STUB()->SendEvent(UnloadBattleEvent{});
        ChangeScreen(ScreenTypes::MAIN_MENU);
    });
}

void EndBattleSystem::UnloadBattle(UnloadBattleEvent&, OstrumEcs::EntityStubNode&) {
    std::vector<EntityPtr> units;
    // Collected first, since deleting and resetting units below changes which nodes exist.
    for (const auto& node : Ecs::NodesOf<ActiveUnitNode>()) units.push_back(node->EntityPtr());
    // Every leaving unit's buffs end before any unit goes, so buffs acting on others are
    // reverted while all units exist.
    std::vector<bool> remove;
    for (const auto& unit : units) {
        // The decision is stored by index, so the second loop treats a unit just as the first did,
        // whatever was removed in between.
        remove.push_back(IsNeedToRemove(unit, false));
        if (remove.back()) RemoveBuffs(unit);
        else ResetBuffs(unit);
    }
    // Both calls go over the unit's buffs again, which also reaches those it gained while other
    // units' buffs were ending.
    for (std::size_t i = 0; i < units.size(); ++i) {
        if (remove[i]) DeleteUnit(units[i]);
        else ResetUnit(units[i], false);
    }
    // Held in their cells, the removed units would live on with all they hold until the next
    // battle replaces the grid.
    BattleFieldUtil::ForgetRemovedUnits();
    ResetBattleUI();
    StopBattleTimers();
}

void EndBattleSystem::ResetHero(EndCampaignEvent&, OstrumEcs::EntityStubNode&) {
    for (const auto& node : Ecs::NodesOf<Nodes::EndBattleSystem_BattleUnitNode>())
        node->GetEntity().RemoveIfPresent<BattleUnitComponent>();
    Ecs::STUB()->SendEvent(UnloadBattleEvent{});
    if (const auto hero = Ecs::FirstNode<Nodes::BattleLoadingSystem_SelectedPlayerHeroNode>()) {
        // Passing true also removes the hero's perks, which an ordinary unload between battles
        // leaves in place.
        ResetUnit(hero->EntityPtr(), true);
    } else {
        Platform::Log::Error("The campaign ended with no selected hero to reset");
    }
    DeleteDeactivatedBosses();
}

void EndBattleSystem::DeleteDeactivatedBosses() {
    std::vector<EntityPtr> bosses;
    for (const auto& node : Ecs::NodesOf<Nodes::EndBattleSystem_DeactivatedBossNode>()) bosses.push_back(node->EntityPtr());
    for (const auto& boss : bosses) DeleteUnit(boss);
}

// Persistent units stay in every case. Campaign-persistent ones stay just while a campaign
// battlefield is ready and the campaign has not ended; without such a field they leave like the
// others.
bool EndBattleSystem::IsNeedToRemove(const EntityPtr& unit, bool isCampaignEnded) {
    if (unit->Has<PersistentComponent>()) return false;
    if (!Ecs::FirstNode<CampaignFieldNode>() || isCampaignEnded) return true;
    return !unit->Has<CampaignPersistentComponent>();
}

void EndBattleSystem::EndBuffs(const EntityPtr& unit, bool keepPersistent) {
    for (const auto& buff : GroupMembers<BuffGroupComponent>(unit)) {
        if (buff == unit || !buff->IsRegistered() || !buff->Has<BuffComponent>()) continue;
        if (keepPersistent && (buff->Has<PersistentComponent>() || buff->Has<CampaignPersistentComponent>())) continue;
        // Ending comes before removal because a removed entity runs no handlers. A handler may
        // remove the buff itself, hence the second registration check.
        buff->SendEvent(EndBuffEvent(false, true));
        if (buff->IsRegistered()) Ecs::RemoveEntity(buff);
    }
}

void EndBattleSystem::RemoveBuffs(const EntityPtr& unit) { EndBuffs(unit, false); }
void EndBattleSystem::ResetBuffs(const EntityPtr& unit) { EndBuffs(unit, true); }

// Buffs are removed with a skill just when it owns its buff group; a skill that is a mere member
// of another's group leaves those buffs alone.
void EndBattleSystem::RemoveSkills(const EntityPtr& unit) {
    for (const auto& skill : GroupMembers<SkillsGroupComponent>(unit)) {
        if (skill == unit || !skill->IsRegistered() || !skill->Has<SkillComponent>()) continue;
        // A skill holds buffs of its own (its modifiers) and runs its cast and cooldown: they go
        // with it, not at the next unload.
        if (const auto* buffs = skill->Get<BuffGroupComponent>(); buffs && buffs->IsGroupOwner) RemoveBuffs(skill);
        BattleTimers::StopTimersOf(skill);
        if (skill->IsRegistered()) Ecs::RemoveEntity(skill);
    }
}

// Keeps the skills and clears their battle state. The routines behind the removed markers are not
// stopped here; UnloadBattle stops them with StopBattleTimers.
void EndBattleSystem::ResetSkills(const EntityPtr& unit) {
    for (const auto& skill : GroupMembers<SkillsGroupComponent>(unit)) {
        if (skill == unit || !skill->Has<SkillComponent>()) continue;
        skill->RemoveIfPresent<CastingComponent>();
        skill->RemoveIfPresent<CooldowningComponent>();
        skill->RemoveIfPresent<GlobalCooldowningComponent>();
        if (auto* charges = skill->Get<ChargesCountComponent>()) charges->ChargesCount = charges->InitialCount;
    }
}

void EndBattleSystem::RemovePerks(const EntityPtr& unit) {
    const auto group = unit->GetShared<UnitGroupComponent>();
    for (const auto& perk : GroupMembers<UnitGroupComponent>(unit)) {
        if (perk == unit || !perk->IsRegistered() || !perk->Has<PerkComponent>()) continue;
        perk->SendEvent(UnequipEvent{});
        perk->SendEvent(TakeEvent(group));
        if (perk->IsRegistered()) Ecs::RemoveEntity(perk);
    }
}

// What the unit owns goes first, since the groups that list it are read from the unit; the unit
// itself goes last.
void EndBattleSystem::DeleteUnit(const EntityPtr& unit) {
    if (!unit) return;
    RemoveBuffs(unit);
    RemoveSkills(unit);
    RemovePerks(unit);
    BattleTimers::StopTimersOf(unit);
    if (unit->IsRegistered()) Ecs::RemoveEntity(unit);
}

// Buffs and perks go before the vitals are written, so that their ending cannot shift the restored
// values. Health is set directly, with no HealthChangeEvent: a unit dead at 0 of 300 stands at 300
// again without its DeadComponent. Mana returns to its default, not to a maximum.
void EndBattleSystem::ResetUnit(const EntityPtr& unit, bool isCampaignEnded) {
    ResetBuffs(unit);
    ResetSkills(unit);
    if (isCampaignEnded) RemovePerks(unit);
    unit->RemoveIfPresent<ActiveComponent>();
    unit->RemoveIfPresent<CastingCasterComponent>();
    unit->RemoveIfPresent<UnitUIPositionComponent>();
    unit->RemoveIfPresent<DeadComponent>();
    if (auto* health = unit->Get<HealthComponent>()) health->CurrentHealth = health->MaxHealth;
    // List and total are cleared together so that they agree: DamageSystem reads TotalShield
    // alone.
    if (auto* shield = unit->Get<ShieldComponent>()) {
        shield->ShieldsValue.Clear();
        shield->TotalShield = 0.0f;
    }
    if (auto* mana = unit->Get<ManaComponent>()) mana->CurrentMana = mana->DefaultMana;
}

void EndBattleSystem::ResetBattleUI() { BattleViewRequests::ResetBattleViews(); }

// Swapping the markers takes the boss out of the win check, which looks for BossComponent, and
// leaves it for DeleteDeactivatedBosses. Without an active boss the call clears the views and no
// more.
void EndBattleSystem::DeactivateBoss() {
    ResetBattleUI();
    const auto boss = Ecs::FirstNode<Nodes::AISystem_ActiveBossNode>();
    if (!boss) return;
    const EntityPtr entity = boss->EntityPtr();
    ResetUnit(entity, false);
    entity->RemoveIfPresent<BossComponent>();
    entity->AddComponentIfAbsent(OstrumEcs::NewComponent<DeactivatedBossComponent>());
}

void EndBattleSystem::StopBattleTimers() { BattleTimers::StopAll(); }

} // namespace Brevane
