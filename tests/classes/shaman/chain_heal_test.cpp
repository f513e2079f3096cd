#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ai/unit_ai_components.h"
#include "battle/battle_events.h"
#include "battle/hit_modifier_components.h"
#include "buffs/equipment_buff_component.h"
#include "classes/shaman/shaman_perk_markers.h"
#include "items/ownership_components.h"
#include "meta/campaign_run_markers.h"
#include "platform/files.h"
#include "classes/shaman/chain_heal_logic_system.h"
#include "classes/shaman/totem_component.h"
#include "presentation/chain_beam_requests.h"
#include "tests/classes/priest/priest_fixture.h"
#include "tests/support/plain_description.h"
#include "ui/vfx/chain_beam_answers.h"

namespace ChainHealTest {
namespace {

using namespace Brevane;
using OstrumEcs::EntityPtr;
using PriestTest::Dealt;
using PriestTest::FRAME;
using PriestTest::NameOf;
using PriestTest::PriestRecorder;
using Strings = std::vector<std::string>;

// %g keeps six significant digits and drops trailing zeros, so -100 prints as "-100" and float
// noise in 51.2 disappears. The expected strings in the tests depend on this format.
std::string Text(float v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(v));
    return buffer;
}

// Stands in for the battle's effect views: what the chain asked of its beam, with the game time,
// and where each unit's health frame is.
struct BeamLog {
    // Points at the running fixture's beam vector and owns nothing. While it is null, Write drops
    // its line.
    static inline std::vector<std::string>* lines = nullptr;
    // Set to false to make TakeRecordedBeam hand out no beam.
    static inline bool hasBeam = true;
    // Keyed by the bare entity address without keeping the entity alive. It is cleared around each
    // test, since a later entity could be given the same address.
    static inline std::map<const OstrumEcs::Entity*, Platform::Vector2> frames;
    static inline float castAt = 0.0f; // ends are logged from here

    static void Write(const std::string& line) {
        if (lines) lines->push_back(line);
    }
};

// Holds no state of its own: every beam writes to the one shared log, so the lines of chains that
// overlap are interleaved in call order.
class RecordedBeam : public ChainBeamView {
public:
    void MoveTo(Platform::Vector2 world) override { BeamLog::Write("move " + Text(world.x) + "," + Text(world.y)); }
    void AddPoint(Platform::Vector2 offset) override { BeamLog::Write("add " + Text(offset.x) + "," + Text(offset.y)); }
    // The time is relative to the last CastAt call, not to when this beam was taken.
    void End() override { BeamLog::Write("end " + Text(Platform::Time::GameTime() - BeamLog::castAt)); }
};

// The request is logged before hasBeam is looked at, so a refused request still leaves its "take"
// line.
std::shared_ptr<ChainBeamView> TakeRecordedBeam(const std::string& name) {
    BeamLog::Write("take " + name);
    return BeamLog::hasBeam ? std::make_shared<RecordedBeam>() : nullptr;
}

// A unit created without a frame position has no entry and yields nullopt, which is how a test
// gets a target that the beam cannot place.
std::optional<Platform::Vector2> RecordedFrame(const EntityPtr& unit) {
    const auto it = BeamLog::frames.find(unit.get());
    if (it == BeamLog::frames.end()) return std::nullopt;
    return it->second;
}

// The game's registry with the recorder, the battle scene's timer controllers, the records of
// tests/config-fixtures/shaman-chain/ and the recorded beam. The caster is the Shaman record.
class ChainHealTest : public ::testing::Test {
protected:
    // The order matters: the state is reset first, then the registry starts, and the configs and
    // controllers are built on it. The recorder and the beam log are static and reach this fixture
    // through pointers, so they are pointed at its vectors before a test body can cast.
    void SetUp() override {
        TestSupport::ResetGameState();
        TestSupport::StartGameRegistry<PriestRecorder>();
        configs = TestSupport::StartFixtureConfigs(std::filesystem::path(BREVANE_TEST_DATA_DIR) / "config-fixtures" /
                                                   "shaman-chain");
        PriestRecorder::dealt = &dealt;
        // The sink captures this fixture, so it must not outlive it; TearDown ends with the log
        // reset for that reason.
        Platform::Log::SetSink([this](Platform::LogLevel level, std::string_view line) {
            if (level == Platform::LogLevel::Error) errors.emplace_back(line);
            if (level == Platform::LogLevel::Warning) warnings.emplace_back(line);
        });
        controllers = Brevane::BuildBattleEssentials().controllers;
        BeamLog::lines = &beam;
        BeamLog::hasBeam = true;
        BeamLog::frames.clear();
        ChainBeamRequests::Answer({&TakeRecordedBeam, &RecordedFrame});
    }
    // Undoes each static hook that SetUp or a test installed, because the next fixture is another
    // object. The pointers into this fixture's vectors are cleared before the game state is reset,
    // so nothing recorded during the reset lands in them.
    void TearDown() override {
        PriestRecorder::dealt = nullptr;
        BeamLog::lines = nullptr;
        BeamLog::frames.clear();
        // Installs the UI's own answers in place of the two recording functions.
        UI::AnswerChainBeamRequests();
        // Discards scripted random floats, which would otherwise leak into the next test.
        Platform::Random::Reset();
        TestSupport::ResetGameState();
        Platform::Log::Reset();
    }

