// The shipped records hang together: every path a record names leads to a record of the kind
// its reader needs, every text key is in both language files, and the records read by fixed name
// are there and read through their classes.
#include <gtest/gtest.h>

#include <yaml-cpp/yaml.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "ai/ai_config.h"
#include "ai/boss_berserk_config.h"
#include "ai/boss_buffs.h"
#include "ai/boss_components.h"
#include "ai/unit_ai_components.h"
#include "meta/default_hero_config.h"
#include "app/entrance_scene.h"
#include "app/main_scene.h"
#include "battle/bonus_components.h"
#include "battle/battle_config.h"
#include "battle/self_component.h"
#include "battle/overheal_config.h"
#include "battle/unit_kind_markers.h"
#include "buffs/battle_start_components.h"
#include "buffs/equipment_buff_component.h"
#include "buffs/buff_components.h"
#include "buffs/buff_rule_components.h"
#include "config/records/game_record_table.h"
#include "meta/campaign_config.h"
#include "meta/campaign_markers.h"
#include "meta/campaign_scaling_config.h"
#include "meta/chat_config.h"
#include "meta/location_unlocking_config.h"
#include "meta/morale_components.h"
#include "meta/perk_components.h"
#include "meta/scalable_by_level_component.h"
#include "meta/unit_class_components.h"
#include "skills/skill_components.h"
#include "items/economy_components.h"
#include "items/hero_market_components.h"
#include "meta/hero_components.h"
#include "meta/level_components.h"
#include "platform/art/catalogue.h"
#include "presentation/description_components.h"
#include "presentation/description_events.h"
#include "registry/component_ids.h"
#include "registry/nodes/battle.h"
#include "registry/nodes/items.h"
#include "registry/nodes/meta.h"
#include "skills/unit_skill_components.h"
#include "meta/tutorial_progress_components.h"
#include "tests/support/game_registry.h"
#include "tests/support/game_state.h"

