#include <memory>
#include <string>
#include <vector>

#include "battle/unit_class.h"
#include "interfaces/injection.h"
#include "interfaces/overlays/quarn_logger.h"
#include "config/entity_cache/entity_cache_system.h"
#include "skills/cast_components.h"
#include "skills/skill_events.h"
#include "skills/targeting/cached_or_temporary_entity.h"
#include "skills/targeting/filter_targets_event.h"
#include "tests/skills/targeting/targeting_fixture.h"

namespace TargetingTest {
namespace {

using Brevane::GetTargetByAIEvent;

// A battle of a boss, a tank and the player's healer taking part in that registry order, beside a
// unit that does not take part, a dead one and a totem, which no skill here may target. The
// injected logger is switched on.
class TargetSelectionTest : public TargetingFixture {
protected:
    EntityPtr boss, tank, healer;

    void SetUp() override {
        TargetingFixture::SetUp();
        using namespace Brevane;
        boss = Activate(Unit("boss", 1000.0f, 1000.0f));
        boss->Add<BossComponent>();
        Unit("bystander", 10.0f, 100.0f)->Add<PartyMemberComponent>();
        tank = Activate(Unit("tank", 100.0f, 100.0f));
        tank->Add<PartyMemberComponent>();
        auto fallen = Activate(Unit("fallen", 0.0f, 100.0f));
        fallen->Add<PartyMemberComponent>();
        fallen->Add<DeadComponent>();
        healer = Activate(Unit("healer", 30.0f, 100.0f));
        healer->Add<PartyMemberComponent>();
        healer->Add<SelfComponent>();
        Activate(Unit("totem", 50.0f, 50.0f))->Add<TotemComponent>();
        Brevane::Injection::QUARN_LOGGER = std::make_shared<Ostrum::Quarn::QuarnLogger>("BVLog: ", true);
    }
    void TearDown() override {
        Brevane::Injection::QUARN_LOGGER.reset();
        TargetingFixture::TearDown();
    }

