// A lesson's new prayer handed to the player mid-fight: it stands in its slot of the player's unit,
// the swipe into that segment casts it, and a lesson played again does not stack a second copy.
#include <gtest/gtest.h>

#include <string>

#include "battle/health_components.h"
#include "battle/self_component.h"
#include "ecs/group.h"
#include "items/equipment_components.h"
#include "skills/skill_components.h"
#include "skills/skills_utils.h"
#include "tests/support/battle_harness.h"
#include "tutorial/tutorial_skill_grant.h"
#include "ui/battle/skill_slots.h"

namespace TutorialTest {
namespace {

using Brevane::Tutorial::TutorialSkillGrant;
using OstrumEcs::EntityPtr;
using TestSupport::BattleHarness;

constexpr const char* STRONG_HEAL = "heroes/novice/skills/strong-heal/skill";

class TutorialSkillGrantTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(battle.IsMainOpen());
        battle.LoadBattle();
        battle.StepSeconds(4.0f);
        ASSERT_TRUE(battle.IsFighting());
        player = TutorialSkillGrant::PlayerUnit();
        ASSERT_TRUE(player);
        ASSERT_EQ(player, battle.Hero());
    }

    int CountInSlot(int32_t slot) const {
        int count = 0;
        for (const EntityPtr& skill : OstrumEcs::SkillsUtils::GetSkills(player)) {
            const auto* equipped = skill->Get<Brevane::EquippedComponent>();
            if (equipped && equipped->Slot.SlotNumber == slot) ++count;
        }
        return count;
    }

    BattleHarness battle{11};
    EntityPtr player;
};

TEST_F(TutorialSkillGrantTest, TheGrantedSkillStandsInItsSlotAndItsSegmentCastsIt) {
    ASSERT_FALSE(TutorialSkillGrant::SkillInSlot(player, 1)) << "a new Priest knows the simple heal alone";
    const EntityPtr skill = TutorialSkillGrant::Grant(player, STRONG_HEAL, 1);
    ASSERT_TRUE(skill);
    EXPECT_EQ(skill->ConfigPath, std::optional<std::string>(STRONG_HEAL));
    const auto* equipped = skill->Get<Brevane::EquippedComponent>();
    ASSERT_TRUE(equipped);
    EXPECT_EQ(equipped->Slot.SlotType, Brevane::EquipmentSlotType::SKILL);
    EXPECT_EQ(equipped->Slot.SlotNumber, 1);
    EXPECT_EQ(equipped->GroupParent.get(), player->Get<Brevane::SkillsGroupComponent>());
    const auto* member = skill->Get<Brevane::SkillsGroupComponent>();
    ASSERT_TRUE(member);
    EXPECT_FALSE(member->IsGroupOwner);
    EXPECT_EQ(member->GroupId, player->Get<Brevane::SkillsGroupComponent>()->GroupId);
    EXPECT_TRUE(skill->Has<Brevane::SelfComponent>());
    // The skill bar and the circle find it where the battle's own skills are found.
    EXPECT_EQ(Brevane::SkillSlots::GetSkill(1, player), skill);
    EXPECT_EQ(battle.SkillInSegment(1), skill);

    // Wound a party member and swipe segment 1 onto it: the strong heal is cast and lands.
    EntityPtr wounded;
    for (const auto& view : battle.Party())
        if (!view.Dead && view.Unit != player) wounded = view.Unit;
    ASSERT_TRUE(wounded);
    auto* health = wounded->Get<Brevane::HealthComponent>();
    health->CurrentHealth = health->MaxHealth * 0.3f;
    const float before = health->CurrentHealth;
    const int healsBefore = battle.Record().HealsLanded;
    battle.Swipe(1, wounded);
    battle.StepSeconds(4.0f);
    EXPECT_GT(battle.Record().HealsLanded, healsBefore);
    EXPECT_GT(wounded->Get<Brevane::HealthComponent>()->CurrentHealth, before);
}

TEST_F(TutorialSkillGrantTest, ATakenSlotKeepsItsSkillAndABadRecordGrantsNothing) {
    // The simple heal holds slot 0: a grant there answers it and adds nothing.
    const EntityPtr heal = TutorialSkillGrant::SkillInSlot(player, 0);
    ASSERT_TRUE(heal);
    EXPECT_EQ(TutorialSkillGrant::Grant(player, STRONG_HEAL, 0), heal);
    EXPECT_EQ(CountInSlot(0), 1);

    // A lesson played twice: the second grant finds the first.
    const EntityPtr first = TutorialSkillGrant::Grant(player, STRONG_HEAL, 2);
    ASSERT_TRUE(first);
    EXPECT_EQ(TutorialSkillGrant::Grant(player, STRONG_HEAL, 2), first);
    EXPECT_EQ(CountInSlot(2), 1);

    EXPECT_FALSE(TutorialSkillGrant::Grant(player, "tutorial/no-such/skill", 3));
    EXPECT_EQ(CountInSlot(3), 0);
    EXPECT_FALSE(TutorialSkillGrant::Grant(nullptr, STRONG_HEAL, 3));
}

} // namespace
} // namespace TutorialTest
