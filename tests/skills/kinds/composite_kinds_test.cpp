/*
 * Checks skills that work by applying other skills named by record path: a fixed list, a list
 * spread over an area, and one entry drawn at random. Apply sends the outer skill its event; the
 * sub-skills are newly made or taken from the entity cache, have to pass their own target rules,
 * and carry the outer skill in their chain of sources. Applied turns what the recorder saw into
 * path@target strings, so order and target are checked together. Target queries are answered
 * through Answer, and draws through scripted integers.
 */
#include <memory>
#include <string>
#include <vector>

#include "battle/battle_field_util.h"
#include "battle/battlefield_components.h"
#include "config/entity_cache/entity_cache_system.h"
#include "platform/random.h"
#include "skills/cast_components.h"
#include "skills/targeting/target_rules.h"
#include "skills/kinds/composite_skill_components.h"
#include "tests/skills/kinds/kinds_fixture.h"

namespace KindsTest {
namespace {

using namespace Brevane;
using Names = std::vector<std::string>;

class CompositeKindsTest : public KindsFixture {
protected:
    void TearDown() override {
        // The scripted integers are global state; left in place, they could decide the draws of a
        // later test.
        Platform::Random::Reset();
        KindsFixture::TearDown();
    }
    // (sub-skill record, target) of every application, in order.
    Names Applied() const {
        Names out;
        for (const auto& a : rec.Applies) out.push_back(a.Path + "@" + NameOf(a.Target));
        return out;
    }
    // Both fields are static, so an answer stays in force after the query that used it. A test
    // that then needs an empty result has to ask for it with Answer({}).
    static void Answer(std::vector<EntityPtr> targets) {
        SkillsTest::SkillsRecorder::answerTargets = true;
        SkillsTest::SkillsRecorder::scriptedTargets = std::move(targets);
    }
    static EntityPtr Multi(const EntityPtr& owner, Names paths) {
        EntityPtr skill = Skill<MultiSkillComponent>("multi", owner);
        skill->Get<MultiSkillComponent>()->SkillsToUse = std::move(paths);
        return skill;
    }
    // With offsets, the area is made of hexes around the target. With an empty list, the targets
    // come from the filters at TargetFiltersPath, or from fixed targets set on the skill.
    static EntityPtr Area(const EntityPtr& owner, Names paths, std::vector<Coord> offsets, bool canTargetAlly = false) {
        EntityPtr skill = Skill<CustomAoeMultiSkillComponent, CustomAoeComponent>("area", owner);
        skill->Get<CustomAoeMultiSkillComponent>()->SkillsToUse = std::move(paths);
        skill->Get<CustomAoeMultiSkillComponent>()->CanTargetAlly = canTargetAlly;
        skill->Get<CustomAoeComponent>()->CubicDeltaCoords = std::move(offsets);
        skill->Get<CustomAoeComponent>()->TargetFiltersPath = "kinds/area-all";
        return skill;
    }
};

TEST_F(CompositeKindsTest, MultiAppliesEachSubSkillOnItsOwnTargetAndSkipsWhatCannotBeApplied) {
    EntityPtr caster = Unit("caster");
    caster->Add<PartyMemberComponent>();
    EntityPtr target = Unit("target");
    EntityPtr chosen = Unit("chosen");
    // Two of the five are left out. sub-empty-only does not accept this target and is passed over
    // without an error; the unknown path logs one error, and the run goes on to sub-c. sub-b looks
    // for its own target, which gives the single query and "chosen".
    EntityPtr multi = Multi(caster, {"kinds/sub-a", "kinds/sub-b", "kinds/sub-empty-only", "kinds/no-such-skill",
                                     "kinds/sub-c"});
    Answer({chosen});
    Apply(multi, nullptr, target); // the chain's unit casts, not the event's caster
    EXPECT_EQ(Applied(), (Names{"kinds/sub-a@target", "kinds/sub-b@chosen", "kinds/sub-c@target"}));
    for (const auto& a : rec.Applies) {
        EXPECT_EQ(a.Caster, caster);
        EXPECT_EQ(KindsRecorder::Names(a.Sources), (Names{"caster", "multi"}));
    }
    ASSERT_EQ(rec.TargetQueries.size(), 1u);
    EXPECT_TRUE(rec.TargetQueries[0].IsCasterRaidMember);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("kinds/no-such-skill"), std::string::npos);

    // B finds nothing: A's effect stands alone. A blow of A and B: A's hit stays.
    rec.Applies.clear();
    Answer({});
    EntityPtr blow = Multi(caster, {"kinds/sub-hit", "kinds/sub-b"});
    Apply(blow, nullptr, target);
    EXPECT_EQ(Applied(), (Names{"kinds/sub-hit@target"}));
    EXPECT_EQ(target->Get<HealthComponent>()->CurrentHealth, 990.0f);

