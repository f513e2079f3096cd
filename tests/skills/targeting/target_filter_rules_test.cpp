#include <functional>
#include <map>
#include <string>
#include <vector>

#include "skills/targeting/target_filter_rules.h"
#include "tests/skills/targeting/targeting_fixture.h"

namespace TargetingTest {
namespace {

using Brevane::FilterQuery;
using Brevane::TargetFilterRules;
using Brevane::UnitClass;

using Rule = std::function<void(const FilterQuery&, TargetList&)>;

template <class C>
C Filter(std::function<void(C&)> fill = {}) {
    C c;
    if (fill) fill(c);
    return c;
}

Rule With(void (*rule)(const FilterQuery&, TargetList&)) { return rule; }
template <class C>
Rule With(void (*rule)(const C&, const FilterQuery&, TargetList&), C filter) {
    return [rule, filter](const FilterQuery& q, TargetList& result) { rule(filter, q, result); };
}

// One filter step: the rule, the mode, the targets and the caster by the letters of the roster
// ('-' for no caster), the integer draws it is given, and what it must leave.
struct Row {
    const char* name;
    Rule rule;
    bool negative;
    std::string targets;
    char caster;
    std::vector<int> draws;
    std::string expected;
    char retranslator = '-';
};

// The roster, one letter a unit:
//   A boss, aggro 5, 500/1000          B party tank, aggro 10, 100/100, dispellable positive buff
//   C the player's healer, aggro 10, 50/100, two dispellable positive buffs and a harmful "poison"
//   D party totem, 40/200, no class    E summoned tank, 300/300
//   F empty hex, 0/0                   G main target and counter-trigger unit, healer, 300/600
//   H a unit without health
// On the field (odd columns shifted): B (0,0), C (2,0), D (3,0), F (2,1), E (0,2), G (3,2); from
// B, C E and F are 2 steps away, D 3 and G 4; from G, D is 2 steps away, C and E 3, B 4.
class TargetFilterRulesTest : public TargetingFixture {
protected:
    std::map<char, EntityPtr> roster;

    void SetUp() override {
        TargetingFixture::SetUp();
        using namespace Brevane;
        auto a = roster['A'] = Unit("A", 500.0f, 1000.0f);
        a->Add<BossComponent>();
        SetAggro(a, 5);
        auto b = roster['B'] = Unit("B", 100.0f, 100.0f);
        b->Add<PartyMemberComponent>();
        SetAggro(b, 10);
        SetClass(b, UnitClass::Tank);
        GiveBuff<DispelableComponent, PositiveComponent>(b, "buffs/shield");
        auto c = roster['C'] = Unit("C", 50.0f, 100.0f);
        c->Add<PartyMemberComponent>();
        c->Add<SelfComponent>();
        SetAggro(c, 10);
        SetClass(c, UnitClass::Healer);
        GiveBuff<DispelableComponent, PositiveComponent>(c, "buffs/regen");
        GiveBuff<DispelableComponent, PositiveComponent>(c, "buffs/blessing");
        GiveBuff<DispelableComponent, NegativeComponent>(c, "buffs/poison");
        GiveBuff<PositiveComponent>(c, "buffs/aura");
        auto d = roster['D'] = Unit("D", 40.0f, 200.0f);
        d->Add<PartyMemberComponent>();
        d->Add<TotemComponent>();
        auto e = roster['E'] = Unit("E", 300.0f, 300.0f);
        e->Add<SummonedUnitComponent>();
        SetClass(e, UnitClass::Tank);
        auto f = roster['F'] = Unit("F", 0.0f, 0.0f);
        f->Add<EmptyUnitComponent>();
        auto g = roster['G'] = Unit("G", 300.0f, 600.0f);
        g->Add<BossMainTargetComponent>();
        g->Add<CounterUnitTriggerMarkerComponent>();
        SetClass(g, UnitClass::Healer);
        roster['H'] = Unit("H");
        Field(4, 3, {{b, 0, 0}, {c, 2, 0}, {d, 3, 0}, {f, 2, 1}, {e, 0, 2}, {g, 3, 2}});
    }

