#include "tests/support/battle_harness.h"

#include <algorithm>
#include <array>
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

} // namespace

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

void BattleWatcher::Unloaded(Brevane::UnloadBattleEvent&, OstrumEcs::EntityStubNode&) {
    ++record->Unloads;
    record->UnloadRealTime = Platform::Time::RealTime();
    record->BossDeactivatedAtUnload = !OstrumEcs::Ecs::NodesOf<Brevane::Nodes::EndBattleSystem_DeactivatedBossNode>().empty();
    record->Stats = Brevane::BattleStatisticsSystem::BattleStats();
}

void BattleWatcher::Stage(Brevane::ActivateUnitStageEvent& e, Brevane::Nodes::AISystem_ActiveBossNode& node) {
    record->BossStages.emplace_back(e.Stage, HealthShare(node.GetEntity()));
}

void BattleWatcher::Health(Brevane::HealthChangeEvent& e, Brevane::Nodes::HealthSystem_HealthNode& node) {
    // A raised maximum (a health bonus joining the unit) carries its health up with it: no heal.
    if (e.Ignored || e.RealHPDelta <= 0.0f || e.MaxHPDelta != 0.0f || !IsPartyMember(node.GetEntity())) return;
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

void BattleWatcher::Mana(Brevane::ManaChangeEvent& e, Brevane::Nodes::ManaSystem_ActiveManaNode&) {
    if (e.Delta < 0.0f) record->ManaSpent -= e.Delta;
    else record->ManaRegained += e.Delta;
}

void BattleWatcher::Stacks(Brevane::ChangeStackEvent& e, Brevane::Nodes::StackSystem_StackNode& node) {
    const OstrumEcs::Entity& buff = node.GetEntity();
    if (!e.IsDispel || e.TotalDelta >= 0 || node.Get<Brevane::StackComponent>().Count != 0) return;
    if (!buff.Has<Brevane::NegativeComponent>() || !buff.Has<Brevane::NoStacksEndBuffComponent>()) return;
    record->Dispelled.push_back(buff.ConfigPath.value_or(""));
}

void BattleWatcher::BuffAdded(Brevane::AddBuffEvent&, Brevane::Nodes::BuffsSystem_BuffNode& node) {
    ++record->BuffsAdded[node.GetEntity().ConfigPath.value_or("")];
}

void BattleWatcher::Level(Brevane::ChangeLevelEvent& e, Brevane::Nodes::LevelSystem_LevelNode& node) {
    record->LevelChanges.emplace_back(node.GetEntity().ConfigPath.value_or(""), e.Delta);
}

void BattleWatcher::Shield(Brevane::DecreaseShieldEvent& e, Brevane::Nodes::HealthSystem_HealthNode&) {
    record->ShieldAbsorbed += e.Delta;
}

BattleHarness::BattleHarness(uint64_t seed, std::shared_ptr<Platform::MemorySettingsBackend> store)
    : BattleHarness(seed, std::move(store), std::function<void()>{}) {}

BattleHarness::BattleHarness(uint64_t seed, const std::function<void()>& storeSettings)
    : BattleHarness(seed, nullptr, storeSettings) {}

BattleHarness::BattleHarness(uint64_t seed, std::shared_ptr<Platform::MemorySettingsBackend> store,
                             const std::function<void()>& storeSettings)
    : store_(store ? std::move(store) : std::make_shared<Platform::MemorySettingsBackend>()) {
    ResetGameState();
    Platform::SettingsStore::UseBackend(store_);
    if (storeSettings) storeSettings();
    Platform::Paths::SetContentFolder(std::string(BREVANE_SOURCE_DIR) + "/content");
    Settings::SettingsController::SET_LANGUAGE("en");
    Platform::Random::InitState(seed);
    BattleWatcher::record = &record_;
    BattleWatcher::frame = &frame_;
    Brevane::Logic::EcsInitializer::AddWatcher<BattleWatcher>();

    Brevane::HeadlessGame::Options options;
    options.entrance.configPackFile = BREVANE_CONFIG_PACK_FILE;
    options.frame = FRAME;
    game_ = std::make_unique<Brevane::HeadlessGame>(options);
    game_->Start();
    game_->RunUntilMain(60 * 60);
    // The frame that builds "Main" has run; its objects wake before the next.
    if (game_->IsMainOpen()) game_->Step();
}

BattleHarness::~BattleHarness() {
    BattleWatcher::record = nullptr;
    BattleWatcher::frame = nullptr;
    ResetGameState();
    game_.reset();
}

EntityPtr FieldHero() {
    const auto node = OstrumEcs::Ecs::FirstNode<Brevane::Nodes::BattleLoadingSystem_SelectedPlayerHeroNode>();
    return node ? node->EntityPtr() : nullptr;
}

EntityPtr BattleHarness::ChooseHero(const std::string& path) {
    const EntityPtr hero = Brevane::EquipmentScreenSystem::FindHero(path);
    if (!hero) return nullptr;
    if (hero->Has<Brevane::HeroLockedComponent>()) {
        // The price in the player's purse first, so the purchase goes through as a player's would.
        const EntityPtr user = Brevane::ItemUtils::GetUser();
        const auto* group = user ? user->Get<Brevane::UserGroupComponent>() : nullptr;
        if (const auto* price = hero->Get<Brevane::PriceComponent>(); price && group)
            price->Prices.ForEach([&](const std::string& currency, int64_t amount) {
                for (const EntityPtr& member : OstrumEcs::EcsGroupController::MembersOf(*group))
                    if (member && member->ConfigPath == currency) {
                        member->SendEvent(Brevane::ChangeCountEvent(amount));
                        break;
                    }
            });
        Brevane::EquipmentScreenSystem::UnlockHero(path);
        if (hero->Has<Brevane::HeroLockedComponent>()) return nullptr;
    }
    Brevane::EquipmentScreenSystem::SelectHero(path);
    return hero->Has<Brevane::SelectedComponent>() ? hero : nullptr;
}

void BattleHarness::LoadBattle(const std::string& path, int32_t level) {
    record_ = BattleRecord{};
    watch_ = Brevane::BattleWatch{};
    auto config = OstrumEcs::EcsConfigService::Current().GetConfig<Brevane::BattleConfig>(path);
    OstrumEcs::Ecs::STUB()->SendEvent(Brevane::LoadSimpleBattleEvent(level, std::move(config)));
}

void BattleHarness::Step() {
    game_->Step();
    ++frame_;
    watch_.Update();
    if (const auto* loader = Brevane::UI::LoaderView::INSTANCE()) {
        const int32_t target = loader->CurrentMaxPercent();
        if (record_.LoaderTargets.empty() || record_.LoaderTargets.back() != target) record_.LoaderTargets.push_back(target);
    }
    if (record_.BossActiveRealTime < 0.0f) {
        const EntityPtr boss = Boss();
        if (boss && boss->Has<Brevane::ActiveComponent>()) record_.BossActiveRealTime = Platform::Time::RealTime();
    }
}

void BattleHarness::StepSeconds(float seconds) {
    const int frames = static_cast<int>(seconds * 60.0f + 0.5f);
    for (int i = 0; i < frames; ++i) Step();
}

bool BattleHarness::StepUntilRecordsCached(float maxSeconds) {
    const auto& service = OstrumEcs::EcsConfigService::Current();
    const int limit = static_cast<int>(maxSeconds * 60.0f);
    for (int i = 0; i < limit && service.IsCachingRoutineRunning(); ++i) Step();
    return !service.IsCachingRoutineRunning();
}

bool BattleHarness::Play(const std::function<void(BattleHarness&)>& script, float maxSeconds) {
    const int limit = static_cast<int>(maxSeconds * 60.0f);
    for (int i = 0; i < limit && !IsUnloaded(); ++i) {
        if (script && IsFighting()) script(*this);
        Step();
    }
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
    auto group = hero->GetShared<G>();
    thing->SendEvent(Brevane::GiveEvent(group, hero));
    thing->SendEvent(Brevane::EquipEvent(group, slot));
    return thing;
}

} // namespace

