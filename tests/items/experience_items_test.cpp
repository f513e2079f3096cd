// Experience items turn into their owner's experience, and the level bar of levelled entities.
#include <optional>
#include <string>
#include <vector>

#include "ecs/group.h"
#include "items/experience_item_system.h"
#include "items/group_components.h"
#include "tests/items/items_upgrade_fixture.h"

namespace ItemsUpgradeTest {
namespace {

using namespace Brevane;

using ExperienceItems = ItemsUpgradeFixture;

// 250 experience each; the hero climbs stages 0, 100, 300, 600, the user has no automatic levels.
TEST_F(ExperienceItems, AGivenItemBecomesItsOwnersExperienceAndIsGone) {
    // The hero is given into the user's group first, so both owners in the table exist when their
    // groups are read.
    const EntityPtr hero = Give("heroes/hero");
    struct Case {
        const char* Record;
        EntityPtr Owner;
        std::shared_ptr<OstrumEcs::GroupComponent> Group;
        int32_t LevelAfter;
    };
    // 250 experience lies between stages 100 and 300, so the hero is expected at level 1.
    const std::vector<Case> cases{
        {"experience/hero", hero, hero->GetShared<UnitGroupComponent>(), 1},
        {"experience/user", user, user->GetShared<UserGroupComponent>(), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Record);
        // Counted before the item is sent; an equal count afterwards shows the item did not stay
        // behind as a member.
        const std::size_t members = OstrumEcs::EcsGroupController::MembersOf(*c.Group).size();
        const EntityPtr item = Make(c.Record);
        item->SendEvent(GiveEvent(c.Group, c.Owner));
        EXPECT_FALSE(item->IsRegistered());
        EXPECT_EQ(OstrumEcs::EcsGroupController::MembersOf(*c.Group).size(), members);
        EXPECT_EQ(c.Owner->Get<ExperienceComponent>()->Experience, 250);
        EXPECT_EQ(c.Owner->Get<LevelComponent>()->Level, c.LevelAfter);
    }
    EXPECT_TRUE(errors.empty());

    // Given without the group's owner, the item keeps its experience.
    const EntityPtr kept = Make("experience/user");
    // Group and owner travel separately in the event, so the owner can be null while the group is
    // real. The 250 checked below is still the amount from the table's second case.
    kept->SendEvent(GiveEvent(user->GetShared<UserGroupComponent>(), nullptr));
    EXPECT_TRUE(kept->IsRegistered());
    EXPECT_EQ(user->Get<ExperienceComponent>()->Experience, 250);
    EXPECT_EQ(errors.size(), 1u);
}

// Level L spans Stages[L] to Stages[L + 1], clamped into the list.
TEST_F(ExperienceItems, TheLevelBarSpansTheStagesAtAndAboveTheLevel) {
    struct Case {
        int32_t Level;
        int64_t Start, End;
    };
    // With stages 0, 100, 300, level 2 wants indexes 2 and 3, and 3 clamps to 2, giving 300 to
    // 300. Level -4 wants -4 and -3, which both clamp to 0, giving 0 to 0.
    const std::vector<Case> cases{{1, 100, 300}, {2, 300, 300}, {0, 0, 100}, {-4, 0, 0}};
    user->Get<ExperienceComponent>()->Experience = 120;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Level);
        user->Get<LevelComponent>()->Level = c.Level; // stages 0, 100, 300
        const std::optional<ExperienceLevelData> bar = ExperienceItemSystem::GetExperienceData(user);
        // Stops here when no bar comes back, because the lines below dereference it.
        ASSERT_TRUE(bar);
        EXPECT_EQ(bar->LevelStartExp, c.Start);
        EXPECT_EQ(bar->ExpToLevel, c.End);
        EXPECT_EQ(bar->CurrentExp, 120);
    }
    // Comes last because the cases above need the stages. Without them, or without an entity, the
    // answer is an empty optional rather than a bar of zeros.
    user->Remove<ExperienceStagesComponent>();
    EXPECT_FALSE(ExperienceItemSystem::GetExperienceData(user));
    EXPECT_FALSE(ExperienceItemSystem::GetExperienceData(nullptr));
}

} // namespace
} // namespace ItemsUpgradeTest
