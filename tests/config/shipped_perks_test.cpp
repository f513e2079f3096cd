// Every perk a shipped hero can be offered acts on something that hero meets in a campaign: a stat
// the hero record carries, one of the hero's own skills, or a unit the hero's campaign party can
// field. A perk whose effect lands on a component nobody holds is taken and then does nothing.
#include <gtest/gtest.h>

#include <yaml-cpp/yaml.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace ConfigTest {
namespace {

namespace fs = std::filesystem;

const fs::path CONFIG = fs::path(BREVANE_SOURCE_DIR) / "content" / "config";

using Records = std::map<std::string, YAML::Node>;

Records ShippedRecords() {
    Records records;
    for (const auto& entry : fs::recursive_directory_iterator(CONFIG)) {
        if (entry.path().extension() != ".yml") continue;
        records[fs::relative(entry.path(), CONFIG).replace_extension().generic_string()] = YAML::LoadFile(entry.path().string());
    }
    return records;
}

// Where a perk's effect lands.
enum class On {
    Hero,  // the hero record carries the component
    Skill, // one of the hero's skills, starting or learnt by level, carries it
    Unit,  // a unit of the hero's campaign party carries it
};
struct Need {
    On on;
    std::string component;
};

// The component a perk's records hold, mapped to what it changes or reads in play. A perk must
// reach at least one row, so a new kind of perk effect is listed here together with what it needs.
const std::map<std::string, std::vector<Need>>& ActsOn() {
    static const std::map<std::string, std::vector<Need>> rows = {
        // Stat buffs on the hero.
        {"SpellDamageBonusBuffComponent", {{On::Hero, "SpellDamageBonusComponent"}}},
        {"ManaRegenPerkBuffComponent", {{On::Hero, "ManaComponent"}}},
        {"ManaMaxPerkBuffComponent", {{On::Hero, "ManaComponent"}}},
        {"ManaBuffComponent", {{On::Hero, "ManaComponent"}}},
        {"PartyArmorStatBuffComponent", {{On::Hero, "PartyArmorStatComponent"}}},
        {"PartyAutoAttackBonusBuffComponent", {{On::Hero, "PartyAutoAttackBonusComponent"}}},
        {"PartyHealthBonusBuffComponent", {{On::Hero, "PartyHealthBonusComponent"}}},
        {"HealthBuffComponent", {{On::Hero, "HealthComponent"}}},
        {"CastSpeedBuffComponent", {{On::Hero, "CastSpeedComponent"}}},
        {"CritBuffComponent", {{On::Hero, "CritComponent"}}},
        {"AddBattleInitialBuffComponent", {{On::Hero, "BattleInitialBuffsComponent"}}},
        // Buffs that land on the party's units.
        {"AutoAttackBuffComponent", {{On::Unit, "AutoAttackComponent"}}},
        {"ArmorBuffComponent", {{On::Unit, "ArmorComponent"}}},
        {"PriestShieldBuffComponent", {{On::Unit, "ShieldComponent"}}},
        {"OverhealShieldComponent", {{On::Unit, "ShieldComponent"}}},
        // The Priests' prayer perks.
        {"AddHotPerkBuffComponent", {{On::Skill, "PriestSimpleHealSkillComponent"}}},
        {"PriestSimpleHealRepeatBonusBuffComponent", {{On::Skill, "PriestSimpleHealSkillComponent"}}},
        {"HotArmorPerkBuffComponent", {{On::Skill, "PriestHotSkillComponent"}}},
        {"HotAttackPerkBuffComponent", {{On::Skill, "PriestHotSkillComponent"}}},
        {"HotJumpBuffComponent", {{On::Skill, "PriestHotSkillComponent"}}},
        {"FreeResourceAndCooldownPerkBuffComponent", {{On::Skill, "PriestStrongHealSkillComponent"}}},
        {"HealLowHPUnitPerkBuffComponent", {{On::Skill, "PriestStrongHealSkillComponent"}}},
        {"AddShieldPerkBuffComponent", {{On::Skill, "PriestStrongHealSkillComponent"}}},
        {"AoeHealsWeakestPerkBuffComponent", {{On::Skill, "PriestMassHealSkillComponent"}}},
        {"PriestDispelBonusHealComponent", {{On::Skill, "PriestDispelSkillComponent"}}},
        {"PriestDispelSkillShieldComponent", {{On::Skill, "PriestDispelSkillComponent"}}},
        {"PrayManaComponent", {{On::Skill, "PriestRecoverSkillComponent"}}},
        {"RecoveryCritPerkBuffComponent", {{On::Skill, "PriestRecoverSkillComponent"}}},
        // The Shaman's perk markers, read by her skills' systems.
        {"CheapTidePerkComponent", {{On::Skill, "ShamanTideSkillComponent"}}},
        {"HeatCastSpeedPerkComponent", {{On::Skill, "ShamanWarmFireSkillComponent"}}},
        {"HeatDurationStacksPerkComponent", {{On::Skill, "ShamanWarmFireSkillComponent"}}},
        {"ImprovedChainHealComponent", {{On::Skill, "ChainHealSkillComponent"}}},
        {"ImprovedStormTotemPerkComponent", {{On::Skill, "ShamanStormTotemSkillComponent"}}},
        {"RiteHealBuffPerkComponent", {{On::Skill, "ShamanRiteSkillComponent"}}},
        {"RiteHeatSynergyPerkComponent", {{On::Skill, "ShamanRiteSkillComponent"}, {On::Skill, "ShamanWarmFireSkillComponent"}}},
        {"RiteManaBonusHealPerkComponent", {{On::Skill, "ShamanRiteSkillComponent"}}},
        {"RitePercentHealPerkComponent", {{On::Skill, "ShamanRiteSkillComponent"}}},
        {"TotemsAttackPerkComponent", {{On::Skill, "ShamanFireTotemSkillComponent"}}},
        {"TotemsSpellPowerBuffComponent", {{On::Skill, "ShamanFireTotemSkillComponent"}}},
        {"EarthTotemHealWeakestPerkComponent", {{On::Skill, "ShamanWaveTotemSkillComponent"}}},
        {"WaveArmorPerkComponent", {{On::Skill, "ShamanWaveTotemSkillComponent"}}},
        // The Necro's perk markers.
        {"EqualBloodPerkComponent", {{On::Skill, "NecroSimpleSkillComponent"}}},
        {"SafeBloodPerkComponent", {{On::Skill, "NecroSimpleSkillComponent"}}},
        {"GolemSacrificePerkComponent", {{On::Skill, "NecroSimpleSkillComponent"}, {On::Unit, "GolemComponent"}}},
        {"GolemDeathHealPerkComponent",
         {{On::Unit, "GolemComponent"}, {On::Hero, "SpellDamageBonusComponent"}, {On::Hero, "HeroPowerStatComponent"}}},
        {"FastBonePerkComponent", {{On::Skill, "BoneSkillComponent"}}},
        {"StrongBonePerkComponent", {{On::Skill, "BoneSkillComponent"}}},
        {"BoneHotPerkComponent", {{On::Skill, "BoneSkillComponent"}}},
        {"FirstSkeletonPerkComponent", {{On::Skill, "BloodPoolSkillComponent"}}},
        {"ShieldBoneReturnPerkComponent", {{On::Skill, "SkullsSkillComponent"}}},
        {"ShieldHealPerkComponent", {{On::Skill, "SkullsSkillComponent"}}},
        {"SummonMasteryPerkComponent", {{On::Skill, "SkullsSkillComponent"}}},
        {"SkullsArmorPerkComponent", {{On::Skill, "SkullsSkillComponent"}}},
        {"SkullsSwordPerkComponent", {{On::Skill, "SkullsSkillComponent"}}},
        {"SummonDamagePerkComponent", {{On::Skill, "SkullsSkillComponent"}}},
        {"SkeletonMagePerkComponent",
         {{On::Unit, "SkeletonComponent"}, {On::Hero, "CastSpeedComponent"}, {On::Hero, "SpellDamageBonusComponent"}}},
        {"StunCursePerkComponent", {{On::Skill, "NecroCurseSkillComponent"}}},
        {"SummonSkillComponent", {{On::Unit, "SkeletonComponent"}}},
    };
    return rows;
}

// Every string in a record, map keys included (a skill buff is keyed by the skill it changes).
void Strings(const YAML::Node& node, std::vector<std::string>& out) {
    if (node.IsScalar()) out.push_back(node.Scalar());
    else if (node.IsSequence())
        for (const auto& item : node) Strings(item, out);
    else if (node.IsMap())
        for (const auto& item : node) {
            Strings(item.first, out);
            Strings(item.second, out);
        }
}

// The records a start record leads to through the paths it names, itself included; the hero
// skills it names are left out, as those are the hero's whether or not the perk is held.
std::set<std::string> Reached(const Records& records, const std::string& start) {
    std::set<std::string> seen;
    std::vector<std::string> open{start};
    while (!open.empty()) {
        const std::string key = open.back();
        open.pop_back();
        if (!records.count(key) || !seen.insert(key).second) continue;
        std::vector<std::string> named;
        Strings(records.at(key), named);
        for (const std::string& path : named)
            if (records.count(path) && path.find("/skills/") == std::string::npos) open.push_back(path);
    }
    return seen;
}

bool Holds(const YAML::Node& record, const std::string& component) { return record.IsMap() && record[component]; }

struct HeroWorld {
    std::vector<std::string> skills; // starting and learnt by level
    std::set<std::string> units;     // every unit record the campaign can put beside the hero
};

// What a hero meets in its campaigns: the skills of its record and every unit its party can hold:
// the starting classes, what the units upgrade makes of them, and what its skills raise.
HeroWorld WorldOf(const Records& records, const YAML::Node& hero) {
    HeroWorld world;
    for (const auto& path : hero["SkillsConfigsComponent"]["SkillsConfigPaths"]) world.skills.push_back(path.as<std::string>());
    if (hero["SkillsUnlockingComponent"])
        for (const auto& level : hero["SkillsUnlockingComponent"]["SkillsUnlocking"])
            for (const auto& path : level.second) world.skills.push_back(path.as<std::string>());

    const YAML::Node scaling = records.at("campaign-scaling-config");
    std::vector<std::string> classes;
    for (const auto& group : scaling["StartingUnits"])
        for (const auto& unitClass : group["Classes"]) classes.push_back(unitClass.as<std::string>());
    std::set<std::string> met;
    while (!classes.empty()) {
        const std::string unitClass = classes.back();
        classes.pop_back();
        if (!met.insert(unitClass).second) continue;
        if (unitClass == "Oracle" && hero["NecroComponent"]) world.units.insert("units/necro-oracle/unit");
        else if (scaling["ClassesConfigPaths"][unitClass])
            world.units.insert(scaling["ClassesConfigPaths"][unitClass].as<std::string>());
        if (scaling["ClassTree"][unitClass])
            for (const auto& next : scaling["ClassTree"][unitClass]) classes.push_back(next.as<std::string>());
    }
    for (const std::string& skill : world.skills) {
        std::vector<std::string> named;
        for (const std::string& key : Reached(records, skill)) Strings(records.at(key), named);
        if (records.count(skill)) Strings(records.at(skill), named);
        for (const std::string& path : named)
            if (path.rfind("units/", 0) == 0 && records.count(path)) world.units.insert(path);
    }
    return world;
}

TEST(ShippedPerksTest, EveryOfferedPerkActsOnSomethingItsHeroMeetsInACampaign) {
    const Records records = ShippedRecords();
    int heroes = 0;
    for (const auto& [heroPath, hero] : records) {
        if (!Holds(hero, "HeroComponent") || !Holds(hero, "PerksPoolComponent")) continue;
        ++heroes;
        SCOPED_TRACE(heroPath);
        const HeroWorld world = WorldOf(records, hero);
        std::set<std::string> perks;
        for (const auto& list : hero["PerksPoolComponent"]["Pool"])
            for (const auto& entry : list) perks.insert(entry["PerkConfigPath"].as<std::string>());
        ASSERT_FALSE(perks.empty());

        auto met = [&](const Need& need, const std::set<std::string>& ownUnits) {
            switch (need.on) {
            case On::Hero: return Holds(hero, need.component);
            case On::Skill:
                for (const std::string& skill : world.skills)
                    if (records.count(skill) && Holds(records.at(skill), need.component)) return true;
                return false;
            case On::Unit:
                for (const std::string& unit : ownUnits)
                    if (Holds(records.at(unit), need.component)) return true;
                return false;
            }
            return false;
        };

        for (const std::string& perk : perks) {
            SCOPED_TRACE(perk);
            ASSERT_TRUE(records.count(perk));
            const std::set<std::string> reached = Reached(records, perk);
            // The perk's own summons stand in the party too.
            std::set<std::string> units = world.units;
            for (const std::string& key : reached) {
                std::vector<std::string> named;
                Strings(records.at(key), named);
                for (const std::string& path : named)
                    if (path.rfind("units/", 0) == 0 && records.count(path)) units.insert(path);
            }
            int acting = 0;
            for (const std::string& key : reached) {
                const YAML::Node& record = records.at(key);
                for (const auto& field : record) {
                    const std::string component = field.first.Scalar();
                    const auto row = ActsOn().find(component);
                    if (row == ActsOn().end()) continue;
                    ++acting;
                    for (const Need& need : row->second)
                        EXPECT_TRUE(met(need, units)) << key << ": " << component << " needs " << need.component << " on "
                                                      << (need.on == On::Hero    ? "the hero"
                                                          : need.on == On::Skill ? "a skill of the hero"
                                                                                 : "a unit of the hero's party");
                }
                // A skill buff changes the skills it is keyed by: the hero must have them.
                if (record["SkillsBuffComponent"]) {
                    ++acting;
                    for (const auto& skill : record["SkillsBuffComponent"]["SkillsBuffs"]) {
                        const std::string path = skill.first.as<std::string>();
                        EXPECT_NE(std::find(world.skills.begin(), world.skills.end(), path), world.skills.end())
                            << key << " changes " << path << ", which the hero never has";
                    }
                }
            }
            EXPECT_GT(acting, 0) << "nothing the perk holds is known to act on anything";
        }
    }
    EXPECT_GE(heroes, 4);
}

} // namespace
} // namespace ConfigTest