    static GetTargetByAIEvent Ask(const std::string& path, const EntityPtr& caster,
                                  const EntityPtr& retranslator = nullptr) {
        GetTargetByAIEvent query(caster && caster->Has<Brevane::PartyMemberComponent>(), caster, retranslator);
        OstrumEcs::EntityCacheSystem::GetFromCacheOrCreate(path)->SendEvent(query);
        return query;
    }
    static Names Answer(const std::string& path, const EntityPtr& caster) { return AnswerOf(Ask(path, caster)); }
    static Names AnswerOf(const GetTargetByAIEvent& e) { return NamesOf(e.Results); }
    static bool Logged(const Platform::ScopedLogCapture& log, const std::string& path) {
        return log.Contains(Platform::LogLevel::Info, "BVLog: No AI target for " + path);
    }
};

TEST_F(TargetSelectionTest, NoChainGivesEveryAdmittedUnitInRegistryOrder) {
    Platform::ScopedLogCapture log;
    EXPECT_EQ(Answer("skills/all-units", boss), (Names{"boss", "tank", "healer"}));
    EXPECT_EQ(Ask("skills/all-units", boss).FirstResult(), boss);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(TargetSelectionTest, FirstChainThatLeavesAnythingAnswers) {
    Platform::ScopedLogCapture log;
    // No summon takes part: the first chain ends empty and the second gives the tank's side.
    EXPECT_EQ(Answer("skills/summon-then-ally", tank), (Names{"tank", "healer"}));
    // A chain with no paths answers with every candidate, wherever it stands.
    EXPECT_EQ(Answer("skills/empty-chain-first", tank), (Names{"boss", "tank", "healer"}));
    EXPECT_EQ(Answer("skills/empty-chain-last", tank), (Names{"boss"}));
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(TargetSelectionTest, ChainEmptiedEarlyEndsEmptyAndIsLogged) {
    for (const EntityPtr& unit : {boss, tank}) unit->Get<Brevane::HealthComponent>()->CurrentHealth = 40.0f;
    Platform::ScopedLogCapture log;
    const uint64_t drawsBefore = Platform::Random::DrawCount();
    // The random filter still runs, on an empty list, and draws nothing; the next chain answers.
    EXPECT_EQ(Answer("skills/half-health-random-or-boss", tank), (Names{"boss"}));
    EXPECT_EQ(Platform::Random::DrawCount(), drawsBefore);
    EXPECT_TRUE(log.Lines().empty());
    // With no next chain the answer is empty, its first result none, and the line is written.
    GetTargetByAIEvent answer = Ask("skills/half-health-random", tank);
    EXPECT_TRUE(answer.Results.empty());
    EXPECT_EQ(answer.FirstResult(), nullptr);
    EXPECT_TRUE(Logged(log, "skills/half-health-random"));
}

TEST_F(TargetSelectionTest, CastingCasterAdmitsNobody) {
    tank->Add<Brevane::CastingCasterComponent>();
    Platform::ScopedLogCapture log;
    EXPECT_TRUE(Answer("skills/all-units", tank).empty());
    EXPECT_TRUE(Logged(log, "skills/all-units"));
}

TEST_F(TargetSelectionTest, AreaFilterRecordAnswersWithItsOwnPermissions) {
    // The area-filter record may target units but no dead and no totem; its chain keeps the boss's side.
    EXPECT_EQ(Answer("area-filters/party", boss), (Names{"boss"}));
    EXPECT_EQ(Answer("area-filters/party", healer), (Names{"tank", "healer"}));
}

TEST_F(TargetSelectionTest, OnlyTheDistanceFilterMeasuresFromTheRetranslator) {
    Field(4, 3, {{tank, 0, 0}, {healer, 3, 2}});
    EXPECT_EQ(AnswerOf(Ask("skills/closest", tank)), (Names{"tank"}));
    EXPECT_EQ(AnswerOf(Ask("skills/closest", tank, healer)), (Names{"healer"}));
    EXPECT_EQ(AnswerOf(Ask("skills/self-negative", tank, healer)), (Names{"boss", "healer"}));
    EXPECT_EQ(AnswerOf(Ask("skills/summon-then-ally", boss, healer)), (Names{"boss"}));
}

TEST_F(TargetSelectionTest, BrokenChainsFindNobodyAndTheNextChainAnswers) {
    Platform::ScopedLogCapture log;
    // A path without a record is logged with the path and empties its chain.
    EXPECT_EQ(Answer("skills/missing-filter", tank), (Names{"boss"}));
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "\"filters/missing\""));
    // A record without a filter component empties its chain silently.
    log.Clear();
    EXPECT_EQ(Answer("skills/no-filter-component", tank), (Names{"boss"}));
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(TargetSelectionTest, EntityWithoutTargetChainsGetsTheEmptyListUnlogged) {
    auto plain = OstrumEcs::Ecs::CreateEntity(std::string("plain"));
    Platform::ScopedLogCapture log;
    GetTargetByAIEvent query(false, boss);
    plain->SendEvent(query);
    EXPECT_TRUE(query.Results.empty());
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(TargetSelectionTest, RepeatedQueriesLeaveNoEntityBehind) {
    // Neither filter of this chain is marked cachable.
    EntityPtr skill = OstrumEcs::EntityCacheSystem::GetFromCacheOrCreate("skills/ally-min-hp");
    auto ask = [&] {
        GetTargetByAIEvent query(true, tank);
        skill->SendEvent(query);
        return NamesOf(query.Results);
    };
    EXPECT_EQ(ask(), (Names{"healer"}));
    const std::size_t entities = OstrumEcs::Ecs::EntitiesCount();
    for (int i = 0; i < 5; ++i) EXPECT_EQ(ask(), (Names{"healer"}));
    EXPECT_EQ(OstrumEcs::Ecs::EntitiesCount(), entities);
}

// Each filter record of the fixtures answers through its handler.
TEST_F(TargetSelectionTest, EveryFilterRecordAnswersThroughItsHandler) {
    using namespace Brevane;
    tank->Get<HealthComponent>()->CurrentHealth = 60.0f;
    auto summon = Unit("summon", 10.0f, 20.0f);
    summon->Add<SummonedUnitComponent>();
    auto empty = Unit("empty");
    empty->Add<EmptyUnitComponent>();
    auto totem = Unit("totem", 5.0f, 5.0f);
    totem->Add<TotemComponent>();
    SetAggro(tank, 3);
    SetClass(healer, UnitClass::Healer);
    healer->Add<BossMainTargetComponent>();
    tank->Add<CounterUnitTriggerMarkerComponent>();
    GiveBuff<DispelableComponent, PositiveComponent>(healer, "buffs/regen");
    GiveBuff<NegativeComponent>(tank, "buffs/poison");
    const TargetList all = {boss, tank, healer, summon, empty, totem};
    Field(4, 3, {{tank, 0, 0}, {healer, 2, 0}, {summon, 2, 1}, {empty, 0, 2}});

    struct Case {
        const char* path;
        std::vector<int> draws;
        Names expected;
    };
    const std::vector<Case> cases = {
        {"filters/random-1", {2}, {"healer"}},
        {"filters/random-2-of-3", {5, 0}, {"totem", "boss"}},
        {"filters/empty-hex", {}, {"empty"}},
        {"filters/closest", {}, {"healer"}},
        {"filters/place", {}, {"summon"}},
        {"filters/counter-trigger-negative", {}, {"boss", "healer", "summon", "empty", "totem"}},
        {"filters/hp-half", {}, {"boss", "tank", "summon", "totem"}},
        {"filters/buffed-poison", {}, {"tank"}},
        {"filters/summon", {}, {"summon"}},
        {"filters/totem", {}, {"totem"}},
        {"filters/aggro", {}, {"tank"}},
        {"filters/boss", {}, {"boss"}},
        {"filters/max-hp-percent", {1}, {"totem"}},
        {"filters/dispellable", {}, {"healer"}},
        {"filters/ally", {}, {"boss", "summon", "empty", "totem"}},
        {"filters/min-hp", {0}, {"totem"}},
        {"filters/self-negative", {}, {"tank", "healer", "summon", "empty", "totem"}},
        {"filters/player", {}, {"healer"}},
        {"filters/main-target-negative", {}, {"boss", "tank", "summon", "empty", "totem"}},
        {"filters/unit-class-healer", {}, {"healer"}},
        {"filters/no-filter", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        Platform::Random::ScriptInts(c.draws);
        // Only the distance filter reads the relaying unit.
        Brevane::FilterTargetsEvent step(boss, healer, all);
        OstrumEcs::EntityCacheSystem::GetFromCacheOrCreate(c.path)->SendEvent(step);
        EXPECT_EQ(NamesOf(step.Result), c.expected);
        EXPECT_EQ(Platform::Random::ScriptedLeft(), 0u);
    }
}

} // namespace
} // namespace TargetingTest

namespace TargetingTest {
namespace {

// What the entity cache does not keep is removed after its one use; what it keeps stays.
TEST_F(TargetingFixture, EntityForOneUseIsRemovedUnlessTheCacheKeepsIt) {
    EntityPtr temporary, cached;
    {
        Brevane::CachedOrTemporaryEntity lease("filters/ally-temporary");
        temporary = lease.Get();
        // As a cache that keeps only records marked cachable would leave it.
        OstrumEcs::EntityCacheSystem::GetStorageOrCreateNew()->Cache->erase("filters/ally-temporary");
        EXPECT_TRUE(temporary->IsRegistered());
    }
    EXPECT_FALSE(temporary->IsRegistered());
    {
        Brevane::CachedOrTemporaryEntity lease("filters/ally");
        cached = lease.Get();
        OstrumEcs::EntityCacheSystem::GetStorageOrCreateNew()->Cache->erase("filters/ally");
    }
    EXPECT_TRUE(cached->IsRegistered()) << "a record marked cachable is never removed";
}

} // namespace
} // namespace TargetingTest
