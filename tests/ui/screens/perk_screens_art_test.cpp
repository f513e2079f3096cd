// The perk offer and level-up screens draw every picture they name, and every shipped perk and hero
// has its own picture on the cards.
#include <gtest/gtest.h>

#include <yaml-cpp/yaml.h>

#include <filesystem>
#include <set>
#include <string>

#include "platform/art/art_library.h"
#include "platform/files.h"
#include "platform/log.h"
#include "ui/screens/perk_screens_builder.h"

namespace {

namespace fs = std::filesystem;
using Platform::Art::ArtLibrary;

// Both tests need the library reset and the content folder pointed at the source tree, so the
// pictures looked up are the ones under content there.
class PerkScreensArtTest : public ::testing::Test {
protected:
    void SetUp() override {
        ArtLibrary::Reset();
        Platform::Paths::SetContentFolder(std::string(BREVANE_SOURCE_DIR) + "/content");
    }
    void TearDown() override { ArtLibrary::Reset(); }
};

TEST_F(PerkScreensArtTest, EveryPictureOfTheScreensIsInTheArtCatalogue) {
    const Brevane::PerkSelectionScreenLayout offer;
    const Brevane::LevelUpScreenLayout levelUp;
    // A set, so an id used by several fields is looked up once. The fallbacks stand beside the
    // lists added below.
    std::set<std::string> ids = {offer.panelSprite,         offer.cardSprite,       offer.takenCardSprite,
                                 offer.selectorSprite,      offer.loaderSprite,     offer.art.perkFallback,
                                 levelUp.panelSprite,       levelUp.closeSprite,    levelUp.portraitFallback,
                                 levelUp.chestFallback};
    ids.insert(offer.art.perkSprites.begin(), offer.art.perkSprites.end());
    ids.insert(offer.art.raritySprites.begin(), offer.art.raritySprites.end());
    ids.insert(levelUp.portraitSprites.begin(), levelUp.portraitSprites.end());
    EXPECT_EQ(offer.art.raritySprites.size(), 6u); // None to Legendary
    // EXPECT rather than ASSERT lets the loop go on after a miss, so one run names each missing
    // id.
    for (const std::string& id : ids) EXPECT_NE(ArtLibrary::FindSprite(id), nullptr) << id;
}

// Walks the config tree and picks the list to check from the component a file carries, so a new
// perk, hero or chest whose sprite is not in the screen's list fails here.
TEST_F(PerkScreensArtTest, EveryShippedPerkHeroAndChestPictureIsOnTheCards) {
    const Brevane::PerkCardArt art;
    const Brevane::LevelUpScreenLayout levelUp;
    const std::set<std::string> perks(art.perkSprites.begin(), art.perkSprites.end());
    const std::set<std::string> portraits(levelUp.portraitSprites.begin(), levelUp.portraitSprites.end());
    const std::set<std::string> chests(levelUp.chestSprites.begin(), levelUp.chestSprites.end());
    const fs::path root = fs::path(BREVANE_SOURCE_DIR) / "content" / "config";
    int seen = 0;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (entry.path().extension() != ".yml") continue;
        const YAML::Node r = YAML::LoadFile(entry.path().string());
        // A file without this component has no picture to check. With it, SpriteId must be
        // present, since as<std::string>() throws on a missing value.
        if (!r["SpriteComponent"]) continue;
        const std::string sprite = r["SpriteComponent"]["SpriteId"].as<std::string>();
        SCOPED_TRACE(entry.path().string());
        // The first match decides: a file with both PerkComponent and HeroComponent is checked as
        // a perk only.
        if (r["PerkComponent"]) {
            ++seen;
            EXPECT_TRUE(perks.count(sprite)) << sprite << " is no perk card picture";
        } else if (r["HeroComponent"]) {
            EXPECT_TRUE(portraits.count(sprite)) << sprite << " is no level-up portrait";
        } else if (r["LootContainerComponent"]) {
            EXPECT_TRUE(chests.count(sprite)) << sprite << " is no level-up chest picture";
        }
    }
    // Without this the test would pass when the walk meets no perk at all. Heroes and chests are
    // not counted.
    EXPECT_GT(seen, 0);
}

} // namespace
