// Unit stages: what starts them, the stage skills, and a refused stage number.
#include <memory>
#include <string>
#include <vector>

#include "battle/battle_events.h"
#include "skills/health_unit_stage_data_tuple.h"
#include "skills/one_off_skill_component.h"
#include "tests/ai/ai_fixture.h"

namespace AITest {
namespace {

// The unit must carry the component, since its pointer is dereferenced unchecked. The result
// refers to the live component, so a test that needs the old state has to copy it first.
const Brevane::UnitStagesComponent& StagesOf(const EntityPtr& unit) { return *unit->Get<Brevane::UnitStagesComponent>(); }

TEST_F(AIFixture, CountdownStartsStageZeroOfEveryStagedUnitInNodeOrder) {
    Enemy();
    const EntityPtr first = ActiveUnit("units/staged");
    const EntityPtr second = ActiveUnit("units/staged");
    // A staged unit that is not active gets no effect.
    const EntityPtr idle = configs->CreateEntity("units/staged");
    OstrumEcs::Ecs::STUB()->SendEvent(Brevane::BattleCountedDownEvent{});
    for (const EntityPtr& unit : {first, second}) {
        EXPECT_EQ(StagesOf(unit).CurrentStage, std::optional<int32_t>(0));
        EXPECT_TRUE(IsRunning(unit));
    }
    // Both units use the same config, so order shows only in the ids. The comparison relies on
    // entities created later getting higher ids: the first unit's skill has the lower one because
    // its stage started first.
    EXPECT_LT(StagesOf(first).CurrentRotationSkills.at(0)->Id(), StagesOf(second).CurrentRotationSkills.at(0)->Id());
    EXPECT_FALSE(StagesOf(idle).CurrentStage);
    EXPECT_FALSE(IsRunning(idle));
}

TEST_F(AIFixture, ChangeStageSkillJumpsToItsStageAndActivatesItAgain) {
    Enemy();
    const EntityPtr unit = ActiveUnit("units/staged");
    Activate(unit, 0);
    const EntityPtr skill = configs->CreateEntity("skills/to-stage-2");
    skill->SendEvent(Brevane::ApplySkillEvent(unit, unit));
    EXPECT_EQ(StagesOf(unit).CurrentStage, std::optional<int32_t>(2));
    // Held for comparison by identity: the next activation makes its skill from the same config,
    // so the path could not tell the two apart.
    const EntityPtr firstFiller = StagesOf(unit).CurrentRotationSkills.at(0);
    EXPECT_EQ(firstFiller->ConfigPath, std::optional<std::string>("skills/filler"));

    skill->SendEvent(Brevane::ApplySkillEvent(unit, unit));
    EXPECT_EQ(StagesOf(unit).CurrentStage, std::optional<int32_t>(2));
    ASSERT_EQ(StagesOf(unit).CurrentRotationSkills.size(), 1u);
    // Activating the stage the unit is already in still replaces its skills with new entities; an
    // early return for an unchanged stage number would fail here.
    EXPECT_NE(StagesOf(unit).CurrentRotationSkills[0], firstFiller);
    // The replaced skill is marked one-off, just as when the unit moves to a different stage.
    EXPECT_TRUE(firstFiller->Has<Brevane::OneOffSkillComponent>());
}

TEST_F(AIFixture, ChangeAIRotationSkillNeedsItsDescription) {
    Enemy();
    const EntityPtr unit = ActiveUnit("units/staged");
    Activate(unit, 0);
    // The skill without a description goes first, while the unit is in stage 0, so an unwanted
    // change would show. The second skill then moves the same unit to stage 1, which proves the
    // unit could have moved.
    configs->CreateEntity("skills/rotation-to-1-no-description")->SendEvent(Brevane::ApplySkillEvent(unit, unit));
    EXPECT_EQ(StagesOf(unit).CurrentStage, std::optional<int32_t>(0));
    configs->CreateEntity("skills/rotation-to-1")->SendEvent(Brevane::ApplySkillEvent(unit, unit));
    EXPECT_EQ(StagesOf(unit).CurrentStage, std::optional<int32_t>(1));
}

TEST_F(AIFixture, HealthTriggerAtHalfMovesTheBossToStageOne) {
    Enemy();
    const EntityPtr boss = ActiveUnit("units/boss");
    Activate(boss, 0);
    auto hit = [&](float value) {
        auto data = std::make_shared<Brevane::DamageData>(
            std::vector<Brevane::DamageTypeFloatTuple>{{Brevane::DamageType::PURE, value}}, false);
        boss->SendEvent(Brevane::DealDamageEvent({}, data));
    };
    // Damage adds up over the hits: 4000 lost leaves the boss above half, 6000 lost takes it to
    // half or below. With pure damage counted in full, the test therefore needs a full health
    // above 8000 and at most 12000.
    hit(4000.0f);
    EXPECT_EQ(StagesOf(boss).CurrentStage, std::optional<int32_t>(0));
    hit(2000.0f);
    EXPECT_EQ(StagesOf(boss).CurrentStage, std::optional<int32_t>(1));
    EXPECT_EQ(StagesOf(boss).CurrentRotationSkills.at(0)->ConfigPath, std::optional<std::string>("skills/boss-fury"));
}

TEST_F(AIFixture, AutoActivatableUnitStartsWhenItBecomesActive) {
    Enemy();
    // Created straight from the config rather than with ActiveUnit, so the unit can be checked
    // before it is active. Adding the component is then the only trigger; no activation is sent.
    const EntityPtr unit = configs->CreateEntity("units/auto");
    EXPECT_FALSE(StagesOf(unit).CurrentStage);
    unit->Add<Brevane::ActiveComponent>();
    EXPECT_EQ(StagesOf(unit).CurrentStage, std::optional<int32_t>(0));
    EXPECT_TRUE(IsRunning(unit));
    EXPECT_FALSE(Queue(unit).empty());
}

TEST_F(AIFixture, StageNumberOutsideTheListIsRefused) {
    Enemy();
    const EntityPtr unit = ActiveUnit("units/staged");
    Activate(unit, 0);
    // A copy, not a reference, or it would follow the component and the later comparison would
    // prove nothing.
    const auto skillsBefore = StagesOf(unit).CurrentRotationSkills;
    // The unit's stages are 0 to 2, so 3 is the first number past the end and -1 the first below
    // the start.
    for (int32_t stage : {3, -1}) {
        // Cleared for each number, so the logged line must come from this refusal and not from the
        // one before.
        errors.clear();
        Activate(unit, stage);
        EXPECT_EQ(StagesOf(unit).CurrentStage, std::optional<int32_t>(0));
        // Equal entities, not just equal paths: the number has to be checked before the old
        // stage's skills are dropped or rebuilt.
        EXPECT_EQ(StagesOf(unit).CurrentRotationSkills, skillsBefore);
        EXPECT_TRUE(Logged("units/staged"));
    }
    // Without a stage yet, a refused activation starts no rotation.
    const EntityPtr fresh = ActiveUnit("units/staged");
    Activate(fresh, 9);
    EXPECT_FALSE(StagesOf(fresh).CurrentStage);
    // No entry at all, unlike a rotation that started and ended, which keeps its entry so that it
    // cannot start again.
    EXPECT_EQ(Timers().UpdateRoutines.count(fresh), 0u);
}

TEST(UnitStageRecordsTest, AHealthStagePairKeepsAStageOfItsOwn) {
    auto stage = std::make_unique<Brevane::UnitStageData>(
        Brevane::UnitStageData{"boss.phase-two", 1.5f, {"bosses/dummy/skills/slam"}});
    const Brevane::HealthUnitStageDataTuple pair(50, *stage);
    // The source is first changed, then destroyed. A pair that merely referred to it would show
    // the second skill after the change and dangle after the reset.
    stage->RotationSkills.push_back("bosses/dummy/skills/roar");
    stage.reset();
    EXPECT_EQ(pair.HealthPercent, 50);
    EXPECT_EQ(pair.StageData.BossPhraseWhenActivate, "boss.phase-two");
    EXPECT_EQ(pair.StageData.Delay, 1.5f);
    EXPECT_EQ(pair.StageData.RotationSkills, std::vector<std::string>{"bosses/dummy/skills/slam"});
}

} // namespace
} // namespace AITest
