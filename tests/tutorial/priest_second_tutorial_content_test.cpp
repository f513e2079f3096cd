// The second lesson's records: nothing the battle brings along may set a unit's health (in the
// boss's greeting that would lead the lesson onto a side road with no way on), its area heal is
// the Priest's and dear, its boss stamps on the party again soon, and the novice's second tutorial
// battle names the lesson's script.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <yaml-cpp/yaml.h>

namespace SecondLessonContentTest {
namespace {

namespace fs = std::filesystem;

const fs::path CONFIG = fs::path(BREVANE_SOURCE_DIR) / "content" / "config";
constexpr const char* SET_HEALTH = "skills/set-health-skill";

using Reader = std::function<std::optional<YAML::Node>(const std::string&)>;

std::optional<YAML::Node> ShippedRecord(const std::string& path) {
    const fs::path file = CONFIG / (path + ".yml");
    std::error_code error;
    if (path.empty() || !fs::is_regular_file(file, error)) return std::nullopt;
    return YAML::LoadFile(file.string());
}

void Strings(const YAML::Node& node, std::vector<std::string>& out) {
    if (node.IsScalar()) out.push_back(node.Scalar());
    else if (node.IsSequence())
        for (const auto& item : node) Strings(item, out);
    else if (node.IsMap())
        for (const auto& entry : node) {
            Strings(entry.first, out);
            Strings(entry.second, out);
        }
}

// Every record the battle brings along, by any path one of them names, but the player's own
// hero (shared by every battle) and the rewards; each with the chain of records that led to it.
std::map<std::string, std::vector<std::string>> Reachable(const std::string& battle, const Reader& read,
                                                          const std::set<std::string>& skipped) {
    std::map<std::string, std::vector<std::string>> chains{{battle, {battle}}};
    std::vector<std::string> queue{battle};
    while (!queue.empty()) {
        const std::string path = queue.back();
        queue.pop_back();
        const auto record = read(path);
        if (!record) continue;
        std::vector<std::string> named;
        Strings(*record, named);
        for (const std::string& next : named) {
            if (chains.count(next) || skipped.count(next) || !read(next)) continue;
            auto chain = chains[path];
            chain.push_back(next);
            chains[next] = chain;
            queue.push_back(next);
        }
    }
    return chains;
}

std::string Joined(const std::vector<std::string>& chain) {
    std::string out;
    for (const auto& link : chain) out += (out.empty() ? "" : " -> ") + link;
    return out;
}

const std::set<std::string> SKIPPED{"heroes/novice/hero", "drops/tutorial/priest-2"};

TEST(SecondLessonContent, NoRecordOfTheBattleSetsAUnitsHealth) {
    const auto chains = Reachable("tutorial/priest-2/battle", ShippedRecord, SKIPPED);
    EXPECT_TRUE(chains.count("tutorial/priest-2/boss/boss")) << "the walk reaches the boss";
    EXPECT_TRUE(chains.count("tutorial/priest-2/boss/quake")) << "and the boss's skills";
    EXPECT_FALSE(chains.count(SET_HEALTH)) << (chains.count(SET_HEALTH) ? Joined(chains.at(SET_HEALTH)) : "");

    // The walk finds such a skill however deep it hides: a party unit's buff that grants it.
    const std::map<std::string, std::string> fixture{
        {"b", "BossConfigPath: boss\nUnitsConfigPaths: [player, unit]"},
        {"boss", "Skills: [hit]"},
        {"hit", "Damage: 3"},
        {"unit", "Buffs: [{Path: grant}]"},
        {"grant", std::string("SkillPath: ") + SET_HEALTH},
        {SET_HEALTH, "Health: 50"},
    };
    const Reader fixtureReader = [&](const std::string& path) -> std::optional<YAML::Node> {
        const auto it = fixture.find(path);
        if (it == fixture.end()) return std::nullopt;
        return YAML::Load(it->second);
    };
    const auto fixed = Reachable("b", fixtureReader, {});
    ASSERT_TRUE(fixed.count(SET_HEALTH));
    EXPECT_EQ(Joined(fixed.at(SET_HEALTH)), std::string("b -> unit -> grant -> ") + SET_HEALTH);
}

TEST(SecondLessonContent, TheLessonsRecordsTeachWhatItSays) {
    // The stage machine sees the new heal's use by its kind; the free fight's lesson needs it to
    // cost more than the mana the fight starts with.
    const auto heal = ShippedRecord("tutorial/priest-2/hero/skills/aoe-heal");
    ASSERT_TRUE(heal);
    EXPECT_TRUE((*heal)["PriestMassHealSkillComponent"]);
    EXPECT_TRUE((*heal)["CanTargetUnitComponent"]) << "a swipe onto a hex can use it";
    EXPECT_GT((*heal)["ManaCostComponent"]["ManaCost"].as<int>(), 10);

    // The boss's stamp is an area attack of its rotation and comes round again within seconds.
    const auto battle = ShippedRecord("tutorial/priest-2/battle");
    ASSERT_TRUE(battle);
    const auto boss = ShippedRecord((*battle)["BossConfigPath"].as<std::string>());
    ASSERT_TRUE(boss);
    int stamps = 0;
    for (const auto& stage : (*boss)["UnitStagesComponent"]["Stages"])
        for (const auto& skillPath : stage["RotationSkills"]) {
            const auto skill = ShippedRecord(skillPath.as<std::string>());
            if (!skill || !(*skill)["SimpleAoeDamageSkillLevelComponent"]) continue;
            ++stamps;
            EXPECT_LE((*skill)["CooldownComponent"]["Time"].as<float>(), 6.0f);
        }
    EXPECT_GE(stamps, 1);

    // The novice's second tutorial battle lays this lesson on, and only that one.
    const auto hero = ShippedRecord("heroes/novice/hero");
    ASSERT_TRUE(hero);
    const auto entry = (*hero)["HeroTutorialComponent"]["TutorialBattleConfigPaths"][1];
    EXPECT_EQ(entry["BattleConfig"].as<std::string>(), "tutorial/priest-2/battle");
    EXPECT_EQ(entry["TutorialPaths"].as<std::vector<std::string>>(), std::vector<std::string>{"priest-tutorial-2"});
}

} // namespace
} // namespace SecondLessonContentTest
