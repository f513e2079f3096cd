/*
 * Drives a headless copy of the game through whole battles and plays them by script. The harness
 * starts the game with a fixed seed and steps it frame by frame, while the watcher's handlers
 * write what the battle's events report into the harness's record through static pointers. The
 * scripts run before a step of the fight: they look at the field, choose, and answer with taps and
 * swipes sent as events. Their looks go through a sight that keeps what it read of the grid, the
 * hero and the skill circle between frames. That memory must be forgotten whenever the hero, his
 * skills or the battle change, and checked builds compare much of it with a fresh reading.
 */
#include "tests/support/battle_harness.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "ai/ai_components.h"
#include "app/ecs_initializer.h"
#include "items/item_events.h"
#include "buffs/buff_components.h"
#include "buffs/buff_rule_components.h"
#include "buffs/buff_stack_components.h"
#include "buffs/buff_timers_controller.h"
#include "buffs/buffs_utils.h"
#include "classes/necro/necro_buffs.h"
#include "classes/necro/necro_perk_components.h"
#include "classes/priest/priest_hot_skills.h"
#include "classes/shaman/shaman_skills.h"
#include "classes/shaman/totem_aura_utils.h"
#include "classes/shaman/totem_component.h"
#include "skills/cast_components.h"
#include "classes/shaman/warm_fire_wave_totem_skills.h"
#include "config/service/ecs_config_service.h"
#include "skills/cast_components.h"
#include "skills/channeling_components.h"
#include "interfaces/settings/settings_controller.h"
#include "battle/battle_field_util.h"
#include "battle/battle_statistics_system.h"
#include "battle/health_components.h"
#include "battle/mana_components.h"
#include "battle/unit_kind_markers.h"
#include "battle/unit_state_markers.h"
#include "ecs/ecs.h"
#include "items/equipment_components.h"
#include "items/equipment_screen_system.h"
#include "items/item_utils.h"
#include "items/economy_components.h"
#include "items/user_components.h"
#include "meta/hero_components.h"
#include "items/group_components.h"
#include "platform/engine.h"
#include "platform/files.h"
#include "platform/random.h"
#include "platform/settings_store.h"
#include "platform/time.h"
#include "skills/cooldown_components.h"
#include "skills/skill_components.h"
#include "skills/skills_utils.h"
#include "skills/tap_skill_component.h"
#include "tests/support/game_state.h"
#include "ui/screens/loading_screen.h"

