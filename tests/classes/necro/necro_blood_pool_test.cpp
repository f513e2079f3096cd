#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "ai/boss_components.h"
#include "battle/armor_component.h"
#include "classes/necro/necro_perk_components.h"
#include "classes/necro/necro_skills.h"
#include "classes/shaman/totem_component.h"
#include "tests/classes/necro/necro_fixture.h"

namespace NecroTest {
namespace {

using namespace Brevane;
using PriestTest::Changed;

constexpr const char* SKELETON = "units/necro-skeleton/unit";

std::string Number(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

// One blood pool cast by the Necro (power 100) on a field that always holds, besides the Necro
// and a party member a: the boss, a dead member, an empty hex, a totem and a living unit outside
// the party. The pool's factors: -1 plain, -0.5 per skeleton, -0.25 per pair (counted twice).
struct Case {
    const char* name;
    int skeletons = 0;
    bool firstSkeletonPerk = false;
    float skeletonArmor = 0.0f;
    // Heals dealt, in the field's order.
    const char* dealt;
    // The sacrifice, as health changes.
    const char* sacrificed;
    // The skeletons' health afterwards.
    const char* skeletonHealth;
};

class NecroBloodPoolTable : public NecroFixture, public ::testing::WithParamInterface<Case> {};

TEST_P(NecroBloodPoolTable, HealsTheFieldButTheBossAndTotemsThenSacrificesTheSkeletons) {
    const Case& c = GetParam();
    EntityPtr necro = Hero("necro", 100);
    if (c.firstSkeletonPerk) necro->Add<FirstSkeletonPerkComponent>();
    Member("a", 500.0f);
    Unit("boss", 500.0f)->Add<BossComponent>();
    Member("dead", 0.0f)->Add<DeadComponent>();
    errors.clear(); // the battle's end check finds no battle in this fixture
    Unit("hex")->Add<EmptyUnitComponent>();
    EntityPtr totem = Member("totem", 500.0f);
    totem->Add<TotemComponent>();
    Unit("stranger", 500.0f);
    // A skeleton of another record counts for nothing.
    EntityPtr other = Member("other", 500.0f);
    other->Add<SkeletonComponent>();
    other->ConfigPath = "units/necro-golem/unit";
    std::vector<EntityPtr> skeletons;
    for (int i = 0; i < c.skeletons; ++i) {
        EntityPtr skeleton = Member("skel" + std::to_string(i + 1));
        skeleton->Add<SkeletonComponent>();
        skeleton->ConfigPath = SKELETON;
        if (c.skeletonArmor > 0.0f) skeleton->AddComponent(std::make_shared<ArmorComponent>())->ArmorPercent = c.skeletonArmor;
        skeletons.push_back(skeleton);
    }
    EntityPtr skill = HealSkill<BloodPoolSkillComponent>("pool", necro, -1.0f);
    auto& pool = *skill->Get<BloodPoolSkillComponent>();
    pool.HealPerSummon = -0.5f;
    pool.BonusHealPerSummon = -0.25f;
    pool.SkeletonConfig = SKELETON;
    // The target plays no part.
    Apply(skill, necro, totem);

    std::string told;
    for (const PriestTest::Dealt& d : dealt)
        told += (told.empty() ? "" : " ") + d.Unit + ":" + Number(d.Damages.at(0).Value) + (d.IsCrit ? "!" : "");
    EXPECT_EQ(told, c.dealt);
    std::string sacrifice;
    for (const Changed& change : changed) {
        if (change.HPDelta > -1000.0f) continue; // the heals' own changes
        sacrifice += (sacrifice.empty() ? "" : " ") + change.Unit + ":" + Number(change.HPDelta) +
                     (change.IsCrit ? "!" : "") + (change.IsVisual ? " visual" : "") + " sources=[";
        for (const std::string& source : change.Sources) sacrifice += source + ";";
        sacrifice += "]";
    }
    EXPECT_EQ(sacrifice, c.sacrificed);
    std::string health;
    for (const EntityPtr& skeleton : skeletons)
        health += (health.empty() ? "" : " ") + PriestTest::NameOf(skeleton) + "=" +
                  Number(skeleton->Get<HealthComponent>()->CurrentHealth);
    EXPECT_EQ(health, c.skeletonHealth);
    for (const std::string& error : errors) ADD_FAILURE() << error;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NecroBloodPoolTable,
    ::testing::Values(
        Case{.name = "noSkeleton", .dealt = "necro:-100 a:-100 stranger:-100 other:-100", .sacrificed = "",
             .skeletonHealth = ""},
        // The perk needs two skeletons: the only one goes all the same.
        Case{.name = "oneWithThePerk", .skeletons = 1, .firstSkeletonPerk = true,
             .dealt = "necro:-150 a:-150 stranger:-150 other:-150 skel1:-150",
             .sacrificed = "skel1:-1500 visual sources=[]", .skeletonHealth = "skel1=0"},
        // -1 + 3 × -0.5 + 6 × -0.25: all three count and are healed, the first is spared.
        Case{.name = "threeWithThePerk", .skeletons = 3, .firstSkeletonPerk = true,
             .dealt = "necro:-400 a:-400 stranger:-400 other:-400 skel1:-400 skel2:-400 skel3:-400",
             .sacrificed = "skel2:-1500 visual sources=[] skel3:-1500 visual sources=[]",
             .skeletonHealth = "skel1=1000 skel2=0 skel3=0"},
        Case{.name = "twoWithoutThePerk", .skeletons = 2,
             .dealt = "necro:-250 a:-250 stranger:-250 other:-250 skel1:-250 skel2:-250",
             .sacrificed = "skel1:-1500 visual sources=[] skel2:-1500 visual sources=[]",
             .skeletonHealth = "skel1=0 skel2=0"},
        // Armor cuts damage, never the sacrifice: a skeleton that kept 250 would count again.
        Case{.name = "armoredSkeleton", .skeletons = 1, .skeletonArmor = 50.0f,
             .dealt = "necro:-150 a:-150 stranger:-150 other:-150 skel1:-150",
             .sacrificed = "skel1:-1500 visual sources=[]", .skeletonHealth = "skel1=0"}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

} // namespace
} // namespace NecroTest