EntityPtr BattleHarness::GiveSkill(const std::string& path, int32_t segment) {
    return GiveAndEquip<Brevane::SkillsGroupComponent>(Hero(), path, segment);
}

EntityPtr BattleHarness::GivePerk(const std::string& path) {
    return GiveAndEquip<Brevane::UnitGroupComponent>(Hero(), path, std::nullopt);
}

void BattleHarness::Swipe(int32_t segment, const EntityPtr& unit) {
    if (unit) unit->SendEvent(Brevane::UnitTargetedEvent(segment));
}

void BattleHarness::Tap(const EntityPtr& member) {
    if (member) member->SendEvent(Brevane::UseTapSkillEvent{});
}

bool CanTapMember(const EntityPtr& member) {
    if (!member) return false;
    // The game answers yes only for a member whose first tap skill is off cooldown; the scripts ask
    // of every member on every frame, and most frames every tap skill is cooling down, so the game
    // is asked only when it may say yes.
    const OstrumEcs::Entity* tapSkill = nullptr;
    OstrumEcs::SkillsUtils::SkillSet(member).ForEach([&](uint64_t, const EntityPtr& skill) {
        if (!tapSkill && skill && skill->Has<Brevane::TapSkillComponent>()) tapSkill = skill.get();
    });
    if (!tapSkill || tapSkill->Has<Brevane::CooldowningComponent>()) return false;
    Brevane::CheckTapSkillAvailabilityEvent check;
    member->SendEvent(check);
    return check.Result;
}

