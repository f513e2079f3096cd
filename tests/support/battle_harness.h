#pragma once
// A whole battle from the shipped pack, headless, as the game plays it: start-up to "Main" with
// the guest sign-in, the battle loaded as the testers' button loads it, frames stepped at 60 per
// second, input sent as the battle screen's gestures send it, and what happened recorded by a
// watcher bound after the game's own systems.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/headless_game.h"
#include "battle/battle_events.h"
#include "battle/battle_statistics.h"
#include "battle/coord.h"
#include "battle/vitals_events.h"
#include "buffs/buff_events.h"
#include "ecs/entity.h"
#include "ecs/system.h"
#include "registry/nodes/ai.h"
#include "registry/nodes/battle.h"
#include "registry/nodes/buffs.h"
#include "registry/nodes/meta.h"
#include "meta/level_events.h"
#include "platform/settings_store.h"
#include "skills/skill_events.h"
#include "presentation/screen_events.h"

namespace TestSupport {

using OstrumEcs::EntityPtr;

// What the watcher saw of one battle.
struct BattleRecord {
    std::vector<bool> Ends;  // IsWin of every EndBattleEvent
    int EndFrame = -1;
    float EndRealTime = -1.0f;
    int CountedDown = 0;
    float CountedDownRealTime = -1.0f;
    float BossActiveRealTime = -1.0f; // when the boss was first seen active
    std::vector<Brevane::ScreenTypes> Screens;
    std::vector<float> ScreenRealTimes;
    int Unloads = 0;
    float UnloadRealTime = -1.0f;
    bool BossDeactivatedAtUnload = false;
    // Each stage the boss entered, with its health share at that moment.
    std::vector<std::pair<int32_t, float>> BossStages;
    std::vector<int32_t> LoaderTargets;
    int HealsLanded = 0;  // health changes that raised a living party member's health
    float Healed = 0.0f;
    float ManaSpent = 0.0f;
    float ManaRegained = 0.0f;
    float ShieldAbsorbed = 0.0f;
    int Taps = 0;      // tap skills used
    int Dispels = 0;   // swipes of a dispel onto a poisoned member
    int HotTicks = 0;  // heals of a Priest's heal over time that raised a living party member's health
    int HeatTicks = 0; // the same of a Shaman's heat
    int WaveTicks = 0; // the same of a wave totem's waves
    int ChainHeals = 0; // the same of a chain heal, its first target's and every jump's
    int ChainCasts = 0; // chain heals the totem player began
    int RiteManaGains = 0; // rites after which the Shaman had more mana than before
    std::vector<std::string> Dispelled; // record paths of the debuffs a dispel took off
    std::map<std::string, int> BuffsAdded; // buffs that joined a holder, by record path
    // Every level change, with the record path of the entity it changed.
    std::vector<std::pair<std::string, int32_t>> LevelChanges;
    Brevane::BattleStatisticsComponent Stats; // as the battle ended
};

class BattleWatcher : public OstrumEcs::EcsSystem {
public:
    static constexpr std::string_view NAME = "BattleWatcher";
    static inline BattleRecord* record = nullptr;
    static inline const int* frame = nullptr;

    void Ended(Brevane::EndBattleEvent& e, Brevane::Nodes::BattleLoadingSystem_BattleFieldReadyToBattleNode&);
    void CountedDown(Brevane::BattleCountedDownEvent&, OstrumEcs::EntityStubNode&);
    void Screen(Brevane::ChangeScreenEvent& e, OstrumEcs::EntityStubNode&);
    void Unloaded(Brevane::UnloadBattleEvent&, OstrumEcs::EntityStubNode&);
    void Stage(Brevane::ActivateUnitStageEvent& e, Brevane::Nodes::AISystem_ActiveBossNode& node);
    void Health(Brevane::HealthChangeEvent& e, Brevane::Nodes::HealthSystem_HealthNode& node);
    void Mana(Brevane::ManaChangeEvent& e, Brevane::Nodes::ManaSystem_ActiveManaNode& node);
    void Shield(Brevane::DecreaseShieldEvent& e, Brevane::Nodes::HealthSystem_HealthNode& node);
    void Stacks(Brevane::ChangeStackEvent& e, Brevane::Nodes::StackSystem_StackNode& node);
    void BuffAdded(Brevane::AddBuffEvent& e, Brevane::Nodes::BuffsSystem_BuffNode& node);
    void Level(Brevane::ChangeLevelEvent& e, Brevane::Nodes::LevelSystem_LevelNode& node);

