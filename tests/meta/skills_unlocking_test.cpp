// Skills a hero learns on reaching a level: recorded, made, given to its skills group and equipped.
#include <map>
#include <string>
#include <vector>

#include "ecs/group.h"
#include "items/equipment_components.h"
#include "meta/hero_components.h"
#include "skills/skill_components.h"
#include "skills/unit_skill_components.h"
#include "tests/meta/hero_levels_fixture.h"

namespace HeroLevelsTest {
namespace {

using namespace Brevane;

struct Learned {
    std::string Path;
    int32_t Slot;
    int32_t Level;
    bool operator==(const Learned&) const = default;
};

// Lets the test framework print a mismatch as words; without it a failed comparison would show
// only raw bytes.
std::ostream& operator<<(std::ostream& out, const Learned& l) {
    return out << l.Path << " in slot " << l.Slot << " at level " << l.Level;
}

class SkillsUnlocking : public HeroLevelsFixture {
protected:
    // The hero's skills in group order: record, equipped slot (-1 when not equipped), level.
    static std::vector<Learned> Skills(const EntityPtr& hero) {
        std::vector<Learned> out;
        for (const EntityPtr& skill :
             OstrumEcs::EcsGroupController::MembersOf(*hero->Get<SkillsGroupComponent>())) {
            // The group lists the hero among its members, and the hero is no skill.
            if (skill == hero) continue;
            const auto* equipped = skill->Get<EquippedComponent>();
            out.push_back({skill->ConfigPath.value_or("?"), equipped ? equipped->Slot.SlotNumber : -1,
                           skill->Get<LevelComponent>()->Level});
        }
        return out;
    }
    static std::vector<std::string> Records(const EntityPtr& hero) {
        return hero->Get<SkillsConfigsComponent>()->SkillsConfigPaths;
    }
    // The climber at level 1, its experience at that stage.
    EntityPtr AtLevelOne() {
        EntityPtr hero = Climber();
        hero->SendEvent(ChangeExperienceEvent(100));
        // EXPECT and not ASSERT: a fatal assertion returns without a value, which a function with
        // a result cannot do.
        EXPECT_EQ(Level(hero), 1);
        return hero;
    }
};

// The level 7 comes from each skill's own record; it stays 7 though the hero is only at level 2 or
// 3 on learning them.
const Learned FIRST{"skills/first", 1, 7}, SECOND{"skills/second", 2, 7}, THIRD{"skills/third", 3, 7};

TEST_F(SkillsUnlocking, EachLevelReachedTeachesItsSkillsInOrder) {
    struct Case {
        const char* how;
        void (*act)(const EntityPtr& hero);
        std::vector<std::string> records;
        std::vector<Learned> skills;
    };
    // Experience goes through the levels one by one: level 2 teaches first, level 3 second and
    // third. A single event of delta 2 goes from 1 to 3 and teaches only the level it arrives at,
    // so skills/first is passed over. Delta 0 reaches no new level and teaches nothing.
    const std::vector<Case> cases{
        {"experience to level 3",
         [](const EntityPtr& h) { h->SendEvent(ChangeExperienceEvent(500)); },
         {"skills/first", "skills/second", "skills/third"},
         {FIRST, SECOND, THIRD}},
        {"one event of delta 2",
         [](const EntityPtr& h) { h->SendEvent(ChangeLevelEvent(2)); },
         {"skills/second", "skills/third"},
         {SECOND, THIRD}},
        {"one event of delta 0", [](const EntityPtr& h) { h->SendEvent(ChangeLevelEvent(0)); }, {}, {}},
    };
    for (const Case& c : cases) {
        EntityPtr hero = AtLevelOne();
        EXPECT_TRUE(Skills(hero).empty()) << "level 1 teaches nothing";
        c.act(hero);
        EXPECT_EQ(Records(hero), c.records) << c.how;
        EXPECT_EQ(Skills(hero), c.skills) << c.how << ": each keeps its record's level and slot";
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(SkillsUnlocking, ASkillWithoutARecordIsLoggedAndLeftOut) {
    EntityPtr hero = AtLevelOne();
    hero->SendEvent(ChangeLevelEvent(3)); // level 4: "skills/missing", then "skills/fourth"
    // The jump from 1 to 4 passes over levels 2 and 3. The missing skill comes first in the list
    // of level 4, yet the one after it is still learned, and the missing path is not recorded.
    EXPECT_EQ(Records(hero), std::vector<std::string>{"skills/fourth"});
    EXPECT_EQ(Skills(hero), (std::vector<Learned>{{"skills/fourth", 4, 7}}));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("skills/missing"), std::string::npos) << errors[0];
}

TEST_F(SkillsUnlocking, EachHeroHasItsOwnCopyOfTheMap) {
    EntityPtr first = Climber("first");
    // Must be a reference: with a copy the edits below would not touch the hero, and the test
    // would pass whatever the heroes share.
    auto& map = first->Get<SkillsUnlockingComponent>()->SkillsUnlocking;
    map[2].push_back("skills/third");
    map.erase(3);
    const std::map<int32_t, std::vector<std::string>> configured{{2, {"skills/first"}},
                                                                 {3, {"skills/second", "skills/third"}},
                                                                 {4, {"skills/missing", "skills/fourth"}}};
    // If the map were shared, level 2 would list skills/third as well and level 3 would be gone,
    // here or in the record itself.
    EXPECT_EQ(Climber("second")->Get<SkillsUnlockingComponent>()->SkillsUnlocking, configured);
    EXPECT_EQ(configs->ReadEntity("heroes/climber")->Get<SkillsUnlockingComponent>()->SkillsUnlocking,
              configured);
}

} // namespace
} // namespace HeroLevelsTest