namespace {

// Reads the field's party members into `party`, which keeps its storage.
void ReadParty(std::vector<UnitView>& party) {
    party.clear();
    const Brevane::BattleFieldComponent* field = Brevane::BattleFieldUtil::GetBattleField();
    if (!field || !field->Units) return;
    const auto& grid = field->Units->Grid();
    for (std::size_t x = 0; x < grid.size(); ++x)
        for (std::size_t y = 0; y < grid[x].size(); ++y) {
            const EntityPtr& unit = grid[x][y];
            if (!unit || !IsPartyMember(*unit)) continue;
            party.push_back(UnitView{unit, Brevane::Coord{static_cast<int32_t>(x), static_cast<int32_t>(y), 0},
                                     HealthShare(*unit), unit->Has<Brevane::DeadComponent>()});
        }
}

// The buffers of the readings alive now and of those ended, kept for the next.
std::vector<std::unique_ptr<std::vector<UnitView>>>& SparePartyBuffers() {
    static std::vector<std::unique_ptr<std::vector<UnitView>>> spare;
    return spare;
}

} // namespace

PartyReading::PartyReading() {
    auto& spare = SparePartyBuffers();
    if (spare.empty()) spare.push_back(std::make_unique<std::vector<UnitView>>());
    units_ = spare.back().release();
    spare.pop_back();
    ReadParty(*units_);
}

PartyReading::~PartyReading() {
    units_->clear();
    SparePartyBuffers().emplace_back(units_);
}

std::vector<UnitView> FieldParty() {
    std::vector<UnitView> party;
    ReadParty(party);
    return party;
}

EntityPtr BattleHarness::Boss() const {
    const auto node = OstrumEcs::Ecs::FirstNode<Brevane::Nodes::BattleLoadingSystem_BossNode>();
    return node ? node->EntityPtr() : nullptr;
}

float BattleHarness::BossHealthShare() const {
    const EntityPtr boss = Boss();
    return boss ? HealthShare(*boss) : 0.0f;
}

