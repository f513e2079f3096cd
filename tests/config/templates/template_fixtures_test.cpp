/*
 * Walks the YAML sample records on disk and holds each against the record classes listed in
 * AllTemplates. A record must name a known class, carry IsSingleton as false and hold entries that
 * this class or one of its bases declares, except in the folder kept for foreign entries. The name
 * table is built from the type list before the walk, and the walk notes each class it meets, so
 * that a last pass can demand a record for every class.
 */
#include <gtest/gtest.h>
#include <yaml-cpp/yaml.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "config/templates/all_templates.h"

namespace {

namespace fs = std::filesystem;

// Property names of every record class, keyed by the full name that a record header carries.
template <class T>
void CollectNames(std::set<std::string>& out) {
    // The recursion stops at OstrumEcs::Template, the root of the base chain. With if constexpr
    // the body is not instantiated for the root, which therefore needs no OwnProperties or
    // BaseTemplate.
    if constexpr (!std::is_same_v<T, OstrumEcs::Template>) {
        OstrumEcs::ForEachType<typename T::OwnProperties>(
            [&]<class C>() { out.insert(std::string(OstrumEcs::PropertyNameOf<C>())); });
        CollectNames<typename T::BaseTemplate>(out);
    }
}

std::map<std::string, std::set<std::string>> PropertiesByFullName() {
    std::map<std::string, std::set<std::string>> out;
    OstrumEcs::ForEachType<Brevane::Templates::AllTemplates>(
        [&]<class T>() { CollectNames<T>(out[std::string(T::FULL_NAME)]); });
    return out;
}

const fs::path kFixtures = fs::path(BREVANE_TEST_DATA_DIR) / "config-fixtures" / "templates";

// Records under ignored-entries/ deliberately hold an entry their class lacks, for the reader to skip.
bool MeantToHoldForeignEntries(const fs::path& file) {
    return file.parent_path().filename() == "ignored-entries";
}

TEST(TemplateFixturesTest, EveryRecordNamesATemplateAndOnlyItsProperties) {
    const auto classes = PropertiesByFullName();
    std::set<std::string> covered;
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(kFixtures)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".yml") continue;
        ++files;
        const auto rel = fs::relative(entry.path(), kFixtures).string();
        SCOPED_TRACE(rel);
        YAML::Node doc;
        try {
            doc = YAML::LoadFile(entry.path().string());
        } catch (const YAML::Exception& e) {
            ADD_FAILURE() << "does not parse: " << e.what();
            continue;
        }
        // A failed ASSERT leaves the whole test, so the remaining files go unread, whereas a file
        // that does not parse is reported and skipped.
        ASSERT_TRUE(doc.IsMap());
        ASSERT_TRUE(doc["TargetTypeFullName"]);
        const auto fullName = doc["TargetTypeFullName"].as<std::string>();
        auto cls = classes.find(fullName);
        ASSERT_NE(cls, classes.end()) << fullName << " is no template class";
        covered.insert(fullName);
        ASSERT_TRUE(doc["IsSingleton"]);
        EXPECT_FALSE(doc["IsSingleton"].as<bool>());

        int foreign = 0;
        for (const auto& kv : doc) {
            const auto key = kv.first.as<std::string>();
            if (key == "TargetTypeFullName" || key == "IsSingleton") continue;
            EXPECT_TRUE(kv.second.IsMap()) << key << " holds no field map";
            if (!cls->second.count(key)) {
                ++foreign;
                EXPECT_TRUE(MeantToHoldForeignEntries(entry.path())) << key << " is no property of " << fullName;
            }
        }
        // The reverse check: a sample in that folder with no foreign entry would no longer
        // exercise the skipping.
        if (MeantToHoldForeignEntries(entry.path())) {
            EXPECT_GT(foreign, 0);
        }
    }
    EXPECT_GT(files, 0);
    for (const auto& [fullName, props] : classes) {
        EXPECT_TRUE(covered.count(fullName)) << "no record of " << fullName;
    }
}

} // namespace