    static void Bind(OstrumEcs::Binder<BattleWatcher>& b) {
        b.On<&BattleWatcher::Ended>(50);
        b.On<&BattleWatcher::CountedDown>(1000);
        b.On<&BattleWatcher::Screen>(0);
        // Before the unload changes anything.
        b.On<&BattleWatcher::Unloaded>(-1000);
        b.On<&BattleWatcher::Stage>(1000);
        b.On<&BattleWatcher::Health>(1000);
        b.On<&BattleWatcher::Mana>(-1000);
        b.On<&BattleWatcher::Shield>(-1000);
        // After the count rule has written the change made.
        b.On<&BattleWatcher::Stacks>(1000);
        b.On<&BattleWatcher::BuffAdded>(1000);
        b.On<&BattleWatcher::Level>(1000);
    }
};

// What a player sees of a unit on the field.
struct UnitView {
    EntityPtr Unit;
    Brevane::Coord Hex;
    float HealthShare = 0.0f;
    bool Dead = false;
};

// The fighting hero's skill circle at one moment, read in one walk of its skills: in each of the
// six segments the skill HeroSkillInSegment answers for it, none where the segment is empty.
using SkillCircle = std::array<EntityPtr, 6>;

// What a script sees of the field, kept from one frame to the next so that a script asking on every
// frame reads again only what may have changed: the field's cells are compared with those seen
// last, and only a changed field has its party read again (its members, which of them are totems,
// each member's tap skill once asked); the fighting hero's skill circle is read once for the hero.
// Between looks it keeps no unit alive, only their memory from serving another entity, so that a
// cell's unit is known again by its address. The hero and its circle are held until Forget(), which
// whoever changes the hero's skills or starts another battle calls.
class FieldSight {
public:
    enum class Totems { Kept, LeftOut };

    FieldSight() = default;
    FieldSight(const FieldSight&) = delete;
    FieldSight& operator=(const FieldSight&) = delete;

    // One look at the field: the party as FieldParty reads it (its totems left out when asked), its
    // units held while the look lasts.
    class Look {
    public:
        explicit Look(FieldSight& sight, Totems totems = Totems::Kept) : sight_(sight) { sight_.Open(totems); }
        ~Look() { sight_.Close(); }
        Look(const Look&) = delete;
        Look& operator=(const Look&) = delete;
        const std::vector<UnitView>& Units() const { return sight_.party_; }

    private:
        FieldSight& sight_;
    };

    // CanTapMember of the unit at the index of the look.
    bool CanTap(std::size_t unit);
    // The hero FieldHero answers, found without copying its node (once for a look).
    const EntityPtr& Hero();
    // What HeroSkillInSegment answers for the segment.
    const EntityPtr& InSegment(int32_t segment);
    // IsSkillReady of the segment's skill.
    bool IsReady(int32_t segment);
    // The first segment whose skill has the record path, -1 for none. The path's text must outlive
    // the sight (a literal or a static): it is known again by its address.
    int32_t SegmentOf(std::string_view path);
    // Lets go of everything seen.
    void Forget();

private:
    struct Cell {
        const OstrumEcs::Entity* unit = nullptr;
        OstrumEcs::EntityWeak keep; // keeps the address this unit's
    };
    struct Member {
        int32_t x = 0, y = 0;
        // The member's cell in the field's column, which lives as long as its column's storage,
        // which the field's comparison holds against the one seen.
        const EntityPtr* cell = nullptr;
        bool totem = false;
        bool tapKnown = false;
        const OstrumEcs::Entity* tapSkill = nullptr;
        OstrumEcs::EntityWeak tapKeep;
    };
    struct PathSegment {
        const char* text;
        std::size_t size;
        int32_t segment;
    };
    void Open(Totems totems);
    void Close();
    bool FieldChanged(const std::vector<std::vector<EntityPtr>>& grid) const;
    void SeeField(const std::vector<std::vector<EntityPtr>>& grid);
    const SkillCircle& Circle();

