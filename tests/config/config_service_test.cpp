#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "config/templates/all_templates.h"
#include "platform/files.h"
#include "platform/log.h"
#include "tests/config/config_service_fixture.h"

namespace ConfigTest {
namespace {

using Kolvent::Configs::ConfigError;

// Packing order: subfolders first, then the folder's own files, each in name order.
const std::vector<std::string> kQueue = {"cache/cachable", "cache/plain",  "plain/everything",  "plain/second",
                                         "units/tutor-fighter/unit", "marker-only", "test-single-config"};

TEST_F(ConfigServiceFixture, RecordsReadAsTheirClassWithEveryFieldKind) {
    auto* service = MakeService();
    auto record = service->GetConfig<PlainRecord>("plain/everything");
    ASSERT_TRUE(record);
    const Everything& v = record->Values;
    EXPECT_EQ(record->Note, "every kind of field");
    EXPECT_FALSE(v.Flag);
    EXPECT_EQ(v.Count, 0);
    EXPECT_EQ(v.Big, -9007199254740993LL);
    EXPECT_EQ(v.Small, 65535);
    EXPECT_EQ(v.Precise, 0.1);
    EXPECT_EQ(v.Name, "");
    EXPECT_EQ(v.Kind, Element::Earth);
    EXPECT_EQ(v.Limit, 12);
    EXPECT_FALSE(v.Anchor); // blank: no value, though the class sets one
    ASSERT_EQ(v.Points.size(), 2u);
    EXPECT_EQ(v.Points[1].X, 0);
    EXPECT_EQ(v.Points[1].Y, -4);
    EXPECT_EQ(v.Filters, (std::vector<std::vector<std::string>>{{"filters/ally", "filters/weakest"}, {}}));
    EXPECT_EQ(v.Weights.at("shield"), -2.0f);
    EXPECT_EQ(v.PerElement, (std::map<Element, int32_t>{{Element::Water, 3}, {Element::Earth, 4}}));
    EXPECT_EQ(v.Counts.at("a"), 1);
    ASSERT_TRUE(v.Shared);
    EXPECT_EQ(v.Shared->X, 7);
    EXPECT_EQ(v.Origin.X, 2);
    EXPECT_EQ(v.Origin.Y, 9);
    // The same object every time, also as a base class of a template record.
    EXPECT_EQ(service->GetConfig<PlainRecord>("plain/everything").get(), record.get());
    auto armor = service->GetConfig<ArmorTestTemplate>("units/tutor-fighter/unit");
    EXPECT_EQ(static_cast<const BaseTestTemplate*>(armor.get()),
              service->GetConfig<BaseTestTemplate>("units/tutor-fighter/unit").get());
}

TEST_F(ConfigServiceFixture, MissingKeysAndOtherClassesAreErrorsThatCacheNothing) {
    auto* service = MakeService();
    EXPECT_THROW(service->GetConfig<PlainRecord>("plain/nothing"), ConfigError);
    EXPECT_FALSE(service->IsCached("plain/nothing"));
    EXPECT_FALSE(service->HoldsKey("units/tutor-fighter/unit.YML"));
    // Not read yet: stays unread.
    EXPECT_THROW(service->GetConfig<PlainRecord>("marker-only"), ConfigError);
    EXPECT_FALSE(service->IsCached("marker-only"));
    // Read already: stays cached as its own class.
    ASSERT_TRUE(service->IsCached("cache/cachable"));
    EXPECT_THROW(service->GetConfig<ArmorTestTemplate>("cache/cachable"), ConfigError);
    EXPECT_TRUE(service->GetConfig<CachableTestTemplate>("cache/cachable"));
}

TEST_F(ConfigServiceFixture, TheBackgroundRoutineReadsOneRecordPerFrameAndEachOnce) {
    auto* service = MakeService(false);
    const int packed = PlainRecord::constructed; // the packer reads every record once to check it
    EXPECT_EQ(service->CachedCount(), 0u);
    service->Init(); // the first step runs inside Init
    EXPECT_EQ(service->CachedCount(), 1u);
    EXPECT_TRUE(service->IsCached(kQueue[0]));

    // Asked for before the routine reaches it: read at once; the routine later drops it without
    // waiting a frame.
    auto second = service->GetConfig<PlainRecord>("plain/second");
    // The workers may have read plain/everything ahead already.
    EXPECT_GE(PlainRecord::constructed - packed, 1);
    StepFrames(1);
    EXPECT_TRUE(service->IsCached("cache/plain"));
    EXPECT_EQ(service->CachedCount(), 3u);
    StepFrames(1);
    EXPECT_TRUE(service->IsCached("plain/everything"));
    StepFrames(1); // plain/second is dropped, units/tutor-fighter/unit read in the same frame
    EXPECT_TRUE(service->IsCached("units/tutor-fighter/unit"));
    EXPECT_EQ(service->CachedCount(), 5u);
    StepFrames(3);
    EXPECT_EQ(service->CachedCount(), kQueue.size());
    EXPECT_FALSE(service->IsCachingRoutineRunning());
    EXPECT_EQ(PlainRecord::constructed - packed, 2);
    EXPECT_EQ(service->GetConfig<PlainRecord>("plain/second").get(), second.get());

    // A later Init starts no second routine.
    service->Init();
    StepFrames(2);
    EXPECT_EQ(PlainRecord::constructed - packed, 2);
}

// The workers read records ahead of the routine; one that cannot be read there still gives its
// error to a reader that asks for it and, when the routine comes to it, to the log, and every other
// record is cached.
TEST_F(ConfigServiceFixture, ARecordThatFailsOnAWorkerReportsItsErrorToAReaderAndTheLog) {
    using Kolvent::Configs::PackedConfig;
    const auto plain = [](std::string key, std::string body) {
        return PackedConfig{std::move(key), {{std::string(PlainRecord::FULL_NAME), false}, std::move(body)}};
    };
    auto storage = std::make_shared<Kolvent::Configs::CompileTimeConfigsStorage>();
    storage->Load(Kolvent::Configs::Pack::Encode({
        plain("plain/first", "Note: first\n"),
        plain("plain/asked", "Note: asked\nValues: {Count: lots}\n"),
        plain("plain/good", "Note: good\n"),
        plain("plain/left", "Note: left\nValues: {Ratio: .inf}\n"),
        plain("plain/last", "Note: last\n"),
    }));
    Platform::ScopedLogCapture log;
    auto* service = TestSupport::StartConfigService(storage, TestTable());
    ASSERT_TRUE(service->IsCached("plain/first")); // the first step runs inside Init
    while (service->ReadAheadCount() < 4) std::this_thread::yield();

    try {
        service->GetConfig<PlainRecord>("plain/asked");
        ADD_FAILURE() << "no error";
    } catch (const ConfigError& e) {
        EXPECT_NE(std::string(e.what()).find("\"plain/asked\" cannot be read"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("Values.Count"), std::string::npos) << e.what();
    }
    StepFrames(6);
    EXPECT_FALSE(service->IsCachingRoutineRunning());
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "\"plain/left\" cannot be read"));
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "Values.Ratio"));
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "\"plain/asked\" cannot be read"));
    EXPECT_EQ(service->CachedCount(), 3u);
    EXPECT_EQ(service->GetConfig<PlainRecord>("plain/last")->Note, "last");
    EXPECT_EQ(service->GetConfig<PlainRecord>("plain/good")->Note, "good");
    EXPECT_THROW(service->GetConfig<PlainRecord>("plain/left"), ConfigError);
}

