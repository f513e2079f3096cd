/*
 * Tests the typed wrappers that keep values in the settings store under a text key. Each wrapper
 * turns its value into what the store can hold, such as an integer or text, and turns it back on
 * reading. The tests write, read back and look at the raw entries, then plant missing or malformed
 * entries to see which reads fall back and which throw. The store is shared by all wrappers, so it
 * is reset around each test.
 */
#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <string>
#include <vector>

#include "interfaces/stored/prefs_wrappers.h"
#include "battle/battle_statistics.h"
#include "platform/settings_store.h"

namespace {

using namespace Utils::PlayerPrefsWrappers;
using Ostrum::Utils::BoolArray;
using Platform::SettingsStore;

// The store keeps the number, so changing these values would change the meaning of what is already
// saved.
enum class Difficulty : int32_t { Easy = 0, Normal = 1, Hard = 2 };

// A stored record whose constructor sets defaults other than zero.
struct Progress {
    // These defaults let the YAML test tell a zero that was saved from a field that was dropped: a
    // dropped Step would read back as 3, not 0.
    int32_t Step = 3;
    bool Sound = true;
    float Speed = 1.0f;
    std::string Hero = "heroes/novice/hero";
    std::vector<int32_t> Locations{0};
};
// Boost.Describe gives the converter its list of fields from here, so a field added to the struct
// must be added here too.
BOOST_DESCRIBE_STRUCT(Progress, (), (Step, Sound, Speed, Hero, Locations))

class PrefsWrappers : public ::testing::Test {
protected:
    void SetUp() override { SettingsStore::Reset(); }
    void TearDown() override { SettingsStore::Reset(); }
};

TEST_F(PrefsWrappers, EveryKindReadsBackWhatItWrote) {
    const IntPrefsWrapper i{"i"};
    const FloatPrefsWrapper f{"f"};
    const BoolPrefsWrapper b{"b"};
    const EnumPrefsWrapper<Difficulty> e{"e"};
    const LongPrefsWrapper l{"l"};
    const StringPrefsWrapper s{"s"};
    const DateTimeWrapper d{"d"};
    const BoolArrayPrefsWrapper a{"a"};
    // The second round writes other values over the first under the same keys, so a read that
    // returned an old value would fail.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        const bool first = round == 0;
        i.SetToPrefs(first ? -42 : std::numeric_limits<int32_t>::max());
        f.SetToPrefs(first ? 0.1f : -1e30f);
        b.SetToPrefs(first);
        e.SetToPrefs(first ? Difficulty::Hard : Difficulty::Easy);
        // 9007199254740993 is 2^53 + 1, the first positive whole number a double cannot hold. It
        // would come back as ...992 if it passed through one.
        l.SetToPrefs(first ? std::numeric_limits<int64_t>::min() : 9007199254740993LL);
        s.SetToPrefs(first ? "héros: \"novice\"" : "");
        d.SetToPrefs(first ? std::optional<Utils::DateTime>(Utils::DateTime{638400000000000000LL}) : std::nullopt);
        // The first argument is the bits and the second the length: 5 is binary 101, so flags 0
        // and 2 of three are set, and -1 sets all 32.
        a.SetToPrefs(first ? BoolArray(5, 3) : BoolArray(-1, 32));

        EXPECT_EQ(i.GetFromPrefs(), first ? -42 : std::numeric_limits<int32_t>::max());
        EXPECT_EQ(f.GetFromPrefs(), first ? 0.1f : -1e30f);
        EXPECT_EQ(b.GetFromPrefs(), first);
        EXPECT_EQ(e.GetFromPrefs(), first ? Difficulty::Hard : Difficulty::Easy);
        EXPECT_EQ(l.GetFromPrefs(), first ? std::numeric_limits<int64_t>::min() : 9007199254740993LL);
        EXPECT_EQ(s.GetFromPrefs(), first ? "héros: \"novice\"" : "");
        EXPECT_EQ(d.GetFromPrefs(), first ? std::optional<Utils::DateTime>(Utils::DateTime{638400000000000000LL})
                                          : std::nullopt);
        EXPECT_EQ(a.GetFromPrefs(), first ? BoolArray(5, 3) : BoolArray(-1, 32));
    }
    // How they sit in the store.
    EXPECT_EQ(SettingsStore::GetString("l"), "9007199254740993");
    // No date is stored as empty text. A flag array takes two integer entries, its key plus
    // "_data" and "_length".
    EXPECT_EQ(SettingsStore::GetString("d"), "");
    EXPECT_EQ(SettingsStore::GetInt("a_data"), -1);
    EXPECT_EQ(SettingsStore::GetInt("a_length"), 32);
    EXPECT_EQ(SettingsStore::GetInt("e"), 0);
}