namespace TestSupport {

namespace {

bool IsPartyMember(const OstrumEcs::Entity& unit) { return unit.Has<Brevane::PartyMemberComponent>(); }

float HealthShare(const OstrumEcs::Entity& unit) {
    const auto* health = unit.Get<Brevane::HealthComponent>();
    return health && health->MaxHealth > 0.0f ? health->CurrentHealth / health->MaxHealth : 0.0f;
}

// The entity of the first built node of the type, read in place: no reference to the node or the
// entity is taken.
OstrumEcs::Entity* FirstEntityWith(int16_t nodeTypeId) {
    // Both the pointer to the slot and the node held in it are tested, so an empty result gives
    // null. The returned entity is not owned: use it at once, or take a reference through RefOf to
    // keep it past the current call.
    const OstrumEcs::NodePtr* first = OstrumEcs::Ecs::EntitiesWithNode(nodeTypeId).First();
    return first && *first ? &(*first)->GetEntity() : nullptr;
}

EntityPtr RefOf(OstrumEcs::Entity* entity) { return entity ? entity->shared_from_this() : nullptr; }

} // namespace

// Every end is appended, so a battle that reports its end twice shows two entries in Ends, while
// the frame and time are those of the last report. The frame is read through a pointer to the
// harness's own counter.
void BattleWatcher::Ended(Brevane::EndBattleEvent& e, Brevane::Nodes::BattleLoadingSystem_BattleFieldReadyToBattleNode&) {
    record->Ends.push_back(e.IsWin);
    record->EndFrame = *frame;
    record->EndRealTime = Platform::Time::RealTime();
}

void BattleWatcher::CountedDown(Brevane::BattleCountedDownEvent&, OstrumEcs::EntityStubNode&) {
    ++record->CountedDown;
    record->CountedDownRealTime = Platform::Time::RealTime();
}

void BattleWatcher::Screen(Brevane::ChangeScreenEvent& e, OstrumEcs::EntityStubNode&) {
    record->Screens.push_back(e.ScreenType);
    record->ScreenRealTimes.push_back(Platform::Time::RealTime());
}

// The boss nodes and the statistics are read while the event is being handled, so the record holds
// their state at that moment and not what is left after the frame.
void BattleWatcher::Unloaded(Brevane::UnloadBattleEvent&, OstrumEcs::EntityStubNode&) {
    ++record->Unloads;
    record->UnloadRealTime = Platform::Time::RealTime();
    record->BossDeactivatedAtUnload = !OstrumEcs::Ecs::NodesOf<Brevane::Nodes::EndBattleSystem_DeactivatedBossNode>().empty();
    record->Stats = Brevane::BattleStatisticsSystem::BattleStats();
}

// Each stage is stored with the boss's health share at the moment of its activation, so a test can
// check the threshold that set it off.
void BattleWatcher::Stage(Brevane::ActivateUnitStageEvent& e, Brevane::Nodes::AISystem_ActiveBossNode& node) {
    record->BossStages.emplace_back(e.Stage, HealthShare(node.GetEntity()));
}

void BattleWatcher::Health(Brevane::HealthChangeEvent& e, Brevane::Nodes::HealthSystem_HealthNode& node) {
    // A raised maximum (a health bonus joining the unit) carries its health up with it: no heal.
    if (e.Ignored || e.RealHPDelta <= 0.0f || e.MaxHPDelta != 0.0f || !IsPartyMember(node.GetEntity())) return;
    // Each heal event counts once here, whatever caused it, and its amount goes into Healed. The
    // kind counters below take at most one count per event: the first source bearing a known
    // marker decides and ends the loop. Sources of a plain entity, a chain heal and a priest tick,
    // in that order, add one to ChainHeals and nothing to HotTicks. A heal with no known source
    // adds to the totals alone.
    ++record->HealsLanded;
    record->Healed += e.RealHPDelta;
    for (const EntityPtr& source : e.Sources)
        if (source && source->Has<Brevane::PriestHotTickSkillComponent>()) {
            ++record->HotTicks;
            break;
        } else if (source && source->Has<Brevane::ShamanWarmFireTickSkillComponent>()) {
            ++record->HeatTicks;
            break;
        } else if (source && source->Has<Brevane::ShamanWaveTotemTickSkillComponent>()) {
            ++record->WaveTicks;
            break;
        } else if (source && source->Has<Brevane::ChainHealSkillComponent>()) {
            ++record->ChainHeals;
            break;
        }
}

// Both totals are kept positive: a delta of -30 adds 30 to ManaSpent. A delta of zero falls to the
// second branch and changes nothing.
void BattleWatcher::Mana(Brevane::ManaChangeEvent& e, Brevane::Nodes::ManaSystem_ActiveManaNode&) {
    if (e.Delta < 0.0f) record->ManaSpent -= e.Delta;
    else record->ManaRegained += e.Delta;
}

void BattleWatcher::Stacks(Brevane::ChangeStackEvent& e, Brevane::Nodes::StackSystem_StackNode& node) {
    const OstrumEcs::Entity& buff = node.GetEntity();
    // Only a dispel that took stacks away and left the count at zero goes on. One that brings a
    // buff from three stacks to one is not listed, since the debuff is still there.
    if (!e.IsDispel || e.TotalDelta >= 0 || node.Get<Brevane::StackComponent>().Count != 0) return;
    // The buff must also be harmful and be of the kind that ends without stacks, so that reaching
    // zero really means the debuff was removed.
    if (!buff.Has<Brevane::NegativeComponent>() || !buff.Has<Brevane::NoStacksEndBuffComponent>()) return;
    record->Dispelled.push_back(buff.ConfigPath.value_or(""));
}

// Additions are tallied by record path. Buffs without a path share the empty key instead of being
// dropped.
void BattleWatcher::BuffAdded(Brevane::AddBuffEvent&, Brevane::Nodes::BuffsSystem_BuffNode& node) {
    ++record->BuffsAdded[node.GetEntity().ConfigPath.value_or("")];
}

void BattleWatcher::Level(Brevane::ChangeLevelEvent& e, Brevane::Nodes::LevelSystem_LevelNode& node) {
    record->LevelChanges.emplace_back(node.GetEntity().ConfigPath.value_or(""), e.Delta);
}

// Adds up the absorbed amounts for whichever unit the event reaches; unlike the heals, there is no
// party filter here.
void BattleWatcher::Shield(Brevane::DecreaseShieldEvent& e, Brevane::Nodes::HealthSystem_HealthNode&) {
    record->ShieldAbsorbed += e.Delta;
}

// The empty function means that no settings are written before the start, so the game sees the
// given store as it is.
BattleHarness::BattleHarness(uint64_t seed, std::shared_ptr<Platform::MemorySettingsBackend> store)
    : BattleHarness(seed, std::move(store), std::function<void()>{}) {}

// Passing no store makes the main constructor create a fresh one in memory, and the callback then
// fills it.
BattleHarness::BattleHarness(uint64_t seed, const std::function<void()>& storeSettings)
    : BattleHarness(seed, nullptr, storeSettings) {}

BattleHarness::BattleHarness(uint64_t seed, std::shared_ptr<Platform::MemorySettingsBackend> store,
                             const std::function<void()>& storeSettings)
    : store_(store ? std::move(store) : std::make_shared<Platform::MemorySettingsBackend>()) {
    // The order of this set-up matters. State left by an earlier game is cleared first, then the
    // store is put in use, and only then does the callback run, so the settings it writes land in
    // this store and are there before the game starts.
    ResetGameState();
    Platform::SettingsStore::UseBackend(store_);
    if (storeSettings) storeSettings();
    Platform::Paths::SetContentFolder(std::string(BREVANE_SOURCE_DIR) + "/content");
    Settings::SettingsController::SET_LANGUAGE("en");
    // Seeded before the game is built and started, so random draws made during the start already
    // come from this seed.
    Platform::Random::InitState(seed);
    // The watcher's handlers write through these two pointers without testing them, so they are
    // set before the watcher is registered and before the game can send it anything. They point at
    // members of this harness, and being static they serve one harness at a time.
    BattleWatcher::record = &record_;
    BattleWatcher::frame = &frame_;
    Brevane::Logic::EcsInitializer::AddWatcher<BattleWatcher>();

    Brevane::HeadlessGame::Options options;
    options.entrance.configPackFile = BREVANE_CONFIG_PACK_FILE;
    options.frame = FRAME;
    game_ = std::make_unique<Brevane::HeadlessGame>(options);
    game_->Start();
    // The wait for the main screen is bounded, so a start that never gets there comes back here,
    // and the extra step below is then skipped.
    game_->RunUntilMain(60 * 60);
    // The frame that builds "Main" has run; its objects wake before the next.
    if (game_->IsMainOpen()) game_->Step();
}

// The kept entity references are let go first, while the game still exists. The static pointers
// are cleared because they refer to members that are about to go, and the game itself is destroyed
// last.
BattleHarness::~BattleHarness() {
    sight_.Forget();
    BattleWatcher::record = nullptr;
    BattleWatcher::frame = nullptr;
    ResetGameState();
    game_.reset();
}

EntityPtr FieldHero() {
    return RefOf(FirstEntityWith(Brevane::Nodes::BattleLoadingSystem_SelectedPlayerHeroNode::TYPE_ID));
}

// Gives null when the hero is not found, when the purchase did not unlock him, or when he is not
// selected at the end. The sight is forgotten first because it may hold another hero and his
// circle.
EntityPtr BattleHarness::ChooseHero(const std::string& path) {
    sight_.Forget();
    const EntityPtr hero = Brevane::EquipmentScreenSystem::FindHero(path);
    if (!hero) return nullptr;
    if (hero->Has<Brevane::HeroLockedComponent>()) {
        // The price in the player's purse first, so the purchase goes through as a player's would.
        const EntityPtr user = Brevane::ItemUtils::GetUser();
        const auto* group = user ? user->Get<Brevane::UserGroupComponent>() : nullptr;
        // The price is added on top of what the purse already holds. A hero without a price, or a
        // user without a group, skips this step, and the lock test after the purchase decides the
        // outcome.
        if (const auto* price = hero->Get<Brevane::PriceComponent>(); price && group)
            price->Prices.ForEach([&](const std::string& currency, int64_t amount) {
                // The first member of the group whose record path is the currency receives the
                // amount. The break leaves just this inner loop, so each further currency of the
                // price is still handled. A currency the user has no entity for is passed over.
                for (const EntityPtr& member : OstrumEcs::EcsGroupController::MembersOf(*group))
                    if (member && member->ConfigPath == currency) {
                        member->SendEvent(Brevane::ChangeCountEvent(amount));
                        break;
                    }
            });
        Brevane::EquipmentScreenSystem::UnlockHero(path);
        // The lock is read again because UnlockHero's outcome is not otherwise known here: a hero
        // still locked means that the purchase failed.
        if (hero->Has<Brevane::HeroLockedComponent>()) return nullptr;
    }
    Brevane::EquipmentScreenSystem::SelectHero(path);
    return hero->Has<Brevane::SelectedComponent>() ? hero : nullptr;
}

// The record is overwritten in place, so the watcher's pointer to it stays valid and the new
// battle starts with empty tallies. The frame counter is not reset and runs on across battles.
// Nothing is stepped here: the caller steps the game to bring the battle up.
void BattleHarness::LoadBattle(const std::string& path, int32_t level) {
    sight_.Forget();
    record_ = BattleRecord{};
    watch_ = Brevane::BattleWatch{};
    auto config = OstrumEcs::EcsConfigService::Current().GetConfig<Brevane::BattleConfig>(path);
    OstrumEcs::Ecs::STUB()->SendEvent(Brevane::LoadSimpleBattleEvent(level, std::move(config)));
}

void BattleHarness::Step() {
    // The counter goes up after the game's frame, so an event handled during the frame records the
    // number of steps completed before it. The watch and the checks below then see the state that
    // the frame left behind.
    game_->Step();
    ++frame_;
    watch_.Update();
    if (const auto* loader = Brevane::UI::LoaderView::INSTANCE()) {
        // Only changes of the target are logged: targets of 10, 10, 40, 40 and 100 on successive
        // steps leave 10, 40, 100.
        const int32_t target = loader->CurrentMaxPercent();
        if (record_.LoaderTargets.empty() || record_.LoaderTargets.back() != target) record_.LoaderTargets.push_back(target);
    }
    // A negative time stands for not seen yet. Once the boss has been found active the time is
    // set, and later steps neither overwrite it nor look for the boss.
    if (record_.BossActiveRealTime < 0.0f) {
        const EntityPtr boss = Boss();
        if (boss && boss->Has<Brevane::ActiveComponent>()) record_.BossActiveRealTime = Platform::Time::RealTime();
    }
}

void BattleHarness::StepSeconds(float seconds) {
    // Counts sixty steps to a second and rounds to the nearest. The added half keeps a product
    // that falls just short of a whole number from losing a frame: 0.99 seconds gives 59.4, then
    // 59.9, so 59 steps.
    const int frames = static_cast<int>(seconds * 60.0f + 0.5f);
    for (int i = 0; i < frames; ++i) Step();
}

bool BattleHarness::StepUntilRecordsCached(float maxSeconds) {
    const auto& service = OstrumEcs::EcsConfigService::Current();
    const int limit = static_cast<int>(maxSeconds * 60.0f);
    for (int i = 0; i < limit && service.IsCachingRoutineRunning(); ++i) Step();
    // Asked again after the loop, so caching that finishes on the very last allowed step still
    // counts as success, and false means that time ran out.
    return !service.IsCachingRoutineRunning();
}

bool BattleHarness::Play(const std::function<void(BattleHarness&)>& script, float maxSeconds) {
    const int limit = static_cast<int>(maxSeconds * 60.0f);
    for (int i = 0; i < limit && !IsUnloaded(); ++i) {
        // The script acts before the step, so its taps and swipes are already sent when the frame
        // runs. It is called only while the fight is on; loading and the time after the end are
        // just stepped through. An empty script lets the battle run untouched.
        if (script && IsFighting()) script(*this);
        Step();
    }
    // The battle's units and its hero's circle are let go with the battle.
    sight_.Forget();
    // False means that the time limit was reached before the battle was unloaded.
    return IsUnloaded();
}

namespace {

// Gives the hero the entity of a record into one of its groups and equips it there, as the game's
// own giving does; a group of the kind G the hero lacks gives nothing.
template <class G>
EntityPtr GiveAndEquip(const EntityPtr& hero, const std::string& path, std::optional<int32_t> slot) {
    if (!hero) return nullptr;
    EntityPtr thing = OstrumEcs::EcsConfigService::Current().CreateEntity(path);
    if (!thing) return nullptr;
    // The same group goes into both events, and giving comes before equipping because the entity
    // has to belong to the group before it can take a slot there. A returned entity shows that the
    // hero and the record were found, not that the equipping succeeded.
    auto group = hero->GetShared<G>();
    thing->SendEvent(Brevane::GiveEvent(group, hero));
    thing->SendEvent(Brevane::EquipEvent(group, slot));
    return thing;
}

} // namespace

EntityPtr BattleHarness::GiveSkill(const std::string& path, int32_t segment) {
    // The sight reads a hero's circle once and drops it only for another hero, so a skill added to
    // the same hero would go unseen without this.
    sight_.Forget();
    return GiveAndEquip<Brevane::SkillsGroupComponent>(Hero(), path, segment);
}

EntityPtr BattleHarness::GivePerk(const std::string& path) {
    sight_.Forget();
    return GiveAndEquip<Brevane::UnitGroupComponent>(Hero(), path, std::nullopt);
}

// A swipe is the targeted event sent to the unit aimed at, with the segment as its payload. A null
// unit is ignored, so a script may pass on a search that found nothing.
void BattleHarness::Swipe(int32_t segment, const EntityPtr& unit) {
    if (unit) unit->SendEvent(Brevane::UnitTargetedEvent(segment));
}

void BattleHarness::Tap(const EntityPtr& member) {
    if (member) member->SendEvent(Brevane::UseTapSkillEvent{});
}

namespace {

// The member's first tap skill, none when it has none.
const EntityPtr* TapSkillOf(const EntityPtr& member) {
    const EntityPtr* tapSkill = nullptr;
    // The walk has no early stop, so the test on tapSkill keeps the first match. The result points
    // at the group's own reference to the skill, so use it before the member's skills can change.
    OstrumEcs::SkillsUtils::SkillSet(member).ForEach([&](uint64_t, const EntityPtr& skill) {
        if (!tapSkill && skill && skill->Has<Brevane::TapSkillComponent>()) tapSkill = &skill;
    });
    return tapSkill;
}

// The game answers yes only for a member whose first tap skill is off cooldown; the scripts ask of
// every member on every frame, and most frames every tap skill is cooling down, so the game is
// asked only when it may say yes.
bool CanTapWith(const EntityPtr& member, const OstrumEcs::Entity* tapSkill) {
    if (!tapSkill || tapSkill->Has<Brevane::CooldowningComponent>()) return false;
    // The answer comes back inside the event: the member's handlers fill in Result while SendEvent
    // runs, and it is read straight after.
    Brevane::CheckTapSkillAvailabilityEvent check;
    member->SendEvent(check);
    return check.Result;
}

} // namespace

bool CanTapMember(const EntityPtr& member) {
    if (!member) return false;
    const EntityPtr* tapSkill = TapSkillOf(member);
    return CanTapWith(member, tapSkill ? tapSkill->get() : nullptr);
}

namespace {

// Reads the field's party members into `party`, which keeps its storage.
void ReadParty(std::vector<UnitView>& party) {
    party.clear();
    const Brevane::BattleFieldComponent* field = Brevane::BattleFieldUtil::GetBattleField();
    if (!field || !field->Units) return;
    const auto& grid = field->Units->Grid();
    // Members are listed column by column, and within a column by row, with the grid indexes as
    // the first two coordinates. FieldSight builds its own list in the same order, which the
    // checked build's comparison relies on.
    for (std::size_t x = 0; x < grid.size(); ++x)
        for (std::size_t y = 0; y < grid[x].size(); ++y) {
            const EntityPtr& unit = grid[x][y];
            if (!unit || !IsPartyMember(*unit)) continue;
            party.push_back(UnitView{unit, Brevane::Coord{static_cast<int32_t>(x), static_cast<int32_t>(y), 0},
                                     HealthShare(*unit), unit->Has<Brevane::DeadComponent>()});
        }
}

} // namespace

std::vector<UnitView> FieldParty() {
    std::vector<UnitView> party;
    ReadParty(party);
    return party;
}

EntityPtr BattleHarness::Boss() const {
    const auto node = OstrumEcs::Ecs::FirstNode<Brevane::Nodes::BattleLoadingSystem_BossNode>();
    return node ? node->EntityPtr() : nullptr;
}

// Zero stands both for a boss with no health left and for no boss at all; ask Boss() when the
// difference matters.
float BattleHarness::BossHealthShare() const {
    const EntityPtr boss = Boss();
    return boss ? HealthShare(*boss) : 0.0f;
}

EntityPtr HeroSkillInSegment(int32_t segment) {
    return OstrumEcs::SkillsUtils::FirstSkill(FieldHero(), [segment](const OstrumEcs::Entity& skill) {
        const auto* equipped = skill.Get<Brevane::EquippedComponent>();
        // The group may hold other equipped entities, so the slot number alone is not enough: the
        // entity must also be a skill.
        return equipped && equipped->Slot.SlotNumber == segment && skill.Has<Brevane::SkillComponent>();
    });
}


namespace {
float ManaOf(const EntityPtr& hero) {
    const auto* mana = hero ? hero->Get<Brevane::ManaComponent>() : nullptr;
    return mana ? mana->CurrentMana : 0.0f;
}
float HeroMana() { return ManaOf(FieldHero()); }
} // namespace

// A skill with no cost component is free and needs just to be off cooldown. The cost may use up
// the mana exactly: 40 mana pays for a cost of 40, 39.5 does not. A missing hero reads as zero
// mana, so he can pay for nothing that costs something.
bool IsSkillReadyFor(const EntityPtr& skill, const EntityPtr& hero) {
    if (!skill || skill->Has<Brevane::CooldowningComponent>()) return false;
    const auto* cost = skill->Get<Brevane::ManaCostComponent>();
    return !cost || static_cast<float>(cost->ManaCost) <= ManaOf(hero);
}

bool IsSkillReady(const EntityPtr& skill) { return skill && IsSkillReadyFor(skill, FieldHero()); }

namespace {

// The skill circle of the hero, walked once.
SkillCircle CircleOf(const EntityPtr& hero) {
    SkillCircle circle;
    OstrumEcs::SkillsUtils::SkillSet(hero).ForEach([&](uint64_t, const EntityPtr& skill) {
        const auto* equipped = skill ? skill->Get<Brevane::EquippedComponent>() : nullptr;
        if (!equipped || !skill->Has<Brevane::SkillComponent>()) return;
        const int32_t segment = equipped->Slot.SlotNumber;
        // Slots outside the circle are skipped, and when two skills claim one segment the first
        // one walked keeps it.
        if (segment >= 0 && segment < static_cast<int32_t>(circle.size()) && !circle[segment]) circle[segment] = skill;
    });
    return circle;
}

// Gives a pointer to the live grid, not a copy, so it shows the field as it stands now and must
// not be kept beyond the battle.
const std::vector<std::vector<EntityPtr>>* FieldGrid() {
    const OstrumEcs::Entity* entity = FirstEntityWith(Brevane::Nodes::BattleLoadingSystem_BattleFieldNode::TYPE_ID);
    const auto* field = entity ? entity->Get<Brevane::BattleFieldComponent>() : nullptr;
    return field && field->Units ? &field->Units->Grid() : nullptr;
}

#ifndef NDEBUG
// In the checked build every answer the sight kept is held against the one read afresh: a kept
// answer the field has since changed would make the scripts play another battle.
void CheckSeen(bool same, const char* what) {
    if (!same) throw std::logic_error(std::string("FieldSight kept a stale ") + what);
}
#endif

} // namespace

SkillCircle HeroSkillCircle() { return CircleOf(FieldHero()); }

bool FieldSight::FieldChanged(const std::vector<std::vector<EntityPtr>>& grid) const {
    if (grid.size() != columns_.size()) return true;
    // The kept cells lie in one flat list, column after column, with empty places included: in a
    // grid of two columns of three, the second column starts at cell 3. Each column's size is
    // checked before its units are compared, so this pointer cannot run past the list.
    const Cell* cell = cells_.data();
    for (std::size_t x = 0; x < grid.size(); ++x) {
        const std::vector<EntityPtr>& column = grid[x];
        // The address of the column's storage counts as well as its size. Members keep pointers to
        // the grid's own slots, and if a column had moved in memory those would dangle even with
        // the same units standing there.
        if (column.data() != columns_[x].first || column.size() != columns_[x].second) return true;
        for (const EntityPtr& unit : column)
            if ((cell++)->unit != unit.get()) return true;
    }
    return false;
}

void FieldSight::SeeField(const std::vector<std::vector<EntityPtr>>& grid) {
    cells_.clear();
    columns_.clear();
    members_.clear();
    for (std::vector<std::size_t>& shown : shown_) shown.clear();
    for (std::size_t x = 0; x < grid.size(); ++x) {
        columns_.emplace_back(grid[x].data(), grid[x].size());
        for (std::size_t y = 0; y < grid[x].size(); ++y) {
            const EntityPtr& unit = grid[x][y];
            cells_.push_back(Cell{unit.get(), unit});
            // Whether a unit is a party member or a totem is its record's, never changed on the field.
            if (!unit || !IsPartyMember(*unit)) continue;
            Member& member = members_.emplace_back();
            member.x = static_cast<int32_t>(x);
            member.y = static_cast<int32_t>(y);
            // Points at the slot in the grid, not at a copy, so it is good for as long as
            // FieldChanged finds the same columns in place.
            member.cell = &unit;
            member.totem = unit->Has<Brevane::TotemComponent>();
            // Indexes are stored because members_ may move as it grows. With a hero, a totem and a
            // golem as members 0, 1 and 2, Kept lists 0, 1, 2 and LeftOut lists 0, 2.
            shown_[static_cast<std::size_t>(Totems::Kept)].push_back(members_.size() - 1);
            if (!member.totem) shown_[static_cast<std::size_t>(Totems::LeftOut)].push_back(members_.size() - 1);
        }
    }
}

void FieldSight::Open(Totems totems) {
    party_.clear();
    seen_ = nullptr;
    // Nothing a script does while it looks changes which hero fights: the first question about the
    // hero in the look finds it for the rest.
    heroSeen_ = false;
    looking_ = true;
    const std::vector<std::vector<EntityPtr>>* grid = FieldGrid();
    if (!grid) {
        // With no field there is nothing to compare with later, so the old grid is dropped and the
        // next field is read from the start.
        cells_.clear();
        columns_.clear();
        members_.clear();
        for (std::vector<std::size_t>& shown : shown_) shown.clear();
    } else {
        if (FieldChanged(*grid)) SeeField(*grid);
        // Only each unit's health and death are read again: who stands where is the field's.
        const std::vector<std::size_t>& shown = shown_[static_cast<std::size_t>(totems)];
        // Ties positions in the party of this look to members: with totems left out as in 0, 2,
        // the second unit shown is member 2. It points into shown_, so it is set after any rebuild
        // of the field.
        seen_ = shown.data();
        for (const std::size_t i : shown) {
            const Member& member = members_[i];
            const EntityPtr& unit = *member.cell;
            party_.emplace_back(unit, Brevane::Coord{member.x, member.y, 0}, HealthShare(*unit),
                                unit->Has<Brevane::DeadComponent>());
        }
    }
#ifndef NDEBUG
    // The checked build reads the party again from the grid and demands the same units, places,
    // health and deaths in the same order.
    std::vector<UnitView> fresh;
    ReadParty(fresh);
    if (totems == Totems::LeftOut)
        std::erase_if(fresh, [](const UnitView& view) { return view.Unit->Has<Brevane::TotemComponent>(); });
    CheckSeen(std::equal(fresh.begin(), fresh.end(), party_.begin(), party_.end(),
                         [](const UnitView& a, const UnitView& b) {
                             return a.Unit == b.Unit && a.Hex == b.Hex && a.HealthShare == b.HealthShare && a.Dead == b.Dead;
                         }),
              "party");
#endif
}

// Ends the look but keeps the cells, members and circle, so the next look on an unchanged field
// has just health and death to read again. The hero is searched for anew, as he may have changed
// between looks.
void FieldSight::Close() {
    party_.clear();
    seen_ = nullptr;
    heroSeen_ = false;
    looking_ = false;
}

bool FieldSight::CanTap(std::size_t unit) {
    // The index is a position in the party of the open look. After Close that party is empty, so
    // the call answers false before seen_, which is then null, could be used.
    if (unit >= party_.size()) return false;
    const EntityPtr& view = party_[unit].Unit;
    Member& member = members_[seen_[unit]];
    // A member's skills are its record's for as long as it stands on the field.
    if (!member.tapKnown || (member.tapSkill && member.tapKeep.expired())) {
        // Read when the member was never asked before or when the kept skill has since been
        // destroyed. A member found to have no tap skill is remembered as such and not searched
        // again.
        const EntityPtr* tapSkill = TapSkillOf(view);
        member.tapSkill = tapSkill ? tapSkill->get() : nullptr;
        // The weak reference tells whether the raw pointer beside it still leads to a living
        // skill, without keeping that skill alive.
        member.tapKeep = tapSkill ? OstrumEcs::EntityWeak(*tapSkill) : OstrumEcs::EntityWeak();
        member.tapKnown = true;
    }
#ifndef NDEBUG
    const EntityPtr* fresh = TapSkillOf(view);
    CheckSeen((fresh ? fresh->get() : nullptr) == member.tapSkill, "tap skill");
#endif
    // Just the skill's identity is remembered; its cooldown and the game's consent are asked anew
    // on each call.
    return CanTapWith(view, member.tapSkill);
}

const EntityPtr& FieldSight::Hero() {
    if (heroSeen_) return hero_;
    OstrumEcs::Entity* hero = FirstEntityWith(Brevane::Nodes::BattleLoadingSystem_SelectedPlayerHeroNode::TYPE_ID);
    // Comparing addresses is enough: hero_ holds a reference, so the address of the kept hero
    // cannot pass to another entity. The circle and the matched paths belong to one hero and go
    // when he changes.
    if (hero != hero_.get()) {
        hero_ = RefOf(hero);
        circleRead_ = false;
        paths_.clear();
    }
    // The search is saved only during a look. Outside one this stays false, and each call finds
    // the hero again.
    heroSeen_ = looking_;
    return hero_;
}

const SkillCircle& FieldSight::Circle() {
    const EntityPtr& hero = Hero();
    // The circle is filled before the battle and stays while it is fought.
    if (!circleRead_) {
        circle_ = CircleOf(hero);
        circleRead_ = true;
    }
#ifndef NDEBUG
    // A skill added or moved after the circle was read is caught here in the checked build; the
    // remedy is to call Forget with such a change, as GiveSkill does.
    CheckSeen(CircleOf(hero) == circle_, "skill circle");
#endif
    return circle_;
}

const EntityPtr& FieldSight::InSegment(int32_t segment) {
    // Gives a reference something to bind to when the segment is out of range. That includes -1,
    // which SegmentOf returns for a path it did not find.
    static const EntityPtr none;
    const SkillCircle& circle = Circle();
    return segment >= 0 && segment < static_cast<int32_t>(circle.size()) ? circle[static_cast<std::size_t>(segment)] : none;
}

bool FieldSight::IsReady(int32_t segment) {
    // Must come before hero_ is used: the way through InSegment and Circle is what brings hero_ up
    // to date.
    const EntityPtr& skill = InSegment(segment);
    return IsSkillReadyFor(skill, hero_);
}

int32_t FieldSight::SegmentOf(std::string_view path) {
    // Another hero forgets the paths matched in the circle of the last.
    Hero();
#ifndef NDEBUG
    Circle();
#endif
    // Known paths are matched by the address and length of their text, not by its characters,
    // which makes a repeated question cheap. Callers should therefore pass text that stays in
    // place unchanged, such as the constants below.
    for (const PathSegment& known : paths_)
        if (known.text == path.data() && known.size == path.size()) return known.segment;
    const SkillCircle& circle = Circle();
    // Stays -1 when no segment holds the path, and that answer is remembered too, until the hero
    // changes or Forget is called. If two segments hold the same record, the lowest one is
    // returned.
    int32_t segment = -1;
    for (int32_t s = 0; s < static_cast<int32_t>(circle.size()) && segment < 0; ++s)
        if (const EntityPtr& held = circle[static_cast<std::size_t>(s)]; held && held->ConfigPath && *held->ConfigPath == path)
            segment = s;
    // A caller passing its paths anew each time is answered without being remembered.
    if (paths_.size() < 16) paths_.push_back(PathSegment{path.data(), path.size(), segment});
    return segment;
}

// Goes further than Close: it also drops the grid, the hero and his circle, so no reference to the
// hero outlives his use here. Needed wherever something changes that the sight cannot notice, such
// as a new skill for the same hero.
void FieldSight::Forget() {
    Close();
    cells_.clear();
    columns_.clear();
    members_.clear();
    for (std::vector<std::size_t>& shown : shown_) shown.clear();
    hero_.reset();
    circle_ = SkillCircle{};
    circleRead_ = false;
    paths_.clear();
}


EntityPtr BattleHarness::Hero() const { return FieldHero(); }
bool BattleHarness::CanTap(const EntityPtr& member) const { return CanTapMember(member); }
std::vector<UnitView> BattleHarness::Party() const { return FieldParty(); }
EntityPtr BattleHarness::SkillInSegment(int32_t segment) const { return HeroSkillInSegment(segment); }
bool BattleHarness::IsReady(const EntityPtr& skill) const { return IsSkillReady(skill); }
float BattleHarness::Mana() const { return HeroMana(); }

bool BattleHarness::TimerMapsEmpty() const {
    const EntityPtr& c = game_->Main().battle.controllers;
    // Missing controllers, or a missing component among those below, give false, so a check that
    // could not look at the timers does not pass as empty.
    if (!c) return false;
    const auto* ai = c->Get<Brevane::AITimerControllerComponent>();
    const auto* buffs = c->Get<Brevane::BuffsTimersControllerComponent>();
    const auto* mana = c->Get<Brevane::ManaRegenTimerBehaviorComponent>();
    const auto* cooldowns = c->Get<Brevane::CooldownControllerComponent>();
    const auto* casts = c->Get<Brevane::CastingControllerComponent>();
    const auto* channels = c->Get<Brevane::ChannelingControllerComponent>();
    return ai && buffs && mana && cooldowns && casts && channels && ai->UpdateRoutines.empty() &&
           buffs->DurationTimers.empty() && buffs->TickTimers.empty() && mana->Timers.empty() &&
           cooldowns->CooldownProcesses.empty() && casts->CastProcesses.empty() && channels->ChannelingProcesses.empty();
}

namespace {

// Whether any buff on the unit passes `shows`, read from its buff group without a copy: the
// scripts ask for every member on every frame.
template <class Shows>
bool AnyBuff(const EntityPtr& unit, Shows&& shows) {
    // The walk cannot be cut short, so once a buff has matched, the flag spares the remaining ones
    // the test.
    bool any = false;
    Brevane::BuffsUtils::GetBuffGroupEntities(unit).ForEach([&](uint64_t, const EntityPtr& member) {
        if (!any && member && member->Has<Brevane::BuffComponent>() && shows(*member)) any = true;
    });
    return any;
}

} // namespace

bool ShowsDispelableDebuff(const EntityPtr& unit) {
    return AnyBuff(unit, [](const OstrumEcs::Entity& buff) {
        return buff.Has<Brevane::DispelableComponent>() && buff.Has<Brevane::NegativeComponent>();
    });
}

void GiveHealerSkills(BattleHarness& battle) {
    battle.GiveSkill("heroes/novice/skills/dispel/skill", HealerSegments::DISPEL);
    battle.GiveSkill("heroes/novice/skills/mass-shield/skill", HealerSegments::MASS_SHIELD);
    battle.GiveSkill("heroes/novice/skills/hot/skill", HealerSegments::HOT);
}

namespace {

constexpr std::string_view SHAMAN_HEAT = "heroes/shaman/skills/heat/hot-buff";

bool IsHeated(const EntityPtr& unit) {
    return AnyBuff(unit, [](const OstrumEcs::Entity& buff) { return buff.ConfigPath && *buff.ConfigPath == SHAMAN_HEAT; });
}

// A hero without mana, or with a maximum of zero, reads as 0.0, which the Shaman's turn takes as
// low mana.
float ManaShare(const EntityPtr& hero) {
    const auto* mana = hero ? hero->Get<Brevane::ManaComponent>() : nullptr;
    return mana && mana->MaxMana > 0.0f ? mana->CurrentMana / mana->MaxMana : 0.0f;
}

} // namespace

void HealerScript(BattleHarness& battle) {
    // The choices are made in PlayHealerTurn; only its outcome is added to the record here, with
    // at most one dispel for a turn.
    const HealerTurn turn = PlayHealerTurn(battle, battle.Sight());
    battle.Record().Taps += turn.Taps;
    battle.Record().Dispels += turn.Dispelled ? 1 : 0;
}

namespace {

// The Shaman's turn on the party of the sight's look, totems left out.
void PlayShamanTurn(BattleHarness& battle, const std::vector<UnitView>& party, FieldSight& circle) {
    // The index must come from the same look that the sight has open, because CanTap finds the
    // member by it. Taps do not end the turn: each living member that can tap does so, and one
    // swipe may still follow.
    for (std::size_t i = 0; i < party.size(); ++i)
        if (!party[i].Dead && circle.CanTap(i)) {
            battle.Tap(party[i].Unit);
            ++battle.Record().Taps;
        }
    const UnitView* weakest = nullptr;
    // Members at 90 percent or more need no heal. The comparison is strict, so of two equally
    // wounded members the earlier one on the field is chosen.
    for (const UnitView& view : party)
        if (!view.Dead && view.HealthShare < 0.9f && (!weakest || view.HealthShare < weakest->HealthShare)) weakest = &view;
    if (!weakest) return;
    // From here at most one swipe is made, in order of need: RITE when mana is under 30 percent,
    // HEAT on a target without it, TIDE under 70 percent health, then RITE again as the fallback.
    // With half the mana and a heated target at 0.6, a ready TIDE is swiped; at 0.8 the choice
    // falls to RITE.
    if (ManaShare(circle.Hero()) < 0.3f && circle.IsReady(ShamanSegments::RITE)) {
        battle.Swipe(ShamanSegments::RITE, weakest->Unit);
        return;
    }
    // Readiness first: it is the cheaper question, and neither changes anything.
    if (circle.IsReady(ShamanSegments::HEAT) && !IsHeated(weakest->Unit)) {
        battle.Swipe(ShamanSegments::HEAT, weakest->Unit);
        return;
    }
    if (weakest->HealthShare < 0.7f && circle.IsReady(ShamanSegments::TIDE)) {
        battle.Swipe(ShamanSegments::TIDE, weakest->Unit);
        return;
    }
    if (circle.IsReady(ShamanSegments::RITE)) battle.Swipe(ShamanSegments::RITE, weakest->Unit);
}

} // namespace

void ShamanScript(BattleHarness& battle) {
    // A totem lives as long as its aura: no heal target, and the heals refuse it.
    const FieldSight::Look look(battle.Sight(), FieldSight::Totems::LeftOut);
    PlayShamanTurn(battle, look.Units(), battle.Sight());
}

namespace {

// The hexes around a totem, as the wave's heal covers them.
const std::vector<Brevane::Coord> AROUND_TOTEM = {{1, -1, 0}, {1, 0, -1}, {0, 1, -1},
                                                  {-1, 1, 0}, {-1, 0, 1}, {0, -1, 1}};

// The free hex beside the most wounded living members, none when no free hex has one beside it.
EntityPtr BestFreeHex(const std::vector<UnitView>& party) {
    const Brevane::BattleFieldComponent* field = Brevane::BattleFieldUtil::GetBattleField();
    if (!field || !field->Units) return nullptr;
    EntityPtr best;
    float bestMissing = 0.0f;
    for (const auto& column : field->Units->Grid())
        for (const EntityPtr& hex : column) {
            // The place must hold the empty marker unit and that unit must be active; occupied
            // places are no target for a totem.
            if (!hex || !hex->Has<Brevane::EmptyUnitComponent>() || !hex->Has<Brevane::ActiveComponent>()) continue;
            const auto centre = Brevane::TotemAuraUtils::CoordOf(hex);
            if (!centre) continue;
            // Each living neighbour adds 1.1 less its health share, so even a healthy one counts
            // 0.1. Neighbours at 0.5 and 1.0 make 0.7 and beat a lone one at 0.5 with 0.6. A null
            // neighbour matches no one, since each view holds a unit.
            float missing = 0.0f;
            for (const Brevane::Coord& offset : AROUND_TOTEM) {
                const EntityPtr unit = Brevane::TotemAuraUtils::UnitAt(*centre, offset);
                for (const UnitView& view : party)
                    if (view.Unit == unit && !view.Dead) missing += 1.1f - view.HealthShare;
            }
            // Starting from zero with a strict comparison, a hex with no living member beside it
            // is never chosen, and among equals the first one found stays.
            if (missing > bestMissing) {
                best = hex;
                bestMissing = missing;
            }
        }
    return best;
}

} // namespace

void ShamanTotemsScript(BattleHarness& battle) {
    // The cast bar is up: a new swipe now would break the cast.
    FieldSight& circle = battle.Sight();
    // Held by value so that the hero stays alive through the whole turn, in which his mana and
    // cooldowns are read again after the swipes.
    const EntityPtr hero = circle.Hero();
    if (!battle.IsFighting() || !hero || hero->Has<Brevane::CastingCasterComponent>()) return;
    const FieldSight::Look look(circle, FieldSight::Totems::LeftOut);
    const std::vector<UnitView>& party = look.Units();
    // Totems come before any heal, the first segment before the second, and one swipe ends the
    // turn. Mana must be above 40, whatever the skill's own cost; exactly 40 is not enough.
    for (const int32_t segment : {ShamanSegments::FIRST_TOTEM, ShamanSegments::SECOND_TOTEM})
        if (circle.IsReady(segment) && ManaOf(hero) > 40.0f)
            if (const EntityPtr hex = BestFreeHex(party)) return battle.Swipe(segment, hex);
    // Counts living members under 97 percent health and finds the weakest in the same pass. Two or
    // more hurt are needed for the chain, which also guarantees that weakest is set when it is
    // used.
    int hurt = 0;
    const UnitView* weakest = nullptr;
    for (const UnitView& view : party)
        if (!view.Dead && view.HealthShare < 0.97f) {
            ++hurt;
            if (!weakest || view.HealthShare < weakest->HealthShare) weakest = &view;
        }
    if (hurt >= 2 && circle.IsReady(ShamanSegments::CHAIN)) {
        ++battle.Record().ChainCasts;
        return battle.Swipe(ShamanSegments::CHAIN, weakest->Unit);
    }
    // Mana and the readiness of RITE are taken before the turn so the effect can be judged after
    // it. If RITE was ready, is now cooling down and mana rose, say from 12 to 30, one gain is
    // counted; the amount itself is not kept.
    const float before = ManaOf(hero);
    const EntityPtr& rite = circle.InSegment(ShamanSegments::RITE);
    const bool riteReady = IsSkillReadyFor(rite, hero);
    // Nothing since the party was read has changed the field: the Shaman's turn plays on the same
    // reading.
    PlayShamanTurn(battle, party, circle);
    if (riteReady && rite->Has<Brevane::CooldowningComponent>() && ManaOf(hero) > before) ++battle.Record().RiteManaGains;
}

namespace {

constexpr std::string_view NECRO_BLOOD_HEAL = "heroes/necro/skills/simple-heal/skill";
constexpr std::string_view NECRO_BONE = "heroes/necro/skills/bone/skill";
constexpr std::string_view NECRO_DISPEL = "heroes/necro/skills/dispel/skill";
constexpr std::string_view NECRO_SKULLS = "heroes/necro/skills/skulls/skill";
constexpr std::string_view NECRO_BLOOD_POOL = "heroes/necro/skills/aoe-heal/skill";
constexpr std::string_view NECRO_CURSE = "heroes/necro/skills/curse/skill";

// The order must match NECRO_PATHS, which is indexed by these values. The last name is no skill
// but the count that sizes the array.
enum NecroSkill { BLOOD_HEAL, BONE, DISPEL, SKULLS, BLOOD_POOL, CURSE, NECRO_SKILLS };
constexpr std::array<std::string_view, NECRO_SKILLS> NECRO_PATHS = {NECRO_BLOOD_HEAL, NECRO_BONE,   NECRO_DISPEL,
                                                                    NECRO_SKULLS,     NECRO_BLOOD_POOL, NECRO_CURSE};

// The Necro's circle as the sight keeps it: the segment holding each skill the player knows by
// record path is matched once for the hero.
class NecroCircle {
public:
    explicit NecroCircle(FieldSight& sight) : sight_(sight) {}
    // Whether a segment holds the skill and it is ready.
    bool IsReady(NecroSkill skill) {
        // The paths are constants whose text stays at one address, which is what lets SegmentOf
        // recognise them from one turn to the next.
        const int32_t segment = sight_.SegmentOf(NECRO_PATHS[skill]);
        return segment >= 0 && sight_.IsReady(segment);
    }
    // Swipes the skill onto the unit when a segment holds it and it is ready; true when it did.
    bool SwipeIfReady(BattleHarness& battle, NecroSkill skill, const EntityPtr& unit) {
        // Tests readiness itself, so callers may use it directly. Those that ask IsReady
        // beforehand do so to spare a search of the field.
        if (!unit || !IsReady(skill)) return false;
        battle.Swipe(sight_.SegmentOf(NECRO_PATHS[skill]), unit);
        return true;
    }

private:
    FieldSight& sight_;
};

// The first empty hex of the field, column by column, as the player sees it free; none when the
// field is full.
EntityPtr FirstEmptyHex() {
    const Brevane::BattleFieldComponent* field = Brevane::BattleFieldUtil::GetBattleField();
    if (!field || !field->Units) return nullptr;
    const auto& grid = field->Units->Grid();
    // Rows are bounded both by the field's own count and by the column's real length, so a short
    // column is never read past its end.
    const std::size_t rows = static_cast<std::size_t>(field->Units->RowsCount());
    for (const auto& column : grid)
        for (std::size_t y = 0; y < rows && y < column.size(); ++y)
            if (const EntityPtr& unit = column[y]; unit && unit->Has<Brevane::EmptyUnitComponent>()) return unit;
    return nullptr;
}

bool ShowsBoneShield(const EntityPtr& unit) {
    return AnyBuff(unit, [](const OstrumEcs::Entity& buff) { return buff.Has<Brevane::BoneShieldBuffComponent>(); });
}

} // namespace

// One tally serves the whole process and is not cleared by a new battle. A test that wants the
// counts of a single battle must reset it through the returned reference.
NecroCryptTurns& NecroCryptTally() {
    static NecroCryptTurns turns;
    return turns;
}

void NecroCryptScript(BattleHarness& battle) {
    FieldSight& sight = battle.Sight();
    const FieldSight::Look look(sight);
    const std::vector<UnitView>& party = look.Units();
    const EntityPtr hero = sight.Hero();
    if (!hero) return;
    NecroCircle circle(sight);
    // CURSE has the first claim on the turn and is aimed at the hero himself. Each successful
    // swipe from here on returns, so one call makes at most one.
    if (circle.SwipeIfReady(battle, CURSE, hero)) return;
    // Each question of a skill's readiness comes before the look at the field it would act on:
    // readiness is the cheaper read, and neither changes anything.
    if (circle.IsReady(DISPEL))
        for (const auto& view : party)
            if (!view.Dead && ShowsDispelableDebuff(view.Unit) && circle.SwipeIfReady(battle, DISPEL, view.Unit)) {
                ++battle.Record().Dispels;
                return;
            }
    // When the hero has the perk, golems are left out of both the hurt count and the choice of the
    // weakest; without it they are treated like other members.
    const bool spareGolem = !hero->Has<Brevane::GolemDeathHealPerkComponent>();
    int hurt = 0;
    int skeletons = 0;
    const UnitView* weakest = nullptr;
    for (const auto& view : party) {
        if (view.Dead) continue;
        if (view.Unit->Has<Brevane::SkeletonComponent>()) {
            // Skeletons are counted for the pool's condition below, but since the loop moves on
            // they are neither hurt nor weakest.
            ++skeletons;
            continue; // fodder for the pool, never healed on purpose
        }
        if (!spareGolem && view.Unit->Has<Brevane::GolemComponent>()) continue;
        if (view.HealthShare < 0.85f) ++hurt;
        if (view.HealthShare < 0.85f && (!weakest || view.HealthShare < weakest->HealthShare)) weakest = &view;
    }
    // The badly wounded first: the blood heal, or bones and a heal over time from the skulls.
    if (weakest && weakest->HealthShare < 0.65f && circle.SwipeIfReady(battle, BLOOD_HEAL, weakest->Unit)) return;
    // A target that already shows the bone shield is passed over, so the skulls can go to a free
    // hex further down instead.
    if (weakest && weakest->HealthShare < 0.75f && circle.IsReady(SKULLS) && !ShowsBoneShield(weakest->Unit) &&
        circle.SwipeIfReady(battle, SKULLS, weakest->Unit)) {
        ++NecroCryptTally().SkullsOnAllies;
        return;
    }
    // The pool is worth most on two skeletons; without them only when most of the party is hurt.
    if (((skeletons >= 2 && hurt >= 2) || hurt >= 4) && circle.SwipeIfReady(battle, BLOOD_POOL, hero)) {
        // Two skeletons with two hurt members are enough to get here, one skeleton with three hurt
        // is not, and four hurt suffice with no skeletons at all.
        ++NecroCryptTally().BloodPools;
        return;
    }
    // Otherwise skulls raise a skeleton on a free hex.
    if (circle.IsReady(SKULLS))
        if (const EntityPtr hex = FirstEmptyHex(); hex && circle.SwipeIfReady(battle, SKULLS, hex)) {
            ++NecroCryptTally().SkullsOnHexes;
            return;
        }
    // Reached only when nothing above was swiped. For example, a member at 0.68 is too healthy for
    // the blood heal, and if it already has the bone shield and no hex is free for the skulls, it
    // gets BONE when that is ready.
    if (weakest && weakest->HealthShare < 0.7f) circle.SwipeIfReady(battle, BONE, weakest->Unit);
}


} // namespace TestSupport
