/*
 * Checks the table that leads from a record's full class name to its RecordClass, and the objects
 * that its Read function makes from YAML text. ReadAs looks up a test class and reads a text as
 * it; the tests then cast the untyped object back or go through ConfigObject, which answers for
 * the class and its bases. The last test runs the game's own table over the sample records on
 * disk.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <typeindex>
#include <vector>

#include "config/records/game_record_table.h"
#include "config/storage/config_storage.h"
#include "config/templates/all_templates.h"
#include "tests/config/config_test_types.h"

namespace ConfigTest {
namespace {

using Kolvent::Configs::ConfigObject;
using Kolvent::Configs::RecordClass;

// The check has to be an EXPECT, as ASSERT cannot be used in a function that returns a value; an
// unknown name is recorded as a failure and answered with null.
std::shared_ptr<void> ReadAs(std::string_view fullName, const std::string& text) {
    const RecordClass* cls = TestTable().Find(fullName);
    EXPECT_NE(cls, nullptr) << fullName;
    return cls ? cls->Read(Kolvent::Converting::ParseYaml(text)) : nullptr;
}

TEST(RecordTable, FindsClassesByFullNameOnly) {
    const auto& table = TestTable();
    const RecordClass* armor = table.Find("ConfigTest.Templates.ArmorTestTemplate");
    ASSERT_NE(armor, nullptr);
    EXPECT_TRUE(armor->IsTemplate);
    EXPECT_TRUE(armor->IsA(typeid(ArmorTestTemplate)));
    EXPECT_TRUE(armor->IsA(typeid(BaseTestTemplate)));
    EXPECT_TRUE(armor->IsA(typeid(OstrumEcs::Template)));
    EXPECT_FALSE(armor->IsA(typeid(PlainRecord)));
    const RecordClass* single = table.Find("ConfigTest.TestSingleConfig");
    ASSERT_NE(single, nullptr);
    EXPECT_TRUE(single->IsSingleConfig);
    EXPECT_EQ(single->SingletonKey, "test-single-config");
    EXPECT_FALSE(single->IsTemplate);
    // The class's own name, a near miss and the bare C++ name are no entries.
    EXPECT_EQ(table.Find("ArmorTestTemplate"), nullptr);
    EXPECT_EQ(table.Find("ConfigTest.templates.ArmorTestTemplate"), nullptr);
    EXPECT_EQ(table.Find(""), nullptr);
}

// The text gives the components in another order than the class does, so the expected ids show
// that the declared order decides. NotAProperty is ignored, and ViewTestComponent with a blank
// value counts as absent.
TEST(RecordTable, TemplatePropertiesFollowOwnThenBaseOrderWithRedeclarationsOnce) {
    auto object = ReadAs("ConfigTest.Templates.ArmorTestTemplate",
                         "TargetTypeFullName: ConfigTest.Templates.ArmorTestTemplate\n"
                         "IsSingleton: false\n"
                         "MarkerTestComponent: {}\n"
                         "HealthTestComponent: {Health: 30, MaxHealth: 40}\n"
                         "ArmorTestComponent: {Armor: 2.5, Kind: Earth, Sources: [a, b]}\n"
                         "NotAProperty: {Armor: 1}\n"
                         "ViewTestComponent:\n");
    // The cast from void is unchecked, so its type must be the very class named in ReadAs, not one
    // of its bases.
    auto& tmpl = *std::static_pointer_cast<ArmorTestTemplate>(object);
    std::vector<int16_t> ids;
    for (const auto& c : tmpl.PresentComponents()) ids.push_back(c->TypeId());
    EXPECT_EQ(ids, (std::vector<int16_t>{ArmorTestComponent::TYPE_ID, HealthTestComponent::TYPE_ID,
                                         MarkerTestComponent::TYPE_ID}));
    ASSERT_TRUE(tmpl.Get<HealthTestComponent>());
    EXPECT_FLOAT_EQ(tmpl.Get<HealthTestComponent>()->MaxHealth, 40.0f);
    // The base class's property of the redeclared name stays empty.
    EXPECT_FALSE(tmpl.BaseTestTemplate::Property<HealthTestComponent>());
    EXPECT_EQ(tmpl.Get<ArmorTestComponent>()->Kind, Element::Earth);
    EXPECT_EQ(tmpl.Get<ArmorTestComponent>()->Sources, (std::vector<std::string>{"a", "b"}));
    EXPECT_FALSE(tmpl.Get<ViewTestComponent>());
}

TEST(RecordTable, ARecordReadsAsItsOwnClassOrAnyBase) {
    auto object = ReadAs("ConfigTest.Templates.ArmorTestTemplate", "MarkerTestComponent: {}\n");
    ConfigObject config{object, TestTable().Find("ConfigTest.Templates.ArmorTestTemplate")};
    auto asBase = config.As<BaseTestTemplate>();
    auto asOwn = config.As<ArmorTestTemplate>();
    ASSERT_TRUE(asBase);
    ASSERT_TRUE(asOwn);
    // Casting the derived pointer up first makes both sides the same type, so this compares
    // addresses within one object: As gave a view of the record, not a second copy.
    EXPECT_EQ(asBase.get(), static_cast<const BaseTestTemplate*>(asOwn.get()));
    EXPECT_TRUE(asBase->Get<MarkerTestComponent>());
    EXPECT_FALSE(config.As<PlainRecord>());
}

// Every class that the game's records may name is in the game's table, and every sample record of
// every template kind reads as its class.
TEST(RecordTable, GameTableHoldsEveryTemplateAndReadsEverySampleRecord) {
    const auto& table = Kolvent::Configs::GameRecordTable();
    OstrumEcs::ForEachType<Brevane::Templates::AllTemplates>([&]<class T>() {
        const RecordClass* cls = table.Find(T::FULL_NAME);
        // A failed ASSERT leaves only the lambda call for this type, so the remaining templates
        // are still checked.
        ASSERT_NE(cls, nullptr) << T::FULL_NAME;
        EXPECT_TRUE(cls->IsA(typeid(T))) << T::FULL_NAME;
    });
    EXPECT_NE(table.Find("Brevane.Templates.ArmorBuffTemplate"), nullptr);
    EXPECT_NE(table.Find("Brevane.SkillTemplate"), nullptr);

    Kolvent::Configs::CompileTimeConfigsStorage storage;
    const auto samples = std::filesystem::path(BREVANE_TEST_DATA_DIR) / "config-fixtures" / "templates";
    EXPECT_NO_THROW(storage.UpdateConfigs(samples, table));
    // Guards against a pass on an empty or nearly empty folder, where few records would be read
    // and nothing might throw.
    EXPECT_GT(storage.GetConfigs().size(), 100u);
}

} // namespace
} // namespace ConfigTest
