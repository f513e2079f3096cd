// The counter buffs: a hit, a skill, or the same skill twice sets off a further skill.
#include <string>
#include <vector>

#include "skills/skill_components.h"
#include "tests/buffs/catalogue/hit_buffs_fixture.h"

namespace CatalogueTest {
namespace {

using namespace Brevane;
using DT = DamageType;

class CounterBuffs : public HitBuffsFixture {
protected:
    EntityPtr SkillOf(const std::string& record) { return configs->CreateEntity(record); }
    static void Apply(const EntityPtr& buff, const EntityPtr& skill, const EntityPtr& caster, const EntityPtr& target) {
        buff->SendEvent(AffectApplySkillEvent(skill, caster, target));
    }
};

TEST_F(CounterBuffs, CounterDamageAnswersAHitCarryingItsType) {
    auto owner = LivingUnit("owner");
    auto attacker = LivingUnit("attacker");
    auto buff = Buff("counter-damage-fire", {LivingUnit("placer")});
    Join(buff, owner);

    Affect(buff, {{DT::STORM, 40}}, {attacker});
    EXPECT_TRUE(uses.empty()) << "no FIRE entry";
    auto hit = Affect(buff, {{DT::STORM, 40}, {DT::FIRE, 0}}, {attacker});
    EXPECT_EQ(EntriesText(hit->Damages), "STORM:40,FIRE:0") << "the hit is not changed";
    ASSERT_EQ(uses.size(), 1u) << "any FIRE entry counts";
    EXPECT_EQ(uses[0].Skill, "skills/counter");
    EXPECT_EQ(uses[0].Caster, attacker);
    EXPECT_EQ(uses[0].Target, owner) << "the owner is the fallback target";
    EXPECT_EQ(uses[0].Sources, (std::vector<EntityPtr>{buff->Get<SourceComponent>()->Sources[0], buff}));

    // A sub-skill's hit is ignored; a hit with no unit behind it has no caster.
    auto sub = SkillOf("skills/strike");
    sub->Add<SubSkillComponent>();
    Affect(buff, {{DT::FIRE, 10}}, {attacker, sub});
    Affect(buff, {{DT::FIRE, 10}}, {});
    EXPECT_EQ(uses.size(), 1u);
}

TEST_F(CounterBuffs, CounterDamageOfTheOwnerCountersSubSkillsToo) {
    auto owner = LivingUnit("owner");
    auto buff = Buff("counter-damage-self");
    Join(buff, owner);
    auto sub = SkillOf("skills/strike");
    sub->Add<SubSkillComponent>();
    Affect(buff, {{DT::FIRE, 10}}, {sub}); // no unit behind it: the owner casts anyway
    ASSERT_EQ(uses.size(), 1u);
    EXPECT_EQ(uses[0].Caster, owner);
    EXPECT_EQ(uses[0].Target, owner);
}

TEST_F(CounterBuffs, CounterSpellMarksTheTriggerWhileItsSkillIsUsed) {
    auto owner = LivingUnit("owner");
    auto placer = LivingUnit("placer");
    auto enemy = LivingUnit("enemy");
    HitsRecorder::watched = enemy;
    auto buff = Buff("counter-spell-self", {placer});
    Join(buff, owner);

    Apply(buff, SkillOf("skills/strike"), enemy, enemy);
    ASSERT_EQ(uses.size(), 1u);
    EXPECT_EQ(uses[0].Caster, placer);
    EXPECT_EQ(uses[0].Target, owner);
    EXPECT_TRUE(uses[0].TriggerMarked);
    EXPECT_FALSE(enemy->Has<CounterUnitTriggerMarkerComponent>()) << "taken away after the use";

    // An area skill places no marker but still sets the counter off; a sub-skill does not.
    auto area = SkillOf("skills/strike");
    area->Add<CustomAoeComponent>();
    Apply(buff, area, enemy, enemy);
    ASSERT_EQ(uses.size(), 2u);
    EXPECT_FALSE(uses[1].TriggerMarked);
    auto sub = SkillOf("skills/strike");
    sub->Add<SubSkillComponent>();
    Apply(buff, sub, enemy, enemy);
    EXPECT_EQ(uses.size(), 2u);

    // Aimed by its own filters, which find nobody: nothing is used. Without a placing unit, nothing.
    auto ai = Buff("counter-spell-ai", {placer});
    Join(ai, LivingUnit("owner2"));
    Apply(ai, SkillOf("skills/strike"), enemy, enemy);
    auto orphan = Buff("counter-spell-self", {});
    Join(orphan, LivingUnit("owner3"));
    Apply(orphan, SkillOf("skills/strike"), enemy, enemy);
    EXPECT_EQ(uses.size(), 2u);
}

TEST_F(CounterBuffs, RepeatCounterFiresOnTheSecondOfTwoInARow) {
    // "sub" stands for the bolt applied as a sub-skill.
    struct Case {
        std::vector<const char*> skills;
        int counters;
        bool placedByAUnit = true;
    };
    const std::vector<Case> cases = {
        {{"skills/strike", "skills/strike", "skills/strike", "skills/strike"}, 2},
        {{"skills/strike", "skills/bolt", "skills/strike"}, 0},
        {{"skills/strike", "skills/strike", "skills/bolt", "skills/bolt"}, 2},
        // A sub-skill neither counts nor breaks the run.
        {{"skills/strike", "sub", "skills/strike"}, 1},
        {{"sub", "sub"}, 0},
        // Nobody to use the counter skill.
        {{"skills/strike", "skills/strike"}, 0, false},
    };
    for (const auto& c : cases) {
        uses.clear();
        auto owner = LivingUnit("owner");
        auto buff = Buff("repeat-counter", c.placedByAUnit ? std::vector<EntityPtr>{LivingUnit("placer")}
                                                           : std::vector<EntityPtr>{});
        Join(buff, owner);
        auto target = LivingUnit("target");
        for (const std::string path : c.skills) {
            const EntityPtr skill = SkillOf(path == "sub" ? "skills/bolt" : path);
            if (path == "sub") skill->Add<SubSkillComponent>();
            Apply(buff, skill, owner, target);
        }
        EXPECT_EQ(static_cast<int>(uses.size()), c.counters) << c.skills.size();
        for (const auto& use : uses) EXPECT_EQ(use.Target, target);
    }
}

TEST_F(CounterBuffs, ACounterSkillPassingBackThroughItsBuffCountersOnce) {
    auto owner = LivingUnit("owner");
    auto enemy = LivingUnit("enemy");
    auto spell = Buff("counter-spell-self", {LivingUnit("placer")});
    auto damage = Buff("counter-damage-self");
    Join(spell, owner);
    Join(damage, owner);
    // Both buffs are asked again by every skill used: each would set the other off, and itself.
    HitsRecorder::echoBuffs = {spell, damage};
    Apply(spell, SkillOf("skills/strike"), enemy, owner);
    // The counter spell's skill sets off the counter damage once; neither goes round again.
    EXPECT_EQ(uses.size(), 2u);
    EXPECT_EQ(HitsRecorder::echoDepth, 0);

    // Once the use is over the buff answers again.
    HitsRecorder::echoBuffs.clear();
    uses.clear();
    Apply(spell, SkillOf("skills/strike"), enemy, owner);
    EXPECT_EQ(uses.size(), 1u);
}

} // namespace
} // namespace CatalogueTest
