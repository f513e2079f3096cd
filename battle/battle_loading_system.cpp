/*
 * Builds a battle in two stages. A start handler clears the battlefield entity, attaches the
 * configuration, the level and the components that mark the kind of battle, then sends it the
 * event that launches a routine. The routine makes the boss and the units over several timed steps
 * and keeps them in one shared record, so a failure can remove them again. Once the units are
 * placed it announces them, and the handlers for that battlefield node set the boss level and
 * berserk or switch tutorial objects on; the units become active a step later. A separate handler
 * puts single units on a grid that already exists.
 */
#include "battle/battle_loading_system.h"

#include <exception>
#include <set>
#include <utility>

#include "ai/berserk_count.h"
#include "ai/boss_berserk_config.h"
#include "interfaces/injection.h"
#include "interfaces/overlays/error_ui.h"
#include "battle/battle_field_util.h"
#include "battle/battle_unit_component.h"
#include "battle/battlefield_components.h"
#include "battle/end_battle_system.h"
#include "battle/health_components.h"
#include "battle/self_component.h"
#include "battle/unit_kind_markers.h"
#include "battle/unit_state_markers.h"
#include "config/service/ecs_config_service.h"
#include "ecs/ecs.h"
#include "ecs/engine/main_thread_dispatcher.h"
#include "meta/campaign_hero_component.h"
#include "meta/campaign_markers.h"
#include "meta/level_components.h"
#include "meta/level_utils.h"
#include "meta/morale_components.h"
#include "platform/log.h"
#include "presentation/battle_view_requests.h"
#include "registry/nodes/meta.h"
#include "skills/skill_events.h"
#include "meta/tutorial_progress_components.h"
#include "battle/tutorial_storage_component.h"
#include "presentation/screen_events.h"