    // No unit in the chain: nothing.
    rec.Applies.clear();
    errors.clear();
    // The caster given to Apply does not stand in for the missing owner, so one error is logged
    // and nothing is applied.
    EntityPtr orphan = Multi(nullptr, {"kinds/sub-a"});
    Apply(orphan, caster, target);
    EXPECT_TRUE(rec.Applies.empty());
    EXPECT_EQ(errors.size(), 1u);
}

TEST_F(CompositeKindsTest, AMultiSkillCastAppliesItsSubSkillsAtTheEndOfItsCast) {
    MakeControllers();
    EntityPtr caster = Unit("caster");
    EntityPtr target = Unit("target");
    EntityPtr multi = Multi(caster, {"kinds/sub-a", "kinds/sub-empty-only"});
    multi->Add<SkillComponent>();
    multi->Add<CanTargetUnitComponent>();
    multi->Add<CastComponent>()->CastDuration = 0.5f;
    Use(multi, caster, target);
    // The checks fall at 0.25 s and 0.75 s, well to either side of the cast's end at 0.5 s, so no
    // exact frame matters.
    Seconds(0.25f);
    EXPECT_TRUE(rec.Applies.empty());
    Seconds(0.5f);
    // The sub-skills' own target rules still hold.
    EXPECT_EQ(Applied(), (Names{"kinds/sub-a@target", "@target"}));
}

TEST_F(CompositeKindsTest, CachedSubSkillsStayAndOthersAreNewAtEachUseAndGoLater) {
    EntityPtr caster = Unit("caster");
    EntityPtr target = Unit("target");
    EntityPtr multi = Multi(caster, {"kinds/sub-cached", "kinds/sub-a"});
    OstrumEcs::EntityCacheSystem::GetStorageOrCreateNew();
    Apply(multi, nullptr, target);
    Apply(multi, nullptr, target); // twice in one frame
    ASSERT_EQ(rec.Applies.size(), 4u);
    EXPECT_EQ(rec.Applies[0].Skill, rec.Applies[2].Skill);
    EXPECT_NE(rec.Applies[1].Skill, rec.Applies[3].Skill);
    const EntityPtr cached = OstrumEcs::EntityCacheSystem::GetFromCacheOrCreate("kinds/sub-cached");
    EXPECT_EQ(cached->Id(), rec.Applies[0].Skill);
    const std::size_t during = OstrumEcs::Ecs::EntitiesCount();
    // Sub-skills made for one use outlive it and are removed within the next frames, so the count
    // is taken before and after stepping.
    Platform::Engine::StepFrames(4, 1.0f / 64.0f);
    EXPECT_EQ(OstrumEcs::Ecs::EntitiesCount(), during - 2); // both uses of sub-a, not the cached one
    EXPECT_TRUE(cached->IsRegistered());
}

TEST_F(CompositeKindsTest, AreaOffsetsReachTheHexesAroundTheTargetAndTheSideRuleFilters) {
    EntityPtr caster = FieldUnit("caster", true);
    EntityPtr foe = FieldUnit("foe", false);
    EntityPtr ally = FieldUnit("ally", true);
    EntityPtr far = FieldUnit("far", false);
    Row({foe, ally, far});
    // Each offset sums to 0, as cube coordinates on a hex grid must. From foe they reach foe
    // itself, then ally one step on; far is two steps away and stays out of both lists.
    const std::vector<Coord> offsets = {{0, 0, 0}, {1, -1, 0}, {-1, 1, 0}}; // the last leaves the field
    Apply(Area(caster, {"kinds/sub-a", "kinds/sub-c"}, offsets), caster, foe);
    EXPECT_EQ(Applied(), (Names{"kinds/sub-a@foe", "kinds/sub-c@foe"}));
    rec.Applies.clear();
    Apply(Area(caster, {"kinds/sub-a", "kinds/sub-c"}, offsets, true), caster, foe);
    EXPECT_EQ(Applied(), (Names{"kinds/sub-a@foe", "kinds/sub-c@foe", "kinds/sub-a@ally", "kinds/sub-c@ally"}));

    // A target off the field: nothing.
    rec.Applies.clear();
    Apply(Area(caster, {"kinds/sub-a"}, offsets, true), caster, Unit("stranger"));
    EXPECT_TRUE(rec.Applies.empty());
    EXPECT_TRUE(errors.empty());
}

TEST_F(CompositeKindsTest, AreaFilterRoadUsesFixedTargetsElseTheFiltersAndGivesItsLevel) {
    EntityPtr caster = Unit("caster");
    caster->Add<PartyMemberComponent>();
    EntityPtr a = Unit("a");
    EntityPtr b = Unit("b");
    EntityPtr area = Area(caster, {"kinds/sub-cached"}, {});
    area->Get<LevelComponent>()->Level = 4;
    // b stands before a, and the applications keep that order, not the order of creation.
    Answer({b, a});
    const std::size_t before = OstrumEcs::Ecs::EntitiesCount();
    Apply(area, caster, nullptr);
    EXPECT_EQ(Applied(), (Names{"kinds/sub-cached@b", "kinds/sub-cached@a"}));
    EXPECT_EQ(OstrumEcs::EntityCacheSystem::GetFromCacheOrCreate("kinds/sub-cached")->Get<LevelComponent>()->Level, 4);
    // The filter entity made for the query is gone (the cache keeps the sub-skill and its storage).
    EXPECT_EQ(OstrumEcs::Ecs::EntitiesCount(), before + 2);

    rec.Applies.clear();
    auto fixed = OstrumEcs::NewComponent<CastTargetDefinitionComponent>();
    fixed->Targets = {a};
    area->AddComponent(fixed);
    // The scripted answer of b and a is still in force, so a alone in the result shows that fixed
    // targets go before the filters.
    Apply(area, caster, nullptr);
    EXPECT_EQ(Applied(), (Names{"kinds/sub-cached@a"}));
}

TEST_F(CompositeKindsTest, ASubSkillKillingAUnitMidAreaLeavesTheRestOfTheAreaAsItStands) {
    EntityPtr caster = FieldUnit("caster", true);
    EntityPtr weak = FieldUnit("weak", false, 5.0f);
    EntityPtr other = FieldUnit("other", false);
    Row({weak, other});
    // The killed hex is visited again last: its empty-hex unit takes nothing.
    Apply(Area(caster, {"kinds/sub-hit", "kinds/sub-a"}, {{0, 0, 0}, {1, -1, 0}, {0, 0, 0}}), caster, weak);
    // sub-hit kills weak, which has 5 health, and an empty unit takes its place, so sub-a is not
    // applied there. other takes both. The third offset meets the replacement and adds nothing.
    EXPECT_EQ(Applied(), (Names{"kinds/sub-hit@weak", "kinds/sub-hit@other", "kinds/sub-a@other"}));
    const EntityPtr replacement = BattleFieldUtil::GetUnitOnField(0, 0);
    ASSERT_TRUE(replacement);
    EXPECT_TRUE(replacement->Has<EmptyUnitComponent>());
    EXPECT_EQ(other->Get<HealthComponent>()->CurrentHealth, 990.0f);
}

TEST_F(CompositeKindsTest, RandomAppliesThePreviousDrawAndShowsTheNext) {
    EntityPtr caster = Unit("caster");
    EntityPtr target = Unit("target");
    EntityPtr random = Skill<RandomSkillComponent>("random", caster);
    random->AddComponent(std::make_shared<SpriteComponent>("random"));
    random->Get<RandomSkillComponent>()->Skills = {"kinds/sub-a", "kinds/sub-b", "kinds/sub-c"};
    // The first use applies entry 0, as nothing is drawn yet, then draws 2 and shows the icon of
    // sub-c. The second applies that sub-c, draws 1 and shows sub-b. The icon thus tells what the
    // next use will apply.
    Platform::Random::ScriptInts({2, 1});
    Apply(random, caster, target);
    EXPECT_EQ(Applied(), (Names{"kinds/sub-a@target"}));
    EXPECT_EQ(random->Get<SpriteComponent>()->SpriteId, "sub-c");
    Apply(random, caster, target);
    EXPECT_EQ(Applied(), (Names{"kinds/sub-a@target", "kinds/sub-c@target"}));
    EXPECT_EQ(random->Get<SpriteComponent>()->SpriteId, "sub-b");
    EXPECT_EQ(KindsRecorder::Names(rec.Applies[1].Sources), (Names{"caster", "random"}));
    EXPECT_TRUE(errors.empty());

    // A drawn entry without an icon keeps the icon shown; an empty list applies nothing.
    random->Get<RandomSkillComponent>()->Skills = {"kinds/sub-spriteless", "kinds/sub-spriteless"};
    // Both entries lack a sprite, so whatever is drawn has no icon to show: one error is logged
    // and the icon from the draw before stays.
    Platform::Random::ScriptInts({0});
    Apply(random, caster, target);
    EXPECT_EQ(random->Get<SpriteComponent>()->SpriteId, "sub-b");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("kinds/sub-spriteless"), std::string::npos);
    random->Get<RandomSkillComponent>()->Skills.clear();
    rec.Applies.clear();
    Apply(random, caster, target);
    EXPECT_TRUE(rec.Applies.empty());
    EXPECT_EQ(errors.size(), 2u);
}

} // namespace
} // namespace KindsTest
