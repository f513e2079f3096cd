#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/hit_modifier_components.h"
#include "battle/unit_class.h"
#include "classes/necro/necro_perk_components.h"
#include "classes/necro/necro_skills.h"
#include "classes/shaman/totem_component.h"
#include "meta/unit_class_components.h"
#include "tests/classes/necro/necro_fixture.h"

namespace NecroTest {
namespace {

using namespace Brevane;

// One blood heal on a party of the Necro, four members a to d and the boss, each at 1000 of 1000
// unless the case says otherwise. The base heal is power × factor; the cost is the (critical)
// heal times the blood factor.
struct Case {
    const char* name;
    int32_t power = 100;
    float spellFactor = -1.0f;
    float bloodFactor = -0.5f;
    const char* target = "a"; // "necro", a member, or "totem" (outside the unit list)
    bool crit = false;        // the caster's critical chance is 100 % at power 2
    std::vector<float> golems; // their health, with the sacrifice perk
    std::optional<float> equalBlood;
    bool runeTarget = false;
    bool deadTarget = false;
    float bHealth = 1000.0f;
    float aHealth = 1000.0f;
    float bossHealth = 1000.0f;
    // What was dealt, in order: unit:value, "!" when critical.
    const char* dealt;
    // Health afterwards, when the case looks at it (the health pipeline rounds each change).
    const char* health = "";
};

std::string Number(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

class NecroBloodHealTable : public NecroFixture, public ::testing::WithParamInterface<Case> {};

TEST_P(NecroBloodHealTable, HealsTheTargetAndTheOtherPartyMembersPayTheirShare) {
    const Case& c = GetParam();
    EntityPtr necro = Hero("necro", c.power);
    EntityPtr a = Member("a", c.aHealth);
    EntityPtr b = Member("b", c.bHealth);
    EntityPtr cUnit = Member("c");
    EntityPtr d = Member("d");
    EntityPtr boss = Unit("boss", c.bossHealth);
    std::vector<EntityPtr> golems;
    for (size_t i = 0; i < c.golems.size(); ++i) {
        // Golems outside the unit list: what they pay shows in their health alone.
        EntityPtr golem = OstrumEcs::Ecs::CreateEntity("golem" + std::to_string(i + 1));
        golem->AddComponent(std::make_shared<HealthComponent>(std::optional<float>(c.golems[i]), 1000.0f, 1000.0f));
        golem->Add<SourceComponent>();
        golem->Add<ActiveComponent>();
        golem->Add<GolemComponent>();
        golems.push_back(golem);
    }
    if (!c.golems.empty()) necro->Add<GolemSacrificePerkComponent>();
    if (c.crit) {
        auto crit = OstrumEcs::NewComponent<CritComponent>();
        crit->CritChance = 100.0f;
        crit->CritPower = 2.0f;
        necro->AddComponent(crit);
    }
    if (c.equalBlood) necro->AddComponent(std::make_shared<EqualBloodPerkComponent>())->Factor = *c.equalBlood;
    if (c.runeTarget) a->AddComponent(std::make_shared<UnitClassComponent>())->UnitClass = UnitClass::Rune_1;
    if (c.deadTarget) {
        a->Add<DeadComponent>();
        errors.clear(); // the battle's end check finds no battle in this fixture
    }
    EntityPtr target = std::string(c.target) == "necro" ? necro : std::string(c.target) == "a" ? a : nullptr;
    if (!target) {
        target = Unit("totem");
        target->Add<TotemComponent>();
    }

    EntityPtr skill = HealSkill<NecroSimpleSkillComponent>("blood", necro, c.spellFactor);
    skill->Get<NecroSimpleSkillComponent>()->DamageFactor = c.bloodFactor;
    Apply(skill, necro, target);

    std::string told;
    for (const Dealt& d : dealt)
        told += (told.empty() ? "" : " ") + d.Unit + ":" + Number(d.Damages.at(0).Value) + (d.IsCrit ? "!" : "");
    EXPECT_EQ(told, c.dealt);
    if (*c.health) {
        std::string health;
        for (const EntityPtr& unit : {necro, a, b, cUnit, d, boss})
            health += (health.empty() ? "" : " ") + PriestTest::NameOf(unit) + "=" +
                      Number(unit->Get<HealthComponent>()->CurrentHealth);
        for (const EntityPtr& golem : golems)
            health += " " + PriestTest::NameOf(golem) + "=" + Number(golem->Get<HealthComponent>()->CurrentHealth);
        EXPECT_EQ(health, c.health);
    }
    EXPECT_TRUE(errors.empty()) << errors.front();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NecroBloodHealTable,
    ::testing::Values(
        // k = 1: the caster is healed and pays nothing; n - 1 = 5 share, the boss among them.
        Case{.name = "self", .target = "necro", .dealt = "necro:-100 a:10 b:10 c:10 d:10"},
        // n = 6, k = 2: a quarter each for b, c and d; the boss counts and never pays.
        Case{.name = "other", .dealt = "a:-100 b:12.5 c:12.5 d:12.5",
             .health = "necro=1000 a=1000 b=988 c=988 d=988 boss=1000"},
        // A cost of 4 × 0.9 shared by four: 0.9 each is dealt to nobody, 0.91 is.
        Case{.name = "share0_9", .power = 4, .bloodFactor = -0.9f, .dealt = "a:-4"},
        Case{.name = "share0_91", .power = 4, .bloodFactor = -0.91f, .dealt = "a:-4 b:0.91 c:0.91 d:0.91"},
        Case{.name = "outsideTarget", .target = "totem", .dealt = "a:12.5 b:12.5 c:12.5 d:12.5"},
        Case{.name = "crit", .crit = true, .dealt = "a:-200! b:25! c:25! d:25!"},
        // The golem pays 30 of 100; the rest is no longer critical.
        Case{.name = "critAfterGolem", .crit = true, .golems = {30.0f}, .dealt = "a:-200! b:17.5 c:17.5 d:17.5",
             .health = "necro=1000 a=1000 b=983 c=983 d=983 boss=1000 golem1=0"},
        // The common ratio is 4800 / 6000: everyone, the boss too, set to 800 before the heal.
        Case{.name = "equalBlood", .equalBlood = 1.0f, .aHealth = 200.0f, .bossHealth = 600.0f,
             .dealt = "a:-100 b:12.5 c:12.5 d:12.5",
             .health = "necro=800 a=900 b=788 c=788 d=788 boss=800"},
        Case{.name = "equalBloodOnRune", .equalBlood = 1.0f, .runeTarget = true, .aHealth = 200.0f,
             .bossHealth = 600.0f, .dealt = "",
             .health = "necro=800 a=800 b=800 c=800 d=800 boss=800"},
        Case{.name = "golems", .golems = {30.0f, 100.0f}, .dealt = "a:-100",
             .health = "necro=1000 a=1000 b=1000 c=1000 d=1000 boss=1000 golem1=0 golem2=80"},
        // Nothing at all, not even equal blood.
        Case{.name = "deadTarget", .equalBlood = 1.0f, .deadTarget = true, .aHealth = 200.0f, .dealt = "",
             .health = "necro=1000 a=200 b=1000 c=1000 d=1000 boss=1000"},
        // b dies of its share; c and d pay after it all the same.
        Case{.name = "payerKilled", .bHealth = 5.0f, .dealt = "a:-100 b:12.5 c:12.5 d:12.5",
             .health = "necro=1000 a=1000 b=0 c=988 d=988 boss=1000"}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// Neither the caster nor the target in the list, two members listed: n - k = 0 defines no share;
// logged, nobody pays.
TEST_F(NecroFixture, BloodHealWithNobodyToShareTheCostCostsNobodyAnything) {
    std::vector<std::string> infos;
    Platform::Log::SetSink([&](Platform::LogLevel level, std::string_view line) {
        if (level == Platform::LogLevel::Info) infos.emplace_back(line);
        if (level == Platform::LogLevel::Error) errors.emplace_back(line);
    });
    EntityPtr necro = Hero("necro", 100);
    necro->Remove<ActiveComponent>();
    Member("a");
    Member("b");
    EntityPtr totem = Unit("totem");
    totem->Add<TotemComponent>();
    EntityPtr skill = HealSkill<NecroSimpleSkillComponent>("blood", necro, -1.0f);
    skill->Get<NecroSimpleSkillComponent>()->DamageFactor = -0.5f;
    Apply(skill, necro, totem);
    EXPECT_TRUE(dealt.empty());
    EXPECT_TRUE(errors.empty());
    ASSERT_EQ(infos.size(), 1u);
    EXPECT_NE(infos[0].find("nobody pays"), std::string::npos) << infos[0];
}

// A listed unit without health to measure takes no part in equal blood; the others are evened out
// among themselves.
TEST_F(NecroFixture, EqualBloodLeavesOutAUnitWithoutMaximumHealth) {
    EntityPtr necro = Hero("necro", 100);
    necro->AddComponent(std::make_shared<EqualBloodPerkComponent>())->Factor = 1.0f;
    EntityPtr a = Member("a", 200.0f);
    EntityPtr hollow = Member("hollow", 0.0f, 0.0f);
    EntityPtr skill = HealSkill<NecroSimpleSkillComponent>("blood", necro, -1.0f);
    skill->Get<NecroSimpleSkillComponent>()->DamageFactor = 0.0f;
    Apply(skill, necro, a);
    EXPECT_EQ(necro->Get<HealthComponent>()->CurrentHealth, 600.0f);
    EXPECT_EQ(a->Get<HealthComponent>()->CurrentHealth, 700.0f);
    EXPECT_EQ(hollow->Get<HealthComponent>()->CurrentHealth, 0.0f);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

} // namespace
} // namespace NecroTest