namespace ConfigTest {
namespace {

namespace fs = std::filesystem;

const fs::path CONTENT = fs::path(BREVANE_SOURCE_DIR) / "content";

// What a path field's reader needs of the record it names: a component the record must fill, or
// (starting with "class ") the record's class.
const std::map<std::string, std::vector<std::string>> PATH_FIELDS = {
    {"BossConfigPath", {"BossComponent"}},
    {"FieldConfigPath", {"class Brevane.BattleFieldSetting"}},
    {"UnitsConfigPaths", {"UnitComponent"}},
    {"UnitConfigPath", {"UnitComponent"}},
    {"SkillPath", {"SkillComponent"}},
    {"SourceSkillPath", {"SkillComponent"}},
    {"TickSkillConfig", {"SkillComponent"}},
    // A perk's heal over time is a ticking buff.
    {"HotBuffConfig", {"BuffComponent", "BuffTicksComponent"}},
    {"RepeatBonusBuffConfigPath", {"BuffComponent"}},
    {"ShieldBuffConfigPath", {"BuffComponent"}},
    {"SkillsConfigPaths", {"SkillComponent"}},
    // A level's skills are given to the hero and equipped on its skill circle.
    {"SkillsUnlocking", {"SkillComponent", "GiveableComponent", "EquipableComponent"}},
    {"RotationSkills", {"SkillComponent", "AITargetComponent", "AINextPossibleSkillsComponent"}},
    {"PossibleSkillAndDelay", {"SkillComponent"}},
    {"HealthDownSkillPath", {"SkillComponent"}},
    {"HealthUpSkillPath", {"SkillComponent"}},
    {"MainTargetSkillPathOnMainTargetDead", {"SkillComponent"}},
    {"DelaySkillPath", {"SkillComponent"}},
    {"SkillsPath", {"SkillComponent"}},
    {"BuffConfigPath", {"BuffComponent"}},
    {"BerserkerBuff", {"BuffComponent", "BerserkerBuffComponent"}},
    {"Filters", {"class Brevane.Templates.FilterTemplate"}},
    {"TargetFiltersPath", {"class Brevane.Templates.CustomAoeFilterTemplate"}},
    {"DefaultHeroConfigPath", {"HeroComponent"}},
    {"ConfigPath", {"GiveableComponent"}},
    {"Prices", {"GiveableComponent"}},
    {"BuffConfigPaths", {"BuffComponent"}},
    {"ShieldBuff", {"BuffComponent"}},
    {"SkillConfigPath", {"SkillComponent"}},
    {"EntityWithComponentsPath", {}},
    // A totem skill summons a totem unit whose first initial buff is its aura; the earth aura's
    // protective buff hands the hits it receives on.
    {"TotemConfigPath", {"UnitComponent", "TotemComponent", "HexUnitComponent", "InitialBuffsComponent"}},
    {"DamageReducingBuffConfigPath", {"BuffComponent", "DamageReceiverBuffComponent", "DurationComponent"}},
    {"BuffConfig", {"BuffComponent"}},
    // A hero's tutorial battles.
    {"BattleConfig", {"class Brevane.BattleConfig"}},
    {"BoneBuffConfig", {"BuffComponent", "BoneBuffComponent", "DurationComponent", "SourceComponent"}},
    // Skulls: its bones, its shield and its summon; the skulls perks' buffs.
    {"ShieldBoneBuffConfig", {"BuffComponent", "BoneBuffComponent", "DurationComponent", "SourceComponent"}},
    {"SummonBoneBuffConfig", {"BuffComponent", "BoneBuffComponent", "DurationComponent", "SourceComponent"}},
    {"ShieldBuffConfig", {"BuffComponent", "BoneShieldBuffComponent", "ShieldDataComponent", "SourceComponent"}},
    {"SummonConfig", {"UnitComponent", "SourceComponent", "HexUnitComponent", "AutoAttackComponent"}},
    {"SkeletonConfig", {"UnitComponent", "SkeletonComponent"}},
    {"SummonUnitPath", {"UnitComponent", "SourceComponent", "HexUnitComponent"}},
    {"ArmorBuffConfig", {"BuffComponent"}},
    {"DamageBuffConfig", {"BuffComponent"}},
    // The Shaman's perk markers name the buff they put on, a battle-start perk the buffs it gives.
    {"Buff", {"BuffComponent"}},
    {"Buffs", {"BuffComponent"}},
    // A skills buff puts its buffs into each named skill's own buff group.
    {"SkillsBuffs", {"SkillComponent", "BuffGroupComponent"}},
    // The campaign: battles of the pools, modifiers, scaling buffs sized by the scaling steps, the
    // party's unit records, the key item and the heroes the chat phrases belong to.
    {"LevelsPool", {"class Brevane.BattleConfig"}},
    {"LevelTimesPossible", {"class Brevane.BattleConfig"}},
    {"LastBosses", {"class Brevane.BattleConfig"}},
    {"BossBuffs", {"BuffComponent"}},
    {"OneOffHeroBuffs", {"BuffComponent"}},
    {"BattleStartSkillsOnHero", {"SkillComponent"}},
    {"UnitsHealthScalingBuff", {"BuffComponent", "PartyHealthBonusBuffComponent"}},
    {"BossHealthScalingBuff", {"BuffComponent", "HealthBuffComponent"}},
    {"BossDamageScalingBuff", {"BuffComponent", "DamageBonusBuffComponent"}},
    {"HeroPowerScalingBuff", {"BuffComponent", "HeroPowerStatBuffComponent"}},
    {"ClassesConfigPaths", {"PartyMemberComponent", "UnitClassComponent"}},
    {"KeyItemPath", {"LocationKeyComponent", "CountComponent"}},
    // A grade's record replaces an item in its owner's group and is equipped at once.
    {"ItemLevels", {"GiveableComponent", "EquipableComponent", "LevelComponent"}},
    // Perk offers name perk records the cards show, the skills and perks their conditions read;
    // a hero's level rewards name the chests the level-up screen gives.
    {"PerkConfigPath", {"PerkComponent", "NameComponent", "SpriteComponent", "RarityComponent", "EquipmentBuffComponent"}},
    {"RequiredPerk", {"PerkComponent"}},
    {"BlockingPerks", {"PerkComponent"}},
    {"RequiredAnySkill", {"SkillComponent"}},
    {"LootContainerPaths", {"LootContainerComponent", "NameComponent", "SpriteComponent", "RarityComponent"}},
    {"BarbedPhrases", {"HeroComponent"}},
    {"FunnyPhrases", {"HeroComponent"}},
    {"GoodPhrases", {"HeroComponent"}},
    {"TacticPhrases", {"HeroComponent"}},
    {"UnitChatPhrasesPath", {"class Brevane.UnitChatPhrases"}},
    // Item groups name the equipment that disintegration sorts by them.
    {"ItemGroupMap", {"EquipmentComponent", "EquipableComponent", "DisintegrationExperienceComponent"}},
    // Drop packs by their own path (a battle's repeat path is a stem that gets the difficulty).
    {"ThiefRewardPath", {"class Brevane.DropPackConfig"}},
    {"RewardPath", {"class Brevane.DropPackConfig"}},
    {"LootPath", {"class Brevane.DropPackConfig"}},
    {"DropPackConfigPath", {"class Brevane.DropPackConfig"}},
};
// Path fields whose record paths are the map's keys.
const std::set<std::string> KEY_PATH_FIELDS = {"PossibleSkillAndDelay", "Prices", "SkillsBuffs", "LevelTimesPossible",
                                               "BarbedPhrases", "FunnyPhrases", "GoodPhrases", "TacticPhrases",
                                               "ItemGroupMap"};
// Maps keyed by something else (a level, a class) whose values are paths of the map's own field.
const std::set<std::string> VALUE_PATH_MAPS = {"SkillsUnlocking", "ClassesConfigPaths", "ItemLevels", "LootContainerPaths"};
// Paths a battle names that are no record: the selected hero's place.
const std::set<std::string> NOT_RECORDS = {"player"};
// Fields whose values (or map keys) are text keys.
const std::set<std::string> TEXT_FIELDS = {"NameKey", "DescriptionKey", "TranslationKey", "BossDeathPhrases",
                                           "BossWinPhrases", "BossPhraseWhenActivate", "TextId"};

struct Found {
    std::string file, field, value;
    bool isKey = false; // a map key rather than a value
};

void Walk(const YAML::Node& node, const std::string& field, const std::string& file, std::vector<Found>& out) {
    if (node.IsScalar()) {
        out.push_back({file, field, node.as<std::string>()});
    } else if (node.IsSequence()) {
        for (const auto& item : node) Walk(item, field, file, out);
    } else if (node.IsMap()) {
        for (const auto& entry : node) {
            const std::string key = entry.first.as<std::string>();
            // The keys of a map field may be paths or text keys themselves.
            out.push_back({file, field, key, true});
            Walk(entry.second, VALUE_PATH_MAPS.count(field) ? field : key, file, out);
        }
    }
}

std::map<std::string, YAML::Node> ShippedRecords() {
    std::map<std::string, YAML::Node> records;
    const fs::path root = CONTENT / "config";
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (entry.path().extension() != ".yml") continue;
        std::string key = fs::relative(entry.path(), root).replace_extension().generic_string();
        records[key] = YAML::LoadFile(entry.path().string());
    }
    return records;
}

std::string LanguageFile(const std::string& language) {
    std::ifstream in(CONTENT / "LanguageResources" / (language + ".translation.txt"), std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The file's lines as the game cuts them: at CR LF only.
std::vector<std::string> LanguageLines(const std::string& language) {
    const std::string text = LanguageFile(language);
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(text.substr(start, end - start));
    lines.push_back(text.substr(start));
    return lines;
}

std::set<std::string> LanguageKeys(const std::string& language) {
    std::set<std::string> keys;
    for (const std::string& line : LanguageLines(language)) {
        const auto eq = line.find('=');
        if (eq != std::string::npos) keys.insert(line.substr(0, eq));
    }
    return keys;
}

bool Fills(const YAML::Node& record, const std::string& need) {
    if (need.rfind("class ", 0) == 0) return record["TargetTypeFullName"].as<std::string>() == need.substr(6);
    return static_cast<bool>(record[need]);
}

TEST(ShippedContentTest, EveryNamedPathLeadsToARecordOfTheKindItsReaderNeeds) {
    const auto records = ShippedRecords();
    ASSERT_GT(records.size(), 20u);
    std::vector<Found> found;
    for (const auto& [key, record] : records) Walk(record, "", key, found);

    int checked = 0;
    for (const Found& f : found) {
        SCOPED_TRACE(f.file + ": " + f.field + " \"" + f.value + "\"");
        const auto reader = PATH_FIELDS.find(f.field);
        // A map keyed by record paths names a record with each of its values too.
        const bool underPathKey = !f.isKey && records.count(f.field) != 0 && f.value.find('/') != std::string::npos;
        const bool isPathField = underPathKey || (reader != PATH_FIELDS.end() &&
                                                  f.isKey == (KEY_PATH_FIELDS.count(f.field) != 0));
        if (f.field == "RepeatRewardPath" && !f.value.empty()) {
            // A tutorial battle rolls its pack as named; a campaign battle the pack of the run's
            // difficulty, the name with "-0", "-1", ... after it.
            const auto pack = records.count(f.value) ? records.find(f.value) : records.find(f.value + "-0");
            ASSERT_NE(pack, records.end()) << "names no drop pack, itself or by difficulty";
            EXPECT_TRUE(Fills(pack->second, "class Brevane.DropPackConfig")) << pack->first;
            continue;
        }
        if (!isPathField) {
            // A value elsewhere that names a record is a path no reader here checks.
            EXPECT_FALSE(!f.isKey && f.value.find('/') != std::string::npos && records.count(f.value))
                << "a record path in a field the check does not know";
            continue;
        }
        if (f.value.empty() || NOT_RECORDS.count(f.value)) continue;
        const auto target = records.find(f.value);
        ASSERT_NE(target, records.end()) << "names no shipped record";
        if (!underPathKey) {
            for (const std::string& need : reader->second) EXPECT_TRUE(Fills(target->second, need)) << "lacks " << need;
        }
        ++checked;
    }
    EXPECT_GT(checked, 30);
}

TEST(ShippedContentTest, EveryTextKeyIsInBothLanguageFiles) {
    const auto records = ShippedRecords();
    std::vector<Found> found;
    for (const auto& [key, record] : records) Walk(record, "", key, found);
    const std::set<std::string> english = LanguageKeys("en-en"), russian = LanguageKeys("ru-ru");
    EXPECT_EQ(english, russian);
    int checked = 0;
    for (const Found& f : found) {
        if (f.isKey || !TEXT_FIELDS.count(f.field) || f.value.empty()) continue;
        SCOPED_TRACE(f.file + ": " + f.field);
        EXPECT_TRUE(english.count(f.value)) << f.value << " is not in en-en";
        EXPECT_TRUE(russian.count(f.value)) << f.value << " is not in ru-ru";
        ++checked;
    }
    EXPECT_GT(checked, 15);
}

// A lone line feed would join lines into one translation; a repeated key loses its second text.
TEST(ShippedContentTest, LanguageFilesEndEveryLineInCrLfAndGiveEachKeyOneText) {
    for (const char* language : {"en-en", "ru-ru"}) {
        SCOPED_TRACE(language);
        const std::vector<std::string> lines = LanguageLines(language);
        ASSERT_GT(lines.size(), 100u);
        std::set<std::string> keys;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const std::string& line = lines[i];
            SCOPED_TRACE("line " + std::to_string(i + 1));
            EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << "a lone line end";
            const auto eq = line.find('=');
            if (eq == std::string::npos) continue;
            EXPECT_TRUE(keys.insert(line.substr(0, eq)).second) << "repeats " << line.substr(0, eq);
            EXPECT_LT(eq + 1, line.size()) << line.substr(0, eq) << " has no text";
        }
    }
}

TEST(ShippedContentTest, EverySoundAndThemeARecordNamesIsAGeneratedClipTheGameHolds) {
    std::ifstream in(CONTENT / "art" / "sounds.catalogue");
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<Platform::Art::CatalogueError> errors;
    std::set<std::string> catalogue;
    for (const auto& sound : Platform::Art::ParseSoundCatalogue(text, errors)) catalogue.insert(sound.id);
    EXPECT_TRUE(errors.empty());

    const Brevane::EntranceScene::Layout entrance;
    const Brevane::MainScene::Layout main;
    const std::set<std::string> storage(entrance.skillSounds.begin(), entrance.skillSounds.end());
    std::map<std::string, std::string> bank;
    for (const auto& [name, clip] : main.musicBank) bank.emplace(name, clip);
    for (const auto& id : storage) EXPECT_TRUE(catalogue.count(id)) << "stored sound " << id;
    for (const auto& [name, clip] : bank) EXPECT_TRUE(catalogue.count(clip)) << "bank clip " << clip;
    EXPECT_TRUE(catalogue.count(main.menuMusic));
    EXPECT_TRUE(bank.count("victory") && bank.count("defeat"));

    const auto records = ShippedRecords();
    std::vector<Found> found;
    for (const auto& [key, record] : records) Walk(record, "", key, found);
    int sounds = 0, themes = 0;
    for (const Found& f : found) {
        if (f.isKey) continue;
        SCOPED_TRACE(f.file + ": " + f.field + " \"" + f.value + "\"");
        if (f.field == "SfxId") {
            EXPECT_TRUE(storage.count(f.value)) << "not in the sound storage";
            ++sounds;
        } else if (f.field == "MusicId") {
            EXPECT_TRUE(bank.count(f.value)) << "not in the music bank";
            ++themes;
        }
    }
    EXPECT_GT(sounds, 5);
    EXPECT_GT(themes, 0);
}

TEST(ShippedContentTest, RecordsReadByFixedNameAreThereAndReadThroughTheirClasses) {
    TestSupport::ResetGameState();
    TestSupport::StartGameRegistry<>();
    const auto& table = Kolvent::Configs::GameRecordTable();
    auto* configs = TestSupport::StartConfigService(TestSupport::FixtureStorage(CONTENT / "config", table), table);

    const auto overheal = configs->GetConfig<Brevane::OverhealConfig>("overheal-config");
    ASSERT_TRUE(overheal);
    EXPECT_FALSE(overheal->DamagePerOverhealForBossLvl.empty());
    const auto berserk = configs->GetConfig<Brevane::BossBerserkConfig>("boss-berserker-config");
    ASSERT_TRUE(berserk);
    EXPECT_GT(berserk->HealthPercentForStack, 0.0f);
    EXPECT_FALSE(berserk->PercentForStack.empty());
    EXPECT_NO_THROW(configs->CreateEntity(berserk->BerserkerBuff));
    const auto ai = configs->GetConfig<Brevane::AIConfig>("ai-config");
    ASSERT_TRUE(ai);
    EXPECT_GT(ai->RotationLength, 0.0f);
    EXPECT_GE(ai->DefaultSkillsDelay, 0.0f);
    const auto hero = configs->GetConfig<Brevane::DefaultHeroConfig>("default-hero-config");
    ASSERT_TRUE(hero);
    EXPECT_EQ(hero->DefaultHeroConfigPath, "heroes/novice/hero");
    for (const char* unit : {"units/empty-unit", "heroes/novice/hero", "heroes/novice/skills/dispel-shield-buff"}) {
        SCOPED_TRACE(unit);
        EXPECT_NO_THROW(configs->CreateEntity(unit));
    }
    // The scripted battles put the provocation on the boss and end it by this path: a buff that
    // strikes at a positive period (a period of 0 would strike every frame) and that a second one
    // replaces instead of doubling the strikes.
    const OstrumEcs::EntityPtr provocation = configs->CreateEntity("buffs/boss-provocation");
    ASSERT_TRUE(provocation);
    EXPECT_TRUE(provocation->Has<Brevane::BuffComponent>());
    EXPECT_TRUE(provocation->Has<Brevane::UniqueComponent>());
    ASSERT_TRUE(provocation->Has<Brevane::BossDamageProvocationBuffComponent>());
    EXPECT_GT(provocation->Get<Brevane::BossDamageProvocationBuffComponent>()->Period, 0.0f);
    const auto battle = configs->GetConfig<Brevane::BattleConfig>("battles/training/battle");
    ASSERT_TRUE(battle);
    EXPECT_EQ(battle->UnitsConfigPaths.size(), 5u);
    EXPECT_EQ(battle->UnitsConfigPaths.front(), "player");
    TestSupport::ResetGameState();
}

// Walks every run a location allows, the player taking any offered battle at each level: a battle
// taken as often as it may be leaves every pool, and no later pool may be left with nothing to offer.
// Answers the number of runs.
int WalkRuns(const Brevane::CampaignLocationLevels& location, std::size_t level, std::map<std::string, int>& taken,
             std::vector<std::string>& trail) {
    if (level == location.LevelsPools.size()) return 1;
    const Brevane::LevelsPoolData& pool = location.LevelsPools[level];
    EXPECT_GT(pool.CountToSelect, 0) << "pool " << level;
    int runs = 0;
    bool offered = false;
    for (const std::string& path : pool.LevelsPool) {
        const auto times = location.LevelTimesPossible.find(path);
        if (taken[path] >= std::max(1, times == location.LevelTimesPossible.end() ? 1 : times->second)) continue;
        offered = true;
        ++taken[path];
        trail.push_back(path);
        runs += WalkRuns(location, level + 1, taken, trail);
        trail.pop_back();
        --taken[path];
    }
    if (!offered) {
        std::string after;
        for (const std::string& path : trail) after += " " + path;
        ADD_FAILURE() << "pool " << level << " offers nothing after" << after;
    }
    return runs;
}

// The shipped campaign: every run a player can make is offered a battle at every level, every
// difficulty the menu steps through has its entries, every class a party can hold has its unit, and
// every record the campaign names is made as what its reader needs.
TEST(ShippedContentTest, EveryCampaignRunIsOfferedABattleAtEveryLevelAndItsRecordsAreMade) {
    TestSupport::ResetGameState();
    TestSupport::StartGameRegistry<>();
    const auto& table = Kolvent::Configs::GameRecordTable();
    auto* configs = TestSupport::StartConfigService(TestSupport::FixtureStorage(CONTENT / "config", table), table);
    const auto made = [&](const std::string& path) {
        try {
            return configs->CreateEntity(path);
        } catch (const std::exception& error) {
            ADD_FAILURE() << path << ": " << error.what();
            return OstrumEcs::EntityPtr();
        }
    };

    const auto scaling = configs->GetConfig<Brevane::CampaignScalingConfig>("campaign-scaling-config");
    ASSERT_TRUE(scaling);
    const auto difficulties = static_cast<std::size_t>(scaling->DifficultiesCount) + 1;
    EXPECT_GE(scaling->DamagePercentPerDifficultyLevel.size(), difficulties);
    EXPECT_GE(scaling->BonusRewardPerDifficultyView.size(), difficulties);
    for (const std::string& path : {scaling->BossDamageScalingBuff, scaling->BossHealthScalingBuff,
                                    scaling->UnitsHealthScalingBuff, scaling->HeroPowerScalingBuff}) {
        SCOPED_TRACE(path);
        const auto buff = made(path);
        ASSERT_TRUE(buff);
        EXPECT_TRUE(buff->Has<Brevane::BuffComponent>());
    }

    // Every class a run can start with or be promoted to: a party member of that class whose death
    // moves the morale down and whose health the campaign's party bonus reaches.
    std::set<Brevane::UnitClass> classes;
    int partySize = 1; // the hero
    for (const auto& tuple : scaling->StartingUnits) {
        EXPECT_FALSE(tuple.Classes.empty());
        partySize += tuple.Count;
        classes.insert(tuple.Classes.begin(), tuple.Classes.end());
    }
    for (const auto& [from, to] : scaling->ClassTree) {
        classes.insert(from);
        classes.insert(to.begin(), to.end());
    }
    const auto chat = configs->GetConfig<Brevane::ChatConfig>("chat-config");
    ASSERT_TRUE(chat);
    for (const Brevane::UnitClass unitClass : classes) {
        SCOPED_TRACE(static_cast<int>(unitClass));
        const auto path = scaling->ClassesConfigPaths.find(unitClass);
        ASSERT_NE(path, scaling->ClassesConfigPaths.end()) << "no unit record for the class";
        const auto unit = made(path->second);
        ASSERT_TRUE(unit);
        ASSERT_TRUE(unit->Has<Brevane::UnitClassComponent>());
        EXPECT_EQ(unit->Get<Brevane::UnitClassComponent>()->UnitClass, unitClass);
        EXPECT_TRUE(unit->Has<Brevane::PartyMemberComponent>());
        EXPECT_TRUE(unit->Has<Brevane::HealthBonusComponent>());
        const auto* morale = unit->Get<Brevane::DeadUnitMoraleDeltaComponent>();
        ASSERT_TRUE(morale);
        EXPECT_LT(morale->DeathDelta + morale->ResurrectionDelta, 0) << "a death and a revival cost no morale";
    }
    const std::set<std::string> english = LanguageKeys("en-en"), russian = LanguageKeys("ru-ru");
    ASSERT_TRUE(chat->Units.count(Brevane::UnitClass::None));
    EXPECT_FALSE(chat->Units.at(Brevane::UnitClass::None).empty());
    for (const auto& [unitClass, names] : chat->Units)
        for (const std::string& name : names) EXPECT_TRUE(english.count(name) && russian.count(name)) << name;

    // The first location opens without keys, so a player without any has a location to go to.
    const auto unlocking = configs->GetConfig<Brevane::LocationUnlockingConfig>("location-unlocking-config");
    ASSERT_TRUE(unlocking);
    const auto key = made(unlocking->KeyItemPath);
    ASSERT_TRUE(key);
    EXPECT_TRUE(key->Has<Brevane::LocationKeyComponent>());
    const auto& required = unlocking->RequiredKeysForUnlock;
    EXPECT_NE(std::find(required.begin(), required.end(), 0), required.end());

    int heroes = 0;
    for (const auto& [record, yaml] : ShippedRecords()) {
        if (!yaml["CampaignComponent"]) continue;
        SCOPED_TRACE(record);
        const auto hero = made(record);
        ASSERT_TRUE(hero);
        const auto* campaign = hero->Get<Brevane::CampaignComponent>();
        ASSERT_TRUE(campaign);
        if (campaign->Locations.empty()) continue;
        ++heroes;
        EXPECT_LE(static_cast<std::size_t>(campaign->SelectableLocationsCount), campaign->Locations.size());
        for (const auto& [menu, drawn] : campaign->RandomLocation)
            for (const int32_t location : drawn) {
                EXPECT_GE(location, 0);
                EXPECT_LT(static_cast<std::size_t>(location), campaign->Locations.size());
            }
        for (std::size_t number = 0; number < campaign->Locations.size(); ++number) {
            SCOPED_TRACE("location " + std::to_string(number));
            const Brevane::CampaignLocationLevels& location = campaign->Locations[number];
            std::map<std::string, int> taken;
            std::vector<std::string> trail;
            EXPECT_GT(WalkRuns(location, 0, taken, trail), 0);
            const std::vector<int32_t> backgrounds = location.Backgrounds.Keys();
            ASSERT_FALSE(backgrounds.empty());
            EXPECT_LE(backgrounds.front(), 0) << "no background for the first battle";
            EXPECT_GE(location.InitialMorale, 1);
            EXPECT_LE(location.InitialMorale, location.MaxMorale);
            // Each difficulty the menu steps through draws its modifiers from an entry.
            for (int32_t difficulty = 0; difficulty <= scaling->DifficultiesCount; ++difficulty) {
                const std::vector<int32_t> thresholds = location.ModsOnDifficulty.Keys();
                EXPECT_TRUE(std::any_of(thresholds.begin(), thresholds.end(), [&](int32_t t) { return t <= difficulty; }))
                    << "no modifiers at difficulty " << difficulty;
            }
            for (const Brevane::ModsData& mods : location.ModsOnDifficulty.Values()) {
                for (const auto* list : {&mods.BossBuffs, &mods.OneOffHeroBuffs})
                    for (const std::string& path : *list) {
                        const auto buff = made(path);
                        EXPECT_TRUE(buff && buff->Has<Brevane::BuffComponent>()) << path;
                    }
                for (const std::string& path : mods.BattleStartSkillsOnHero) {
                    const auto skill = made(path);
                    EXPECT_TRUE(skill && skill->Has<Brevane::SkillComponent>()) << path;
                }
            }
            // Each battle places the run's party, and its boss is scaled by the campaign alone: its
            // health factor is what the health scaling buff brings.
            std::set<std::string> battles;
            for (const auto& pool : location.LevelsPools) battles.insert(pool.LevelsPool.begin(), pool.LevelsPool.end());
            for (const std::string& path : battles) {
                SCOPED_TRACE(path);
                const auto battle = configs->GetConfig<Brevane::BattleConfig>(path);
                ASSERT_TRUE(battle);
                EXPECT_TRUE(battle->UnitsConfigPaths.empty());
                const auto setting = configs->GetConfig<Brevane::BattleFieldSetting>(battle->FieldConfigPath);
                ASSERT_TRUE(setting);
                EXPECT_GE(setting->Coords.size(), static_cast<std::size_t>(partySize));
                const auto boss = made(battle->BossConfigPath);
                ASSERT_TRUE(boss);
                EXPECT_TRUE(boss->Has<Brevane::BossComponent>());
                EXPECT_TRUE(boss->Has<Brevane::ScalableByLevelComponent>());
                // A rotation reads the speed its boss held when it started: without one from the
                // record, the Necro's curse would never slow the boss down.
                const auto* speed = boss->Get<Brevane::AISpeedComponent>();
                ASSERT_TRUE(speed);
                EXPECT_EQ(speed->SpeedFactor, 1.0f);
                const auto* health = boss->Get<Brevane::HealthBonusComponent>();
                ASSERT_TRUE(health);
                EXPECT_EQ(health->HealthBonusFactor, 0.0f);
                EXPECT_EQ(health->HealthBaseBonusFactor, 1.0f);
                const auto* damage = boss->Get<Brevane::DamageBonusComponent>();
                ASSERT_TRUE(damage);
                EXPECT_EQ(damage->BonusFactor, 1.0f);
            }
        }
    }
    EXPECT_GT(heroes, 0);
    TestSupport::ResetGameState();
}

// Given by being owned, selected or placed in a battle, never by a hero's record.
const std::set<int16_t> GIVEN_MARKERS = {
    OstrumEcs::ComponentTypeIdOf<Brevane::SelfComponent>::value,
    OstrumEcs::ComponentTypeIdOf<Brevane::SelectedComponent>::value,
    OstrumEcs::ComponentTypeIdOf<Brevane::BattleUnitComponent>::value,
    OstrumEcs::ComponentTypeIdOf<Brevane::ActiveComponent>::value,
    OstrumEcs::ComponentTypeIdOf<Brevane::CampaignHeroComponent>::value,
};

std::string_view ComponentName(int16_t id) {
    for (const auto& row : Brevane::Registry::COMPONENTS)
        if (row.Id == id) return row.Name;
    return "?";
}

// The hero holds every component the node counts, the given markers aside.
template <class N>
void ExpectHoldsNode(const OstrumEcs::EntityPtr& hero) {
    for (std::size_t i = 0; i < N::COMPONENTS_IDS.size(); ++i) {
        const int16_t id = N::COMPONENTS_IDS[i];
        if (N::IS_NOT[i] || GIVEN_MARKERS.count(id)) continue;
        EXPECT_TRUE(hero->HasComponent(id)) << N::NAME << " needs " << ComponentName(id);
    }
}

// The level an amount of experience reaches on cumulative stages: level L spans Stages[L] up to
// Stages[L + 1].
int32_t LevelOfExperience(const std::vector<int64_t>& stages, int64_t experience) {
    int32_t level = -1;
    while (level + 1 < static_cast<int32_t>(stages.size()) && stages[static_cast<std::size_t>(level + 1)] <= experience)
        ++level;
    return level;
}

// Every shipped hero is playable with the classes that ship, buyable with one currency, carries
// what the hero screen, the levels and every stat system read, and starts where its experience is.
TEST(ShippedContentTest, EveryShippedHeroIsAPlayableRecordWithItsStatsLevelsAndSkills) {
    TestSupport::ResetGameState();
    TestSupport::StartGameRegistry<>();
    const auto& table = Kolvent::Configs::GameRecordTable();
    auto* configs = TestSupport::StartConfigService(TestSupport::FixtureStorage(CONTENT / "config", table), table);
    const auto defaults = configs->GetConfig<Brevane::DefaultHeroConfig>("default-hero-config");
    ASSERT_TRUE(defaults);

    std::map<std::string, OstrumEcs::EntityPtr> heroes;
    const auto records = ShippedRecords();
    for (const auto& [key, record] : records) {
        if (!record["HeroComponent"]) continue;
        SCOPED_TRACE(key);
        const std::string kind = record["TargetTypeFullName"].as<std::string>();
        heroes[key] = configs->CreateEntity(key);
    }
    ASSERT_GE(heroes.size(), 2u);

    const std::set<std::string> english = LanguageKeys("en-en"), russian = LanguageKeys("ru-ru");
    std::set<int32_t> orders;
    for (const auto& [path, hero] : heroes) {
        SCOPED_TRACE(path);
        ExpectHoldsNode<Brevane::Nodes::EquipmentScreenSystem_HeroNode>(hero);
        ExpectHoldsNode<Brevane::Nodes::SkillsUnlockingSystem_SkillsUnlockingNode>(hero);
        ExpectHoldsNode<Brevane::Nodes::HeroHealthStatSystem_StatNode>(hero);
        ExpectHoldsNode<Brevane::Nodes::HeroMasteryStatSystem_StatNode>(hero);
        ExpectHoldsNode<Brevane::Nodes::HeroPowerStatSystem_StatNode>(hero);
        ExpectHoldsNode<Brevane::Nodes::MachineHealthStatSystem_StatNode>(hero);
        ExpectHoldsNode<Brevane::Nodes::PartyArmorStatSystem_ActiveStatNode>(hero);
        ExpectHoldsNode<Brevane::Nodes::PartyDamageStatSystem_StatNode>(hero);
        ExpectHoldsNode<Brevane::Nodes::PartyHealthStatSystem_StatNode>(hero);
        ExpectHoldsNode<Brevane::Nodes::HealthBonusSystem_InitializedPartyHealthAndStatNode>(hero);
        ExpectHoldsNode<Brevane::Nodes::HealthBonusSystem_InitializedHeroHealthAndStatNode>(hero);
        ExpectHoldsNode<Brevane::Nodes::HealthBonusSystem_InitializedMachineHealthAndStatNode>(hero);
        ExpectHoldsNode<Brevane::Nodes::AutoAttackBonusSystem_InitializedPartyAutoAttackAndStatNode>(hero);
        EXPECT_TRUE(hero->Has<Brevane::AutoLevelingComponent>()) << "no level would follow its experience";
        EXPECT_FALSE(hero->Has<Brevane::SelfComponent>()) << "the player's own only once given";

        // Multipliers of 0 would zero its heals and its health.
        if (const auto* spell = hero->Get<Brevane::SpellDamageBonusComponent>()) EXPECT_EQ(spell->Factor, 1.0f);
        if (const auto* bonus = hero->Get<Brevane::HealthBonusComponent>()) {
            EXPECT_GT(bonus->HealthBaseBonusFactor, 0.0f);
            EXPECT_GT(bonus->HealthBonusFactor, 0.0f);
        }
        if (const auto* price = hero->Get<Brevane::PriceComponent>()) {
            EXPECT_EQ(price->Prices.Size(), 1u) << "a hero is bought in one currency";
        }
        if (const auto* order = hero->Get<Brevane::HeroMarketOrderComponent>())
            EXPECT_TRUE(orders.insert(order->Order).second) << "two heroes at market place " << order->Order;
        // The novice plays the four tutorial battles; no other hero has any.
        if (const auto* tutorial = hero->Get<Brevane::HeroTutorialComponent>()) {
            std::vector<std::string> battles;
            for (const auto& level : tutorial->TutorialBattleConfigPaths) battles.push_back(level.BattleConfig);
            EXPECT_EQ(battles, path == "heroes/novice/hero"
                                   ? (std::vector<std::string>{"tutorial/priest-1/battle", "tutorial/priest-2/battle",
                                                               "tutorial/priest-3/battle", "tutorial/priest-4/battle"})
                                   : std::vector<std::string>{});
        }
        if (const auto* progress = hero->Get<Brevane::HeroTutorialProgressComponent>())
            EXPECT_EQ(progress->Progress, 0);
        if (const auto* description = hero->Get<Brevane::DescriptionComponent>())
            EXPECT_TRUE(description->Descriptions.count(Brevane::DescriptionTypes::NARRATIVE));

        const auto* stages = hero->Get<Brevane::ExperienceStagesComponent>();
        const auto* level = hero->Get<Brevane::LevelComponent>();
        const auto* experience = hero->Get<Brevane::ExperienceComponent>();
        if (!stages || !level || !experience) continue; // reported above
        ASSERT_FALSE(stages->Stages.empty());
        EXPECT_EQ(stages->Stages.front(), 0) << "levels count from 0";
        EXPECT_TRUE(std::is_sorted(stages->Stages.begin(), stages->Stages.end()));
        EXPECT_EQ(level->Level, LevelOfExperience(stages->Stages, experience->Experience));

        // A chest for every level, from 0 to the last stage.
        const auto* rewards = hero->Get<Brevane::HeroLevelRewardComponent>();
        ASSERT_TRUE(rewards);
        EXPECT_EQ(rewards->LootContainerPaths.size(), stages->Stages.size());

        // Each skill once, starting or unlocked, and unlocked only above the starting level.
        std::set<std::string> skills;
        if (const auto* starting = hero->Get<Brevane::SkillsConfigsComponent>())
            for (const std::string& skill : starting->SkillsConfigPaths)
                EXPECT_TRUE(skills.insert(skill).second) << skill << " named twice";
        if (const auto* unlocking = hero->Get<Brevane::SkillsUnlockingComponent>()) {
            for (const auto& [at, paths] : unlocking->SkillsUnlocking) {
                EXPECT_GT(at, level->Level) << "an unlock at or below the starting level never comes";
                EXPECT_LT(at, static_cast<int32_t>(stages->Stages.size())) << "an unlock beyond the last stage";
                for (const std::string& skill : paths) EXPECT_TRUE(skills.insert(skill).second) << skill << " named twice";
            }
        }

        // An offer of three from a list per campaign level; every entry can come: its level is
        // reachable, its skills are the hero's, and its card has a rarity.
        const auto* pools = hero->Get<Brevane::PerksPoolComponent>();
        ASSERT_TRUE(pools);
        EXPECT_EQ(pools->PerksToChooseCount, 3);
        if (const auto* campaign = hero->Get<Brevane::CampaignComponent>())
            for (const auto& location : campaign->Locations) EXPECT_EQ(pools->Pool.size(), location.LevelsPools.size());
        for (const auto& list : pools->Pool) {
            EXPECT_GE(list.size(), 3u);
            for (const Brevane::PerkPoolData& entry : list) {
                SCOPED_TRACE(entry.PerkConfigPath);
                EXPECT_LT(entry.RequiredLevel, static_cast<int32_t>(stages->Stages.size()));
                if (entry.RequiredAnySkill)
                    EXPECT_TRUE(std::any_of(entry.RequiredAnySkill->begin(), entry.RequiredAnySkill->end(),
                                            [&](const std::string& skill) { return skills.count(skill) != 0; }));
                const auto perk = configs->CreateEntity(entry.PerkConfigPath);
                // A perk that adds buffs to the battle's start needs the hero's list of them:
                // without it the perk does nothing.
                if (const auto* worn = perk->Get<Brevane::EquipmentBuffComponent>())
                    for (const std::string& buff : worn->BuffConfigPaths)
                        if (records.count(buff) && records.at(buff)["AddBattleInitialBuffComponent"])
                            EXPECT_TRUE(hero->Has<Brevane::BattleInitialBuffsComponent>())
                                << buff << " adds battle-start buffs the hero has no list for";
                const auto* rarity = perk->Get<Brevane::RarityComponent>();
                EXPECT_TRUE(rarity && rarity->Rarity != Brevane::Rarity::None);
                // The texts its card shows, worked out as the card asks for them.
                Brevane::GetDescriptionEvent card(Brevane::DescriptionTypes::NARRATIVE, hero);
                perk->SendEvent(card);
                for (const auto& text : card.Result) {
                    const std::string key = text.TranslationKey.value_or("");
                    EXPECT_TRUE(english.count(key) && russian.count(key)) << "card text \"" << key << "\"";
                }
            }
        }
    }

    // The default hero is open and first in the market; the roster start-up gives holds it and
    // every entry starts at the level its experience reaches on the hero's stages.
    ASSERT_TRUE(heroes.count(defaults->DefaultHeroConfigPath));
    const auto& first = heroes.at(defaults->DefaultHeroConfigPath);
    EXPECT_FALSE(first->Has<Brevane::HeroLockedComponent>());
    ASSERT_TRUE(first->Has<Brevane::HeroMarketOrderComponent>());
    EXPECT_EQ(first->Get<Brevane::HeroMarketOrderComponent>()->Order, 0);
    std::set<std::string> rostered;
    for (const Brevane::SavedItemData& item : defaults->DefaultUserItems) {
        SCOPED_TRACE(item.ConfigPath);
        const auto hero = heroes.find(item.ConfigPath);
        if (hero == heroes.end()) continue;
        rostered.insert(item.ConfigPath);
        const auto* stages = hero->second->Get<Brevane::ExperienceStagesComponent>();
        ASSERT_TRUE(stages && item.Level && item.Exp);
        EXPECT_EQ(*item.Level, LevelOfExperience(stages->Stages, *item.Exp));
    }
    EXPECT_EQ(rostered.size(), heroes.size()) << "every shipped hero is in the roster";
    TestSupport::ResetGameState();
}

// Disintegration sorts equipment by its item group and heroes wear it by its slot type: every
// equipment record has a group, a stat buff and a slot of its type on every shipped hero.
// A perk that improves a prayer waits for the level that teaches it: the pool's skill gate alone
// does not hold it back, since a prayer a lesson granted stays with the hero before its level.
TEST(ShippedContentTest, NoPerkImprovingASkillIsOfferedBeforeTheLevelThatTeachesIt) {
    const auto records = ShippedRecords();
    int heroes = 0;
    for (const auto& [path, hero] : records) {
        if (!hero["HeroComponent"] || !hero["PerksPoolComponent"]) continue;
        SCOPED_TRACE(path);
        ++heroes;
        // The level at which each of the hero's skills arrives.
        std::map<std::string, int32_t> arrives;
        const int32_t start = hero["LevelComponent"]["Level"].as<int32_t>(1);
        if (const YAML::Node starting = hero["SkillsConfigsComponent"]["SkillsConfigPaths"])
            for (const YAML::Node& skill : starting) arrives[skill.as<std::string>()] = start;
        if (const YAML::Node unlocking = hero["SkillsUnlockingComponent"]["SkillsUnlocking"])
            for (const auto& level : unlocking)
                for (const YAML::Node& skill : level.second)
                    arrives.emplace(skill.as<std::string>(), level.first.as<int32_t>());

        for (const YAML::Node& list : hero["PerksPoolComponent"]["Pool"]) {
            for (const YAML::Node& entry : list) {
                const std::string perk = entry["PerkConfigPath"].as<std::string>();
                const int32_t required = entry["RequiredLevel"].as<int32_t>(0);
                SCOPED_TRACE(perk);
                // The pool's gate: any one of its skills lets the perk in.
                if (const YAML::Node any = entry["RequiredAnySkill"]) {
                    int32_t first = INT32_MAX;
                    for (const YAML::Node& skill : any)
                        if (const auto at = arrives.find(skill.as<std::string>()); at != arrives.end())
                            first = std::min(first, at->second);
                    if (first != INT32_MAX) EXPECT_GE(required, first) << "offered before any of its skills is taught";
                }
                // The skills the perk's buffs change.
                if (!records.count(perk)) continue;
                const YAML::Node worn = records.at(perk)["EquipmentBuffComponent"]["BuffConfigPaths"];
                for (const YAML::Node& buffPath : worn) {
                    if (!records.count(buffPath.as<std::string>())) continue;
                    std::vector<std::string> improved;
                    for (const auto& component : records.at(buffPath.as<std::string>())) {
                        if (!component.second.IsMap()) continue;
                        for (const char* field : {"SourceSkillPath", "SkillPath"})
                            if (component.second[field]) improved.push_back(component.second[field].as<std::string>());
                        if (const YAML::Node buffs = component.second["SkillsBuffs"])
                            for (const auto& skill : buffs) improved.push_back(skill.first.as<std::string>());
                    }
                    for (const std::string& skill : improved)
                        if (const auto at = arrives.find(skill); at != arrives.end())
                            EXPECT_GE(required, at->second) << "improves " << skill << " before level " << at->second;
                }
            }
        }
    }
    EXPECT_GE(heroes, 1);
}

TEST(ShippedContentTest, EveryEquipmentRecordHasAnItemGroupAndASlotOnEveryHero) {
    const auto records = ShippedRecords();
    const YAML::Node groups = records.at("items-level-config")["ItemGroupMap"];
    std::vector<const YAML::Node*> heroes;
    for (const auto& [key, record] : records)
        if (record["HeroComponent"]) heroes.push_back(&record);
    ASSERT_FALSE(heroes.empty());
    int equipment = 0;
    for (const auto& [key, record] : records) {
        if (!record["EquipmentComponent"]) continue;
        SCOPED_TRACE(key);
        ++equipment;
        EXPECT_TRUE(groups[key]) << "no item group";
        EXPECT_TRUE(record["UnitItemComponent"]);
        EXPECT_GT(record["EquipmentBuffComponent"]["BuffConfigPaths"].size(), 0u);
        const std::string type = record["EquipableComponent"]["SlotType"].as<std::string>();
        for (const YAML::Node* hero : heroes) EXPECT_EQ((*hero)["PaperDollComponent"]["SlotsCount"][type].as<int>(0), 1);
    }
    EXPECT_EQ(equipment, 30);
}

// The lose screen's chat: every campaign battle names its own phrases, and every phrase map of
// those records and of "chat-config" holds a list for every shipped hero.
TEST(ShippedContentTest, EveryCampaignBattleHasChatPhrasesForEveryShippedHero) {
    const auto records = ShippedRecords();
    std::vector<std::string> heroes;
    for (const auto& entry : records.at("default-hero-config")["DefaultUserItems"])
        if (const auto path = entry["ConfigPath"].as<std::string>(""); path.rfind("heroes/", 0) == 0) heroes.push_back(path);
    ASSERT_EQ(heroes.size(), 4u);
    std::vector<std::string> phraseRecords = {"chat-config"};
    for (const auto& [key, record] : records) {
        if (record["TargetTypeFullName"].as<std::string>("") != "Brevane.BattleConfig") continue;
        // The testers' battle and the tutorial's, outside any campaign.
        if (key.rfind("battles/training/", 0) == 0 || key.rfind("tutorial/", 0) == 0) continue;
        SCOPED_TRACE(key);
        const std::string path = record["UnitChatPhrasesPath"].as<std::string>("");
        ASSERT_TRUE(records.count(path)) << "no chat phrases \"" << path << "\"";
        EXPECT_EQ(records.at(path)["TargetTypeFullName"].as<std::string>(""), "Brevane.UnitChatPhrases");
        phraseRecords.push_back(path);
    }
    EXPECT_EQ(phraseRecords.size(), 9u);
    for (const std::string& path : phraseRecords) {
        for (const char* map : {"BarbedPhrases", "FunnyPhrases", "GoodPhrases", "TacticPhrases"})
            for (const std::string& hero : heroes)
                EXPECT_TRUE(records.at(path)[map][hero].IsSequence()) << path << ": " << map << " of " << hero;
        const auto tactics = records.at(path)["TacticPhrases"][heroes.front()];
        EXPECT_GE(tactics.size(), 2u) << path << ": something to say about the fight";
    }
}

} // namespace
} // namespace ConfigTest
