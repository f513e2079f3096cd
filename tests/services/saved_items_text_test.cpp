// The possession lists' own writer: the very text the general YAML writer gives for the same value,
// so files stored before it and after it read alike, and every value reads back as it was.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "items/saved_item_data.h"
#include "config/reflection/yaml_reader.h"
#include "config/reflection/yaml_writer.h"
#include "items/saved_items_text.h"

namespace SavedItemsTextTest {
namespace {

using Brevane::SavedItemData;
using Items = std::vector<SavedItemData>;
using ByOwner = std::map<std::string, Items>;

// Sets the path alone; the other fields keep their defaults, so the writer also meets records that
// are mostly unset.
SavedItemData Item(std::string path) {
    SavedItemData item;
    item.ConfigPath = std::move(path);
    return item;
}

// Sets the path, both flags and the three numbers, so that a record with all of these present goes
// through the writer.
SavedItemData Full(std::string path) {
    SavedItemData item = Item(std::move(path));
    item.IsEquipped = true;
    item.Exp = 1200;
    item.Count = 35;
    item.Level = 7;
    item.IsReward = true;
    return item;
}

// Paths the fast form writes, and ones it must leave to the general writer (quoted or escaped).
const char* const PATHS[] = {
    "items/equipment/weapon/weapon-a-common", "heroes/novice/hero", "rewards/gold", "x", "7", "items/a_b.c-d",
    "true", "~", "null", "Null", "NULL", "-lead", ".dot", "/rooted", "a b", "trailing ", " leading", "a: b",
    "a#b", "a #b", "key:", "[list]", "{map}", "quote\"d", "single'd", "back\\slash", "line\nbreak", "tab\there",
    "\xc3\xbcml\xc3\xa4ut", "*alias", "&anchor", "!tag", "%percent", "@at", "`tick", ",comma", "?q", "|bar", ">gt",
};

// Checks one list in two ways: the fast text must equal the general writer's byte for byte, and
// the general reader must accept it. The values read back are compared by writing them again, so
// no equality operator is needed on the records.
void ExpectSameAsTheGeneralWriter(const Items& items, const std::string& what) {
    SCOPED_TRACE(what);
    const std::string text = Brevane::SavedItemsText::Write(items);
    EXPECT_EQ(text, Kolvent::Converting::ToYamlText(items));
    const auto back = Kolvent::Converting::FromYamlText<Items>(text);
    ASSERT_TRUE(back);
    EXPECT_EQ(Kolvent::Converting::ToYamlText(*back), Kolvent::Converting::ToYamlText(items)) << "reads back whole";
}

TEST(SavedItemsTextTest, AListIsWrittenAsTheGeneralWriterWritesItAndReadsBack) {
    // The ends of the integer ranges. The lowest value has no positive counterpart in its type, so
    // a writer that negates a number before printing its digits would overflow on it.
    constexpr int64_t big = std::numeric_limits<int64_t>::max();
    constexpr int64_t small = std::numeric_limits<int64_t>::min();
    SavedItemData zeros = Item("items/sword");
    zeros.Count = 0; // present zeros are values, not absent ones
    zeros.Level = 0;
    zeros.Exp = 0;
    SavedItemData extremes = Item("items/extreme");
    extremes.Exp = big;
    extremes.Count = small;
    extremes.Level = std::numeric_limits<int32_t>::min();
    // The path is left at its default and just one flag is set. In the cases below a normal record
    // follows it, so a slip in where one record ends and the next begins would show.
    SavedItemData flagsOnly;
    flagsOnly.IsReward = true;
    const struct {
        const char* name;
        Items items;
    } cases[] = {
        {"no possession", {}},
        {"a path only", {Item("heroes/novice/hero")}},
        {"every field", {Full("items/helm")}},
        {"zeros and extremes", {zeros, extremes}},
        {"a fresh record", {SavedItemData{}}},
        {"no path, a flag", {flagsOnly, Item("items/after")}},
        {"many", {Full("a"), Item("b"), zeros, Full("c"), SavedItemData{}, extremes}},
    };
    for (const auto& c : cases) ExpectSameAsTheGeneralWriter(c.items, c.name);
    // Each path is tried first in the list with the other fields set, and then as the second
    // record after a plain one. A path that has to go to the general writer is thus also met once
    // a plain record has come before it.
    for (const char* path : PATHS) {
        ExpectSameAsTheGeneralWriter({Full(path)}, std::string("path \"") + path + "\"");
        ExpectSameAsTheGeneralWriter({Item("items/plain"), Item(path)}, std::string("second path \"") + path + "\"");
    }
    // Six hundred characters without a space, to check that length alone makes no difference
    // between the two writers.
    ExpectSameAsTheGeneralWriter({Item(std::string(600, 'p'))}, "a long path");
}

TEST(SavedItemsTextTest, WhatHeroesCarryIsWrittenAsTheGeneralWriterWritesItAndReadsBack) {
    const struct {
        const char* name;
        ByOwner byOwner;
    } cases[] = {
        {"no hero", {}},
        {"a hero carrying nothing", {{"heroes/novice/hero", {}}}},
        {"two heroes", {{"heroes/novice/hero", {Full("items/equipment/weapon"), Item("items/equipment/armor")}},
                        {"heroes/shaman", {Item("items/equipment/pet")}}}},
        {"an empty one between", {{"heroes/a", {Item("x")}}, {"heroes/b", {}}, {"heroes/c", {SavedItemData{}}}}},
    };
    // The counterpart of the list check for the map from owner to items, with the same comparison
    // of text and the same reading back.
    const auto expectSame = [](const ByOwner& byOwner, const std::string& what) {
        SCOPED_TRACE(what);
        const std::string text = Brevane::SavedItemsText::Write(byOwner);
        EXPECT_EQ(text, Kolvent::Converting::ToYamlText(byOwner));
        const auto back = Kolvent::Converting::FromYamlText<ByOwner>(text);
        ASSERT_TRUE(back);
        EXPECT_EQ(Kolvent::Converting::ToYamlText(*back), Kolvent::Converting::ToYamlText(byOwner));
    };
    // These cases include owners with an empty list, both alone and between two owners that carry
    // something, where the writer has to put down an empty value and then go on with the next key.
    for (const auto& c : cases) expectSame(c.byOwner, c.name);
    for (const char* path : PATHS) {
        // Here the path is a map key. The map sorts its keys, so "a b" comes before the novice
        // hero and "x" after it, and the special paths are tried in both positions.
        expectSame({{"heroes/novice/hero", {Item("items/plain")}}, {path, {Full("items/worn")}}},
                   std::string("hero \"") + path + "\"");
        // The same path as a value one level deeper, inside an owner's list.
        expectSame({{"heroes/novice/hero", {Item(path)}}}, std::string("carried \"") + path + "\"");
    }
}

} // namespace
} // namespace SavedItemsTextTest