    TargetList Of(const std::string& letters) {
        TargetList list;
        for (char l : letters) list.push_back(roster.at(l));
        return list;
    }
    static std::string Letters(const TargetList& list) {
        std::string out;
        for (const EntityPtr& e : list) out += e ? e->Name.value_or("?") : "0";
        return out;
    }
};

TEST_F(TargetFilterRulesTest, EveryFilterPlainAndNegative) {
    using namespace Brevane;
    auto random = [](int32_t count, std::optional<int32_t> minimum) {
        return With(&TargetFilterRules::Random, RandomFilterComponent(count, minimum));
    };
    auto hp = [](float percent) {
        return With(&TargetFilterRules::HP, Filter<HPFilterComponent>([=](auto& c) { c.HealthPercent = percent; }));
    };
    auto maxHp = [](bool percent) {
        return With(&TargetFilterRules::MaxHP, Filter<MaxHPFilterComponent>([=](auto& c) { c.IsPercent = percent; }));
    };
    auto minHp = [](bool percent) {
        return With(&TargetFilterRules::MinHP, Filter<MinHPFilterComponent>([=](auto& c) { c.IsPercent = percent; }));
    };
    auto buffed = With(&TargetFilterRules::BuffedTarget, Filter<BuffedTargetFilterComponent>([](auto& c) {
                           c.BuffConfigPaths = {"buffs/missing", "buffs/poison"};
                       }));
    auto closest = With(&TargetFilterRules::Closest);
    auto places = [](std::vector<Coord> coords) {
        return With(&TargetFilterRules::SpecificPlace,
                    Filter<SpecificPlaceFilterComponent>([=](auto& c) { c.Coords = coords; }));
    };
    auto healers = With(&TargetFilterRules::UnitClass,
                        Filter<UnitClassFilterComponent>([](auto& c) { c.UnitClass = UnitClass::Healer; }));

    const std::vector<Row> rows = {
        // Random: distinct draws in draw order; one draw for a count of 1; nothing below Minimum.
        {"random 2 of 3", random(2, std::nullopt), false, "ABC", 'A', {1, 0}, "BA"},
        {"random 2 of 1", random(2, std::nullopt), false, "A", 'A', {0}, "A"},
        {"random 2 collapses repeats", random(2, std::nullopt), false, "AAB", 'A', {0, 0}, "AB"},
        {"random 1 weighs repeats", random(1, std::nullopt), false, "ABA", 'A', {2}, "A"},
        {"random 1 of none", random(1, std::nullopt), false, "", 'A', {}, ""},
        {"random below minimum", random(1, 3), false, "AB", 'A', {}, ""},
        {"random at minimum", random(1, 2), false, "AB", 'A', {1}, "B"},
        {"random count 0", random(0, std::nullopt), false, "AB", 'A', {}, ""},
        {"random ignores negative", random(1, std::nullopt), true, "AB", 'A', {0}, "A"},
        {"empty hex", With(&TargetFilterRules::EmptyHex), false, "AFB", 'A', {}, "F"},
        {"empty hex ignores negative", With(&TargetFilterRules::EmptyHex), true, "AFB", 'A', {}, "F"},
        {"counter trigger", With(&TargetFilterRules::CounterTriggerUnit), false, "AGB", 'A', {}, "G"},
        {"counter trigger negative", With(&TargetFilterRules::CounterTriggerUnit), true, "AGB", 'A', {}, "AB"},
        // Closest: a nearer target clears what was kept; the retranslator, when set, is the
        // reference; the reference itself is at distance 0; without a reference hex nothing.
        {"closest keeps every nearest", closest, false, "GCED", 'B', {}, "CE"},
        {"closest ignores negative", closest, true, "GCED", 'B', {}, "CE"},
        {"closest from the retranslator", closest, false, "BCED", 'B', {}, "D", 'G'},
        {"closest reference among targets", closest, false, "CGD", 'B', {}, "G", 'G'},
        {"closest skips targets off the field", closest, false, "AHC", 'B', {}, "C"},
        {"closest caster off the field", closest, false, "BC", 'A', {}, ""},
        {"closest without caster", closest, false, "BC", '-', {}, ""},
        // HP: equality passes both ways; no maximum health (F) and no health (H) are skipped.
        {"hp at least half", hp(50.0f), false, "ABCDFH", 'A', {}, "ABC"},
        {"hp at most half", hp(50.0f), true, "ABCDFH", 'A', {}, "ACD"},
        {"buffed", buffed, false, "BCD", 'A', {}, "C"},
        {"buffed negative keeps the unbuffed", buffed, true, "BCD", 'A', {}, "BD"},
        {"summon", With(&TargetFilterRules::Summon), false, "AE", 'A', {}, "E"},
        {"summon negative", With(&TargetFilterRules::Summon), true, "AE", 'A', {}, "A"},
        {"totem", With(&TargetFilterRules::Totem), false, "AD", 'A', {}, "D"},
        {"totem negative", With(&TargetFilterRules::Totem), true, "AD", 'A', {}, "A"},
        // Aggro: the earlier of two equal highest; units without aggro are ignored.
        {"aggro", With(&TargetFilterRules::Aggro), false, "DBCA", 'A', {}, "B"},
        {"aggro ignores negative", With(&TargetFilterRules::Aggro), true, "DBCA", 'A', {}, "B"},
        {"aggro of nobody", With(&TargetFilterRules::Aggro), false, "DH", 'A', {}, ""},
        {"boss", With(&TargetFilterRules::BossTarget), false, "AB", 'A', {}, "A"},
        {"boss negative", With(&TargetFilterRules::BossTarget), true, "AB", 'A', {}, "B"},
        // MaxHP and MinHP: ties go to whichever the random start reaches first.
        {"max hp tie from start 0", maxHp(false), false, "BEG", 'A', {0}, "E"},
        {"max hp tie from start 2", maxHp(false), false, "BEG", 'A', {2}, "G"},
        {"max hp all at zero", maxHp(false), false, "F", 'A', {0}, ""},
        {"max hp percent skips no maximum", maxHp(true), false, "DFA", 'A', {1}, "A"},
        {"max hp of none", maxHp(false), false, "", 'A', {}, ""},
        {"min hp percent", minHp(true), false, "CD", 'A', {0}, "D"},
        {"min hp percent tie from start 0", minHp(true), false, "AC", 'A', {0}, "A"},
        {"min hp percent tie from start 1", minHp(true), false, "AC", 'A', {1}, "C"},
        {"min hp percent skips no maximum", minHp(true), false, "CF", 'A', {0}, "C"},
        {"min hp takes health 0", minHp(false), false, "CFH", 'A', {0}, "F"},
        {"min hp ignores negative", minHp(false), true, "BC", 'A', {0}, "C"},
        // Dispellable: a unit once per qualifying buff.
        {"dispellable positive", With(&TargetFilterRules::Dispellable), false, "BCD", 'A', {}, "BCC"},
        {"dispellable negative", With(&TargetFilterRules::Dispellable), true, "BCD", 'A', {}, "C"},
        {"ally of the boss", With(&TargetFilterRules::Ally), false, "ABCE", 'A', {}, "AE"},
        {"ally of the boss negative", With(&TargetFilterRules::Ally), true, "ABCE", 'A', {}, "BC"},
        {"ally of a party member", With(&TargetFilterRules::Ally), false, "ABCE", 'B', {}, "BC"},
        {"ally without caster", With(&TargetFilterRules::Ally), false, "ABCE", '-', {}, "AE"},
        {"self", With(&TargetFilterRules::Self), false, "ACB", 'C', {}, "C"},
        {"self negative", With(&TargetFilterRules::Self), true, "ACB", 'C', {}, "AB"},
        {"self without caster", With(&TargetFilterRules::Self), false, "AC", '-', {}, ""},
        {"self without caster negative", With(&TargetFilterRules::Self), true, "AC", '-', {}, "AC"},
        {"player", With(&TargetFilterRules::Player), false, "BC", 'A', {}, "C"},
        {"player negative", With(&TargetFilterRules::Player), true, "BC", 'A', {}, "B"},
        {"main target", With(&TargetFilterRules::MainTarget), false, "AGB", 'A', {}, "G"},
        {"main target negative", With(&TargetFilterRules::MainTarget), true, "AGB", 'A', {}, "AB"},
        // SpecificPlace: Z is not compared; targets off the field are skipped both ways.
        {"specific place", places({{2, 1, 5}, {0, 0, 0}}), false, "ABFCH", 'A', {}, "BF"},
        {"specific place negative", places({{2, 1, 5}, {0, 0, 0}}), true, "ABFCH", 'A', {}, "C"},
        {"specific place none listed", places({}), false, "ABC", 'A', {}, ""},
        {"specific place none listed negative", places({}), true, "ABC", 'A', {}, "BC"},
        // UnitClass: classless units are never kept.
        {"unit class", healers, false, "ABCG", 'A', {}, "CG"},
        {"unit class negative", healers, true, "ABCDG", 'A', {}, "B"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Platform::Random::Reset();
        Platform::Random::ScriptInts(row.draws);
        const TargetList targets = Of(row.targets);
        const EntityPtr caster = row.caster == '-' ? nullptr : roster.at(row.caster);
        const EntityPtr retranslator = row.retranslator == '-' ? nullptr : roster.at(row.retranslator);
        TargetList result;
        row.rule(FilterQuery{targets, caster, retranslator, row.negative}, result);
        EXPECT_EQ(Letters(result), row.expected);
        EXPECT_EQ(Platform::Random::ScriptedLeft(), 0u) << "every scripted draw is used";
        EXPECT_EQ(Letters(targets), row.targets) << "the input list is never changed";
    }
}

// Replacing rules throw away what earlier filters of the same entity added; adding rules keep it.
TEST_F(TargetFilterRulesTest, ReplacingRulesDropEarlierAdditionsAddingRulesKeepThem) {
    const TargetList targets = Of("ABF");
    const EntityPtr caster = roster.at('A');
    const EntityPtr none;
    const FilterQuery q{targets, caster, none, false};

    TargetList result = Of("G");
    TargetFilterRules::EmptyHex(q, result);
    EXPECT_EQ(Letters(result), "F");

    result = Of("G");
    TargetFilterRules::BossTarget(q, result);
    EXPECT_EQ(Letters(result), "GA");
}

} // namespace
} // namespace TargetingTest