EntityPtr HeroSkillInSegment(int32_t segment) {
    return OstrumEcs::SkillsUtils::FirstSkill(FieldHero(), [segment](const OstrumEcs::Entity& skill) {
        const auto* equipped = skill.Get<Brevane::EquippedComponent>();
        return equipped && equipped->Slot.SlotNumber == segment && skill.Has<Brevane::SkillComponent>();
    });
}

SkillCircle HeroSkillCircle() {
    SkillCircle circle;
    OstrumEcs::SkillsUtils::SkillSet(FieldHero()).ForEach([&](uint64_t, const EntityPtr& skill) {
        const auto* equipped = skill ? skill->Get<Brevane::EquippedComponent>() : nullptr;
        if (!equipped || !skill->Has<Brevane::SkillComponent>()) return;
        const int32_t segment = equipped->Slot.SlotNumber;
        if (segment >= 0 && segment < static_cast<int32_t>(circle.size()) && !circle[segment]) circle[segment] = skill;
    });
    return circle;
}

namespace {
float ManaOf(const EntityPtr& hero) {
    const auto* mana = hero ? hero->Get<Brevane::ManaComponent>() : nullptr;
    return mana ? mana->CurrentMana : 0.0f;
}
float HeroMana() { return ManaOf(FieldHero()); }
} // namespace

bool IsSkillReadyFor(const EntityPtr& skill, const EntityPtr& hero) {
    if (!skill || skill->Has<Brevane::CooldowningComponent>()) return false;
    const auto* cost = skill->Get<Brevane::ManaCostComponent>();
    return !cost || static_cast<float>(cost->ManaCost) <= ManaOf(hero);
}

bool IsSkillReady(const EntityPtr& skill) { return skill && IsSkillReadyFor(skill, FieldHero()); }

const EntityPtr& CircleReading::InSegment(int32_t segment) {
    static const EntityPtr none;
    if (!read_) {
        circle_ = SkillCircle{};
        OstrumEcs::SkillsUtils::SkillSet(hero_).ForEach([&](uint64_t, const EntityPtr& skill) {
            const auto* equipped = skill ? skill->Get<Brevane::EquippedComponent>() : nullptr;
            if (!equipped || !skill->Has<Brevane::SkillComponent>()) return;
            const int32_t slot = equipped->Slot.SlotNumber;
            if (slot >= 0 && slot < static_cast<int32_t>(circle_.size()) && !circle_[slot]) circle_[slot] = skill;
        });
        read_ = true;
    }
    return segment >= 0 && segment < static_cast<int32_t>(circle_.size()) ? circle_[segment] : none;
}

bool CircleReading::IsReady(int32_t segment) { return IsSkillReadyFor(InSegment(segment), hero_); }

EntityPtr BattleHarness::Hero() const { return FieldHero(); }
bool BattleHarness::CanTap(const EntityPtr& member) const { return CanTapMember(member); }
std::vector<UnitView> BattleHarness::Party() const { return FieldParty(); }
EntityPtr BattleHarness::SkillInSegment(int32_t segment) const { return HeroSkillInSegment(segment); }
bool BattleHarness::IsReady(const EntityPtr& skill) const { return IsSkillReady(skill); }
float BattleHarness::Mana() const { return HeroMana(); }

bool BattleHarness::TimerMapsEmpty() const {
    const EntityPtr& c = game_->Main().battle.controllers;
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

float ManaShare(const EntityPtr& hero) {
    const auto* mana = hero->Get<Brevane::ManaComponent>();
    return mana && mana->MaxMana > 0.0f ? mana->CurrentMana / mana->MaxMana : 0.0f;
}

} // namespace

void HealerScript(BattleHarness& battle) {
    const HealerTurn turn = PlayHealerTurn(battle);
    battle.Record().Taps += turn.Taps;
    battle.Record().Dispels += turn.Dispelled ? 1 : 0;
}

