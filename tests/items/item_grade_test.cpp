// Grading an owned item up along its family's grades.
#include <string>
#include <vector>

#include "ecs/group.h"
#include "items/group_components.h"
#include "items/user_components.h"
#include "items/upgrade_events.h"
#include "tests/items/items_upgrade_fixture.h"

namespace ItemsUpgradeTest {
namespace {

using namespace Brevane;

// Adds a hero to the upgrade fixture. The hero belongs to the user's group, while the items under
// test go into the hero's own unit group.
class ItemGrade : public ItemsUpgradeFixture {
protected:
    EntityPtr hero;
    // The base set-up must run first: giving the hero needs the configs and the user it creates.
    void SetUp() override {
        ItemsUpgradeFixture::SetUp();
        hero = Give("heroes/hero");
    }
    std::shared_ptr<UnitGroupComponent> HeroGroup() const { return hero->GetShared<UnitGroupComponent>(); }
    // An equipped item of the record in the hero's unit group.
    EntityPtr Carried(const std::string& path, int32_t level) {
        // The level is set before the events, so the equip recorder sees the requested level. The
        // item joins the group before it is equipped there.
        EntityPtr item = Make(path);
        item->Get<LevelComponent>()->Level = level;
        item->SendEvent(GiveEvent(HeroGroup(), hero));
        item->SendEvent(EquipEvent(HeroGroup(), std::nullopt));
        return item;
    }
    // The hero's carried things other than itself: "path level [equipped]".
    std::vector<std::string> Carried() const {
        // Listed in member order. Each member besides the hero must have a level component, since
        // it is read without a check; a member made from no record shows as "?".
        std::vector<std::string> out;
        for (const EntityPtr& m : OstrumEcs::EcsGroupController::MembersOf(*HeroGroup()))
            if (m != hero)
                out.push_back(m->ConfigPath.value_or("?") + " " + std::to_string(m->Get<LevelComponent>()->Level) +
                              (m->Has<EquippedComponent>() ? " equipped" : ""));
        return out;
    }
};

// Grades 4 -> sword-a and 9 -> sword-b, in that order; sword-b's record starts at level 5.
TEST_F(ItemGrade, AnItemGainsALevelWithinItsGradeAndIsReplacedByTheNextGradeAtItsEnd) {
    struct Case {
        const char* Path;
        int32_t Level;
        std::vector<std::string> After;
        std::vector<std::string> Equips;
        bool SameEntity;
    };
    // Sword-a reaches to level 4, so 3 becomes 4 on the same entity, while 4 is replaced by
    // sword-b at its record's level 5. Level 9 ends the last grade, so 9 and 10 stay as they are,
    // with no equip events and no error. In the first case the unequip already reports 4, because
    // the level has been raised by then.
    const std::vector<Case> cases{
        {"equipment/sword-a", 3, {"equipment/sword-a 4 equipped"}, {"unequip 4", "equip 4"}, true},
        {"equipment/sword-a", 4, {"equipment/sword-b 5 equipped"}, {"unequip 4", "equip 5"}, false},
        {"equipment/sword-b", 9, {"equipment/sword-b 9 equipped"}, {}, true},
        {"equipment/sword-b", 10, {"equipment/sword-b 10 equipped"}, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Path) + " at level " + std::to_string(c.Level));
        // Gives each case a fresh game and hero. The framework also calls set-up and tear-down
        // around the whole test, so both must bear being run again.
        SetUp();
        const EntityPtr item = Carried(c.Path, c.Level);
        // Carrying the item has already recorded an equip, which must not mix with what the
        // upgrade causes.
        equips.clear();
        item->SendEvent(UpgradeItemEvent());
        EXPECT_EQ(Carried(), c.After);
        EXPECT_EQ(equips, c.Equips);
        EXPECT_EQ(item->IsRegistered(), c.SameEntity);
        EXPECT_TRUE(errors.empty());
        TearDown();
    }
}

// Owned by the user and carried by the hero, the item's next grade is both again.
TEST_F(ItemGrade, TheNextGradeOfAnOwnedCarriedItemStaysTheUsers) {
    const EntityPtr item = Carried("equipment/sword-a", 4);
    // The item is already in the hero's group and now joins the user's too, so the upgrade has two
    // memberships to carry over to the new entity.
    item->SendEvent(GiveEvent(user->GetShared<UserGroupComponent>(), user));
    item->SendEvent(UpgradeItemEvent());
    ASSERT_EQ(Carried(), std::vector<std::string>{"equipment/sword-b 5 equipped"});
    // The user's group also holds the hero, so the list is narrowed to equipment. An exact match
    // shows that the old sword-a has left the group.
    std::vector<std::string> owned;
    for (const EntityPtr& m : OstrumEcs::EcsGroupController::MembersOf(*user->Get<UserGroupComponent>()))
        if (m->ConfigPath && m->ConfigPath->starts_with("equipment/")) owned.push_back(*m->ConfigPath);
    EXPECT_EQ(owned, std::vector<std::string>{"equipment/sword-b"});
    EXPECT_TRUE(errors.empty());
}

TEST_F(ItemGrade, AnItemWithoutGradesOrNextRecordOrOwnerIsLoggedAndKept) {
    struct Case {
        const char* What;
        const char* Path;
        bool InGroup;
    };
    // The last case uses the record and level that do upgrade in the tests above, so the missing
    // group is what holds it back.
    const std::vector<Case> cases{
        {"no grades for its record", "equipment/sword-loose", true},
        {"the next grade's record is missing", "equipment/sword-broken", true},
        {"in nobody's group", "equipment/sword-a", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        SetUp();
        EntityPtr item = Make(c.Path);
        item->Get<LevelComponent>()->Level = 4;
        if (c.InGroup) {
            item->SendEvent(GiveEvent(HeroGroup(), hero));
            item->SendEvent(EquipEvent(HeroGroup(), std::nullopt));
        }
        item->SendEvent(UpgradeItemEvent());
        EXPECT_TRUE(item->IsRegistered());
        EXPECT_EQ(item->Get<LevelComponent>()->Level, 4);
        // A failed upgrade must not leave a carried item unequipped.
        EXPECT_EQ(item->Has<EquippedComponent>(), c.InGroup);
        ASSERT_FALSE(errors.empty());
        // The error list is not cleared between cases, so it is the last line that has to name
        // this case's record.
        EXPECT_NE(errors.back().find(c.Path), std::string::npos) << errors.back();
        TearDown();
    }
}

} // namespace
} // namespace ItemsUpgradeTest