    std::vector<Cell> cells_;
    // Each column's storage and size as seen: a column rebuilt elsewhere is a changed field.
    std::vector<std::pair<const EntityPtr*, std::size_t>> columns_;
    std::vector<Member> members_;
    std::vector<UnitView> party_;
    // The members a look shows, with their totems and without, as indices into members_: which
    // units a look holds changes only with the field.
    std::array<std::vector<std::size_t>, 2> shown_;
    const std::size_t* seen_ = nullptr; // the member each unit of the look is, while party_ holds any
    EntityPtr hero_;
    SkillCircle circle_;
    bool circleRead_ = false;
    bool looking_ = false;
    bool heroSeen_ = false; // the hero was found for the look that lasts
    std::vector<PathSegment> paths_;
};

class BattleHarness {
public:
    static constexpr float FRAME = 1.0f / 60.0f;
    static constexpr const char* SHIPPED_BATTLE = "battles/training/battle";

    // The process state reset, the random draws seeded, the shipped game started up to "Main" on
    // the given settings store (a fresh one when none): a store a stopped game saved into starts
    // the game again as a restart of the phone would.
    explicit BattleHarness(uint64_t seed, std::shared_ptr<Platform::MemorySettingsBackend> store = nullptr);
    // The same on a fresh store, with settings stored before start-up reads them, as a player's
    // earlier session left them.
    BattleHarness(uint64_t seed, const std::function<void()>& storeSettings);
    ~BattleHarness();
    BattleHarness(const BattleHarness&) = delete;
    BattleHarness& operator=(const BattleHarness&) = delete;

    bool IsMainOpen() const { return game_->IsMainOpen(); }
    const Brevane::MainScene::Objects& Main() const { return game_->Main(); }
    // The hero start-up made and the progress loader selected, or the one chosen since.
    EntityPtr Hero() const;
    // Chooses a hero of the roster as the hero screen does: the player is given the hero's price
    // and buys it, unlocking it, then selects it. Answers the hero, none when the roster has no
    // such hero or it stays locked.
    EntityPtr ChooseHero(const std::string& path);

    // Sends LoadSimpleBattleEvent as the testers' button does; the record starts afresh.
    void LoadBattle(const std::string& path = SHIPPED_BATTLE, int32_t level = 1);
    // One frame; the record notes the boss's first active frame and the loader targets.
    void Step();
    void StepSeconds(float seconds);
    // Steps, calling the script before every frame, until the battle has unloaded or maxSeconds
    // of real time have passed; true when it unloaded.
    bool Play(const std::function<void(BattleHarness&)>& script, float maxSeconds = 600.0f);
    bool IsUnloaded() const { return watch_.IsUnloaded(); }
    // Steps until the configuration service's background caching has read every record, at most
    // maxSeconds; true when it has.
    bool StepUntilRecordsCached(float maxSeconds = 60.0f);
    bool IsEnded() const { return watch_.IsEnded(); }
    // Counted down and not yet ended.
    bool IsFighting() const { return watch_.IsFighting() && record_.CountedDown > 0; }
    int Frame() const { return frame_; }

