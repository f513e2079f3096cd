// Levels read from entities and per-level lists.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ecs/ecs.h"
#include "meta/level_utils.h"
#include "platform/log.h"
#include "registry/filler.h"
#include "tests/support/game_state.h"

namespace {

using Brevane::LevelUtils;

// Checks how a level picks a value from a list and how levels are read from and written to
// entities. The level is an index from 0 held to the ends of the list, so with three entries 7
// gives the last and -1 the first. The entity test registers the component data first and resets
// the global state before and after itself.
TEST(LevelUtilsTest, LeveledValueClampsToTheList) {
    const std::vector<int> three{10, 20, 30};
    struct Case {
        int level, expected;
    };
    for (const Case& c : std::vector<Case>{{-1, 10}, {0, 10}, {1, 20}, {2, 30}, {7, 30}, {INT32_MIN, 10}, {INT32_MAX, 30}})
        EXPECT_EQ(LevelUtils::GetLeveledValue(three, c.level), c.expected) << c.level;
    EXPECT_EQ(LevelUtils::GetLeveledValue(std::vector<float>{1.5f}, 9), 1.5f);
    Platform::ScopedLogCapture log;
    // With no entry to clamp to, the result is zero and an error is logged.
    EXPECT_EQ(LevelUtils::GetLeveledValue(std::vector<int64_t>{}, 3), 0);
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "empty"));
}

TEST(LevelUtilsTest, LevelOfEntities) {
    TestSupport::ResetGameState();
    Brevane::EcsCodeGeneratedFiller::FillEcsData();
    auto e = OstrumEcs::Ecs::CreateEntity(std::string("e"));
    EXPECT_EQ(LevelUtils::GetLevel(e), 0);
    EXPECT_EQ(LevelUtils::GetLevel(OstrumEcs::EntityPtr{}), 0);
    // The entity had no level until now, so this call also has to add the component.
    LevelUtils::SetLevel(e, 7);
    EXPECT_EQ(LevelUtils::GetLevel(e), 7);
    auto& level = LevelUtils::GetLevelComponentOrAddNew(e);
    EXPECT_EQ(&level, e->Get<Brevane::LevelComponent>());
    TestSupport::ResetGameState();
}

} // namespace