namespace {

bool IsTotem(const UnitView& view) { return view.Unit->Has<Brevane::TotemComponent>(); }

// The Shaman's turn on a party read this decision, totems left out.
void PlayShamanTurn(BattleHarness& battle, const std::vector<UnitView>& party, CircleReading& circle) {
    for (const UnitView& view : party)
        if (!view.Dead && CanTapMember(view.Unit)) {
            battle.Tap(view.Unit);
            ++battle.Record().Taps;
            circle.Forget();
        }
    const UnitView* weakest = nullptr;
    for (const UnitView& view : party)
        if (!view.Dead && view.HealthShare < 0.9f && (!weakest || view.HealthShare < weakest->HealthShare)) weakest = &view;
    if (!weakest) return;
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
    PartyReading reading;
    // A totem lives as long as its aura: no heal target, and the heals refuse it.
    std::erase_if(reading.Units(), IsTotem);
    CircleReading circle(FieldHero());
    PlayShamanTurn(battle, reading.Units(), circle);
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
            if (!hex || !hex->Has<Brevane::EmptyUnitComponent>() || !hex->Has<Brevane::ActiveComponent>()) continue;
            const auto centre = Brevane::TotemAuraUtils::CoordOf(hex);
            if (!centre) continue;
            float missing = 0.0f;
            for (const Brevane::Coord& offset : AROUND_TOTEM) {
                const EntityPtr unit = Brevane::TotemAuraUtils::UnitAt(*centre, offset);
                for (const UnitView& view : party)
                    if (view.Unit == unit && !view.Dead) missing += 1.1f - view.HealthShare;
            }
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
    const EntityPtr hero = FieldHero();
    if (!battle.IsFighting() || !hero || hero->Has<Brevane::CastingCasterComponent>()) return;
    PartyReading reading;
    std::erase_if(reading.Units(), IsTotem);
    const std::vector<UnitView>& party = reading.Units();
    CircleReading circle(hero);
    for (const int32_t segment : {ShamanSegments::FIRST_TOTEM, ShamanSegments::SECOND_TOTEM})
        if (circle.IsReady(segment) && ManaOf(hero) > 40.0f)
            if (const EntityPtr hex = BestFreeHex(party)) return battle.Swipe(segment, hex);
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
    const float before = ManaOf(hero);
    const EntityPtr rite = circle.InSegment(ShamanSegments::RITE);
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

enum NecroSkill { BLOOD_HEAL, BONE, DISPEL, SKULLS, BLOOD_POOL, CURSE, NECRO_SKILLS };
constexpr std::array<std::string_view, NECRO_SKILLS> NECRO_PATHS = {NECRO_BLOOD_HEAL, NECRO_BONE,   NECRO_DISPEL,
                                                                    NECRO_SKULLS,     NECRO_BLOOD_POOL, NECRO_CURSE};

// The Necro's circle for one decision: the segment holding each skill the player knows by record
// path is matched once, on the first question about that skill.
class NecroCircle {
public:
    explicit NecroCircle(const EntityPtr& hero) : hero_(hero), circle_(HeroSkillCircle()) { segments_.fill(UNKNOWN); }
    // Whether a segment holds the skill and it is ready.
    bool IsReady(NecroSkill skill) {
        const int32_t segment = SegmentOf(skill);
        return segment >= 0 && IsSkillReadyFor(circle_[static_cast<std::size_t>(segment)], hero_);
    }
    // Swipes the skill onto the unit when a segment holds it and it is ready; true when it did.
    bool SwipeIfReady(BattleHarness& battle, NecroSkill skill, const EntityPtr& unit) {
        if (!unit || !IsReady(skill)) return false;
        battle.Swipe(SegmentOf(skill), unit);
        return true;
    }

private:
    static constexpr int32_t UNKNOWN = -2;
    // The first segment whose skill has the path, -1 for none.
    int32_t SegmentOf(NecroSkill skill) {
        int32_t& segment = segments_[skill];
        if (segment != UNKNOWN) return segment;
        segment = -1;
        for (int32_t s = 0; s < static_cast<int32_t>(circle_.size()) && segment < 0; ++s)
            if (const EntityPtr& held = circle_[static_cast<std::size_t>(s)];
                held && held->ConfigPath && *held->ConfigPath == NECRO_PATHS[skill])
                segment = s;
        return segment;
    }

    const EntityPtr& hero_;
    SkillCircle circle_;
    std::array<int32_t, NECRO_SKILLS> segments_{};
};

// The first empty hex of the field, column by column, as the player sees it free; none when the
// field is full.
EntityPtr FirstEmptyHex() {
    const Brevane::BattleFieldComponent* field = Brevane::BattleFieldUtil::GetBattleField();
    if (!field || !field->Units) return nullptr;
    const auto& grid = field->Units->Grid();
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

NecroCryptTurns& NecroCryptTally() {
    static NecroCryptTurns turns;
    return turns;
}

void NecroCryptScript(BattleHarness& battle) {
    const PartyReading reading;
    const std::vector<UnitView>& party = reading.Units();
    const EntityPtr hero = FieldHero();
    if (!hero) return;
    // Nothing below changes the circle before the one swipe that ends the turn.
    NecroCircle circle(hero);
    if (circle.SwipeIfReady(battle, CURSE, hero)) return;
    // Each question of a skill's readiness comes before the look at the field it would act on:
    // readiness is the cheaper read, and neither changes anything.
    if (circle.IsReady(DISPEL))
        for (const auto& view : party)
            if (!view.Dead && ShowsDispelableDebuff(view.Unit) && circle.SwipeIfReady(battle, DISPEL, view.Unit)) {
                ++battle.Record().Dispels;
                return;
            }
    const bool spareGolem = !hero->Has<Brevane::GolemDeathHealPerkComponent>();
    int hurt = 0;
    int skeletons = 0;
    const UnitView* weakest = nullptr;
    for (const auto& view : party) {
        if (view.Dead) continue;
        if (view.Unit->Has<Brevane::SkeletonComponent>()) {
            ++skeletons;
            continue; // fodder for the pool, never healed on purpose
        }
        if (!spareGolem && view.Unit->Has<Brevane::GolemComponent>()) continue;
        if (view.HealthShare < 0.85f) ++hurt;
        if (view.HealthShare < 0.85f && (!weakest || view.HealthShare < weakest->HealthShare)) weakest = &view;
    }
    // The badly wounded first: the blood heal, or bones and a heal over time from the skulls.
    if (weakest && weakest->HealthShare < 0.65f && circle.SwipeIfReady(battle, BLOOD_HEAL, weakest->Unit)) return;
    if (weakest && weakest->HealthShare < 0.75f && circle.IsReady(SKULLS) && !ShowsBoneShield(weakest->Unit) &&
        circle.SwipeIfReady(battle, SKULLS, weakest->Unit)) {
        ++NecroCryptTally().SkullsOnAllies;
        return;
    }
    // The pool is worth most on two skeletons; without them only when most of the party is hurt.
    if (((skeletons >= 2 && hurt >= 2) || hurt >= 4) && circle.SwipeIfReady(battle, BLOOD_POOL, hero)) {
        ++NecroCryptTally().BloodPools;
        return;
    }
    // Otherwise skulls raise a skeleton on a free hex.
    if (circle.IsReady(SKULLS))
        if (const EntityPtr hex = FirstEmptyHex(); hex && circle.SwipeIfReady(battle, SKULLS, hex)) {
            ++NecroCryptTally().SkullsOnHexes;
            return;
        }
    if (weakest && weakest->HealthShare < 0.7f) circle.SwipeIfReady(battle, BONE, weakest->Unit);
}


} // namespace TestSupport
