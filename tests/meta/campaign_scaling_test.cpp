// A campaign run's morale, its difficulty modifiers and the level scaling of bosses, summons and
// the party, on the records of tests/config-fixtures/meta/scaling; the campaign entity is made
// here as creation leaves it.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ai/boss_components.h"
#include "battle/battle_field_util.h"
#include "battle/battlefield_components.h"
#include "battle/bonus_components.h"
#include "battle/health_components.h"
#include "battle/unit_kind_markers.h"
#include "battle/unit_state_markers.h"
#include "buffs/buff_components.h"
#include "buffs/buff_events.h"
#include "buffs/buffs_utils.h"
#include "buffs/catalogue/stat_buffs.h"
#include "meta/campaign_components.h"
#include "meta/campaign_events.h"
#include "meta/campaign_scaling_config.h"
#include "meta/hero_components.h"
#include "meta/level_components.h"
#include "meta/level_scaling_components.h"
#include "meta/morale_components.h"
#include "meta/scalable_by_level_component.h"
#include "platform/log.h"
#include "registry/nodes/ai.h"
#include "registry/nodes/skills.h"
#include "skills/cast_components.h"
#include "skills/skill_components.h"
#include "skills/skill_events.h"
#include "skills/unit_skill_components.h"
#include "tests/battle/battle_flow_fixture.h"
#include "ui/screens/campaign_screen_components.h"

namespace CampaignScalingTest {
namespace {

using Brevane::ModsData;
using OstrumEcs::Ecs;
using OstrumEcs::EntityPtr;
using Platform::LogLevel;

// Every skill of the run's modifiers that is asked to be used, with its caster and target.
struct SkillUse {
    EntityPtr Skill, Caster, Target;
};
// Notes skill uses as they are requested, which lets a test check the caster and target of a skill
// that the game releases shortly afterwards.
class ModSkillRecorder : public OstrumEcs::EcsSystem {
public:
    static constexpr std::string_view NAME = "ModSkillRecorder";
    // The system is registered by type, so the running test passes its list in through this static
    // pointer. While it is null, nothing is recorded.
    static inline std::vector<SkillUse>* uses = nullptr;
    void Used(Brevane::UseSkillEvent& e, Brevane::Nodes::SkillSystem_SkillNode& n) {
        const EntityPtr skill = n.EntityPtr();
        // Searching backwards from position 0 can match at the start alone, so this is a prefix
        // test. It leaves out ordinary skills that units use in the same battle, and skills made
        // without a record.
        if (uses && skill->ConfigPath && skill->ConfigPath->rfind("mods/", 0) == 0)
            uses->push_back({skill, e.Caster, e.Target});
    }
    // A use that ends up refused must be recorded too: the case of a battle-start skill without a
    // target expects one entry.
    static void Bind(OstrumEcs::Binder<ModSkillRecorder>& b) { b.On<&ModSkillRecorder::Used>(-1000); }
};

// After the leading number come three lists: buffs for the boss in every battle, one-off buffs for
// the hero in the first battle, and skills the boss uses on the hero at battle start.
const ModsData RUN_MODS{0, {"mods/boss-guard"}, {"mods/hero-frailty"}, {"mods/opening-strike"}};

// Runs on the battle fixture so that a test can either load a whole battle or build single units
// and trigger scaling by adding components. The helpers read results from the buffs found on a
// unit, and return no value when the buff is absent.
class CampaignScaling : public BattleFlowTest::BattleFlowFixture {
protected:
    std::filesystem::path RecordsFolder() const override {
        return std::filesystem::path(BREVANE_TEST_DATA_DIR) / "config-fixtures" / "meta" / "scaling";
    }
    void SetUp() override {
        BattleFlowFixture::SetUp();
        ListenAlso<ModSkillRecorder>();
        ModSkillRecorder::uses = &uses;
    }
    void TearDown() override {
        // The pointer refers to a member of this test object, so it is cleared before the base
        // tears down and cannot outlive the list.
        ModSkillRecorder::uses = nullptr;
        BattleFlowFixture::TearDown();
    }

