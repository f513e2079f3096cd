/*
 * Checks the YAML reader and writer, mainly on Everything, a struct with many kinds of field.
 * Values go through ToYamlText and FromYamlText and are compared with Same; other tests pin down
 * the exact text, what a blank or missing entry does, and the line and field path that a ReadError
 * carries. ExpectSameTree compares the tree from ParseYaml with the one the YAML library loads,
 * and the last test covers components stored with a type id.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "battle/battle_statistics.h"
#include "config/reflection/yaml_reader.h"
#include "config/reflection/yaml_writer.h"
#include "tests/config/config_test_types.h"

namespace ConfigTest {
namespace {

using Kolvent::Converting::FromYamlText;
using Kolvent::Converting::ReadError;
using Kolvent::Converting::ReadYamlText;
using Kolvent::Converting::Same;
using Kolvent::Converting::ToYamlText;

Everything RoundTrip(const Everything& value) {
    const std::string text = ToYamlText(value);
    auto back = FromYamlText<Everything>(text);
    EXPECT_TRUE(back) << text;
    return back ? *back : Everything{};
}

// Several of these values are easy to lose: a Name that spells null must not come back as a blank,
// a Limit of 0 must not turn into an empty optional, and Anchor at {0, 0} must be written because
// its default is {1, 1}.
Everything Filled() {
    Everything v;
    v.Flag = false;
    v.Count = -7;
    v.Big = std::numeric_limits<int64_t>::min();
    v.Small = 65535;
    v.Ratio = 0.1f;
    v.Precise = 1.0 / 3.0;
    v.Name = "null";
    v.Kind = Element::Earth;
    v.Limit = 0;
    v.Anchor = Point{0, 0};
    v.Points = {{1, 2}, {0, 0}, {-3, 4}};
    v.Filters = {{"filters/ally", "filters/weakest"}, {}};
    v.Tags = {"battles/b", "battles/a", ""};
    v.Weights = {{"heal", 1.5f}, {"", -0.0f}};
    v.PerElement = {{Element::Earth, 0}, {Element::Water, 5}};
    v.PerPercent = {{75, "down"}, {-5, ""}};
    v.Counts = {{"b", 2}, {"a", 1}};
    v.Shared = std::make_shared<Point>(Point{0, 9});
    v.Origin = {0, 0};
    return v;
}

TEST(ReflectionYaml, EveryFieldKindSurvivesARoundTrip) {
    struct Case {
        const char* name;
        Everything value;
    };
    Everything zeroed; // every default other than zero put back to zero, every nullable emptied
    zeroed.Flag = false;
    zeroed.Count = 0;
    zeroed.Ratio = 0.0f;
    zeroed.Name.clear();
    zeroed.Kind = Element::Fire;
    // The default is Point{1, 1}, so an empty Anchor has to be written out as having no value;
    // leaving the entry out would bring the point back.
    zeroed.Anchor.reset();
    zeroed.PerElement.clear();
    zeroed.Origin = {0, 0};
    Everything special;
    special.Ratio = std::numeric_limits<float>::infinity();
    special.Precise = std::nan("");
    special.Kind = static_cast<Element>(17); // a value without a name
    special.Name = "  padded\nand two lines: yes ";
    const Case cases[] = {{"defaults", Everything{}}, {"filled", Filled()}, {"zeroed", zeroed}, {"special", special}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Everything back = RoundTrip(c.value);
        // NaN does not equal itself under ==, yet the special case has to pass with Precise as
        // NaN, so the comparison goes through Same.
        EXPECT_TRUE(Same(c.value, back)) << ToYamlText(c.value) << "\n---\n" << ToYamlText(back);
    }
}

TEST(ReflectionYaml, FloatsAreWrittenShortestAndReadBackExactly) {
    Everything v;
    v.Ratio = 0.1f;
    EXPECT_EQ(ToYamlText(v), "Ratio: 0.1");
    const Everything back = RoundTrip(v);
    // The bits are compared, since a comparison with a tolerance would hide a loss in the last
    // digit.
    uint32_t a = 0, b = 0;
    std::memcpy(&a, &v.Ratio, 4);
    std::memcpy(&b, &back.Ratio, 4);
    EXPECT_EQ(a, b);
}

TEST(ReflectionYaml, DefaultsAreLeftOutAndSkippedFieldsNeverWritten) {
    Everything v;
    // Owner and Callback are among the described fields, yet the writer must pass over both even
    // when they hold something.
    v.Owner = OstrumEcs::MakeEntity();
    v.Callback = [] {};
    EXPECT_EQ(ToYamlText(v), "{}");
    v.Count = 4;
    EXPECT_EQ(ToYamlText(v), "Count: 4");
}

TEST(ReflectionYaml, UnknownEntriesAreIgnoredAndAbsentOnesKeepTheirDefaults) {
    auto v = FromYamlText<Everything>(
        "Count: 9\n"
        "NoSuchField: {deep: [1, 2]}\n"
        "Points: [{X: 5, Z: 7}]\n"
        "Origin: {Y: 8}\n");
    ASSERT_TRUE(v);
    EXPECT_EQ(v->Count, 9);
    ASSERT_EQ(v->Points.size(), 1u);
    EXPECT_EQ(v->Points[0].X, 5);
    EXPECT_EQ(v->Points[0].Y, 0);
    EXPECT_EQ(v->Origin.X, 2); // the default of the field, kept
    EXPECT_EQ(v->Origin.Y, 8);
    EXPECT_EQ(v->Name, "unnamed");
    EXPECT_EQ(v->Kind, Element::Water);
}

TEST(ReflectionYaml, BlankMeansNoValue) {
    Everything v;
    v.Limit = 5;
    v.Shared = std::make_shared<Point>();
    // Reads into an object that already has values, which tells the two kinds of field apart:
    // Limit, Anchor and Shared lose theirs, while Count and Name keep what they had.
    ReadYamlText("Limit:\nAnchor: ~\nShared: null\nCount:\nName:\nPoints:\n", v);
    EXPECT_FALSE(v.Limit);
    EXPECT_FALSE(v.Anchor);
    EXPECT_FALSE(v.Shared);
    EXPECT_EQ(v.Count, 3);        // not nullable: left as it was
    EXPECT_EQ(v.Name, "unnamed"); // a blank is no text; an empty text is written ""
    EXPECT_FALSE(FromYamlText<Everything>(" \n\t"));
}

TEST(ReflectionYaml, ValuesThatDoNotFitAreErrorsAtTheirLine) {
    struct Case {
        const char* text;
        int line;
        const char* field;
    };
    const Case cases[] = {
        {"Count: 2\nRatio: fast\n", 2, "Ratio"},
        {"Kind: Air\n", 1, "Kind"},
        {"Small: -1\n", 1, "Small"},
        {"Small: 70000\n", 1, "Small"},
        {"Count: 1.5\n", 1, "Count"},
        {"Flag: maybe\n", 1, "Flag"},
        {"Name: text\nPoints: {X: 1}\n", 2, "Points"},
        {"Points:\n  - {X: 1}\n  - {X: q}\n", 3, "Points[1].X"},
        {"Tags:\n  - a\n  - b\n  - a\n", 4, "Tags[2]"},
        {"Tags: {a: 1}\n", 1, "Tags"},
        {"PerElement: {Air: 1}\n", 1, "PerElement.Air"},
        {"PerPercent: {high: a}\n", 1, "PerPercent.high"},
        {"Count: 1\nCount: 2\n", 2, "Count"},
        {"Origin: [1, 2]\n", 1, "Origin"},
        {"Name: [a\n", 2, ""},
        // Texts the YAML library would load as endless empty documents.
        {",", 1, ""},
        {"\n  ,\n", 2, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            FromYamlText<Everything>(c.text);
            ADD_FAILURE() << "read without error";
        } catch (const ReadError& e) {
            EXPECT_EQ(e.Line, c.line) << e.what();
            EXPECT_EQ(e.Field, c.field) << e.what();
        }
    }
}

// The record parser builds its tree in the one pass that also counts the documents; the tree is
// the library's own load to the last tag, style, position and shared alias.
void ExpectSameTree(const YAML::Node& ours, const YAML::Node& theirs, const std::string& where) {
    SCOPED_TRACE(where);
    // The asserts leave only the current call, so after a mismatch in one child its siblings are
    // still compared.
    ASSERT_EQ(ours.Type(), theirs.Type());
    EXPECT_EQ(ours.Tag(), theirs.Tag());
    EXPECT_EQ(ours.Style(), theirs.Style());
    EXPECT_EQ(ours.Mark().line, theirs.Mark().line);
    EXPECT_EQ(ours.Mark().column, theirs.Mark().column);
    if (ours.IsScalar()) EXPECT_EQ(ours.Scalar(), theirs.Scalar());
    if (!ours.IsSequence() && !ours.IsMap()) return;
    // Equal sizes are needed before the loop, which tests only the end of ours while it steps both
    // iterators.
    ASSERT_EQ(ours.size(), theirs.size());
    auto a = ours.begin();
    auto b = theirs.begin();
    for (std::size_t i = 0; a != ours.end(); ++a, ++b, ++i) {
        if (ours.IsSequence()) {
            ExpectSameTree(*a, *b, where + "[" + std::to_string(i) + "]");
        } else {
            // Keys are compared as trees too, because a map key may itself be a sequence, as in
            // the text that has [1, 2] as a key.
            ExpectSameTree(a->first, b->first, where + " key " + std::to_string(i));
            ExpectSameTree(a->second, b->second, where + "." + a->first.Scalar());
        }
    }
}

TEST(ReflectionYaml, TheParsedTreeIsTheLibrarysOwnLoad) {
    const char* const texts[] = {
        "",
        "# only a comment\n",
        "---\n",
        "plain text\n",
        "~\n",
        "Name: a\nEmpty:\nNull: ~\nQuoted: \"x: y\"\nSingle: 'it''s'\n",
        "List:\n  - 1\n  - [2, 3]\n  - {X: 4, Y: [5]}\n  -\n  - - nested\n",
        "Block: |\n  two\n  lines\nFolded: >-\n  one\n  line\n",
        "Base: &base {X: 1, Y: 2}\nCopy: *base\nList: [&one 1, *one]\n",
        "Tagged: !custom value\nSet: !!set {a, b}\n",
        "--- \nTarget: record\n...\n",
        "? complex key\n: value\n[1, 2]: list key\n",
    };
    for (const char* text : texts) {
        const YAML::Node ours = Kolvent::Converting::ParseYaml(text);
        const YAML::Node theirs = YAML::Load(text);
        ExpectSameTree(ours, theirs, std::string("\"") + text + "\"");
    }
    // An alias is the anchored node itself, as in the library's tree.
    const YAML::Node shared = Kolvent::Converting::ParseYaml("Base: &b {X: 1}\nCopy: *b\n");
    // This compares identity, so a copy with the same content would fail here.
    EXPECT_TRUE(shared["Copy"].is(shared["Base"]));
}

// The expected text leaves out the fields still at zero and ends with the TypeId entry. Adding
// RetiredField shows that a stored text with an entry the class does not have can still be read.
TEST(ReflectionYaml, AStoredComponentCarriesItsTypeIdAndLeavesZeroesOut) {
    Brevane::BattleStatisticsComponent stats;
    stats.TotalHeal = 1250.5f;
    stats.DeadUnitsCount = 2;
    EXPECT_EQ(ToYamlText(stats), "TotalHeal: 1250.5\nDeadUnitsCount: 2\nTypeId: 35");
    auto back = FromYamlText<Brevane::BattleStatisticsComponent>(ToYamlText(stats) + "\nRetiredField: 3\n");
    ASSERT_TRUE(back);
    EXPECT_TRUE(Same(stats, *back));

    GroupTestComponent member(7, false);
    auto group = FromYamlText<GroupTestComponent>(ToYamlText(member));
    ASSERT_TRUE(group);
    EXPECT_FALSE(group->IsGroupOwner);
}

} // namespace
} // namespace ConfigTest
