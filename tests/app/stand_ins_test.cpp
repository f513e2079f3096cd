/*
 * Checks how a guest's progress summary is kept as text under one key of SettingsStore. One test
 * loads a text that does not parse, the other saves with one object and loads with another, so
 * that values can only have come through the store.
 */
#include <string>

#include "platform/log.h"
#include "platform/settings_store.h"
#include "services/stand_ins/persistence_stand_ins.h"
#include "tests/app/app_fixture.h"

namespace AppTest {
namespace {

using StandInsTest = AppFixture;

TEST_F(StandInsTest, GuestSummaryThatDoesNotReadIsLoggedAndKept) {
    Platform::SettingsStore::SetString("CloudData", "TutStep: [broken");
    Platform::ScopedLogCapture log;
    Brevane::ClientCloudSavingStandIn saver;
    int loads = 0;
    saver.LoadGame([&](const Brevane::CloudSaveData& data) {
        // Counted because the check below would pass unnoticed if the callback did not run at all.
        ++loads;
        EXPECT_EQ(data.TutStep, 0);
    }, nullptr);
    EXPECT_EQ(loads, 1);
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "CloudData"));
    // A failed load leaves the stored text as it was and does not write the defaults over it.
    EXPECT_EQ(Platform::SettingsStore::GetString("CloudData"), "TutStep: [broken");
}

TEST_F(StandInsTest, GuestSummaryRoundTripsThroughTheSettingsStore) {
    Brevane::ClientCloudSavingStandIn saver;
    Brevane::CloudSaveData data;
    data.TutStep = 4;
    // Too large for 32 bits, so a narrowed field would show here.
    data.TotalHard = 9000000000LL;
    data.Heroes = {"heroes/novice/hero"};
    saver.SaveData(data);
    Brevane::ClientCloudSavingStandIn reader;
    // Both callbacks may be null; the loaded summary is then read from the object.
    reader.LoadGame(nullptr, nullptr);
    EXPECT_EQ(reader.CloudSaveData().TutStep, 4);
    EXPECT_EQ(reader.CloudSaveData().TotalHard, 9000000000LL);
    EXPECT_EQ(reader.CloudSaveData().Heroes, data.Heroes);
    EXPECT_TRUE(reader.CloudSaveData().Locs.empty());
}

} // namespace
} // namespace AppTest