TEST_F(ConfigServiceFixture, InstanceAndGetConfigAnswerTheSameObjectWhicheverComesFirst) {
    for (bool accessorFirst : {true, false}) {
        SCOPED_TRACE(accessorFirst ? "accessor first" : "routine first");
        ResetAll();
        auto* service = MakeService();
        std::shared_ptr<const TestSingleConfig> instance;
        if (accessorFirst) {
            ASSERT_FALSE(service->IsCached(TestSingleConfig::KEY));
            instance = TestSingleConfig::INSTANCE();
        } else {
            StepFrames(static_cast<int>(kQueue.size()));
            ASSERT_TRUE(service->IsCached(TestSingleConfig::KEY));
            instance = TestSingleConfig::INSTANCE();
        }
        ASSERT_TRUE(instance);
        EXPECT_FLOAT_EQ(instance->Factor, 2.5f);
        EXPECT_EQ(service->GetConfig<TestSingleConfig>(TestSingleConfig::KEY).get(), instance.get());
        StepFrames(static_cast<int>(kQueue.size()));
        EXPECT_EQ(TestSingleConfig::INSTANCE().get(), instance.get());
    }
    ResetAll();
    EXPECT_THROW(TestSingleConfig::INSTANCE(), ConfigError); // no service, no slot
}

TEST_F(ConfigServiceFixture, TheGameReadsThePackOfItsContentFolder) {
    Platform::Paths::SetContentFolder(std::filesystem::path(BREVANE_CONFIG_PACK_FILE).parent_path());
    auto* service = Platform::SceneObject::Create("Configs")->AddBehaviour<OstrumEcs::EcsConfigService>();
    ASSERT_TRUE(service->LoadShippedPack());
    service->Init();
    auto fighter = service->GetConfig<Brevane::Templates::PartyMemberTemplate>("units/tutor-fighter/unit");
    ASSERT_TRUE(fighter);
    EXPECT_TRUE(fighter->Get<Brevane::AutoAttackComponent>());
    EXPECT_TRUE(service->GetConfig<Brevane::Templates::UnitTemplate>("units/tutor-fighter/unit"));
    EXPECT_THROW(service->GetConfig<Brevane::Templates::BuffTemplate>("units/tutor-fighter/unit"), ConfigError);

    // A pack that is not whole is refused with a logged error; the service then holds nothing.
    const auto broken = std::filesystem::temp_directory_path() / "brevane-broken.pack";
    std::ofstream(broken, std::ios::binary) << "BREVANE-CONFIG-PACK 1\nR 5 1";
    Platform::Paths::SetContentFolder(broken.parent_path());
    Platform::ScopedLogCapture log;
    auto* other = Platform::SceneObject::Create("Other")->AddBehaviour<OstrumEcs::EcsConfigService>();
    EXPECT_FALSE(other->LoadShippedPack(broken.filename().string()));
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "unreadable"));
    other->Init();
    EXPECT_FALSE(other->HoldsKey("units/tutor-fighter/unit"));
    std::filesystem::remove(broken);
}

} // namespace
} // namespace ConfigTest