    // The campaign entity as creation leaves it, at the campaign level.
    static EntityPtr MakeCampaign(int32_t level, int32_t difficulty = 1, std::optional<ModsData> mods = std::nullopt,
                                  int32_t morale = 3, int32_t maxMorale = 10) {
        auto c = Ecs::CreateEntity(std::string("Campaign"));
        c->Add<Brevane::LevelComponent>(level);
        c->Add<Brevane::CampaignSelectedLevelComponent>();
        c->Add<Brevane::CurrentLocationComponent>();
        // One entry for each of the campaign levels 0 to 2. All are 3, so the boss has the same
        // level whichever of these battles is loaded, and a change in the party's numbers comes
        // from the campaign level alone.
        c->Add<Brevane::CampaignBossLevelsComponent>()->BossLevels = {3, 3, 3};
        auto d = c->Add<Brevane::CampaignDifficultyComponent>();
        d->Difficulty = difficulty;
        d->MaxCompletedDifficulty = -1;
        c->Add<Brevane::CampaignModsComponent>()->ModsData = std::move(mods);
        auto m = c->Add<Brevane::CampaignMoraleComponent>();
        m->Morale = morale;
        m->MaxMorale = maxMorale;
        c->Add<Brevane::CampaignLevelsPoolComponent>();
        return c;
    }
    // The fixture boss at the level, not active yet.
    EntityPtr Boss(int32_t level) {
        // Scaling happens when ActiveComponent is added and reads the level at that moment, so the
        // level is written while the boss is still inactive.
        auto boss = configs->CreateEntity("units/boss");
        boss->Get<Brevane::LevelComponent>()->Level = level;
        return boss;
    }
    // Returns the first buff made from that record, or null. Buffs without a record path are
    // passed over.
    static EntityPtr FindBuff(const EntityPtr& owner, const std::string& path) {
        for (const EntityPtr& buff : Brevane::BuffsUtils::GetBuffs(owner))
            if (buff->ConfigPath && *buff->ConfigPath == path) return buff;
        return nullptr;
    }
    // No value means no buff, which differs from a buff of 0: a level 1 boss in a campaign does
    // get the buff, with delta 0.
    static std::optional<float> DamageDelta(const EntityPtr& unit) {
        const EntityPtr buff = FindBuff(unit, "scaling/boss-damage");
        if (!buff) return std::nullopt;
        return buff->Get<Brevane::DamageBonusBuffComponent>()->DamageFactorDelta;
    }
    // Despite the field's name this is a whole multiplier: an unscaled level 1 boss has 1 here,
    // where its damage delta is 0.
    static std::optional<float> HealthFactor(const EntityPtr& unit) {
        const EntityPtr buff = FindBuff(unit, "scaling/boss-health");
        if (!buff) return std::nullopt;
        return buff->Get<Brevane::HealthBuffComponent>()->FactorDelta;
    }
    static std::optional<int32_t> PartyBonus(const EntityPtr& unit) {
        const EntityPtr buff = FindBuff(unit, "scaling/units-health");
        if (!buff) return std::nullopt;
        return buff->Get<Brevane::PartyHealthBonusBuffComponent>()->FixedBonus;
    }
    static float BonusFactor(const EntityPtr& unit) { return unit->Get<Brevane::DamageBonusComponent>()->BonusFactor; }
    // Starts the battle-start modifiers without a loaded battle. Other listeners may log errors
    // about the absent battle, so callers filter the log.
    static void CountDown() { Ecs::STUB()->SendEvent(Brevane::BattleCountedDownEvent{}); }

