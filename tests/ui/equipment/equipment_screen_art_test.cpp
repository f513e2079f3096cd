// The hero screen draws every picture it names, and every shipped hero, equipment item, slot item
// and hero skill has its own picture there.
#include <gtest/gtest.h>

#include <yaml-cpp/yaml.h>

#include <filesystem>
#include <set>
#include <string>

#include "platform/art/art_library.h"
#include "platform/files.h"
#include "ui/equipment/equipment_screen_builder.h"

namespace {

namespace fs = std::filesystem;
using Platform::Art::ArtLibrary;

// The art library is shared by the whole process, so it is reset on both sides of each test.
// Pointing the content folder at the source tree makes the tests independent of the directory they
// are started from.
class EquipmentScreenArtTest : public ::testing::Test {
protected:
    void SetUp() override {
        ArtLibrary::Reset();
        Platform::Paths::SetContentFolder(std::string(BREVANE_SOURCE_DIR) + "/content");
    }
    void TearDown() override { ArtLibrary::Reset(); }
};

TEST_F(EquipmentScreenArtTest, EveryPictureOfTheScreenIsInTheArtCatalogue) {
    const Brevane::EquipmentScreenLayout l;
    // A set, because several fields may name the same picture and each needs looking up once. The
    // last entry, "hard", is written out here and is not taken from a layout field. A new picture
    // field in the layout has to be added to this list, or its sprite goes unchecked.
    std::set<std::string> ids = {l.backgroundSprite, l.portraitFallback,  l.leftArrowSprite,
                                 l.rightArrowSprite, l.levelSprite,       l.expBarBackSprite,
                                 l.expBarSprite,     l.statSprite,        l.slotIconFallback,
                                 l.itemFallback,     l.skillFallback,     l.skillCardSprite,
                                 l.selectSprite,     l.buySprite,         l.inputBlockSprite,
                                 l.badge.markSprite, l.badge.pulseSprite, "hard"};
    ids.insert(l.portraitSprites.begin(), l.portraitSprites.end());
    ids.insert(l.itemSprites.begin(), l.itemSprites.end());
    ids.insert(l.raritySprites.begin(), l.raritySprites.end());
    ids.insert(l.skillSprites.begin(), l.skillSprites.end());
    for (const auto& [type, sprite] : l.slotIcons)
        ids.insert(sprite);
    EXPECT_EQ(l.raritySprites.size(), 6u); // None to Legendary
    EXPECT_EQ(l.statPositions.size(), 6u);
    // Expects instead of asserting, so a single run names every missing picture.
    for (const std::string& id : ids)
        EXPECT_NE(ArtLibrary::FindSprite(id), nullptr) << id;
}

TEST_F(EquipmentScreenArtTest, EveryShippedHeroItemAndSkillPictureIsOnTheScreen) {
    const Brevane::EquipmentScreenLayout l;
    const std::set<std::string> portraits(l.portraitSprites.begin(), l.portraitSprites.end());
    const std::set<std::string> items(l.itemSprites.begin(), l.itemSprites.end());
    const std::set<std::string> skills(l.skillSprites.begin(), l.skillSprites.end());
    const fs::path root = fs::path(BREVANE_SOURCE_DIR) / "content" / "config";
    int heroes = 0, things = 0, heroSkills = 0;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (entry.path().extension() != ".yml") continue;
        // Generic form uses forward slashes on each platform, which the path tests for hero skills
        // below depend on.
        const std::string key = fs::relative(entry.path(), root).generic_string();
        // The node is const, so looking up a missing key gives an undefined node that counts as
        // false and adds nothing to the document.
        const YAML::Node r = YAML::LoadFile(entry.path().string());
        // Configurations without a picture have nothing to show on this screen and are not
        // counted.
        if (!r["SpriteComponent"]) continue;
        const std::string sprite = r["SpriteComponent"]["SpriteId"].as<std::string>();
        SCOPED_TRACE(key);
        if (r["HeroComponent"]) {
            ++heroes;
            EXPECT_TRUE(portraits.count(sprite)) << sprite;
        } else if (r["EquipmentComponent"] || r["SocketItemComponent"]) {
            ++things;
            EXPECT_TRUE(items.count(sprite)) << sprite;
        } else if (key.starts_with("heroes/") && key.find("/skills/") != std::string::npos &&
                   r["TargetTypeFullName"].as<std::string>().find("Skill") != std::string::npos) {
            ++heroSkills;
            EXPECT_TRUE(skills.count(sprite)) << sprite;
        }
    }
    // Heroes are counted exactly, so adding one means changing this number. The lower bounds for
    // items and skills allow for growth, and all three keep the test from passing when the walk
    // finds no files.
    EXPECT_EQ(heroes, 4);
    EXPECT_GT(things, 30);
    EXPECT_GT(heroSkills, 5);
}

} // namespace