    EntityPtr Caster(const std::string& record = "shaman") {
        EntityPtr shaman = configs->CreateEntity(record);
        shaman->Name = "shaman";
        shaman->Add<ActiveComponent>();
        return shaman;
    }
    // The chain heal record, owned by the caster and with the caster as its chain.
    EntityPtr ChainHeal(const EntityPtr& owner, int32_t jumps = 3) {
        // The skill is wired by hand: the owner becomes its only source, and a child clone of the
        // owner's skills group ties it to that owner. With a null owner both steps are left out,
        // which gives the tests a skill that has no caster to fall back on.
        EntityPtr skill = configs->CreateEntity("chain-heal");
        skill->Name = "chain-heal";
        skill->Get<ChainHealSkillComponent>()->JumpsCount = jumps;
        if (owner) {
            skill->Get<SourceComponent>()->Sources = {owner};
            skill->AddComponent(owner->Get<SkillsGroupComponent>()->CloneAsChildOf());
        }
        return skill;
    }
    // A party member of the AI's party-member node at current of max health, its health frame at
    // (x, 0) when x is given.
    static EntityPtr Member(const std::string& name, float current, float max = 1000.0f,
                            std::optional<float> frameX = std::nullopt) {
        // Creation order counts: units with equal health fractions are healed in the order they
        // were created here.
        EntityPtr unit = OstrumEcs::Ecs::CreateEntity(name);
        unit->Add<UnitComponent>();
        unit->AddComponent(std::make_shared<HealthComponent>(std::optional<float>(current), max, max));
        unit->Add<BuffGroupComponent>();
        unit->Add<SkillsGroupComponent>();
        unit->Add<UIGroupComponent>();
        unit->Add<AggroComponent>();
        unit->Add<PartyMemberComponent>();
        unit->Add<ActiveComponent>();
        if (frameX) BeamLog::frames[unit.get()] = {*frameX, 0.0f};
        return unit;
    }
    // The buff is created from the fixture records and applied to the target at once. The second
    // event argument stays empty.
    EntityPtr Use(const std::string& path, const EntityPtr& target) {
        EntityPtr buff = configs->CreateEntity(path);
        buff->SendEvent(UseBuffEvent(target, std::nullopt));
        return buff;
    }
    // Rounding to the nearest frame keeps a division that lands just under a whole number from
    // losing a frame.
    static void Step(float seconds) { Platform::Engine::StepFrames(static_cast<int>(std::lround(seconds / FRAME)), FRAME); }
    // The game time of the cast the chain's times are told from.
    static float CastAt() { return BeamLog::castAt = Platform::Time::GameTime(); }
    // Who was healed, by how much and when, from the cast on.
    std::vector<std::string> Heals(float castAt) const {
        std::vector<std::string> out;
        for (const Dealt& d : dealt)
            out.push_back(d.Unit + " " + Text(d.Damages.at(0).Value) + (d.IsCrit ? " crit" : "") + " @" +
                          Text(d.GameTime - castAt));
        return out;
    }