    // Gives the hero the skill of a record and equips it in a segment of the skill circle, as the
    // tutorial and the hero's levels will; answers the skill.
    EntityPtr GiveSkill(const std::string& path, int32_t segment);
    // Gives the hero the perk of a record and equips it, as the perk choice does with the chosen
    // perk; answers the perk.
    EntityPtr GivePerk(const std::string& path);

    // Input as the gestures send it: a swipe of a skill-circle segment ending on a hex, a tap on a
    // party member.
    void Swipe(int32_t segment, const EntityPtr& unit);
    void Tap(const EntityPtr& member);
    // Whether a party member's tap skill is ready, as its frame shows it.
    bool CanTap(const EntityPtr& member) const;

    // The field as the player sees it.
    std::vector<UnitView> Party() const;
    EntityPtr Boss() const;
    float BossHealthShare() const;
    // The hero's skill in a segment of the skill circle, none when the segment is empty.
    EntityPtr SkillInSegment(int32_t segment) const;
    bool IsReady(const EntityPtr& skill) const; // off cooldown and affordable
    float Mana() const;

    // Whether every timer map of the battle scene's controllers is empty.
    bool TimerMapsEmpty() const;

    // What the game has saved so far; only what it saved outlives it.
    const std::shared_ptr<Platform::MemorySettingsBackend>& Store() const { return store_; }

    BattleRecord& Record() { return record_; }
    const BattleRecord& Record() const { return record_; }

