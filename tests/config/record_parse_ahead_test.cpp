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
#include "config/service/record_parse_ahead.h"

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
        const YAML::Node tree = ahead.Take(copy[i].first, copy[i].second);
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
    EXPECT_EQ(ahead.Take(copy[0].first, copy[0].second)["Name"].as<std::string>(), "record 0");
    EXPECT_EQ(ahead.Take(copy[1].first, "Name: changed\n")["Name"].as<std::string>(), "changed");
    EXPECT_EQ(ahead.Take("records/unknown", "Name: other\n")["Name"].as<std::string>(), "other");
}

// The workers stay a window ahead of the reader and fill the room each taken tree leaves; a key
// read before they reach it is passed by.
TEST(RecordParseAheadTest, TheWorkersKeepToTheirWindowAndPassByWhatWasReadEarly) {
    const auto texts = Texts(12);
    RecordParseAhead ahead(texts, 2, 3);
    // Read before any worker came to it (or while one parses it: then its tree is waited for).
    EXPECT_EQ(ahead.Take(texts[5].first, texts[5].second)["Name"].as<std::string>(), "record 5");
    for (int i = 0; i < 12; ++i) {
        if (i == 5) continue;
        const std::size_t left = static_cast<std::size_t>(i < 5 ? 12 - i - 1 : 12 - i);
        WaitUntilReady(ahead, std::min<std::size_t>(3, left));
        EXPECT_LE(ahead.ReadyCount(), 3u);
        EXPECT_EQ(ahead.Take(texts[i].first, texts[i].second)["Name"].as<std::string>(), "record " + std::to_string(i));
    }
    EXPECT_EQ(ahead.ReadyCount(), 0u);
}

// Going away with the window full and texts left: the waiting workers stop.
TEST(RecordParseAheadTest, ItStopsWithTextsLeftUnparsed) {
    const auto texts = Texts(40);
    auto ahead = std::make_unique<RecordParseAhead>(texts, 3, 2);
    WaitUntilReady(*ahead, 2);
    ahead.reset();
    RecordParseAhead empty({}, 2, 4);
    EXPECT_EQ(empty.Take("records/0", "Name: x\n")["Name"].as<std::string>(), "x");
}

} // namespace
} // namespace ConfigTest
