#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "config/reflection/read_error.h"
#include "config/reflection/yaml_reader.h"
#include "config/reflection/finite_numbers.h"
#include "config/service/record_parse_ahead.h"
#include "ecs/uid.h"
#include "tests/config/config_test_types.h"

namespace ConfigTest {
namespace {

using Kolvent::Configs::RecordParseAhead;
using Kolvent::Converting::ParseYaml;
using Kolvent::Converting::ReadError;

std::vector<std::pair<std::string, std::string>> Texts(int count) {
    std::vector<std::pair<std::string, std::string>> texts;
    for (int i = 0; i < count; ++i)
        texts.emplace_back("records/" + std::to_string(i), "Name: record " + std::to_string(i) +
                                                                "\nValues: [" + std::to_string(i) + ", 2, 3]\n");
    return texts;
}

void WaitUntilReady(const RecordParseAhead& ahead, std::size_t count) {
    while (ahead.ReadyCount() < count) std::this_thread::yield();
}

std::string ErrorOf(const std::function<void()>& read) {
    try {
        read();
    } catch (const ReadError& e) {
        return e.what();
    }
    return "no error";
}

// Whoever parses a text, the worker ahead of time or the caller at once, the caller gets the
// same tree, and the same error for a broken text.
TEST(RecordParseAheadTest, EveryTextReadsAsItsOwnParseWhoeverParsedIt) {
    auto texts = Texts(6);
    texts[4].second = "Name: [unclosed\n";
    texts[5].second = "Name: one\n---\nName: two\n";
    const auto copy = texts;
    RecordParseAhead ahead(texts, 2, texts.size());
    WaitUntilReady(ahead, texts.size());
    // Asked for out of order and in order, from the workers' trees.
    for (const int i : {2, 0, 1, 3}) {
        const YAML::Node tree = ahead.Take(copy[i].first, copy[i].second).Tree;
        EXPECT_EQ(tree["Name"].as<std::string>(), "record " + std::to_string(i));
        EXPECT_EQ(tree["Values"][0].as<int>(), i);
        EXPECT_EQ(tree["Values"].Mark().line, ParseYaml(copy[i].second)["Values"].Mark().line);
    }
    for (const int i : {4, 5}) {
        const std::string expected = ErrorOf([&] { ParseYaml(copy[i].second); });
        EXPECT_NE(expected, "no error");
        EXPECT_EQ(ErrorOf([&] { ahead.Take(copy[i].first, copy[i].second); }), expected);
    }
    EXPECT_EQ(ahead.ReadyCount(), 0u);
    // Taken twice, or a text the workers were not given: parsed on the spot.
    EXPECT_EQ(ahead.Take(copy[0].first, copy[0].second).Tree["Name"].as<std::string>(), "record 0");
    EXPECT_EQ(ahead.Take(copy[1].first, "Name: changed\n").Tree["Name"].as<std::string>(), "changed");
    EXPECT_EQ(ahead.Take("records/unknown", "Name: other\n").Tree["Name"].as<std::string>(), "other");
}

// The workers stay a window ahead of the reader and fill the room each taken tree leaves; a key
// read before they reach it is passed by.
TEST(RecordParseAheadTest, TheWorkersKeepToTheirWindowAndPassByWhatWasReadEarly) {
    const auto texts = Texts(12);
    RecordParseAhead ahead(texts, 2, 3);
    // Read before any worker came to it (or while one parses it: then its tree is waited for).
    EXPECT_EQ(ahead.Take(texts[5].first, texts[5].second).Tree["Name"].as<std::string>(), "record 5");
    for (int i = 0; i < 12; ++i) {
        if (i == 5) continue;
        const std::size_t left = static_cast<std::size_t>(i < 5 ? 12 - i - 1 : 12 - i);
        WaitUntilReady(ahead, std::min<std::size_t>(3, left));
        EXPECT_LE(ahead.ReadyCount(), 3u);
        EXPECT_EQ(ahead.Take(texts[i].first, texts[i].second).Tree["Name"].as<std::string>(), "record " + std::to_string(i));
    }
    EXPECT_EQ(ahead.ReadyCount(), 0u);
}

// Going away with the window full and texts left: the waiting workers stop.
TEST(RecordParseAheadTest, ItStopsWithTextsLeftUnparsed) {
    const auto texts = Texts(40);
    auto ahead = std::make_unique<RecordParseAhead>(texts, 3, 2);
    WaitUntilReady(*ahead, 2);
    ahead.reset();
    RecordParseAhead empty(std::vector<RecordParseAhead::Record>{}, 2, 4);
    EXPECT_EQ(empty.Take("records/0", "Name: x\n").Tree["Name"].as<std::string>(), "x");
}

// A record that holds group components outside a template's properties.
struct LooseGroupsRecord {
    std::vector<std::shared_ptr<GroupTestComponent>> Groups;
};
BOOST_DESCRIBE_STRUCT(LooseGroupsRecord, (), (Groups))

// The workers turn each record into its object as the main thread would (numbers finite, the same
// errors). The id counter stays the main thread's alone: a template's group components get their
// ids when the record is taken, in making order, and a record that makes group components anywhere
// else comes to the caller as its tree.
TEST(RecordParseAheadTest, TheWorkersReadRecordsAsTheMainThreadWouldAndLeaveItTheIds) {
    const auto& table = TestTable();
    const auto plain = table.Find(PlainRecord::FULL_NAME)->Read;
    const auto templated = table.Find(BaseTestTemplate::FULL_NAME)->Read;
    const RecordParseAhead::Reader loose = &Kolvent::Configs::detail::ReadRecord<LooseGroupsRecord>;
    enum class Comes { Object, Tree, Error };
    struct Case {
        const char* text;
        RecordParseAhead::Reader read;
        Comes comes;
        int groups; // ids the main thread gives when it takes the record
    };
    const std::vector<Case> cases = {
        {"Note: read ahead\nValues: {Count: 4, Points: [{X: 1}]}\n", plain, Comes::Object, 0},
        {"Note: bad\nValues: {Count: lots}\n", plain, Comes::Error, 0},
        {"Values: {Ratio: .nan}\n", plain, Comes::Error, 0},
        {"Values: [unclosed\n", plain, Comes::Error, 0},
        {"HealthTestComponent: {Health: 3}\n", templated, Comes::Object, 0},
        {"HealthTestComponent: {Health: 3}\nGroupTestComponent: {IsGroupOwner: false}\n", templated, Comes::Object, 1},
        {"GroupTestComponent: {}\nHealthTestComponent: {Health: lots}\n", templated, Comes::Error, 1},
        {"Groups: [{}, {}]\n", loose, Comes::Tree, 2},
        {"Name: only parsed\n", nullptr, Comes::Tree, 0},
    };
    std::vector<RecordParseAhead::Record> records;
    for (std::size_t i = 0; i < cases.size(); ++i)
        records.push_back({"records/" + std::to_string(i), cases[i].text, cases[i].read});
    uint64_t ids = OstrumEcs::EcsUidGenerator::Peek();
    RecordParseAhead ahead(records, 2, 2);
    WaitUntilReady(ahead, cases.size());
    EXPECT_EQ(OstrumEcs::EcsUidGenerator::Peek(), ids);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].text);
        const Case& c = cases[i];
        if (c.comes == Comes::Error) {
            const std::string expected = ErrorOf([&] {
                const Kolvent::Converting::FiniteNumbersOnly finite;
                c.read(ParseYaml(c.text));
            });
            EXPECT_NE(expected, "no error");
            // Reading it here took ids too.
            EXPECT_EQ(OstrumEcs::EcsUidGenerator::Peek(), ids + c.groups);
            ids = OstrumEcs::EcsUidGenerator::Peek();
            EXPECT_EQ(ErrorOf([&] { ahead.Take(records[i].Key, records[i].Text); }), expected);
            EXPECT_EQ(OstrumEcs::EcsUidGenerator::Peek(), ids + c.groups);
            ids = OstrumEcs::EcsUidGenerator::Peek();
            continue;
        }
        const RecordParseAhead::Taken taken = ahead.Take(records[i].Key, records[i].Text);
        ASSERT_EQ(static_cast<bool>(taken.Object), c.comes == Comes::Object);
        EXPECT_EQ(taken.Tree.IsNull(), c.comes == Comes::Object);
        std::shared_ptr<void> object = taken.Object;
        if (c.comes == Comes::Tree) {
            EXPECT_EQ(OstrumEcs::EcsUidGenerator::Peek(), ids);
            if (c.read) object = c.read(taken.Tree);
            ahead.Drop(taken.Tree);
        }
        if (c.read == templated && c.groups > 0) {
            const auto* group = std::static_pointer_cast<BaseTestTemplate>(object)->Get<GroupTestComponent>();
            ASSERT_TRUE(group);
            EXPECT_EQ(group->GroupId, ids);
            EXPECT_FALSE(group->IsGroupOwner);
        }
        if (c.read == loose) {
            const auto& groups = std::static_pointer_cast<LooseGroupsRecord>(object)->Groups;
            ASSERT_EQ(groups.size(), 2u);
            EXPECT_EQ(groups[0]->GroupId, ids);
            EXPECT_EQ(groups[1]->GroupId, ids + 1);
        }
        EXPECT_EQ(OstrumEcs::EcsUidGenerator::Peek(), ids + c.groups);
        ids = OstrumEcs::EcsUidGenerator::Peek();
    }
    EXPECT_EQ(std::static_pointer_cast<PlainRecord>(ahead.Take(records[0].Key, records[0].Text).Object), nullptr)
        << "taken once only";
}

} // namespace
} // namespace ConfigTest
