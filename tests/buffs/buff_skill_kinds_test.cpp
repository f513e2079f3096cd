/*
 * Runs skills that put, prolong or describe buffs and checks what becomes of the buffs. A skill
 * made from its record gets its caster as its only source, and ApplySkillEvent then drives it. The
 * single-target kind takes the target from the event, while the area kind is given null and finds
 * its targets itself or uses those fixed at the cast's start. The buffs they put carry the chain
 * of caster, then skill. Descriptions take another path: GetDescriptionEvent is sent to the skill,
 * and the texts are read back from the event.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/bonus_components.h"
#include "battle/self_component.h"
#include "ecs/engine/ecs_scheduler.h"
#include "items/equipment_components.h"
#include "skills/skill_components.h"
#include "tests/buffs/buff_kinds_fixture.h"
#include "presentation/description_events.h"

namespace BuffsTest {
namespace {

using Brevane::DescriptionTypes;

class BuffSkillKindsTest : public BuffKindsFixture {
protected:
    // The record must have a source component, as it is written to without a check. The chain
    // holds the caster alone; the skill joins it only in the buffs it puts.
    EntityPtr Skill(const std::string& path, const EntityPtr& caster) {
        EntityPtr skill = configs->CreateEntity(path);
        skill->Get<Brevane::SourceComponent>()->Sources = {caster};
        return skill;
    }
    static void Apply(const EntityPtr& skill, const EntityPtr& caster, const EntityPtr& target) {
        skill->SendEvent(Brevane::ApplySkillEvent(caster, target));
    }
    EntityPtr UsedBuff(std::size_t i = 0) const { return i < rec.Used.size() ? rec.Used[i] : nullptr; }
};

TEST_F(BuffSkillKindsTest, TheSingleTargetKindPutsItsBuffAtTheSkillsLevelAndSlot) {
    EntityPtr player = ActiveUnit("player");
    EntityPtr target = ActiveUnit("target");
    EntityPtr skill = Skill("kinds/add-buff-skill", player);
    // Raised above the record's 1, so the buff's level shows whether it came from the skill or
    // from the buff record.
    Brevane::LevelUtils::SetLevel(skill, 4);
    // This mark lets the slot number pass on to the buff: SKILL slot 3 becomes BUFF slot 3. The
    // second skill below has the same slot but no mark, and its buff gets none.
    skill->Add<Brevane::SelfComponent>();
    skill->AddComponent(std::make_shared<Brevane::EquippedComponent>(Brevane::EquipmentSlotType::SKILL, 3, nullptr));
    Apply(skill, player, target);

    ASSERT_EQ(Brevane::BuffsUtils::GetBuffs(target).size(), 1u);
    EntityPtr buff = Brevane::BuffsUtils::GetBuffs(target)[0];
    EXPECT_EQ(Brevane::LevelUtils::GetLevel(buff), 4) << "the record says 1";
    EXPECT_EQ(buff->Get<Brevane::SourceComponent>()->Sources, (std::vector<EntityPtr>{player, skill}));
    const Brevane::EquippedComponent* slot = buff->Get<Brevane::EquippedComponent>();
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->Slot, (Brevane::Slot{Brevane::EquipmentSlotType::BUFF, 3}));

    // The same skill of an AI unit: no player's mark, no slot.
    EntityPtr aiSkill = Skill("kinds/add-buff-skill", player);
    aiSkill->AddComponent(std::make_shared<Brevane::EquippedComponent>(Brevane::EquipmentSlotType::SKILL, 3, nullptr));
    EntityPtr other = ActiveUnit("other");
    Apply(aiSkill, player, other);
    ASSERT_EQ(Brevane::BuffsUtils::GetBuffs(other).size(), 1u);
    EXPECT_FALSE(Brevane::BuffsUtils::GetBuffs(other)[0]->Has<Brevane::EquippedComponent>());
}

TEST_F(BuffSkillKindsTest, TheAreaKindPutsTheRecordsLevelOnEveryAdmittedTarget) {
    // The units are active ones because an area search has to be able to find them.
    EntityPtr caster = ActiveUnit("caster");
    EntityPtr ally = ActiveUnit("ally");
    EntityPtr second = ActiveUnit("second");
    EntityPtr dead = ActiveUnit("dead");
    dead->Add<Brevane::DeadComponent>();
    EntityPtr skill = Skill("kinds/area-buff-skill", caster);
    Brevane::LevelUtils::SetLevel(skill, 4);
    // With no target in the event, the skill has to search for its own.
    Apply(skill, caster, nullptr);

    // The buff record has no CanTargetDeadComponent: the dead unit is skipped alone.
    ASSERT_EQ(Brevane::BuffsUtils::GetBuffs(ally).size(), 1u);
    ASSERT_EQ(Brevane::BuffsUtils::GetBuffs(second).size(), 1u);
    EXPECT_TRUE(Brevane::BuffsUtils::GetBuffs(dead).empty());
    EntityPtr buff = Brevane::BuffsUtils::GetBuffs(ally)[0];
    // Unlike the single-target kind, the area kind leaves the buff at the record's level 1
    // although the skill is at 4.
    EXPECT_EQ(Brevane::LevelUtils::GetLevel(buff), 1);
    EXPECT_EQ(buff->Get<Brevane::SourceComponent>()->Sources, (std::vector<EntityPtr>{caster, skill}));
    // One query serves the whole area, however many units it finds.
    EXPECT_EQ(rec.Queries, (std::vector<EntityPtr>{caster}));
    // Gives the scheduler's queue four frames to run empty before it is counted.
    Step(4);
    EXPECT_EQ(OstrumEcs::EcsScheduler::QueuedCount(), 0u) << "the refused buff has gone";
}

TEST_F(BuffSkillKindsTest, AnAreaBuffThatMayTargetNoUnitIsPutNowhere) {
    EntityPtr caster = ActiveUnit("caster");
    EntityPtr ally = ActiveUnit("ally");
    // Both units are active and could be found, yet a buff with no rule admitting a unit reaches
    // neither of them, not even the caster.
    Apply(Skill("kinds/area-unruled-skill", caster), caster, nullptr);
    EXPECT_TRUE(Brevane::BuffsUtils::GetBuffs(caster).empty());
    EXPECT_TRUE(Brevane::BuffsUtils::GetBuffs(ally).empty());
}

TEST_F(BuffSkillKindsTest, AnAreaFixedAtTheCastsStartIsUsedAsItStands) {
    EntityPtr caster = ActiveUnit("caster");
    EntityPtr ally = ActiveUnit("ally");
    EntityPtr skill = Skill("kinds/area-buff-skill", caster);
    // The list stands in for the search: only the ally gets the buff, and no query is asked.
    skill->Add<Brevane::CastTargetDefinitionComponent>()->Targets = {ally};
    Apply(skill, caster, nullptr);
    EXPECT_TRUE(Brevane::BuffsUtils::GetBuffs(caster).empty());
    EXPECT_EQ(Brevane::BuffsUtils::GetBuffs(ally).size(), 1u);
    EXPECT_TRUE(rec.Queries.empty());
}

TEST_F(BuffSkillKindsTest, ProlongingNeverGoesPastTheFullDurationAndReachesEveryCopy) {
    EntityPtr caster = ActiveUnit("caster");
    EntityPtr target = ActiveUnit("target");
    EntityPtr a = Put("kinds/prolonged", target, {caster});
    EntityPtr b = Put("kinds/prolonged", target, {caster});
    EntityPtr other = Put("kinds/other", target, {caster});
    // The skill adds 5 seconds: 3 becomes 8, while 7 would become 12 and stops at the full 10. The
    // third buff has another path and keeps its 3.
    Duration(a).CurrentDuration = 3.0f;
    Duration(b).CurrentDuration = 7.0f;
    Duration(other).CurrentDuration = 3.0f;
    Apply(Skill("kinds/prolong-skill", caster), caster, target);
    EXPECT_FLOAT_EQ(Duration(a).CurrentDuration, 8.0f);
    EXPECT_FLOAT_EQ(Duration(b).CurrentDuration, 10.0f);
    EXPECT_FLOAT_EQ(Duration(other).CurrentDuration, 3.0f);
    // Only the time left grows; the full duration, which is the cap, stays as it was.
    EXPECT_FLOAT_EQ(Duration(a).Duration, 10.0f);
}

TEST_F(BuffSkillKindsTest, DescriptionsAreTheBuffsOwn) {
    EntityPtr unit = Unit("unit");
    unit->Add<Brevane::DamageBonusComponent>()->BonusFactor = 1.0f;
    // Taken before the skill exists, so the one extra entity expected later is the skill itself.
    const std::size_t before = OstrumEcs::Ecs::EntitiesCount();

    Brevane::GetDescriptionEvent single(DescriptionTypes::NARRATIVE, unit);
    EntityPtr skill = Skill("kinds/add-tick-buff-skill", unit);
    // The event is passed by reference and filled in place, so the result is read from the local
    // variable after the call.
    skill->SendEvent(single);
    ASSERT_EQ(single.Result.size(), 1u);
    EXPECT_EQ(single.Result[0].TranslationKey, "poison-narrative");
    EXPECT_EQ(std::get<int64_t>((*single.Result[0].Parameters)[0]), 50);
    EXPECT_EQ(OstrumEcs::Ecs::EntitiesCount(), before + 1) << "the buff made for the question is gone at once";

    // A silent buff gives no text but still cancels the event, which sets it apart from a question
    // that nobody answered.
    Brevane::GetDescriptionEvent silent(DescriptionTypes::NARRATIVE, unit);
    Skill("kinds/add-silent-buff-skill", unit)->SendEvent(silent);
    EXPECT_TRUE(silent.Result.empty());
    EXPECT_TRUE(silent.IsCanceled);

    Brevane::GetDescriptionEvent area(DescriptionTypes::NARRATIVE, unit);
    Skill("kinds/area-tick-skill", unit)->SendEvent(area);
    ASSERT_EQ(area.Result.size(), 1u);
    EXPECT_EQ(area.Result[0].TranslationKey, "poison-narrative");

    // A buff without a description leaves the result empty, and that is no error; the last check
    // covers all four questions.
    Brevane::GetDescriptionEvent undescribed(DescriptionTypes::NARRATIVE, unit);
    Skill("kinds/area-undescribed-skill", unit)->SendEvent(undescribed);
    EXPECT_TRUE(undescribed.Result.empty());
    EXPECT_TRUE(errors.empty());
}

} // namespace
} // namespace BuffsTest
