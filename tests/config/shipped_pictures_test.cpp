// Every picture the shipped battle's records name is drawn by the generator and held by the battle
// screen where it is shown, units, classes, skills and the boss each get a picture of their own, and
// every effect a record names is one the battle screen plays, looping exactly when it must be ended.
#include <gtest/gtest.h>

#include <yaml-cpp/yaml.h>

#include <boost/describe/enum_to_string.hpp>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/art/catalogue.h"
#include "ui/battle/battle_screen.h"

namespace ConfigTest {
namespace {

namespace fs = std::filesystem;
using Platform::Art::ShapeStyle;

const fs::path CONTENT = fs::path(BREVANE_SOURCE_DIR) / "content";

std::map<std::string, Platform::Art::SpriteEntry> Catalogue() {
    std::ifstream in(CONTENT / "art" / "sprites.catalogue");
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<Platform::Art::CatalogueError> errors;
    std::map<std::string, Platform::Art::SpriteEntry> out;
    for (auto& sprite : Platform::Art::ParseSpriteCatalogue(text, errors)) out.emplace(sprite.id, sprite);
    EXPECT_TRUE(errors.empty());
    return out;
}

// What a battle shows a record's picture as.
enum class Shown { Portrait, Boss, HeroSkill, BossSkill, OtherSkill, Buff };

struct Picture {
    std::string record, sprite, unitClass;
    Shown shown;
};

// The pictures of the records a battle draws: units, heroes, bosses, skills and shown buffs. Perk
// cards and the player's avatar belong to screens that are not built yet.
std::vector<Picture> BattlePictures() {
    std::vector<Picture> out;
    const fs::path root = CONTENT / "config";
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (entry.path().extension() != ".yml") continue;
        const std::string key = fs::relative(entry.path(), root).replace_extension().generic_string();
        const YAML::Node r = YAML::LoadFile(entry.path().string());
        if (!r["SpriteComponent"] || key.find("/perks/") != std::string::npos || key == "user") continue;
        Picture p{key, r["SpriteComponent"]["SpriteId"].as<std::string>(), "", Shown::OtherSkill};
        if (r["UnitClassComponent"]) p.unitClass = r["UnitClassComponent"]["UnitClass"].as<std::string>();
        if (r["BossComponent"]) p.shown = Shown::Boss;
        else if (r["UnitComponent"]) p.shown = Shown::Portrait;
        else if (r["BuffComponent"]) p.shown = Shown::Buff;
        else if (r["SkillComponent"])
            p.shown = key.starts_with("heroes/") ? Shown::HeroSkill
                      : key.starts_with("bosses/") ? Shown::BossSkill
                                                   : Shown::OtherSkill;
        else continue;
        out.push_back(std::move(p));
    }
    return out;
}

std::string ClassName(Brevane::UnitClass c) { return boost::describe::enum_to_string(c, "?"); }

TEST(ShippedPicturesTest, EveryPictureARecordNamesIsGeneratedAndHeldWhereTheBattleShowsIt) {
    const auto catalogue = Catalogue();
    const Brevane::BattleScreen::Layout layout;
    const std::set<std::string> portraits(layout.unitPortraits.begin(), layout.unitPortraits.end());
    const std::set<std::string> heroSkills(layout.input.skillSprites.begin(), layout.input.skillSprites.end());
    const std::set<std::string> bossSkills(layout.bossQueue.skillSprites.begin(), layout.bossQueue.skillSprites.end());
    const std::set<std::string> buffs(layout.buffPictures.begin(), layout.buffPictures.end());
    std::set<std::string> bosses, badgeClasses, deadBadgeClasses;
    for (const auto& [id, sprite] : layout.bossPictures) bosses.insert(id);
    for (const auto& [unitClass, sprite] : layout.classBadges) {
        badgeClasses.insert(ClassName(unitClass));
        EXPECT_TRUE(catalogue.count(sprite)) << sprite;
    }
    for (const auto& [unitClass, sprite] : layout.deadClassBadges) {
        deadBadgeClasses.insert(ClassName(unitClass));
        EXPECT_TRUE(catalogue.count(sprite)) << sprite;
    }

    const auto pictures = BattlePictures();
    EXPECT_GT(pictures.size(), 15u);
    for (const Picture& p : pictures) {
        SCOPED_TRACE(p.record + ": \"" + p.sprite + "\"");
        EXPECT_TRUE(catalogue.count(p.sprite)) << "not in the sprite catalogue";
        switch (p.shown) {
        case Shown::Portrait: EXPECT_TRUE(portraits.count(p.sprite)) << "no frame portrait"; break;
        case Shown::Boss: EXPECT_TRUE(bosses.count(p.sprite)) << "no boss picture"; break;
        case Shown::HeroSkill: EXPECT_TRUE(heroSkills.count(p.sprite)) << "no skill icon"; break;
        case Shown::BossSkill: EXPECT_TRUE(bossSkills.count(p.sprite)) << "not on the boss's queue"; break;
        case Shown::Buff: EXPECT_TRUE(buffs.count(p.sprite)) << "no buff icon"; break;
        case Shown::OtherSkill: break;
        }
        if (!p.unitClass.empty()) {
            EXPECT_TRUE(badgeClasses.count(p.unitClass)) << p.unitClass << " has no class badge";
            EXPECT_TRUE(deadBadgeClasses.count(p.unitClass)) << p.unitClass << " has no dead badge";
        }
    }
}

// A shipped effect the battle screen lacks plays nothing; a one-off effect that loops would never be
// ended (only continuous ones are filed for removal), and a lasting one that ends by itself would
// leave its buff without its look before the buff is over.
TEST(ShippedPicturesTest, EveryEffectARecordNamesIsPlayedByTheBattleScreenAndLoopsOnlyWhenEnded) {
    const auto catalogue = Catalogue();
    const Brevane::BattleScreen::Layout layout;
    std::map<std::string, Brevane::VfxScene::Effect> effects;
    for (const auto& effect : layout.effects.effects) {
        effects.emplace(effect.name, effect);
        EXPECT_TRUE(catalogue.count(effect.sprite)) << effect.name << ": " << effect.sprite;
        if (!effect.sparkSprite.empty()) EXPECT_TRUE(catalogue.count(effect.sparkSprite)) << effect.sparkSprite;
    }
    auto check = [&](const std::string& name, bool loops, const std::string& what) {
        SCOPED_TRACE(what + ": \"" + name + "\"");
        const auto it = effects.find(name);
        ASSERT_NE(it, effects.end()) << "not an effect of the battle screen";
        if (loops) EXPECT_EQ(it->second.duration, 0.0f) << "a lasting effect ends only when told";
        else EXPECT_GT(it->second.duration, 0.0f) << "a one-off effect must end by itself";
    };
    // Buff kinds whose look lasts as long as they do: shields, heals over time, and poisons that
    // tick on the party.
    const std::set<std::string> lastingKinds = {
        "Brevane.Templates.PriestShieldBuffTemplate", "Brevane.Templates.ShieldBuffTemplate",
        "Brevane.Templates.BoneShieldBuffTemplate",   "Brevane.Templates.PriestHotBuffTemplate",
        "Brevane.Templates.NecroHotBuffTemplate",     "Brevane.Templates.WarmFireBuffTemplate"};
    std::set<std::string> lastingShown;
    const fs::path root = CONTENT / "config";
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (entry.path().extension() != ".yml") continue;
        const std::string key = fs::relative(entry.path(), root).replace_extension().generic_string();
        const YAML::Node r = YAML::LoadFile(entry.path().string());
        if (const YAML::Node buff = r["BuffComponent"]) {
            const std::string path = buff["ContiniousVfxPath"] ? buff["ContiniousVfxPath"].as<std::string>() : "";
            if (!path.empty()) {
                check(path, true, key);
                lastingShown.insert(path);
            }
            const std::string kind = r["TargetTypeFullName"] ? r["TargetTypeFullName"].as<std::string>() : "";
            const bool harmfulTicks = kind == "Brevane.Templates.SimpleTickBuffTemplate" && r["NegativeComponent"];
            if (lastingKinds.count(kind) || harmfulTicks)
                EXPECT_FALSE(path.empty()) << key << " shows nothing on its holder while it lasts";
        }
        if (const YAML::Node apply = r["ApplySkillVfxComponent"])
            for (const char* field : {"TargetEffectName", "CasterEffectName"})
                if (apply[field] && !apply[field].as<std::string>().empty())
                    check(apply[field].as<std::string>(), false, key + " " + field);
        if (const YAML::Node cast = r["CastSkillVfxComponent"])
            for (const char* field : {"TargetEffects", "CasterEffects"})
                for (const YAML::Node& data : cast[field])
                    check(data["EffectPath"].as<std::string>(), data["IsContinious"] && data["IsContinious"].as<bool>(),
                          key + " " + field);
    }
    // Shields, heals over time and the bosses' poisons each look their own way.
    EXPECT_GE(lastingShown.size(), 5u) << ::testing::PrintToString(lastingShown);
}

