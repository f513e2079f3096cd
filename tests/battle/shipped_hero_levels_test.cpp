// The shipped Abbess, bought and selected, takes experience as a battle's reward gives it: she climbs
// one level event at a time to the level her total reaches, learns the skills of the levels she
// passes into the segments her record leaves free, and swipes them in her next battle.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "battle/battle_field_util.h"
#include "battle/unit_kind_markers.h"
#include "ecs/ecs.h"
#include "items/equipment_components.h"
#include "registry/nodes/shaman.h"
#include "skills/skills_utils.h"
#include "ecs/group.h"
#include "items/user_components.h"
#include "meta/hero_components.h"
#include "meta/level_components.h"
#include "meta/level_events.h"
#include "meta/level_utils.h"
#include "skills/cooldown_components.h"
#include "tests/support/battle_harness.h"

namespace ShippedHeroLevelsTest {
namespace {

using OstrumEcs::Ecs;
using OstrumEcs::EntityPtr;
using TestSupport::BattleHarness;

constexpr const char* ABBESS = "heroes/abbess/hero";

// The hero of the user's roster (the group the selected hero belongs to) under a record path,
// locked or not.
EntityPtr OwnedHero(const EntityPtr& selected, const std::string& path) {
    const auto* group = selected ? selected->Get<Brevane::UserGroupComponent>() : nullptr;
    if (!group) return nullptr;
    for (const EntityPtr& member : OstrumEcs::EcsGroupController::MembersOf(*group))
        if (member->Has<Brevane::HeroComponent>() && member->ConfigPath.value_or("") == path) return member;
    return nullptr;
}

// The unlock and the selection the hero screen will make: the lock taken off, the selection moved.
void BuyAndSelect(const EntityPtr& hero, const EntityPtr& previous) {
    hero->RemoveIfPresent<Brevane::HeroLockedComponent>();
    if (previous) previous->RemoveIfPresent<Brevane::SelectedComponent>();
    hero->Add<Brevane::SelectedComponent>();
}

std::string SkillPath(const EntityPtr& skill) { return skill ? skill->ConfigPath.value_or("") : std::string(); }

TEST(ShippedHeroLevels, TheAbbessGivenExperienceClimbsEachLevelAndSwipesHerNewSkillsInTheNextBattle) {
    BattleHarness battle(11);
    ASSERT_TRUE(battle.IsMainOpen());
    const EntityPtr abbess = OwnedHero(battle.Hero(), ABBESS);
    ASSERT_TRUE(abbess) << "the roster holds the Abbess";
    ASSERT_TRUE(abbess->Has<Brevane::HeroLockedComponent>()) << "she starts locked";
    BuyAndSelect(abbess, battle.Hero());
    ASSERT_EQ(battle.Hero(), abbess);
    ASSERT_EQ(Brevane::LevelUtils::GetLevel(abbess), 1);
    EXPECT_FALSE(battle.SkillInSegment(4));
    EXPECT_FALSE(battle.SkillInSegment(5));

    // 100 + 1000 lies on the stage of level 5 (1000 to 1400): four level events, one per level.
    battle.Record().LevelChanges.clear();
    abbess->SendEvent(Brevane::ChangeExperienceEvent(1000));
    EXPECT_EQ(Brevane::LevelUtils::GetLevel(abbess), 5);
    EXPECT_EQ(abbess->Get<Brevane::ExperienceComponent>()->Experience, 1100);
    const std::vector<std::pair<std::string, int32_t>> climbed = {{ABBESS, 1}, {ABBESS, 1}, {ABBESS, 1}, {ABBESS, 1}};
    EXPECT_EQ(battle.Record().LevelChanges, climbed);

    // Her four starting skills fill segments 0 to 3; the skills of levels 2 and 4 take 4 and 5.
    EXPECT_EQ(SkillPath(battle.SkillInSegment(4)), "heroes/novice/skills/dispel/skill");
    EXPECT_EQ(SkillPath(battle.SkillInSegment(5)), "heroes/novice/skills/mass-shield/skill");

    battle.LoadBattle();
    for (int i = 0; i < 60 * 30 && !battle.IsFighting(); ++i) battle.Step();
    ASSERT_TRUE(battle.IsFighting());
    ASSERT_EQ(battle.Hero(), abbess);
    const auto party = battle.Party();
    ASSERT_FALSE(party.empty());
    for (const int32_t segment : {4, 5}) {
        SCOPED_TRACE(segment);
        const EntityPtr skill = battle.SkillInSegment(segment);
        ASSERT_TRUE(skill);
        for (int i = 0; i < 60 * 5 && !battle.IsReady(skill); ++i) battle.Step();
        ASSERT_TRUE(battle.IsReady(skill));
        battle.Swipe(segment, party.front().Unit);
        battle.StepSeconds(1.5f);
        EXPECT_TRUE(skill->Has<Brevane::CooldowningComponent>()) << "the swipe cast it";
    }
}

// The Shaman's six segments are full from the start: the wave totem she learns at level 3 takes
// the fire totem's segment 5, the fire totem staying among her skills off the circle, and her next
// battle swipes it onto a free hex.
TEST(ShippedHeroLevels, TheShamanAtLevelThreeHoldsTheWaveTotemInTheFireTotemsSegment) {
    BattleHarness battle(11);
    const EntityPtr shaman = battle.ChooseHero("heroes/shaman/hero");
    ASSERT_TRUE(shaman);
    ASSERT_EQ(Brevane::LevelUtils::GetLevel(shaman), 1);
    EXPECT_EQ(SkillPath(battle.SkillInSegment(5)), "heroes/shaman/skills/fire-totem/skill");

    // 100 + 150 reaches level 2, which brings nothing; 350 more reach level 3.
    shaman->SendEvent(Brevane::ChangeExperienceEvent(150));
    EXPECT_EQ(SkillPath(battle.SkillInSegment(5)), "heroes/shaman/skills/fire-totem/skill");
    shaman->SendEvent(Brevane::ChangeExperienceEvent(200));
    ASSERT_EQ(Brevane::LevelUtils::GetLevel(shaman), 3);
    const std::vector<std::string> circle = {"heroes/shaman/skills/rite/skill",       "heroes/shaman/skills/tide/skill",
                                             "heroes/shaman/skills/chain-heal/skill", "heroes/shaman/skills/heat/skill",
                                             "heroes/shaman/skills/shield-totem/skill",
                                             "heroes/shaman/skills/earth-totem/skill"};
    for (int32_t segment = 0; segment < 6; ++segment)
        EXPECT_EQ(SkillPath(battle.SkillInSegment(segment)), circle[static_cast<std::size_t>(segment)]) << segment;
    bool fireKept = false;
    for (const EntityPtr& skill : OstrumEcs::SkillsUtils::GetSkills(shaman))
        if (SkillPath(skill) == "heroes/shaman/skills/fire-totem/skill") {
            fireKept = true;
            EXPECT_FALSE(skill->Has<Brevane::EquippedComponent>());
        }
    EXPECT_TRUE(fireKept) << "the fire totem stays hers";

    battle.LoadBattle("battles/training/shaman-battle");
    for (int i = 0; i < 60 * 30 && !battle.IsFighting(); ++i) battle.Step();
    ASSERT_TRUE(battle.IsFighting());
    EntityPtr free;
    for (const auto& column : Brevane::BattleFieldUtil::GetBattleField()->Units->Grid())
        for (const EntityPtr& hex : column)
            if (!free && hex && hex->Has<Brevane::EmptyUnitComponent>()) free = hex;
    ASSERT_TRUE(free);
    const EntityPtr wave = battle.SkillInSegment(5);
    ASSERT_TRUE(battle.IsReady(wave));
    battle.Swipe(5, free);
    battle.StepSeconds(0.5f);
    EXPECT_TRUE(wave->Has<Brevane::CooldowningComponent>()) << "the swipe raised it";
    EXPECT_EQ(OstrumEcs::Ecs::NodesOf<Brevane::Nodes::StormTotemBuffLogicSystem_TotemNode>().size(), 1u);
}

} // namespace
} // namespace ShippedHeroLevelsTest
