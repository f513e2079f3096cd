/*
 * Checks the critical-hit roll, the chain of sources handed from parent to child, and the marker
 * that a player's unit passes to its skills. The crit tests reset the random platform, script the
 * draws, make the call and then compare both the damage and the number of draws used. The chain
 * and marker tests script no draws; they build small entities by hand and read their components
 * back. In those tests the order in which components are added is part of what is checked.
 */
#include "battle/crit_utils.h"
#include "battle/hit_modifier_components.h"
#include "battle/self_component.h"
#include "battle/source_utils.h"
#include "skills/skill_components.h"
#include "vitals_fixture.h"

namespace BattleTest {
namespace {

using Brevane::CritUtils;
using Brevane::DamageData;
using Brevane::DamageType;
using Brevane::DamageTypeFloatTuple;
using Entries = std::vector<DamageTypeFloatTuple>;

class CritTest : public VitalsFixture {
protected:
    static EntityPtr WithCrit(float chance, float power) {
        auto e = OstrumEcs::Ecs::CreateEntity(std::string("crit"));
        auto crit = e->Add<Brevane::CritComponent>();
        crit->CritChance = chance;
        crit->CritPower = power;
        return e;
    }
};

// The roll passes at 100 or more without a draw, else when the draw from [0, 100] does not exceed it.
TEST_F(CritTest, PercentChanceAgainstScriptedDraws) {
    // With chance 30, a draw of 30.0 still crits and turns -40 into -80 at power 2, while 30.01
    // leaves -40. Chance 0 can still crit on a draw of exactly 0, but -5 cannot.
    struct Case {
        float chance;
        std::optional<float> draw; // none: no draw may be made
        bool crit;
    } cases[] = {
        {0, 0.0f, true},       {0, 0.001f, false},   {100, std::nullopt, true}, {150, std::nullopt, true},
        {30, 30.0f, true},     {30, 30.01f, false},  {30, 100.0f, false},       {-5, 0.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "chance " << c.chance);
        Platform::Random::Reset();
        // For 100 and 150 nothing is scripted, because the roll must succeed without asking for a
        // number.
        if (c.draw) Platform::Random::ScriptFloats({*c.draw});
        auto data = std::make_shared<DamageData>(Entries{{DamageType::HEALTH, -40}}, false);
        auto out = CritUtils::ApplyCrit(data, WithCrit(c.chance, 2));
        // The entries are rewritten in place, so the checks below can read the pointer that was
        // passed in.
        EXPECT_EQ(out, data) << "the same object";
        EXPECT_EQ(data->IsCrit, c.crit);
        EXPECT_EQ(data->Damages[0].Value, c.crit ? -80.0f : -40.0f);
        EXPECT_EQ(Platform::Random::ScriptedLeft(), 0u);
        EXPECT_EQ(Platform::Random::DrawCount(), c.draw ? 1u : 0u);
    }
}

TEST_F(CritTest, WithoutCritComponentNothingIsRolled) {
    Platform::Random::Reset();
    auto data = std::make_shared<DamageData>(DamageType::FIRE, 10.0f);
    CritUtils::ApplyCrit(data, nullptr);
    // A null entity and an entity that lacks the component are separate paths, and both must leave
    // the hit alone.
    CritUtils::ApplyCrit(data, OstrumEcs::Ecs::CreateEntity(std::string("plain")));
    EXPECT_FALSE(data->IsCrit);
    EXPECT_EQ(Platform::Random::DrawCount(), 0u);
}

TEST_F(CritTest, CasterAndSkillSumTheirChanceAndPowerInOneRoll) {
    struct Case {
        const char* name;
        // An empty caster becomes a null pointer, but an empty skill becomes a real entity without
        // crit. Chances and powers add up: 10 + 5 = 15 and 1.5 + 0.5 = 2. A missing caster gives
        // chance 0 and power 1, so a skill with power 1 reaches 2, whereas a skill without crit
        // adds nothing to a caster's 3.
        std::optional<std::pair<float, float>> caster, skill;
        float draw;
        bool crit;
        float power;
    } cases[] = {
        {"both", std::pair{10.0f, 1.5f}, std::pair{5.0f, 0.5f}, 15.0f, true, 2.0f},
        {"both, draw above the sum", std::pair{10.0f, 1.5f}, std::pair{5.0f, 0.5f}, 15.5f, false, 2.0f},
        {"caster without crit counts power 1", std::nullopt, std::pair{20.0f, 1.0f}, 20.0f, true, 2.0f},
        {"skill without crit", std::pair{50.0f, 3.0f}, std::nullopt, 49.0f, true, 3.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EntityPtr caster = c.caster ? WithCrit(c.caster->first, c.caster->second) : nullptr;
        EntityPtr skill = c.skill ? WithCrit(c.skill->first, c.skill->second)
                                  : OstrumEcs::Ecs::CreateEntity(std::string("skill"));
        Platform::Random::Reset();
        Platform::Random::ScriptFloats({c.draw});
        float power = 0;
        EXPECT_EQ(CritUtils::IsCrit(caster, skill, power), c.crit);
        // The summed power is written even when the roll fails, as in the 15.5 case.
        EXPECT_FLOAT_EQ(power, c.power);

        // There is no reset here, so the draw made by IsCrit stays in the count and the total
        // below is two.
        Platform::Random::ScriptFloats({c.draw});
        // One heal and one damage entry show that the factor applies to both signs: at power 2
        // they become -20 and 8.
        auto data = std::make_shared<DamageData>(Entries{{DamageType::HEALTH, -10}, {DamageType::FIRE, 4}}, false);
        CritUtils::ApplyCrit(data, caster, skill);
        EXPECT_EQ(data->IsCrit, c.crit);
        EXPECT_FLOAT_EQ(data->Damages[0].Value, c.crit ? -10 * c.power : -10);
        EXPECT_FLOAT_EQ(data->Damages[1].Value, c.crit ? 4 * c.power : 4);
        EXPECT_EQ(Platform::Random::DrawCount(), 2u) << "one roll per call";
    }
    // With both entities null this overload throws, unlike the two-argument form, which accepts a
    // null entity.
    EXPECT_THROW(CritUtils::ApplyCrit(std::make_shared<DamageData>(), nullptr, nullptr), std::invalid_argument);
}

class SourceAndSelfTest : public VitalsFixture {};

TEST_F(SourceAndSelfTest, AChildChainIsTheParentsChainFollowedByTheParent) {
    auto unit = OstrumEcs::Ecs::CreateEntity(std::string("unit"));
    auto skill = OstrumEcs::Ecs::CreateEntity(std::string("skill"));
    skill->Add<Brevane::SourceComponent>();
    auto buff = OstrumEcs::Ecs::CreateEntity(std::string("buff"));
    // The child needs its SourceComponent before the call; the last check shows that a child
    // without one raises EcsError.
    buff->Add<Brevane::SourceComponent>();

    Brevane::SourceUtils::SetSourceToChild(unit, skill); // the unit has no chain of its own
    EXPECT_EQ(skill->Get<Brevane::SourceComponent>()->Sources, (std::vector<EntityPtr>{unit}));
    Brevane::SourceUtils::SetSourceToChild(skill, buff);
    EXPECT_EQ(buff->Get<Brevane::SourceComponent>()->Sources, (std::vector<EntityPtr>{unit, skill}));

    skill->Get<Brevane::SourceComponent>()->Sources.clear();
    EXPECT_EQ(buff->Get<Brevane::SourceComponent>()->Sources.size(), 2u) << "the parent's list is not shared";

    auto bare = OstrumEcs::Ecs::CreateEntity(std::string("bare"));
    EXPECT_THROW(Brevane::SourceUtils::SetSourceToChild(skill, bare), OstrumEcs::EcsError);
}

TEST_F(SourceAndSelfTest, ThePlayersUnitMarksTheSkillsOfItsGroup) {
    for (bool self : {true, false}) {
        SCOPED_TRACE(self ? "player's unit" : "enemy");
        auto unit = OstrumEcs::Ecs::CreateEntity(std::string("unit"));
        auto group = unit->Add<Brevane::SkillsGroupComponent>();
        std::vector<EntityPtr> skills;
        for (int i = 0; i < 3; ++i) {
            auto skill = OstrumEcs::Ecs::CreateEntity(std::string("skill"));
            // The skills join the group before the unit is marked, which is what lets the marker
            // reach them.
            skill->AddComponent(group->CloneAsChildOf());
            skills.push_back(skill);
        }
        unit->Add<Brevane::UnitComponent>();
        // The enemy pass leaves out only this step, so a marker found on a skill can come from
        // nothing else.
        if (self) unit->Add<Brevane::SelfComponent>();
        for (const auto& s : skills) EXPECT_EQ(s->Has<Brevane::SelfComponent>(), self);

        auto late = OstrumEcs::Ecs::CreateEntity(std::string("late skill"));
        late->AddComponent(group->CloneAsChildOf());
        EXPECT_FALSE(late->Has<Brevane::SelfComponent>()) << "skills joining later are not marked here";
    }
}

} // namespace
} // namespace BattleTest
