// The guest's summary in the settings store.
#include <string>
#include <vector>

#include "battle/self_component.h"
#include "ecs/ecs.h"
#include "items/user_components.h"
#include "meta/campaign_components.h"
#include "platform/log.h"
#include "platform/settings_store.h"
#include "services/cloud/client_cloud_saving.h"
#include "services/cloud/cloud_save_data.h"
#include "tests/cloud/cloud_fixture.h"

namespace CloudTest {
namespace {

using Brevane::ClientCloudSaving;
using Brevane::CloudSaveData;
using Platform::SettingsStore;

using ClientCloudSavingTest = CloudFixture;

// A guest gains 50 hard currency and the game is killed: what reaches the disk is what the next
// start has, and the summary must not lag the currency saved beside it.
TEST_F(ClientCloudSavingTest, EachChangeIsOnDiskAtOnceSoAKillLosesNothing) {
    ClientCloudSaving saving;
    saving.LoadGame(nullptr, nullptr);
    saving.IncreaseTotalHard(50);
    saving.SetHard(150);
    saving.AddUnlockedLocation(2);
    saving.AddUnlockedHero("heroes/novice/hero");
    saving.SaveTutorial(4);
    SettingsStore::Reload(); // the kill: whatever was not saved is gone
    ClientCloudSaving restarted;
    int loads = 0;
    restarted.LoadGame([&](const CloudSaveData&) { ++loads; }, nullptr);
    EXPECT_EQ(loads, 1);
    // SetHard stores the balance of 150 as given, while the total counts only the 50 gained. The
    // hero is kept by its short name, with a comma before it.
    EXPECT_EQ(restarted.CloudSaveData(), (CloudSaveData{4, 150, 50, ",2", ",novice"}));
}

TEST_F(ClientCloudSavingTest, RecordingTwiceSavesOnceAndAChangeBeforeTheLoadKeepsWhatIsStored) {
    {
        // This object ends with the block, so the next one can find the summary only in the
        // settings store.
        ClientCloudSaving saving;
        saving.SaveData(CloudSaveData{1, 20, 20, ",1", ""});
    }
    ClientCloudSaving saving;
    saving.SetHard(25); // before any load: starts from what is stored
    EXPECT_EQ(saving.CloudSaveData(), (CloudSaveData{1, 25, 20, ",1", ""}));
    // Read after SetHard has saved, so the difference below belongs to the three calls that
    // follow.
    const int saves = backend->saveCount;
    saving.AddUnlockedLocation(1);
    saving.AddUnlockedHero("heroes/novice/hero");
    saving.AddUnlockedHero("heroes/novice/other");
    // Location 1 is already listed and saves nothing, the first hero saves once, and the second
    // path shortens to the same novice and saves nothing: 0 + 1 + 0.
    EXPECT_EQ(backend->saveCount, saves + 1);
    EXPECT_EQ(saving.CloudSaveData().Heroes, ",novice");
}

TEST_F(ClientCloudSavingTest, TextThatDoesNotReadIsKeptAsideAndTheSummaryRebuiltFromLocalProgress) {
    // The bracket is never closed, so the text is not valid YAML.
    SettingsStore::SetString("CloudData", "TutStep: [broken");
    // With the first aside key taken, the broken text has to go to CloudData.unreadable-2, or the
    // earlier text would be lost.
    SettingsStore::SetString("CloudData.unreadable", "an earlier one");
    // The bought locations as the user's progress holds them.
    OstrumEcs::EntityPtr user = OstrumEcs::Ecs::CreateEntity(std::string("User"));
    user->Add<Brevane::UserComponent>();
    user->Add<Brevane::SelfComponent>();
    user->Add<Brevane::CampaignProgressComponent>()->UnlockedLocations = {0, 4};
    Platform::ScopedLogCapture log;
    ClientCloudSaving saving;
    int loads = 0;
    saving.LoadGame([&](const CloudSaveData&) { ++loads; }, nullptr);
    EXPECT_EQ(loads, 1);
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "\"CloudData\" does not read"));
    EXPECT_EQ(SettingsStore::GetString("CloudData.unreadable"), "an earlier one");
    EXPECT_EQ(SettingsStore::GetString("CloudData.unreadable-2"), "TutStep: [broken");
    // The test creates no currency or hero entity, so the numbers are 0 and the hero list is
    // empty.
    EXPECT_EQ(saving.CloudSaveData(), (CloudSaveData{0, 0, 0, ",0,4", ""}));
    SettingsStore::Reload();
    ClientCloudSaving restarted;
    restarted.LoadGame(nullptr, nullptr);
    EXPECT_EQ(restarted.CloudSaveData().Locs, ",0,4") << "the rebuilt summary is stored";
}

TEST_F(ClientCloudSavingTest, ListPiecesThatAreNoNumberOrNoHeroAreSkippedAndLogged) {
    Platform::ScopedLogCapture log;
    // Empty pieces, between two commas or after the last one, are skipped without a log line; x
    // and 2.5 give one error each, hence 2.
    const CloudSaveData data{0, 0, 0, ",1,,x,3,2.5,", ",novice,,ghost,priest"};
    EXPECT_EQ(Brevane::CloudSummary::LocationNumbers(data), (std::vector<int32_t>{1, 3}));
    EXPECT_EQ(log.Count(Platform::LogLevel::Error), 2);
    const std::vector<std::string> heroes{"heroes/priest/hero", "heroes/novice/hero"};
    // The result follows the order of the summary's list, not that of the paths passed in.
    EXPECT_EQ(Brevane::CloudSummary::HeroPathsOf(data, heroes),
              (std::vector<std::string>{"heroes/novice/hero", "heroes/priest/hero"}));
    EXPECT_EQ(log.Count(Platform::LogLevel::Error), 3);
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "\"ghost\""));
    EXPECT_EQ(Brevane::CloudSummary::HeroShortName("heroes/novice/hero"), "novice");
    // The short name is the part after "heroes/", whether or not another part follows it.
    EXPECT_EQ(Brevane::CloudSummary::HeroShortName("heroes/novice"), "novice");
}

} // namespace
} // namespace CloudTest