    std::vector<Dealt> dealt;
    std::vector<std::string> beam;
    std::vector<std::string> errors;
    std::vector<std::string> warnings;
    OstrumEcs::EcsConfigService* configs = nullptr;
    EntityPtr controllers;
};

// The fractions are c 0.1, a 0.3 and b 0.6, so c and a follow the tank. JumpsCount 3 counts the
// first heal too, which leaves b out. Each heal is 0.8 of the one before: 100, 80, 64.
TEST_F(ChainHealTest, JumpsToTheMostWoundedEachSmallerAndJumpDelayApartWithTheBeamFromTheFirst) {
    EntityPtr shaman = Caster();
    EntityPtr tank = Member("tank", 500.0f, 1000.0f, 100.0f);
    Member("a", 300.0f, 1000.0f, 250.0f);
    Member("b", 600.0f, 1000.0f, 400.0f);
    Member("c", 100.0f, 1000.0f, 40.0f);
    EntityPtr skill = ChainHeal(shaman);
    const float castAt = CastAt();
    // No caster in the event: the chain's first entity casts.
    skill->SendEvent(ApplySkillEvent(nullptr, tank));
    EXPECT_EQ(Heals(castAt), (Strings{"tank -100 @0"})) << "the first heal comes at once";
    Step(2.0f);
    EXPECT_EQ(Heals(castAt), (Strings{"tank -100 @0", "c -80 @0.5", "a -64 @1"}));
    // Stops the test here if a heal is absent, since the next line indexes the third one.
    ASSERT_EQ(dealt.size(), 3u);
    EXPECT_EQ(dealt[2].Sources, (Strings{"shaman", "chain-heal"}));
    // Added points are offsets from the first target at 100, not from the previous one: c at 40
    // gives -60 and a at 250 gives 150. The beam ends one more delay after the last heal, at 1 +
    // 0.5.
    EXPECT_EQ(beam, (Strings{"take shaman-chain-heal", "move 100,0", "add -60,0", "add 150,0", "end 1.5"}));
    // The streamed message is evaluated only when the check fails, so front() is never called on
    // an empty vector.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// The caster's doubling enters once: 100 becomes 200, and the jumps start from 160 and 128 without
// doubling again. The weak unit's own buff turns its 160 into 320, but the next jump is still 200
// × 0.64 = 128, so a target's bonus is not carried along the chain.
TEST_F(ChainHealTest, CastersBuffsActOnceAndEachTargetsOwnBuffsOnItsJump) {
    EntityPtr shaman = Caster();
    Use("outgoing-double", shaman);
    EntityPtr tank = Member("tank", 500.0f);
    EntityPtr weak = Member("weak", 100.0f);
    Use("incoming-double", weak);
    Member("other", 200.0f);
    const float castAt = CastAt();
    ChainHeal(shaman)->SendEvent(ApplySkillEvent(shaman, tank));
    Step(2.0f);
    EXPECT_EQ(Heals(castAt), (Strings{"tank -200 @0", "weak -320 @0.5", "other -128 @1"}));
}

TEST_F(ChainHealTest, ACriticalFirstHealLeavesTheJumpsPlain) {
    EntityPtr shaman = Caster();
    auto crit = OstrumEcs::NewComponent<CritComponent>();
    crit->CritChance = 50.0f;
    crit->CritPower = 2.0f;
    shaman->AddComponent(crit);
    EntityPtr tank = Member("tank", 500.0f);
    Member("a", 100.0f);
    Member("b", 200.0f);
    // The 10 lies under the crit chance of 50 and the 90s lie above it. The first heal becomes 100
    // × 2 = 200, while the jumps still come from the plain 100 as 80 and 64, not 160 and 128.
    Platform::Random::ScriptFloats({10.0f, 90.0f, 90.0f});
    const float castAt = CastAt();
    ChainHeal(shaman)->SendEvent(ApplySkillEvent(shaman, tank));
    Step(2.0f);
    EXPECT_EQ(Heals(castAt), (Strings{"tank -200 crit @0", "a -80 @0.5", "b -64 @1"}));
}

// Each row is one cast on its first unit. The beam's end shows when the chain stopped: one 0.5 s
// delay after the last heal, or at once when the first target is already dead and nothing is
// healed. A count of 0 still gives the first heal, the same as 1.
TEST_F(ChainHealTest, OneChainsEdgeCases) {
    struct Unit {
        const char* name;
        float current;
        float max = 1000.0f;
        bool dead = false;
    };
    struct Case {
        const char* name;
        int32_t jumps;
        std::vector<Unit> units; // the first is the target
        Strings heals;
        std::string end;
    };
    const std::vector<Case> cases = {
        {"no jumps", 0, {{"tank", 500}, {"a", 100}}, {"tank -100 @0"}, "end 0.5"},
        {"one jump", 1, {{"tank", 500}, {"a", 100}}, {"tank -100 @0"}, "end 0.5"},
        {"dead first target", 3, {{"tank", 0, 1000, true}, {"a", 100}}, {}, "end 0"},
        {"queue runs out", 5, {{"tank", 500}, {"a", 100}}, {"tank -100 @0", "a -80 @0.5"}, "end 1"},
        {"dead candidate skipped", 3, {{"tank", 500}, {"gone", 0, 1000, true}, {"a", 300}},
         {"tank -100 @0", "a -80 @0.5"}, "end 1"},
        // Equal fractions keep the node's order; a maximum of 0 has no fraction and comes last.
        {"ties and a zero maximum", 5, {{"tank", 500}, {"zero", 0, 0}, {"x", 250}, {"y", 500, 2000}, {"w", 900}},
         {"tank -100 @0", "x -80 @0.5", "y -64 @1", "w -51.2 @1.5", "zero -40.96 @2"}, "end 2.5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The recorders append for the whole test, so each row starts from empty lists.
        dealt.clear();
        beam.clear();
        EntityPtr shaman = Caster();
        std::vector<EntityPtr> units;
        for (const Unit& u : c.units) {
            units.push_back(Member(u.name, u.current, u.max));
            if (u.dead) units.back()->Add<DeadComponent>();
        }
        const float castAt = CastAt();
        ChainHeal(shaman, c.jumps)->SendEvent(ApplySkillEvent(shaman, units.front()));
        // Longer than the slowest row, whose beam ends at 2.5 s, so a surplus heal or a second end
        // would show up.
        Step(4.0f);
        EXPECT_EQ(Heals(castAt), c.heals);
        ASSERT_FALSE(beam.empty());
        EXPECT_EQ(beam.back(), c.end);
        // Checking only the last line would let a repeated end pass unnoticed.
        EXPECT_EQ(std::count(beam.begin(), beam.end(), c.end), 1) << "the beam ends once";
        // This case's units leave before the next one's arrive.
        for (const EntityPtr& unit : units)
            if (unit->IsRegistered()) OstrumEcs::Ecs::RemoveEntity(unit);
    }
}

// Two jumps plus two active totems make four heals, so d is left out. At 10 of 1000 the totems
// would be the most wounded of all, yet none is healed.
TEST_F(ChainHealTest, ThePerkAddsAHealPerActiveTotemAndNeverJumpsToATotem) {
    EntityPtr shaman = Caster("shaman-improved");
    EntityPtr tank = Member("tank", 500.0f);
    for (const char* name : {"totem-1", "totem-2", "resting-totem"}) {
        EntityPtr totem = Member(name, 10.0f);
        totem->Add<TotemComponent>();
        // Without ActiveComponent this totem does not count; if it did, d would get a fifth heal.
        if (std::string(name) == "resting-totem") totem->Remove<ActiveComponent>();
    }
    for (const char* name : {"a", "b", "c", "d"}) Member(name, 100.0f);
    const float castAt = CastAt();
    ChainHeal(shaman, 2)->SendEvent(ApplySkillEvent(shaman, tank));
    Step(4.0f);
    EXPECT_EQ(Heals(castAt), (Strings{"tank -100 @0", "a -80 @0.5", "b -64 @1", "c -51.2 @1.5"}));

    // Without the perk the totems add nothing.
    dealt.clear();
    const float againAt = CastAt();
    // The event names no caster, so the new, perkless Shaman is taken from the skill's chain. The
    // first cast healed a, b and c above 100, which leaves d with the lowest fraction.
    ChainHeal(Caster(), 2)->SendEvent(ApplySkillEvent(nullptr, tank));
    Step(4.0f);
    EXPECT_EQ(Heals(againAt), (Strings{"tank -100 @0", "d -80 @0.5"})) << "d is now the most wounded";
}

// A candidate that dies while the chain waits is skipped, also once the removal queue has taken
// it and it holds no component at all.
TEST_F(ChainHealTest, ACandidateDyingMidWaitIsSkippedAlsoOnceRemoved) {
    for (const bool removed : {false, true}) {
        SCOPED_TRACE(removed ? "removed" : "dead");
        dealt.clear();
        EntityPtr shaman = Caster();
        EntityPtr tank = Member("tank", 500.0f);
        EntityPtr doomed = Member("doomed", 100.0f);
        EntityPtr next = Member("next", 200.0f);
        const float castAt = CastAt();
        ChainHeal(shaman, 2)->SendEvent(ApplySkillEvent(shaman, tank));
        // Halfway through the 0.5 s wait: the tank is healed and the first jump is still to come.
        Step(0.25f);
        doomed->Add<DeadComponent>();
        if (removed) OstrumEcs::Ecs::RemoveEntity(doomed);
        Step(2.0f);
        // Skipping costs neither time nor strength: the next unit gets the full first jump of 80
        // at 0.5 s.
        EXPECT_EQ(Heals(castAt), (Strings{"tank -100 @0", "next -80 @0.5"}));
        // The log is not cleared between the two rounds, so only its last line belongs to this
        // one.
        EXPECT_EQ(beam.back(), "end 1");
        for (const EntityPtr& unit : {tank, doomed, next})
            if (unit->IsRegistered()) OstrumEcs::Ecs::RemoveEntity(unit);
    }
}

// The unload arrives at 0.25 s, but the chain notices it only when its wait is over. At 0.5 s it
// ends the beam without a second heal or an added point, although two wounded members remain.
TEST_F(ChainHealTest, AChainWhoseBattleIsUnloadedEndsAtItsNextStep) {
    EntityPtr shaman = Caster();
    EntityPtr tank = Member("tank", 500.0f, 1000.0f, 0.0f);
    Member("a", 100.0f, 1000.0f, 50.0f);
    Member("b", 200.0f, 1000.0f, 80.0f);
    const float castAt = CastAt();
    ChainHeal(shaman)->SendEvent(ApplySkillEvent(shaman, tank));
    Step(0.25f);
    OstrumEcs::Ecs::STUB()->SendEvent(UnloadBattleEvent{});
    Step(2.0f);
    EXPECT_EQ(Heals(castAt), (Strings{"tank -100 @0"}));
    EXPECT_EQ(beam, (Strings{"take shaman-chain-heal", "move 0,0", "end 0.5"}));
}

// One skill entity carries both chains, so the state of a cast must not live on the skill. Both
// reach a, each with its own 80 and its own delay: 0 + 0.5 and 0.25 + 0.5.
TEST_F(ChainHealTest, TwoCastsRunTheirOwnChains) {
    EntityPtr shaman = Caster();
    EntityPtr tank = Member("tank", 500.0f);
    EntityPtr other = Member("other", 900.0f);
    Member("a", 100.0f);
    EntityPtr skill = ChainHeal(shaman, 2);
    const float castAt = CastAt();
    skill->SendEvent(ApplySkillEvent(shaman, tank));
    Step(0.25f);
    skill->SendEvent(ApplySkillEvent(shaman, other));
    Step(2.0f);
    EXPECT_EQ(Heals(castAt), (Strings{"tank -100 @0", "other -100 @0.25", "a -80 @0.5", "a -80 @0.75"}));
}

// Runs four casts in a row on the same units, so the warnings and errors pile up; the later checks
// therefore look at the newest entry with back().
TEST_F(ChainHealTest, OpenChoicesAreLoggedAndHealWhatTheyCan) {
    EntityPtr tank = Member("tank", 500.0f, 1000.0f, 10.0f);
    Member("frameless", 100.0f);
    Member("a", 300.0f, 1000.0f, 30.0f);

    // No caster in the event and none in the chain: nothing at all.
    ChainHeal(nullptr)->SendEvent(ApplySkillEvent(nullptr, tank));
    Step(1.0f);
    EXPECT_TRUE(dealt.empty());
    EXPECT_TRUE(beam.empty());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("no caster"), std::string::npos) << errors[0];

    // A target without a health frame is healed and gets no point.
    EntityPtr shaman = Caster();
    ChainHeal(shaman)->SendEvent(ApplySkillEvent(shaman, tank));
    Step(2.0f);
    EXPECT_EQ(dealt.size(), 3u);
    // The frameless unit is healed second but adds no line, and a's offset is 30 - 10 = 20. The
    // closing beam.back() matches whatever the last line is, so the end time is not checked here.
    EXPECT_EQ(beam, (Strings{"take shaman-chain-heal", "move 10,0", "add 20,0", beam.back()}));
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("no health frame"), std::string::npos) << warnings[0];

    // No effect in the storage: the chain heals without a beam.
    BeamLog::hasBeam = false;
    beam.clear();
    dealt.clear();
    ChainHeal(shaman)->SendEvent(ApplySkillEvent(shaman, tank));
    Step(2.0f);
    EXPECT_EQ(dealt.size(), 3u);
    EXPECT_EQ(beam, (Strings{"take shaman-chain-heal"}));
    EXPECT_NE(warnings.back().find("no effect"), std::string::npos) << warnings.back();

    // A record whose numbers are not numbers starts no chain.
    dealt.clear();
    EntityPtr broken = ChainHeal(shaman);
    // NaN fails every ordinary comparison, so the delay has to be tested for it explicitly. No
    // frame is stepped before the check because a chain that did start would heal at once.
    broken->Get<ChainHealSkillComponent>()->JumpDelay = std::nanf("");
    broken->SendEvent(ApplySkillEvent(shaman, tank));
    EXPECT_TRUE(dealt.empty());
    EXPECT_NE(errors.back().find("JumpDelay"), std::string::npos) << errors.back();
}

// The three parameters are the heal amount, the number of heals and the loss per jump in percent.
// The last is compared with a tolerance, as 0.8 has no exact binary form.
TEST_F(ChainHealTest, DescriptionsAnswerTheNarrativeOnly) {
    EntityPtr shaman = Caster();
    struct Case {
        const char* name;
        EntityPtr skill;
        DescriptionTypes type;
        bool answered;
    };
    const std::vector<Case> cases = {
        {"narrative", ChainHeal(shaman), DescriptionTypes::NARRATIVE, true},
        {"skill target", ChainHeal(shaman), DescriptionTypes::SKILL_TARGET, false},
        {"buff bonus", ChainHeal(shaman), DescriptionTypes::BUFF_BONUS, false},
        {"no hero owns it", ChainHeal(nullptr), DescriptionTypes::NARRATIVE, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GetDescriptionEvent request(c.type);
        // The event is passed as a named object because the handler writes its answer into Result,
        // which is read afterwards.
        c.skill->SendEvent(request);
        if (!c.answered) {
            TestSupport::ExpectPlainDescriptionOrNone(c.skill, request);
            continue;
        }
        ASSERT_EQ(request.Result.size(), 1u);
        EXPECT_EQ(request.Result[0].TranslationKey, "skills.chain-heal.narrative");
        ASSERT_TRUE(request.Result[0].Parameters);
        const auto& p = *request.Result[0].Parameters;
        ASSERT_EQ(p.size(), 3u);
        EXPECT_EQ(std::get<double>(p[0]), 100.0);
        EXPECT_EQ(std::get<int64_t>(p[1]), 3);
        EXPECT_NEAR(std::get<double>(p[2]), 20.0, 1e-4);
    }
    // The potential-heal request is taken and left unanswered.
    GetPotentialHealEvent potential;
    ChainHeal(shaman)->SendEvent(potential);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

} // namespace
} // namespace ChainHealTest

namespace ChainHealTest {
namespace {

// The chain heal and its perk as the game ships them, cast by the fixture's Shaman of power 100.
class ChainHealShippedTest : public ChainHealTest {
protected:
    // The base fixture comes first, since it starts the registry that the second config service
    // works with. The record table is set before the pack is loaded, and Init follows a successful
    // load. If the load fails, the assertion leaves SetUp and the test body does not run.
    void SetUp() override {
        ChainHealTest::SetUp();
        Platform::Paths::SetContentFolder(std::filesystem::path(BREVANE_CONFIG_PACK_FILE).parent_path());
        shipped = Platform::SceneObject::Create("ShippedConfigs")->AddBehaviour<OstrumEcs::EcsConfigService>();
        shipped->SetRecordTable(Kolvent::Configs::GameRecordTable());
        ASSERT_TRUE(shipped->LoadShippedPack());
        shipped->Init();
    }
    // A second service next to configs: the caster still comes from the fixture records, and only
    // the skill, perk and buff come from here.
    OstrumEcs::EcsConfigService* shipped = nullptr;
};

TEST_F(ChainHealShippedTest, TheShippedChainHealsThreeUnitsAQuarterWeakerEachAndDescribesItself) {
    EntityPtr shaman = Caster();
    EntityPtr skill = shipped->CreateEntity("heroes/shaman/skills/chain-heal/skill");
    // The same wiring as in ChainHeal, repeated because that helper creates the fixture's skill
    // record.
    skill->Get<SourceComponent>()->Sources = {shaman};
    skill->AddComponent(shaman->Get<SkillsGroupComponent>()->CloneAsChildOf());

    GetDescriptionEvent request(DescriptionTypes::NARRATIVE);
    skill->SendEvent(request);
    ASSERT_EQ(request.Result.size(), 1u);
    EXPECT_EQ(request.Result[0].TranslationKey, "skills.shaman.chain-heal.narrative");
    const auto& p = *request.Result[0].Parameters;
    EXPECT_NEAR(std::get<double>(p.at(0)), 90.0, 1e-4);
    EXPECT_EQ(std::get<int64_t>(p.at(1)), 3);
    EXPECT_EQ(std::get<double>(p.at(2)), 25.0);

    EntityPtr tank = Member("tank", 100.0f);
    for (const char* name : {"a", "b", "c"}) Member(name, 500.0f);
    const float castAt = CastAt();
    skill->SendEvent(ApplySkillEvent(nullptr, tank));
    Step(2.0f);
    // The heals shrink by a quarter: 90, 67.5, 50.625. A wait of 0.35 s is 22.4 frames of 1/64 s,
    // so it ends on frame 23 at 0.359375 s, and the second wait ends on frame 46. The three
    // members tie at half health, so creation order picks a and b.
    EXPECT_EQ(Heals(castAt), (Strings{"tank -90 @0", "a -67.5 @0.359375", "b -50.625 @0.71875"}))
        << "each 0.35 s wait ends on the first frame past it";
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// Follows the perk's only buff path by hand: the buff is created from it and used on the Shaman,
// which puts the marker component on him, and ending the buff takes the marker off again.
TEST_F(ChainHealShippedTest, TheImprovedChainHealPerkMarksItsHolderWhileItsBuffLasts) {
    EntityPtr shaman = Caster();
    EntityPtr perk = shipped->CreateEntity("heroes/shaman/perks/improved-chain-heal/perk");
    ASSERT_TRUE(perk->Has<GiveableComponent>());
    const auto& paths = perk->Get<EquipmentBuffComponent>()->BuffConfigPaths;
    // Guards paths[0] below, which needs exactly one buff path to be there.
    ASSERT_EQ(paths.size(), 1u);
    GetDescriptionEvent text(DescriptionTypes::NARRATIVE);
    perk->SendEvent(text);
    ASSERT_EQ(text.Result.size(), 1u);
    EXPECT_EQ(text.Result[0].TranslationKey, "perks.shaman.improved-chain-heal.narrative");
    EntityPtr buff = shipped->CreateEntity(paths[0]);
    EXPECT_TRUE(buff->Has<CampaignPersistentComponent>());
    buff->SendEvent(UseBuffEvent(shaman, std::nullopt));
    EXPECT_TRUE(shaman->Has<ImprovedChainHealComponent>());
    buff->SendEvent(EndBuffEvent(false, false));
    EXPECT_FALSE(shaman->Has<ImprovedChainHealComponent>());
    EXPECT_TRUE(errors.empty()) << errors.front();
}

} // namespace
} // namespace ChainHealTest