TEST_F(PrefsWrappers, AbsentValuesAndTheConstructorThatWrites) {
    const LongPrefsWrapper l{"long"};
    // For a missing long, the default read gives 0, the null read gives nothing and the plain read
    // throws. A missing int reads as 0 even through the plain read.
    EXPECT_FALSE(l.HasValue());
    EXPECT_EQ(l.GetFromPrefsOrDefault(), 0);
    EXPECT_FALSE(l.GetFromPrefsOrNull());
    EXPECT_THROW(l.GetFromPrefs(), StoredValueError);
    EXPECT_EQ(IntPrefsWrapper("int").GetFromPrefs(), 0); // the store's fallback
    EXPECT_FALSE(DateTimeWrapper("date").GetFromPrefsOrDefault());
    EXPECT_FALSE(YamlPrefsWrapper<Progress>("yaml").GetFromPrefsOrDefault());

    // The constructor with a value writes it at once, so a new wrapper on the same key reads 7.
    const IntPrefsWrapper written{"int", 7};
    EXPECT_TRUE(written.HasValue());
    EXPECT_EQ(IntPrefsWrapper("int").GetFromPrefs(), 7);
    written.Clear();
    EXPECT_FALSE(written.HasValue());

    // The whole text must be a number: leading digits followed by a letter throw. A negative date
    // throws as well, while a blank one counts as no date.
    SettingsStore::SetString("long", "12x");
    EXPECT_THROW(l.GetFromPrefs(), StoredValueError);
    SettingsStore::SetString("date", "-5");
    EXPECT_THROW(DateTimeWrapper("date").GetFromPrefs(), StoredValueError);
    SettingsStore::SetString("date", "  ");
    EXPECT_FALSE(DateTimeWrapper("date").GetFromPrefs());
}

// The sign decides, not whether the value differs from zero: -1 reads as false.
TEST_F(PrefsWrappers, AFlagIsTrueAboveZero) {
    const BoolPrefsWrapper flag{"flag"};
    for (auto [stored, expected] : {std::pair{2, true}, {1, true}, {0, false}, {-1, false}}) {
        SettingsStore::SetInt("flag", stored);
        EXPECT_EQ(flag.GetFromPrefs(), expected) << stored;
    }
}

TEST_F(PrefsWrappers, BoolArrayFlagsAndItsTwoKeys) {
    BoolArray flags;
    EXPECT_EQ(flags.Length, 32);
    EXPECT_EQ(flags.ToString(), "0");
    // Flag 31 is the sign bit, which makes Data negative. ToString still writes plain binary
    // digits without leading zeros, so this one flag gives a 1 and 31 zeros.
    flags.Set(31, true);
    EXPECT_LT(flags.Data, 0);
    EXPECT_TRUE(flags.Get(31));
    EXPECT_EQ(flags.ToString(), "10000000000000000000000000000000");
    flags.Set(33, true); // flag 33 is flag 1
    EXPECT_TRUE(flags.Get(1));
    EXPECT_EQ(flags.ToString(), "10000000000000000000000000000010");
    flags.Set(31, false);
    EXPECT_EQ(flags.ToString(), "10");
    flags.Clear();
    // Clear drops the flags but keeps the length.
    EXPECT_EQ(flags.Data, 0);
    EXPECT_EQ(flags.Length, 32);

    const BoolArrayPrefsWrapper stored{"unlocked", BoolArray(6, 12)};
    EXPECT_TRUE(stored.HasValue());
    stored.Clear();
    EXPECT_FALSE(stored.HasValue());
    EXPECT_FALSE(SettingsStore::HasKey("unlocked_data"));
    EXPECT_FALSE(SettingsStore::HasKey("unlocked_length"));
}

TEST_F(PrefsWrappers, RecordsAndListsGoThroughYamlWithoutLosingAValue) {
    const YamlPrefsWrapper<Progress> progress{"progress"};
    Progress zeroed; // every default written over with zero: must not read back as the defaults
    zeroed.Step = 0;
    zeroed.Sound = false;
    zeroed.Speed = 0.0f;
    zeroed.Hero.clear();
    zeroed.Locations.clear();
    progress.SetToPrefs(zeroed);
    auto back = progress.GetFromPrefs();
    ASSERT_TRUE(back);
    EXPECT_TRUE(Kolvent::Converting::Same(*back, zeroed)) << SettingsStore::GetString("progress");

    // An entry the record no longer has is ignored; the others keep their values.
    SettingsStore::SetString("progress", "Step: 9\nRemovedLongAgo: [1, 2]\n");
    // Hero is missing from the stored text, so it keeps the value its constructor gave it.
    back = progress.GetFromPrefs();
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Step, 9);
    EXPECT_EQ(back->Hero, "heroes/novice/hero");
    // Broken YAML throws the converter's own ReadError, not StoredValueError. A null record is a
    // valid value and reads back as null.
    SettingsStore::SetString("progress", "Step: [");
    EXPECT_THROW(progress.GetFromPrefs(), Kolvent::Converting::ReadError);
    progress.SetToPrefs(std::shared_ptr<Progress>());
    EXPECT_FALSE(progress.GetFromPrefs());

    // A map from a hero's path to its next tutorial battle, as the progress keeps it.
    const YamlPrefsWrapper<std::map<std::string, int32_t>> tutorial{"TutorialProgress"};
    tutorial.SetToPrefs(std::map<std::string, int32_t>{{"heroes/novice/hero", 2}, {"heroes/shaman/hero", 0}});
    auto map = tutorial.GetFromPrefs();
    ASSERT_TRUE(map);
    EXPECT_EQ(map->at("heroes/novice/hero"), 2);
    EXPECT_EQ(map->at("heroes/shaman/hero"), 0);

    // The stored battle record: zero fields left out, the read-only TypeId carried.
    Brevane::BattleStatisticsComponent stats;
    stats.EndTime = 93.25f;
    stats.BossHealth = 5000;
    // The end time 93.25 is exact in binary, so its text is predictable. TypeId is written
    // although the test never sets it.
    const YamlPrefsWrapper<Brevane::BattleStatisticsComponent> battle{"BattleStats", stats};
    EXPECT_EQ(SettingsStore::GetString("BattleStats"), "EndTime: 93.25\nBossHealth: 5000\nTypeId: 35");
    EXPECT_EQ(battle.GetFromPrefs()->BossHealth, 5000);
}

} // namespace