    // SetUp does not empty this list. Tests that call TearDown and SetUp per case clear it
    // themselves, or the next case would count old uses.
    std::vector<SkillUse> uses;
};

TEST_F(CampaignScaling, MoraleFollowsDeathsAndRevivalsUnderItsCapUntilTheBattleEnds) {
    struct Case {
        const char* name;
        bool campaign, ended;
        int32_t morale, maxMorale, death, revival;
        int32_t moraleAfterDeath, deltaAfterDeath, moraleAfterRevival, deltaAfterRevival;
    };
    // The battle delta adds up the raw changes while morale is capped. At 10 of 10 a revival of 2
    // leaves morale at 10 but moves the delta to 2. From 12 a change of +1 brings morale down to
    // the cap of 10, with a delta of 1. There is no floor: 1 - 3 gives -2. Without a campaign, or
    // once the battle has ended, neither number moves.
    for (const Case& c : std::vector<Case>{
             {"died and revived", true, false, 3, 10, -2, 1, 1, -2, 2, -1},
             {"revived at the cap", true, false, 10, 10, 0, 2, 10, 0, 10, 2},
             {"no lower bound", true, false, 1, 10, -3, 0, -2, -3, -2, -3},
             {"above the cap, brought down", true, false, 12, 10, 1, 0, 10, 1, 10, 1},
             {"after the outcome", true, true, 5, 10, -2, 1, 5, 0, 5, 0},
             {"no campaign", false, false, 0, 0, -2, 1, 0, 0, 0, 0},
         }) {
        SCOPED_TRACE(c.name);
        const EntityPtr campaign = c.campaign ? MakeCampaign(0, 0, std::nullopt, c.morale, c.maxMorale) : nullptr;
        const EntityPtr field = Ecs::CreateEntity(std::string("field"));
        field->Add<Brevane::MoraleBattleDeltaComponent>();
        if (c.ended) field->Add<Brevane::BattleEndedComponent>();
        const EntityPtr unit = Ecs::CreateEntity(std::string("unit"));
        // The deltas are filled in before DeadComponent is added, because adding and removing that
        // component is what applies them.
        auto deltas = unit->Add<Brevane::DeadUnitMoraleDeltaComponent>();
        deltas->DeathDelta = c.death;
        deltas->ResurrectionDelta = c.revival;
        const auto morale = [&] { return campaign ? campaign->Get<Brevane::CampaignMoraleComponent>()->Morale : 0; };
        const auto delta = [&] { return field->Get<Brevane::MoraleBattleDeltaComponent>()->MoraleDelta; };

        unit->Add<Brevane::DeadComponent>();
        EXPECT_EQ(morale(), c.moraleAfterDeath);
        EXPECT_EQ(delta(), c.deltaAfterDeath);
        unit->Remove<Brevane::DeadComponent>();
        EXPECT_EQ(morale(), c.moraleAfterRevival);
        EXPECT_EQ(delta(), c.deltaAfterRevival);

        // The cases share one setup, so their entities are removed by hand; a campaign left behind
        // would spoil the case that needs none.
        for (const EntityPtr& e : {campaign, field, unit})
            if (e) Ecs::RemoveEntity(e);
    }
}

// The battle replaces a dead unit that cannot be revived by an empty hex and removes it: it stops
// being a dead unit with morale deltas, and its revival delta comes back to the run.
TEST_F(CampaignScaling, ADeadUnitTheBattleReplacesGivesItsRevivalDeltaBack) {
    // The campaign must exist before the battle is loaded, since units and morale are tied to it.
    // It starts with morale 3 of 10.
    const EntityPtr campaign = MakeCampaign(0);
    SelectHero("units/hero");
    Ecs::STUB()->SendEvent(Brevane::LoadCampaignBattleEvent(0, Battle("battle")));
    // Long enough for the countdown to finish; the assertion below stops the test if the battle
    // has not begun by then.
    StepSeconds(1.6f);
    ASSERT_EQ(rec.CountedDown, 1);
    const EntityPtr fighter = Brevane::BattleFieldUtil::GetUnitOnField(1, 0);
    ASSERT_TRUE(fighter);
    ASSERT_EQ(fighter->ConfigPath, "units/fighter");
    const auto* morale = campaign->Get<Brevane::CampaignMoraleComponent>();
    // The delta lives on the loaded battlefield, which is looked up anew on each call.
    const auto delta = [] {
        return Brevane::BattleFieldUtil::GetBattleFieldEntity()->Get<Brevane::MoraleBattleDeltaComponent>()->MoraleDelta;
    };

    // The fighter's death takes 2, so morale goes from 3 to 1. Its replacement gives 1 back,
    // leaving morale 2 and a battle delta of -1.
    Kill(fighter);
    EXPECT_EQ(morale->Morale, 1);
    EXPECT_EQ(delta(), -2);
    // The replacement takes some steps rather than happening at the kill. The test's own pointer
    // keeps the fighter object alive, so its registration can still be asked about.
    Step(3);
    EXPECT_FALSE(fighter->IsRegistered()) << "the replaced unit is removed";
    const EntityPtr empty = Brevane::BattleFieldUtil::GetUnitOnField(1, 0);
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->ConfigPath, "units/empty-unit");
    EXPECT_EQ(morale->Morale, 2);
    EXPECT_EQ(delta(), -1);
}

// Boss level 3 at difficulty 1 (bonus 1.5): the damage progression {1: 2, 3: 1.5} gives the boss a
// delta of F - 1 = 3 and a factor of (1 + 3) x 1.5 = 6; health {2: 1.25} gives a factor of 1.25. The party
// is sized by the campaign level: {1: 1.5} at level 2 and the hero's bonus 100 give 125.
TEST_F(CampaignScaling, ACampaignBattleScalesItsBossAndPartyAndPutsTheRunsModifiers) {
    struct Case {
        int32_t campaignLevel;
        int32_t heroBonus, fighterBonus;
        bool oneOff;
    };
    // The hero comes first and hands its 125 on to the party, so the fighter's bonus is then
    // 40 + 125: 1.25 x 165 = 206.25.
    for (const Case& c : std::vector<Case>{{0, 0, 0, true}, {2, 125, 206, false}}) {
        SCOPED_TRACE("campaign level " + std::to_string(c.campaignLevel));
        TearDown();
        // The recorder of battle events is emptied with each rebuild, as CountedDown is expected
        // to be exactly 1 per case.
        rec = {};
        SetUp();
        MakeCampaign(c.campaignLevel, 1, RUN_MODS);
        const EntityPtr hero = SelectHero("units/hero");
        Ecs::STUB()->SendEvent(Brevane::LoadCampaignBattleEvent(c.campaignLevel, Battle("battle")));
        StepSeconds(1.6f);
        ASSERT_EQ(rec.CountedDown, 1);
        // Taken without a check, so the loaded battle must hold an active boss.
        const EntityPtr boss = Ecs::FirstNode<Brevane::Nodes::AISystem_ActiveBossNode>()->EntityPtr();
        const EntityPtr fighter = Brevane::BattleFieldUtil::GetUnitOnField(1, 0);
        ASSERT_TRUE(fighter);

        EXPECT_EQ(boss->Get<Brevane::LevelComponent>()->Level, 3);
        EXPECT_FLOAT_EQ(DamageDelta(boss).value_or(-1), 3.0f);
        EXPECT_FLOAT_EQ(BonusFactor(boss), 6.0f);
        EXPECT_FLOAT_EQ(HealthFactor(boss).value_or(-1), 1.25f);
        // 1.25 x (200 + the boss-guard modifier's 10).
        EXPECT_FLOAT_EQ(boss->Get<Brevane::HealthComponent>()->MaxHealth, 262.5f);
        EXPECT_EQ(PartyBonus(hero), c.heroBonus);
        EXPECT_EQ(PartyBonus(fighter), c.fighterBonus);

        const EntityPtr guard = FindBuff(boss, "mods/boss-guard");
        ASSERT_TRUE(guard) << "boss buffs come in every battle";
        // The modifiers take the boss's level, not the campaign's. That holds for the buff on the
        // hero below as well, which also expects 3.
        EXPECT_EQ(guard->Get<Brevane::LevelComponent>()->Level, 3);
        const EntityPtr frailty = FindBuff(hero, "mods/hero-frailty");
        EXPECT_EQ(frailty != nullptr, c.oneOff) << "one-off buffs come in the first battle only";
        if (frailty) EXPECT_EQ(frailty->Get<Brevane::LevelComponent>()->Level, 3);

        // The battle-start skill: used by the boss on the hero at the boss's level, kept while it
        // casts, released once its cast is over.
        ASSERT_EQ(uses.size(), 1u);
        // Holding the skill here lets the test look at it after the game has released it.
        const EntityPtr strike = uses[0].Skill;
        EXPECT_EQ(uses[0].Caster, boss);
        EXPECT_EQ(uses[0].Target, hero);
        EXPECT_EQ(strike->Get<Brevane::LevelComponent>()->Level, 3);
        EXPECT_TRUE(strike->Has<Brevane::CastingComponent>());
        const float health = hero->Get<Brevane::HealthComponent>()->CurrentHealth;
        // This time covers the rest of the cast. Health is read just before it, so the drop is
        // measured from after the countdown.
        StepSeconds(0.6f);
        EXPECT_LT(hero->Get<Brevane::HealthComponent>()->CurrentHealth, health) << "the strike landed";
        EXPECT_FALSE(strike->IsRegistered());
        uses.clear();
    }
}

TEST_F(CampaignScaling, BossesAreScaledInACampaignByLevelAndDifficulty) {
    struct Case {
        const char* name;
        bool campaign;
        int32_t level, difficulty;
        std::optional<std::map<int32_t, float>> ownDamage;
        const char* kind; // "active", "not scalable", "offered"
        std::optional<float> damageDelta;
        float bonusFactor;
        std::optional<float> healthFactor;
        int errors;
    };
    // Going from level n to n + 1 multiplies by the entry with the highest key not above n, or by
    // 1 if there is none. Damage {1: 2, 3: 1.5} at level 3 gives 2 x 2 = 4, so the 1.5 would first
    // count at level 4. Health {2: 1.25} gives 1 x 1.25. The boss's own {1: 3} replaces the shared
    // damage progression: 3 x 3 = 9, delta 8. Difficulty 9 uses the last bonus in the list, 1.5.
    for (const Case& c : std::vector<Case>{
             {"level 1", true, 1, 0, std::nullopt, "active", 0.0f, 1.0f, 1.0f, 0},
             {"level 1, difficulty 1", true, 1, 1, std::nullopt, "active", 0.0f, 1.5f, 1.0f, 0},
             {"level 3, difficulty 1", true, 3, 1, std::nullopt, "active", 3.0f, 6.0f, 1.25f, 0},
             {"difficulty beyond the list", true, 3, 9, std::nullopt, "active", 3.0f, 6.0f, 1.25f, 0},
             {"own progression", true, 3, 0, std::map<int32_t, float>{{1, 3.0f}}, "active", 8.0f, 9.0f, 1.25f, 0},
             {"factor not finite", true, 3, 0, std::map<int32_t, float>{{1, 1e30f}}, "active", std::nullopt, 1.0f,
              1.25f, 1},
             {"no campaign", false, 3, 1, std::nullopt, "active", std::nullopt, 1.0f, std::nullopt, 0},
             {"not scalable in battle", true, 3, 1, std::nullopt, "not scalable", std::nullopt, 1.0f, std::nullopt, 0},
             {"offered, not scalable", true, 3, 1, std::nullopt, "offered", 3.0f, 6.0f, 1.25f, 0},
         }) {
        SCOPED_TRACE(c.name);
        const EntityPtr campaign = c.campaign ? MakeCampaign(0, c.difficulty) : nullptr;
        const EntityPtr boss = Boss(c.level);
        // Added before activation, or the shared progression would already have been used. With
        // 1e30 the two steps overflow float: the damage buff is left out with one error, while the
        // health buff still comes.
        if (c.ownDamage) boss->Add<Brevane::BossDamageProgressionComponent>()->Progression = *c.ownDamage;
        const std::string kind = c.kind;
        Platform::ScopedLogCapture log;
        // A boss without the scalable marker is skipped when it becomes active, but one offered as
        // a possible boss is scaled all the same. The marker therefore goes before either
        // component is added.
        if (kind != "active") boss->Remove<Brevane::ScalableByLevelComponent>();
        if (kind == "offered") boss->Add<Brevane::PossibleBossComponent>();
        else boss->Add<Brevane::ActiveComponent>();

        // Presence is compared first, so that the value is read where one is expected.
        EXPECT_EQ(DamageDelta(boss).has_value(), c.damageDelta.has_value());
        if (c.damageDelta) EXPECT_FLOAT_EQ(*DamageDelta(boss), *c.damageDelta);
        EXPECT_FLOAT_EQ(BonusFactor(boss), c.bonusFactor);
        // Exact comparison works here because 1 and 1.25 have exact binary forms; the computed
        // damage values use the tolerant check.
        EXPECT_EQ(HealthFactor(boss), c.healthFactor);
        EXPECT_EQ(log.Count(LogLevel::Error), c.errors);
        // Removing the boss as well as the campaign keeps the next case from finding an older one.
        for (const EntityPtr& e : {campaign, boss})
            if (e) Ecs::RemoveEntity(e);
    }
}

// An enemy summon at boss level 3, difficulty 1: its damage delta is 1.5 x (F - 1) = 4.5, so its
// own factor 1 becomes 5.5 (unlike the boss's, it is not multiplied).
TEST_F(CampaignScaling, EnemySummonsAreScaledByTheActiveBoss) {
    struct Case {
        const char* name;
        bool boss, partyMember;
        std::optional<std::map<int32_t, float>> ownHealth;
        std::optional<float> damageDelta;
        float bonusFactor;
        std::optional<float> healthFactor;
        int warnings;
    };
    // The summon's own health progression {1: 2} at level 3 gives 2 x 2 = 4 in place of the shared
    // 1.25. Party summons get neither buff and no warning. Without an active boss there is nothing
    // to scale by, which logs one warning and leaves the summon as it was.
    for (const Case& c : std::vector<Case>{
             {"enemy summon", true, false, std::nullopt, 4.5f, 5.5f, 1.25f, 0},
             {"own health progression", true, false, std::map<int32_t, float>{{1, 2.0f}}, 4.5f, 5.5f, 4.0f, 0},
             {"party summon", true, true, std::nullopt, std::nullopt, 1.0f, std::nullopt, 0},
             {"no active boss", false, false, std::nullopt, std::nullopt, 1.0f, std::nullopt, 1},
         }) {
        SCOPED_TRACE(c.name);
        const EntityPtr campaign = MakeCampaign(0, 1);
        EntityPtr boss;
        if (c.boss) {
            boss = Boss(3);
            // The boss is activated before the summon, because the summon's scaling looks for an
            // active boss at its own activation.
            boss->Add<Brevane::ActiveComponent>();
        }
        const EntityPtr summon = Ecs::CreateEntity(std::string("summon"));
        summon->Add<Brevane::UnitComponent>();
        summon->AddComponent(std::make_shared<Brevane::HealthComponent>(std::nullopt, 100.0f, 100.0f));
        summon->Add<Brevane::HealthBonusComponent>()->HealthBaseBonusFactor = 1.0f;
        // Starting from 1 makes the sum visible: 1 + 4.5 = 5.5, where multiplying as for the boss
        // would give (1 + 3) x 1.5 = 6.
        summon->Add<Brevane::DamageBonusComponent>()->BonusFactor = 1.0f;
        summon->Add<Brevane::BuffGroupComponent>();
        summon->Add<Brevane::SkillsGroupComponent>();
        summon->Add<Brevane::LevelComponent>(3);
        summon->Add<Brevane::SummonedUnitComponent>();
        if (c.partyMember) summon->Add<Brevane::PartyMemberComponent>();
        if (c.ownHealth) summon->Add<Brevane::BossHealthProgressionComponent>()->Progression = *c.ownHealth;
        summon->Add<Brevane::ScalableByLevelComponent>();
        Platform::ScopedLogCapture log;
        // Added last on purpose: the markers, the level and the own progression must be in place
        // when activation triggers scaling. The log capture starts just before it for the same
        // reason.
        summon->Add<Brevane::ActiveComponent>();

        EXPECT_EQ(DamageDelta(summon).has_value(), c.damageDelta.has_value());
        if (c.damageDelta) EXPECT_FLOAT_EQ(*DamageDelta(summon), *c.damageDelta);
        EXPECT_FLOAT_EQ(BonusFactor(summon), c.bonusFactor);
        EXPECT_EQ(HealthFactor(summon), c.healthFactor);
        EXPECT_EQ(log.Count(LogLevel::Warning), c.warnings);
        EXPECT_EQ(log.Count(LogLevel::Error), 0);
        for (const EntityPtr& e : {campaign, boss, summon})
            if (e) Ecs::RemoveEntity(e);
    }
}

TEST_F(CampaignScaling, ScaleByLevelSetsTheUnitAndItsSkillsWithoutACampaign) {
    const EntityPtr boss = Boss(1);
    // Makes a skill and joins it to the boss's skill group, which is how the scaling event finds
    // it. The level is optional so that both kinds can be compared.
    const auto joined = [&](bool withLevel) {
        auto skill = Ecs::CreateEntity(std::string("skill"));
        skill->Add<Brevane::SkillComponent>();
        if (withLevel) skill->Add<Brevane::LevelComponent>(1);
        skill->AddComponent(boss->Get<Brevane::SkillsGroupComponent>()->CloneAsChild());
        return skill;
    };
    const EntityPtr levelled = joined(true);
    const EntityPtr plain = joined(false);

    // Sent to a boss that is not active and has no campaign, so this shows the level change apart
    // from the buffs. Skills that have a level take the new one; a skill without a level is not
    // given one.
    boss->SendEvent(Brevane::ScaleByLevelEvent(4));
    EXPECT_EQ(boss->Get<Brevane::LevelComponent>()->Level, 4);
    EXPECT_EQ(levelled->Get<Brevane::LevelComponent>()->Level, 4);
    EXPECT_FALSE(plain->Has<Brevane::LevelComponent>());
    EXPECT_TRUE(Brevane::BuffsUtils::GetBuffs(boss).empty()) << "no campaign, no buffs";
}

// Party members are sized by the campaign level: FixedBonus = (F - 1) x HealthBonus, truncated
// toward zero; the buffs go when the member leaves the active party.
TEST_F(CampaignScaling, PartyMembersTakeAHealthBuffOfTheCampaignLevelWhileActive) {
    // Each case copies this record afresh. Copying the current singleton would also carry over
    // what the case before had changed.
    const auto shipped = configs->GetConfig<Brevane::CampaignScalingConfig>("campaign-scaling-config");
    struct Case {
        const char* name;
        bool campaign;
        int32_t level;
        std::map<int32_t, float> progression;
        float healthBonus;
        std::optional<int32_t> fixedBonus;
        int errors;
    };
    const float inf = std::numeric_limits<float>::infinity();
    // A campaign level counts one step more than a boss level: level 0 gives factor 1, level 1 one
    // multiplication, level 2 two. So 1.5 at level 2 gives 1.25 x 100 = 125, and 0.5 at level 1
    // gives -0.5 x 33 = -16.5, cut to -16. At level 0 the buff is present with bonus 0. An
    // infinite health bonus gives no buff and one error.
    for (const Case& c : std::vector<Case>{
             {"campaign level 0", true, 0, {{1, 1.5f}}, 100, 0, 0},
             {"campaign level 2", true, 2, {{1, 1.5f}}, 100, 125, 0},
             {"factor below 1", true, 1, {{1, 0.5f}}, 33, -16, 0},
             {"bonus not finite", true, 2, {{1, 1.5f}}, inf, std::nullopt, 1},
             {"no campaign", false, 2, {{1, 1.5f}}, 100, std::nullopt, 0},
         }) {
        SCOPED_TRACE(c.name);
        auto config = std::make_shared<Brevane::CampaignScalingConfig>(*shipped);
        config->UnitsHealthProgressionPerCampaignLevel = c.progression;
        // The scaling reads the singleton when the member becomes active, so the progression has
        // to be in place before that.
        Brevane::CampaignScalingConfig::SetSingleton(config);
        const EntityPtr campaign = c.campaign ? MakeCampaign(c.level) : nullptr;
        const EntityPtr member = Ecs::CreateEntity(std::string("member"));
        member->Add<Brevane::UnitComponent>();
        member->Add<Brevane::HeroComponent>();
        member->AddComponent(std::make_shared<Brevane::HealthComponent>(std::nullopt, 100.0f, 100.0f));
        auto bonus = member->Add<Brevane::HealthBonusComponent>();
        bonus->HealthBonus = c.healthBonus;
        bonus->HealthBaseBonusFactor = bonus->HealthBonusFactor = 1.0f;
        member->Add<Brevane::BuffGroupComponent>();
        member->Add<Brevane::PartyMemberComponent>();
        const EntityPtr power = configs->CreateEntity("scaling/hero-power");
        // Puts a second scaling buff on the hero by hand, to check later that leaving the party
        // ends it as well.
        power->SendEvent(Brevane::UseBuffEvent(member, std::nullopt));
        Platform::ScopedLogCapture log;
        member->Add<Brevane::ActiveComponent>();
        EXPECT_EQ(PartyBonus(member), c.fixedBonus);
        EXPECT_EQ(log.Count(LogLevel::Error), c.errors);

        // Losing this component is what ends the buffs; the member itself stays registered until
        // the cleanup below.
        member->Remove<Brevane::ActiveComponent>();
        EXPECT_FALSE(PartyBonus(member)) << "ended as the member leaves";
        EXPECT_FALSE(FindBuff(member, "scaling/hero-power")) << "a hero's power scaling buff ends too";
        for (const EntityPtr& e : {campaign, member})
            if (e) Ecs::RemoveEntity(e);
    }
}

// The modifiers by hand: a boss must be active; without a hero the battle-start skill is still
// used, with no target, is refused and released; a missing record is skipped.
TEST_F(CampaignScaling, BattleStartModifiersNeedAnActiveBossAndSurviveMissingPieces) {
    struct Case {
        const char* name;
        bool boss, hero;
        std::optional<ModsData> mods;
        bool bossBuff, heroBuff;
        size_t skillUses;
        bool skillTarget;
        int errors;
    };
    // The missing records stand first in their lists, so the buff and the skill behind them show
    // that the loop goes on after an error. Two missing records make two errors.
    const ModsData missing{0, {"mods/no-such-buff", "mods/boss-guard"}, {"mods/hero-frailty"},
                           {"mods/no-such-skill", "mods/opening-strike"}};
    // Without an active boss the hero's buff stays away too, and no error is logged. Without a
    // hero the boss buff still comes, and the skill is requested once but refused, which makes the
    // one error.
    for (const Case& c : std::vector<Case>{
             {"all there", true, true, RUN_MODS, true, true, 1, true, 0},
             {"no active boss", false, true, RUN_MODS, false, false, 0, false, 0},
             {"no modifiers", true, true, std::nullopt, false, false, 0, false, 0},
             {"a battle-start skill without target", true, false, RUN_MODS, true, false, 1, false, 1},
             {"missing records", true, true, missing, true, true, 1, true, 2},
         }) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        MakeCampaign(0, 0, c.mods);
        const EntityPtr hero = c.hero ? SelectHero("units/hero") : nullptr;
        EntityPtr boss;
        if (c.boss) {
            boss = Boss(2);
            // The countdown looks for an active boss, so activation has to come before it.
            boss->Add<Brevane::ActiveComponent>();
        }
        Platform::ScopedLogCapture log;
        CountDown();
        if (boss) EXPECT_EQ(FindBuff(boss, "mods/boss-guard") != nullptr, c.bossBuff);
        if (hero) EXPECT_EQ(FindBuff(hero, "mods/hero-frailty") != nullptr, c.heroBuff);
        ASSERT_EQ(uses.size(), c.skillUses);
        int errors = 0;
        // Counts just the errors that mention Campaign or hero, since CountDown runs here with no
        // battle loaded and unrelated errors can appear beside them.
        for (const auto& line : log.Lines())
            if (line.level == LogLevel::Error &&
                (line.text.find("Campaign") != std::string::npos || line.text.find("hero") != std::string::npos))
                ++errors;
        EXPECT_EQ(errors, c.errors) << "the modifiers' own errors; the countdown of no battle logs its own";
        // With no skill use there is no first entry to look at, so the remaining checks are
        // skipped.
        if (uses.empty()) continue;
        EXPECT_EQ(uses[0].Target != nullptr, c.skillTarget);
        EXPECT_EQ(uses[0].Skill->Has<Brevane::CastingComponent>(), c.skillTarget) << "a refused skill casts nothing";
        // Gives an accepted skill time to finish its cast. The refused one has no cast to wait
        // for, yet must be released as well.
        StepSeconds(0.6f);
        EXPECT_FALSE(uses[0].Skill->IsRegistered()) << "released after its use";
        uses.clear();
    }
}

} // namespace
} // namespace CampaignScalingTest