namespace Brevane {

using OstrumEcs::Ecs;
using OstrumEcs::EntityPtr;

// Working data of one load, kept across the routine's waits. campaignUnits is a copy, so a
// campaign that changes meanwhile does not alter a running load; none means that no campaign data
// was found.
struct BattleLoadingSystem::LoadState {
    EntityPtr battleField;
    std::shared_ptr<const BattleConfig> config;
    std::optional<std::vector<CampaignUnitData>> campaignUnits;
    std::shared_ptr<const BattleFieldSetting> setting;
    EntityPtr boss;
    std::vector<EntityPtr> units;
    std::vector<EntityPtr> created; // what this load made, removed again if it fails
};

namespace {

void SetLoaderTarget(int32_t percent) { BattleViewRequests::SetLoadingTarget(percent); }

std::shared_ptr<Nodes::CampaignSystem_CampaignNode> Campaign() {
    return Ecs::FirstNode<Nodes::CampaignSystem_CampaignNode>();
}

EntityPtr SelectedHero() {
    const auto hero = Ecs::FirstNode<Nodes::BattleLoadingSystem_SelectedPlayerHeroNode>();
    return hero ? hero->EntityPtr() : nullptr;
}

// The first unit in placement order that has SelfComponent, or null.
EntityPtr FirstSelf(const std::vector<EntityPtr>& units) {
    for (const auto& u : units)
        if (u->Has<SelfComponent>()) return u;
    return nullptr;
}

} // namespace

// The routine is static and needs no instance, so without this stop it could go on loading after
// the system is gone.
BattleLoadingSystem::~BattleLoadingSystem() { Utils::MainThreadDispatcher::StopRoutine(loading_); }

// The handle stays set after a load has ended, so its presence alone does not tell; the routine
// itself is asked.
bool BattleLoadingSystem::IsLoading() const { return loading_ && Platform::Routines::IsRunning(*loading_); }

// Callers ask this before they touch the battlefield, so a refused request leaves the components
// of the running load as they are.
bool BattleLoadingSystem::RefuseWhileLoading(const char* kind) const {
    if (!IsLoading()) return false;
    Platform::Log::Error(std::string("A ") + kind + " battle was asked for while a battle is loading: refused");
    return true;
}

std::shared_ptr<BattleLoadingSystem::BattleFieldNode> BattleLoadingSystem::GetOrCreateBattleFieldNode() {
    if (auto node = Ecs::FirstNode<BattleFieldNode>()) return node;
    auto entity = Ecs::CreateEntity(std::string("BattleField"));
    entity->Add<BattleFieldComponent>();
    // Looked up again because the entity matches the node only once it has its
    // BattleFieldComponent.
    return Ecs::FirstNode<BattleFieldNode>();
}

// What stays attached decides which handlers answer the next battle: a leftover
// TutorialLevelComponent would make a simple battle switch tutorial objects. A component that a
// start handler newly attaches must be taken off here too. BattleFieldComponent stays, and with it
// the old grid until a new one replaces it.
void BattleLoadingSystem::ResetBattleField(const EntityPtr& f) {
    f->RemoveIfPresent<LevelComponent>();
    f->RemoveIfPresent<TutorialLevelComponent>();
    f->RemoveIfPresent<BattleConfigComponent>();
    f->RemoveIfPresent<CampaignLevelsPoolComponent>();
    f->RemoveIfPresent<MoraleBattleDeltaComponent>();
    f->RemoveIfPresent<BattleEndedComponent>();
    f->RemoveIfPresent<CampaignLevelComponent>();
    f->RemoveIfPresent<BattleBgComponent>();
    f->RemoveIfPresent<BerserkCountComponent>();
}

EntityPtr BattleLoadingSystem::GetClearBattleFieldEntity() {
    EntityPtr entity = GetOrCreateBattleFieldNode()->EntityPtr();
    ResetBattleField(entity);
    return entity;
}

void BattleLoadingSystem::StartCampaignLevel(LoadCampaignBattleEvent& e, OstrumEcs::EntityStubNode&) {
    if (RefuseWhileLoading("campaign")) return;
    const EntityPtr f = GetClearBattleFieldEntity();
    f->AddComponent(OstrumEcs::NewComponent<BattleConfigComponent>())->BattleConfig = e.BattleConfig;
    f->Add<LevelComponent>(e.Level);
    f->Add<CampaignLevelComponent>();
    f->Add<MoraleBattleDeltaComponent>();
    auto bg = OstrumEcs::NewComponent<BattleBgComponent>();
    // A null configuration is let through here; the routine then fails at step 0 and reports it.
    if (e.BattleConfig) bg->Background = e.BattleConfig->Background;
    f->AddComponent(bg);
    // Sent last, because the handler's node needs the configuration and the later steps need the
    // level and the marker components.
    f->SendEvent(LoadBattleEntitiesEvent{});
}

void BattleLoadingSystem::StartTutorialLevel(LoadTutorialBattleEvent& e, OstrumEcs::EntityStubNode&) {
    if (RefuseWhileLoading("tutorial")) return;
    const EntityPtr f = GetClearBattleFieldEntity();
    f->AddComponent(OstrumEcs::NewComponent<BattleConfigComponent>())->BattleConfig = e.BattleConfig;
    // The paths stay on the battlefield because they are needed twice, to switch the objects on
    // after loading and off when the battle ends.
    f->AddComponent(OstrumEcs::NewComponent<TutorialLevelComponent>())->TutorialPaths = e.TutorialPaths;
    f->Add<LevelComponent>(e.Level);
    f->SendEvent(LoadBattleEntitiesEvent{});
}

void BattleLoadingSystem::StartSimpleLevel(LoadSimpleBattleEvent& e, OstrumEcs::EntityStubNode&) {
    if (RefuseWhileLoading("simple")) return;
    const EntityPtr f = GetClearBattleFieldEntity();
    f->AddComponent(OstrumEcs::NewComponent<BattleConfigComponent>())->BattleConfig = e.BattleConfig;
    // Here the level is the boss's own level, while in a campaign it is an index into the
    // campaign's list of boss levels.
    f->Add<LevelComponent>(e.Level);
    f->SendEvent(LoadBattleEntitiesEvent{});
}

void BattleLoadingSystem::LoadEntities(LoadBattleEntitiesEvent&, ReadyNode& node) {
    // Checked again, since this event can also reach the battlefield without passing through a
    // start handler.
    if (RefuseWhileLoading("second")) return;
    auto state = std::make_shared<LoadState>();
    state->battleField = node.EntityPtr();
    loading_ = Utils::MainThreadDispatcher::StartRoutine(LoadBattleAsync(std::move(state)));
}

// Undoes a load and tells the player. The routine must return right after it, as the later steps
// rely on the entities removed here. The hero is never in created, so he survives.
void BattleLoadingSystem::FailLoad(LoadState& state, const std::string& reason) {
    const std::string key = state.config ? state.config->FieldConfigPath : std::string();
    Platform::Log::Error("The battle could not be loaded (field \"" + key + "\", boss \"" +
                         (state.config ? state.config->BossConfigPath : std::string()) + "\"): " + reason);
    // Each made unit and the boss go with what they own (skills, auto-attacks, buffs), and the
    // grid already put in place lets go of them.
    for (const auto& e : state.created) EndBattleSystem::DeleteUnit(e);
    state.created.clear();
    // Must follow the deletions: the sweep recognises a unit to drop by its no longer being
    // registered.
    BattleFieldUtil::ForgetRemovedUnits();
    BattleViewRequests::HideLoading();
    if (auto* errors = Injection::ERROR_UI.Get()) errors->ShowError(LOAD_ERROR_KEY, nullptr);
}

// The state is taken by value so that the routine holds its own share across the waits. Six waits
// of STEP_DELAY make a full load last at least 0.6 seconds of real time. Other code runs during
// them, so nodes are fetched when needed and not carried over.
Platform::Routine BattleLoadingSystem::LoadBattleAsync(std::shared_ptr<LoadState> state) {
    // The boss that the last battle kept deactivated goes now, with what it owns: kept until a
    // campaign ends, the boss of every battle outside one would stay for good.
    EndBattleSystem::DeleteDeactivatedBosses();
    // Step 0: the loading screen, the configuration and the campaign's party.
    if (!BattleViewRequests::ShowLoading())
        Platform::Log::Error("The battle scene has no loading screen: the battle loads unseen");
    const auto* configComponent = state->battleField->Get<BattleConfigComponent>();
    state->config = configComponent ? configComponent->BattleConfig : nullptr;
    if (!state->config) {
        FailLoad(*state, "the battlefield holds no battle configuration");
        co_return;
    }
    if (const auto campaign = Campaign()) {
        if (const auto* data = campaign->GetEntity().Get<ActualCampaignDataComponent>())
            state->campaignUnits = data->Units;
    }

    // Step 1: the configuration's nodes are made again; the field setting is read.
    co_await Platform::WaitRealSeconds{STEP_DELAY};
    SetLoaderTarget(10);
    // state->config keeps the record alive while the component is off, and the component is back
    // before the next wait. configComponent must not be used from here on.
    state->battleField->Remove<BattleConfigComponent>();
    state->battleField->AddComponent(OstrumEcs::NewComponent<BattleConfigComponent>())->BattleConfig = state->config;
    // Exceptions are turned into a FailLoad, because on an early end nothing else in the routine
    // hides the loading screen or removes what was made.
    try {
        state->setting = OstrumEcs::EcsConfigService::Current().GetConfig<BattleFieldSetting>(state->config->FieldConfigPath);
    } catch (const std::exception& ex) {
        FailLoad(*state, std::string("no field setting: ") + ex.what());
        co_return;
    }

    // Step 2: the setting and the boss, who does not stand on the grid.
    co_await Platform::WaitRealSeconds{STEP_DELAY};
    SetLoaderTarget(15);
    state->battleField->Get<BattleFieldComponent>()->BattleFieldSetting = state->setting;
    try {
        state->boss = OstrumEcs::EcsConfigService::Current().CreateEntity(state->config->BossConfigPath);
        // Recorded at once, so that the check below can fail and still have the entity removed.
        state->created.push_back(state->boss);
    } catch (const std::exception& ex) {
        FailLoad(*state, std::string("no boss: ") + ex.what());
        co_return;
    }
    // A record can be readable and yet not describe a boss, so the result is checked before any
    // unit is made.
    if (!Ecs::FirstNode<Nodes::BattleLoadingSystem_BossNode>()) {
        FailLoad(*state, "the boss record \"" + state->config->BossConfigPath + "\" makes no boss");
        co_return;
    }

    // Step 3: the units are placed, inactive.
    co_await Platform::WaitRealSeconds{STEP_DELAY};
    SetLoaderTarget(25);
    {
        // The node that started the load dates from before step 1 took the configuration off, so a
        // current one is fetched.
        const auto ready = Ecs::NodeOfEntity<ReadyNode>(*state->battleField);
        const auto error = ready ? FillUnitsField(*ready, *state->setting, state->units,
                                                  state->campaignUnits ? &*state->campaignUnits : nullptr)
                                 : std::optional<std::string>("the battlefield lost its configuration");
        const EntityPtr hero = SelectedHero();
        // After an error units is empty, since FillUnitsField has already deleted its own, so
        // nothing gets deleted twice.
        for (const auto& u : state->units)
            if (u != hero) state->created.push_back(u);
        if (error) {
            FailLoad(*state, *error);
            co_return;
        }
        // The new grid is already in place here, so on this failure FailLoad's sweep has to empty
        // the hexes of the new units.
        if (!FirstSelf(state->units)) {
            FailLoad(*state, "no placed unit is the player's own (SelfComponent)");
            co_return;
        }
    }
    ResetAllUnits(state->units);

    // Step 4: the loaded entities are announced; the battle screen opens.
    co_await Platform::WaitRealSeconds{STEP_DELAY};
    SetLoaderTarget(60);
    // The units are still inactive while this is handled; they are activated a step later.
    state->battleField->SendEvent(BattleEntitiesLoadedEvent{});
    Ecs::STUB()->SendEvent(ChangeScreenEvent(ScreenTypes::BATTLE));

    // Step 5: the units become active.
    co_await Platform::WaitRealSeconds{STEP_DELAY};
    ActivateAllUnits(state->units);
    SetLoaderTarget(100);

    // Step 6: over to the countdown.
    co_await Platform::WaitRealSeconds{STEP_DELAY};
    Ecs::STUB()->SendEvent(BattleUILoadedEvent{});
    BattleViewRequests::HideLoading();
}

// Works in two phases: first all hexes and counts are checked, then entities are made. The grid is
// built aside and handed over at the end, so an error leaves the battlefield's old grid untouched
// and units empty.
std::optional<std::string> BattleLoadingSystem::FillUnitsField(ReadyNode& node, const BattleFieldSetting& setting,
                                                               std::vector<EntityPtr>& units,
                                                               const std::vector<CampaignUnitData>* campaignUnits) {
    units.clear();
    const auto& config = *node.Get<BattleConfigComponent>().BattleConfig;
    std::vector<std::string> paths;
    // The configuration's own list wins even in a campaign; the campaign's party is used only when
    // that list is empty. With neither, only the setting's fixed units are placed.
    if (!campaignUnits || !config.UnitsConfigPaths.empty()) paths = config.UnitsConfigPaths;
    else
        for (const auto& u : *campaignUnits) paths.push_back(u.UnitPath);

    // Everything that would break the grid is checked before anything is made.
    if (setting.Width <= 0 || setting.Height <= 0)
        return "the field is " + std::to_string(setting.Width) + " by " + std::to_string(setting.Height);
    // Path i stands on Coords[i], so this check keeps the indexing below in range. Three units for
    // five hexes are fine: the last two hexes get no party unit.
    if (paths.size() > setting.Coords.size())
        return std::to_string(paths.size()) + " units for " + std::to_string(setting.Coords.size()) + " hexes";
    const auto inside = [&](const Coord& c) { return c.X >= 0 && c.X < setting.Width && c.Y >= 0 && c.Y < setting.Height; };
    std::set<std::pair<int32_t, int32_t>> taken;
    int players = 0;
    for (std::size_t i = 0; i < paths.size(); ++i) {
        const Coord& c = setting.Coords[i];
        if (!inside(c)) return "hex " + c.ToString() + " is off the field";
        // An empty path leaves its slot free without moving the others: "a", "", "b" take hexes 0
        // and 2. The hex of an empty slot must still lie on the field.
        if (paths[i].empty()) continue;
        if (!taken.insert({c.X, c.Y}).second) return "two units stand on hex " + c.ToString();
        // The hero is a single entity and cannot stand on two hexes.
        if (paths[i] == PLAYER && ++players > 1) return "\"player\" is listed twice";
    }
    // Fixed units are checked only for bounds; sharing a hex is no error and is settled when they
    // are placed.
    for (const auto& fixed : setting.Units)
        if (!inside(fixed.Coord)) return "the fixed unit \"" + fixed.UnitConfigPath + "\" stands off the field";
    const EntityPtr hero = players ? SelectedHero() : nullptr;
    if (players && !hero) return "\"player\" is listed but no hero is selected";

    // Columns come first: a field 3 wide and 2 high gives three vectors of two null cells, indexed
    // by X and then Y.
    std::vector<std::vector<EntityPtr>> grid(setting.Width, std::vector<EntityPtr>(setting.Height));
    auto& service = OstrumEcs::EcsConfigService::Current();
    // Each entity enters units right after it is made, so this removes all those made before the
    // exception and spares the hero.
    const auto fail = [&](const std::string& reason) {
        for (const auto& u : units)
            if (u != hero) EndBattleSystem::DeleteUnit(u);
        units.clear();
        return std::optional<std::string>(reason);
    };
    try {
        for (std::size_t i = 0; i < paths.size(); ++i) {
            const Coord& c = setting.Coords[i];
            if (paths[i].empty()) continue;
            if (paths[i] == PLAYER) {
                // The hero is reused from battle to battle and may carry the component already.
                hero->AddComponentIfAbsent(OstrumEcs::NewComponent<CampaignHeroComponent>());
                grid[c.X][c.Y] = hero;
            } else {
                grid[c.X][c.Y] = service.CreateEntity(paths[i]);
            }
            units.push_back(grid[c.X][c.Y]);
        }
        for (const auto& fixed : setting.Units) {
            auto& cell = grid[fixed.Coord.X][fixed.Coord.Y];
            // A party unit, or an earlier fixed unit, keeps the hex and the later fixed unit is
            // not made at all.
            if (cell) continue;
            cell = service.CreateEntity(fixed.UnitConfigPath);
            units.push_back(cell);
        }
    } catch (const std::exception& ex) {
        return fail(std::string("a unit could not be made: ") + ex.what());
    }
    node.Get<BattleFieldComponent>().Units.emplace(std::move(grid), true, setting.IsOffsetEven);
    return std::nullopt;
}

// The player's own unit goes first; the loop meets it again, which is harmless because removal is
// conditional.
void BattleLoadingSystem::ResetAllUnits(const std::vector<EntityPtr>& units) {
    if (const auto self = FirstSelf(units)) self->RemoveIfPresent<ActiveComponent>();
    for (const auto& u : units) u->RemoveIfPresent<ActiveComponent>();
}

// Same order as in the reset, with the player's own unit first. BattleUnitComponent is added
// before ActiveComponent, so a unit is already marked when it turns active.
void BattleLoadingSystem::ActivateAllUnits(const std::vector<EntityPtr>& units) {
    const auto activate = [](const EntityPtr& u) {
        u->AddComponentIfAbsent(OstrumEcs::NewComponent<BattleUnitComponent>());
        u->AddComponentIfAbsent(OstrumEcs::NewComponent<ActiveComponent>());
    };
    if (const auto self = FirstSelf(units)) activate(self);
    for (const auto& u : units) activate(u);
}

void BattleLoadingSystem::SetBerserk(OstrumEcs::Node& field, int32_t bossLevel, bool isCampaign) {
    const auto bossNode = Ecs::FirstNode<Nodes::BattleLoadingSystem_BossNode>();
    if (!bossNode) {
        Platform::Log::Error("The battle's entities are loaded without a boss: no boss level is set");
        return;
    }
    const EntityPtr boss = bossNode->EntityPtr();
    // Sent before MaxHealth is read below, because the berserk amount is a share of the health the
    // boss has by then.
    boss->SendEvent(ScaleByLevelEvent(bossLevel));
    std::shared_ptr<const BossBerserkConfig> berserk;
    try {
        berserk = BossBerserkConfig::INSTANCE();
    } catch (const std::exception& ex) {
        Platform::Log::Error(std::string("No boss berserk configuration: ") + ex.what());
        return;
    }
    // A campaign takes the percentage for the boss's level, other battles one flat value. With a
    // MaxHealth of 2000 and 5 percent, the amount passed on below is 100.
    const float percent = isCampaign ? static_cast<float>(LevelUtils::GetLeveledValue(berserk->PercentForStack, bossLevel))
                                     : berserk->HealthPercentForStack;
    const auto* health = boss->Get<HealthComponent>();
    const float maxHealth = health ? health->MaxHealth : 0.0f;
    // ResetBattleField takes this component off before each start, so a new battle gets a fresh
    // one.
    field.GetEntity().AddComponentIfAbsent(std::make_shared<BerserkCountComponent>(maxHealth * percent / 100.0f, 0.0f, 0));
}

void BattleLoadingSystem::SetBossLevel(BattleEntitiesLoadedEvent&, CampaignFieldNode& node) {
    const auto campaign = Campaign();
    if (!campaign) {
        Platform::Log::Error("A campaign battle was loaded without a campaign: the boss keeps its level");
        return;
    }
    const auto& levels = campaign->Get<CampaignBossLevelsComponent>().BossLevels;
    const int32_t level = campaign->Get<LevelComponent>().Level;
    // The level counts from zero: with boss levels 3, 5, 8, level 1 gives 5 and level 3 is
    // refused. A refusal also leaves the battlefield without a BerserkCountComponent, as
    // SetBerserk is not reached.
    if (level < 0 || static_cast<std::size_t>(level) >= levels.size()) {
        Platform::Log::Error("Campaign level " + std::to_string(level) + " has no boss level (" +
                             std::to_string(levels.size()) + " known): the boss keeps its level");
        return;
    }
    SetBerserk(node, levels[static_cast<std::size_t>(level)], true);
}

void BattleLoadingSystem::SetBossLevel(BattleEntitiesLoadedEvent&, SimpleFieldNode& node) {
    SetBerserk(node, node.Get<LevelComponent>().Level, false);
}

namespace {
// Without a storage nothing is switched, and it is logged only when there were paths to switch.
void SwitchTutorials(const std::vector<std::string>& paths, bool on) {
    const auto storageNode = Ecs::FirstNode<Nodes::BattleLoadingSystem_TutorialStorageNode>();
    auto* storage = storageNode ? storageNode->Get<TutorialStorageComponent>().TutorialStorage.Get() : nullptr;
    if (!storage) {
        if (!paths.empty()) Platform::Log::Error("The battle scene has no tutorial storage: tutorial objects stay as they are");
        return;
    }
    for (const auto& path : paths) {
        if (on) storage->ActivateTutorial(path);
        else storage->DeactivateTutorial(path);
    }
}
} // namespace

void BattleLoadingSystem::TurnOnTutorial(BattleEntitiesLoadedEvent&, TutorialFieldNode& node) {
    SwitchTutorials(node.Get<TutorialLevelComponent>().TutorialPaths, true);
}

void BattleLoadingSystem::TurnOffTutorial(EndBattleEvent&, TutorialFieldNode& node) {
    SwitchTutorials(node.Get<TutorialLevelComponent>().TutorialPaths, false);
}

void BattleLoadingSystem::AddUnitToBattle(AddUnitToBattleEvent& e, OstrumEcs::EntityStubNode&) {
    auto& field = GetOrCreateBattleFieldNode()->Get<BattleFieldComponent>();
    // A battlefield made just now has no grid yet, so a request before the first load ends here.
    // Refusals leave NewUnitResult as the sender set it.
    if (!field.Units || !field.Units->IsCoordCorrect({e.BattleFieldCoord.X, e.BattleFieldCoord.Y})) {
        Platform::Log::Error("AddUnitToBattle: hex " + e.BattleFieldCoord.ToString() + " is not on the battlefield");
        return;
    }
    const EntityPtr previous = (*field.Units)(e.BattleFieldCoord.X, e.BattleFieldCoord.Y);
    if (previous && previous->Has<PersistentComponent>()) {
        // The hero outlives every battle: it is never deleted to make room.
        Platform::Log::Error("AddUnitToBattle: hex " + e.BattleFieldCoord.ToString() + " holds the persistent unit " +
                             previous->ToString() + ": no unit is added");
        return;
    }
    EntityPtr unit;
    try {
        // Made before the previous unit is touched, so a bad path leaves the hex as it was.
        unit = OstrumEcs::EcsConfigService::Current().CreateEntity(e.UnitConfigPath);
    } catch (const std::exception& ex) {
        Platform::Log::Error("AddUnitToBattle: no unit from \"" + e.UnitConfigPath + "\": " + ex.what());
        return;
    }
    // The cell's previous unit leaves the battle with its buffs, skills and their timers: kept
    // active and indexed, a hidden party member would keep the party alive.
    if (previous) {
        // The hex is emptied first, so that nothing run by the deletion finds the leaving unit on
        // the grid.
        field.Units->Set(e.BattleFieldCoord.X, e.BattleFieldCoord.Y, nullptr);
        EndBattleSystem::DeleteUnit(previous);
    }
    // The unit is on the grid before it turns active, so code that reacts to the activation can
    // already find its hex.
    field.Units->SetItem(e.BattleFieldCoord.X, e.BattleFieldCoord.Y, unit);
    unit->AddComponentIfAbsent(OstrumEcs::NewComponent<BattleUnitComponent>());
    unit->AddComponentIfAbsent(OstrumEcs::NewComponent<ActiveComponent>());
    unit->SendEvent(ActivateFirstUnitStageEvent{});
    // The event is passed by reference, and the sender reads the new unit from it.
    e.NewUnitResult = unit;
}

} // namespace Brevane