    // What the scripts have seen of this battle's field; forgotten when a battle is loaded or
    // played out, and when the hero or its skills change.
    FieldSight& Sight() { return sight_; }

private:
    BattleHarness(uint64_t seed, std::shared_ptr<Platform::MemorySettingsBackend> store,
                  const std::function<void()>& storeSettings);
    std::shared_ptr<Platform::MemorySettingsBackend> store_;
    std::unique_ptr<Brevane::HeadlessGame> game_;
    Brevane::BattleWatch watch_;
    BattleRecord record_;
    int frame_ = 0;
    FieldSight sight_;
};

// The segments the healer script expects its skills in.
struct HealerSegments {
    static constexpr int32_t HEAL = 0;
    static constexpr int32_t DISPEL = 1;
    static constexpr int32_t MASS_SHIELD = 2;
    static constexpr int32_t HOT = 3;
};
// The Shaman's segments as her record fills them.
struct ShamanSegments {
    static constexpr int32_t RITE = 0;
    static constexpr int32_t TIDE = 1;
    static constexpr int32_t CHAIN = 2;
    static constexpr int32_t HEAT = 3;
    // The totems' two segments: the shield totem's, and the fire totem's until the wave totem
    // takes it at level 3.
    static constexpr int32_t FIRST_TOTEM = 4;
    static constexpr int32_t SECOND_TOTEM = 5;
};
// The Shaman's script, from what the player sees: companions tapped when ready, the heat kept on
// the wounded, the tide on the most wounded, the rite when mana runs low or nothing else is ready.
void ShamanScript(BattleHarness& battle);

// The Shaman's totem player, from what the player sees: nothing while the cast bar is up; a totem
// of segment 4 or 5 onto the free hex beside the most wounded whenever one is ready and mana
// allows, the chain heal when two or more are hurt, the Shaman's script otherwise. Totems are no
// heal targets.
void ShamanTotemsScript(BattleHarness& battle);

// Gives the hero the skills the healer script uses beyond the simple heal of a new player.
void GiveHealerSkills(BattleHarness& battle);

// The field as the player sees it, read from the game whoever plays: the harness or the window.
std::vector<UnitView> FieldParty();
// The hero the battle fights with.
EntityPtr FieldHero();
// The fighting hero's skill in a segment of the skill circle, none when the segment is empty.
EntityPtr HeroSkillInSegment(int32_t segment);
SkillCircle HeroSkillCircle();
// Off cooldown and affordable with the fighting hero's mana.
bool IsSkillReady(const EntityPtr& skill);
// Whether a party member's tap skill is ready, as its frame shows it.
bool CanTapMember(const EntityPtr& member);
bool ShowsDispelableDebuff(const EntityPtr& unit);

// IsSkillReady with the mana of the given hero, read without finding the hero again.
bool IsSkillReadyFor(const EntityPtr& skill, const EntityPtr& hero);

// What one turn of the healer's script did.
struct HealerTurn {
    int Taps = 0;
    bool Dispelled = false;
};

// One turn of the healer's script: decides from what the player sees (health shares, debuff icons,
// cooldowns, mana) which unit gets which of the hero's skills, and taps a companion whose tap skill
// is ready. The player is anything with the two gestures, Swipe(segment, unit) and Tap(member): the
// harness sends them as events, the window's test drags and clicks the mouse. A sight kept from one
// turn to the next reads again only what changed.
template <class Player>
HealerTurn PlayHealerTurn(Player& player, FieldSight& sight) {
    HealerTurn turn;
    const FieldSight::Look look(sight);
    const std::vector<UnitView>& party = look.Units();
    // A companion whose tap skill is ready is tapped.
    for (std::size_t i = 0; i < party.size(); ++i)
        if (!party[i].Dead && sight.CanTap(i)) {
            player.Tap(party[i].Unit);
            ++turn.Taps;
        }
    // A poisoned member is cleansed.
    if (sight.IsReady(HealerSegments::DISPEL))
        for (const UnitView& view : party)
            if (!view.Dead && ShowsDispelableDebuff(view.Unit)) {
                player.Swipe(HealerSegments::DISPEL, view.Unit);
                turn.Dispelled = true;
                return turn;
            }
    // When several members are hurt, a shield for everyone.
    int hurt = 0;
    for (const UnitView& view : party)
        if (!view.Dead && view.HealthShare < 0.85f) ++hurt;
    if (hurt >= 2 && sight.IsReady(HealerSegments::MASS_SHIELD)) {
        player.Swipe(HealerSegments::MASS_SHIELD, sight.Hero());
        return turn;
    }
    // The most wounded living member below 85 % gets the heal over time, else the simple heal.
    const UnitView* weakest = nullptr;
    for (const UnitView& view : party)
        if (!view.Dead && view.HealthShare < 0.85f && (!weakest || view.HealthShare < weakest->HealthShare))
            weakest = &view;
    if (!weakest) return turn;
    if (sight.IsReady(HealerSegments::HOT)) {
        player.Swipe(HealerSegments::HOT, weakest->Unit);
        return turn;
    }
    if (sight.IsReady(HealerSegments::HEAL)) player.Swipe(HealerSegments::HEAL, weakest->Unit);
    return turn;
}

// The same turn on a fresh sight, which reads everything.
template <class Player>
HealerTurn PlayHealerTurn(Player& player) {
    FieldSight sight;
    return PlayHealerTurn(player, sight);
}

// The healer's script played through the harness, its taps and dispels counted in the record.
void HealerScript(BattleHarness& battle);

// What the Necro's crypt player chose over a battle.
struct NecroCryptTurns {
    int SkullsOnHexes = 0;  // skulls swiped onto an empty hex
    int SkullsOnAllies = 0; // skulls swiped onto a wounded ally
    int BloodPools = 0;
};
// The crypt player's tally; whoever reads it clears it before the battle.
NecroCryptTurns& NecroCryptTally();

// The Necro's player in the crypt, from what the screen shows: the curse whenever it is ready,
// the rotted cleansed; the badly wounded healed with blood, or shielded by skulls; the blood pool
// once two skeletons stand to feed it, or when most of the party is hurt; skulls onto a free hex
// for a skeleton; bones on the most wounded below 70 % otherwise. Skeletons are fodder for the
// pool and never healed on purpose; a player who took the golem death perk lets the golem fall.
void NecroCryptScript(BattleHarness& battle);

} // namespace TestSupport