TEST(ShippedPicturesTest, UnitsClassesSkillsAndTheBossEachHaveAPictureOfTheirOwn) {
    const auto catalogue = Catalogue();
    const Brevane::BattleScreen::Layout layout;
    // Pictures of one family tell apart by their emblem, not by a colour alone.
    auto distinct = [&](const std::vector<std::string>& ids, const char* family) {
        std::map<ShapeStyle::Glyph, std::string> seen;
        for (const auto& id : ids) {
            const auto it = catalogue.find(id);
            ASSERT_NE(it, catalogue.end()) << id;
            const auto [at, fresh] = seen.emplace(it->second.style.glyph, id);
            EXPECT_TRUE(fresh) << family << ": " << id << " draws the same emblem as " << at->second;
        }
    };
    distinct(layout.unitPortraits, "portraits");
    std::vector<std::string> badges, deadBadges;
    for (const auto& [unitClass, sprite] : layout.classBadges) badges.push_back(sprite);
    for (const auto& [unitClass, sprite] : layout.deadClassBadges) deadBadges.push_back(sprite);
    distinct(badges, "class badges");
    distinct(deadBadges, "dead class badges");
    distinct(layout.input.skillSprites, "Priest skills");
    distinct(layout.bossQueue.skillSprites, "boss skills");

    // The boss is drawn as itself, not as a plain mark.
    for (const auto& [id, sprite] : layout.bossPictures) {
        const auto it = catalogue.find(sprite);
        ASSERT_NE(it, catalogue.end()) << sprite;
        const ShapeStyle::Glyph g = it->second.style.glyph;
        for (const char* plain : {"none", "plus", "cross", "minus", "dot", "arrow"})
            EXPECT_NE(g, *ShapeStyle::GlyphFromName(plain)) << sprite << " is a plain " << plain;
    }
}

} // namespace
} // namespace ConfigTest
