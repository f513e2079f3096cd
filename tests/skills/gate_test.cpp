/*
 * Checks the path of a skill use from request to effect: it is refused at the first check that
 * fails, or it is paid for and then applied or cast. Use sends the request, and the recorder
 * behind rec notes refusals in Restrictions, applications in Applies and the sequence of steps in
 * Order. Controllers are made in SetUp, since the cooldown and cast steps need them. Where the
 * sequence matters the whole Order is compared, so a step that is added, lost or moved shows up.
 */
#include <gtest/gtest.h>

#include <any>

#include "battle/mana_components.h"
#include "skills/cast_components.h"
#include "skills/charges_component.h"
#include "skills/cooldown_components.h"
#include "skills/one_off_skill_component.h"
#include "skills/targeting/target_rules.h"
#include "skills/unit_skill_components.h"
#include "tests/skills/skills_fixture.h"

namespace SkillsTest {
namespace {

using namespace Brevane;
using R = TargetRestrictionTypes;

class GateTest : public SkillsFixture {
protected:
    void SetUp() override {
        SkillsFixture::SetUp();
        MakeControllers();
    }
    static std::shared_ptr<ChargesCountComponent> Charges(int32_t count, int32_t max) {
        auto c = OstrumEcs::NewComponent<ChargesCountComponent>();
        // ChargesCount is left alone: adding the component to a skill sets it from InitialCount.
        c->InitialCount = count;
        c->MaxChargesCount = max;
        return c;
    }
    static void Cooldown(const EntityPtr& skill, float time, float global = 0.0f) {
        auto c = OstrumEcs::NewComponent<CooldownComponent>();
        c->Time = time;
        c->GlobalCooldownTime = global;
        skill->AddComponent(c);
    }
    static void Mana(const EntityPtr& unit, float current) {
        auto mana = OstrumEcs::NewComponent<ManaComponent>();
        mana->CurrentMana = current;
        mana->MaxMana = 100.0f;
        unit->AddComponent(mana);
    }
};

// Silence first, then the cooldown (the global one even with charges), then the target check.
TEST_F(GateTest, RefusalsInOrderReportedForThePlayerUnitOnly) {
    for (bool isPlayer : {true, false}) {
        SetUp();
        auto caster = isPlayer ? PlayerUnit("hero") : Unit("boss");
        auto target = Unit("target");
        auto skill = Skill("skill", caster);
        skill->Add<CanTargetUnitComponent>();
        skill->AddComponent(Charges(2, 2));
        auto silencer = OstrumEcs::Ecs::CreateEntity(std::string("silence-buff"));
        caster->Add<SilenceComponent>()->Sources.Insert(silencer->Id(), silencer);
        // The reasons to refuse are all in place before the first use, and each step lifts just
        // the one it saw reported. The next use then shows which check comes after it.
        skill->Add<GlobalCooldowningComponent>();
        skill->Add<CooldowningComponent>();
        target->Add<DeadComponent>();

        struct Step {
            R Expected;
            std::function<void()> Lift;
        };
        const std::vector<Step> steps = {
            {R::SILENCE, [&] { caster->Get<SilenceComponent>()->Sources.Clear(); }},
            {R::SKILL_ON_CD, [&] { skill->Remove<GlobalCooldowningComponent>(); }},
            // With a charge left a running cooldown does not refuse; the target check does.
            {R::CANT_CAST_ON_DEAD, [&] { target->Remove<DeadComponent>(); }},
        };
        size_t reported = 0;
        for (const Step& step : steps) {
            Use(skill, caster, target);
            EXPECT_TRUE(rec.Applies.empty());
            if (isPlayer) {
                ASSERT_EQ(rec.Restrictions.size(), ++reported);
                const auto& r = rec.Restrictions.back();
                EXPECT_EQ(r.RestrictionType, step.Expected);
                EXPECT_EQ(r.Caster, caster);
                EXPECT_EQ(r.Target, target);
                EXPECT_EQ(r.Skill, skill);
                if (step.Expected == R::SILENCE) {
                    // any_cast to another type would throw, so the type is asserted first. Of the
                    // three refusals only silence carries data, the buff that causes it.
                    ASSERT_EQ(r.RestrictionData.type(), typeid(EntityPtr));
                    EXPECT_EQ(std::any_cast<EntityPtr>(r.RestrictionData), silencer);
                } else {
                    EXPECT_FALSE(r.RestrictionData.has_value());
                }
            }
            step.Lift();
        }
        EXPECT_TRUE(skill->Get<SourceComponent>()->Sources.empty()) << "nothing is paid for a refusal";
        // The normal cooldown is still on the skill, but charges are left, so this use goes
        // through. It adds no report: 3 stay for the player unit, one per step, and 0 for the
        // boss.
        Use(skill, caster, target);
        EXPECT_EQ(rec.Applies.size(), 1u);
        EXPECT_EQ(rec.Restrictions.size(), isPlayer ? steps.size() : 0u) << "a boss is refused silently";
        TearDown();
    }
}

TEST_F(GateTest, CasterlessRefusalByTheTargetCheckIsReportedWhileNoPlayerUnitExists) {
    auto skill = Skill("skill");
    skill->Add<CooldowningComponent>(); // no caster: the cooldown refusal stays silent
    Use(skill, nullptr, Unit("target"));
    EXPECT_TRUE(rec.Restrictions.empty());
    // The cooldown is checked before the target, so it has to go for the next use to reach the
    // target check.
    skill->Remove<CooldowningComponent>();
    Use(skill, nullptr, Unit("target")); // no CanTargetUnitComponent
    ASSERT_EQ(rec.Restrictions.size(), 1u);
    EXPECT_EQ(rec.Restrictions[0].RestrictionType, R::CANT_CAST_ON_UNIT);
    PlayerUnit();
    Use(skill, nullptr, Unit("target"));
    EXPECT_EQ(rec.Restrictions.size(), 1u) << "a player unit exists: the casterless use is not its";
}

// Charge, mana, own cooldown, global cooldown, then the application (or the cast) at once.
TEST_F(GateTest, AcceptedUseIsPaidInOrderBeforeItsEffect) {
    auto caster = Unit("caster");
    Mana(caster, 50.0f);
    auto target = Unit("target");
    auto skill = Skill("skill", caster);
    skill->Add<CanTargetUnitComponent>();
    skill->AddComponent(Charges(2, 2));
    auto cost = OstrumEcs::NewComponent<ManaCostComponent>();
    // 50 mana covers both uses of this skill at 20 each and leaves 10, and the 2 charges cover
    // them too, so neither use is refused for want of either.
    cost->ManaCost = 20;
    skill->AddComponent(cost);
    Cooldown(skill, 5.0f, 1.5f);
    skill->Add<GlobalCooldownTriggerComponent>();
    auto other = Skill("other", caster);
    Cooldown(other, 3.0f, 1.5f);

    Use(skill, caster, target);
    EXPECT_EQ(rec.Order, (std::vector<std::string>{"charges:skill:-1", "mana:caster:-20", "cooldown:skill",
                                                   "global-cooldown:other", "apply:skill"}));
    ASSERT_EQ(rec.Applies.size(), 1u);
    EXPECT_EQ(rec.Applies[0].Sources, (std::vector<EntityPtr>{caster})) << "the caster ends the chain";
    EXPECT_TRUE(skill->Get<SourceComponent>()->Sources.empty()) << "emptied after the application";

    // A charge left and the cooldown running: a charge is spent, the cooldown goes on.
    // The other skill cools for its global length and is left alone.
    rec.Order.clear();
    // No time has passed, so the 5 s cooldown from the first use still runs. It is not started
    // over, which is why "cooldown:skill" is missing from the second list.
    Use(skill, caster, target);
    EXPECT_EQ(rec.Order, (std::vector<std::string>{"charges:skill:-1", "mana:caster:-20", "apply:skill"}));

    // A cast time: paid at the start, applied at the end.
    rec.Order.clear();
    auto slow = Skill("slow", caster);
    slow->Add<CanTargetUnitComponent>();
    slow->Add<CastComponent>()->CastDuration = 0.5f;
    // No cooldown length is set on slow here, yet its start is recorded. The list ends at
    // "cast:slow" at first, as the application waits for the 0.5 s to pass.
    Use(slow, caster, target);
    EXPECT_EQ(rec.Order, (std::vector<std::string>{"cooldown:slow", "cast:slow"}));
    Seconds(0.5f);
    EXPECT_EQ(rec.Order, (std::vector<std::string>{"cooldown:slow", "cast:slow", "apply:slow"}));
}

TEST_F(GateTest, AffectionBuffsHearTheApplicationCasterOutgoingFirstThenTargetIncomingByPriority) {
    auto caster = Unit("caster");
    auto target = Unit("target");
    auto skill = Skill("skill", caster);
    skill->Add<CanTargetUnitComponent>();
    // The caster's incoming buff and the target's outgoing one must stay silent, though their
    // priority 0 is the lowest number here. in3 is created before in1, so hearing in1 first shows
    // that priority decides and not creation order. out5 still comes before both, as the caster's
    // side goes ahead of the target's.
    BuffOn(caster, "in-on-caster", 0)->Add<IncomeAffectionBuffComponent>();
    BuffOn(caster, "out5", 5)->Add<OutcomeAffectionBuffComponent>();
    BuffOn(target, "in3", 3)->Add<IncomeAffectionBuffComponent>();
    BuffOn(target, "in1", 1)->Add<IncomeAffectionBuffComponent>();
    BuffOn(target, "out-on-target", 0)->Add<OutcomeAffectionBuffComponent>();

    Use(skill, caster, target);
    EXPECT_EQ(rec.Order, (std::vector<std::string>{"cooldown:skill", "affect:out5", "affect:in1", "affect:in3",
                                                   "apply:skill"}));
}

TEST_F(GateTest, OneOffSkillIsMarkedUsedAndARemovedSkillIgnoresUses) {
    auto caster = Unit("caster");
    auto target = Unit("target");
    auto skill = Skill("once", caster);
    skill->Add<CanTargetUnitComponent>();
    skill->Add<OneOffSkillComponent>();
    Use(skill, caster, target);
    EXPECT_TRUE(skill->Get<OneOffSkillComponent>()->IsUsed);

    // skill still points at the entity after its removal, so a use can be sent to it and has to
    // come to nothing.
    OstrumEcs::Ecs::RemoveEntity(skill);
    rec.Applies.clear();
    Use(skill, caster, target);
    EXPECT_TRUE(rec.Applies.empty());
}

} // namespace
} // namespace SkillsTest
