// The Priest dispel's perk buffs and recover.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "buffs/buff_rule_components.h"
#include "buffs/buff_stack_components.h"
#include "classes/priest/priest_perk_components.h"
#include "classes/priest/priest_shield_dispel_recover_skills.h"
#include "skills/kinds/dispel_mana_skill_components.h"
#include "tests/classes/priest/priest_support_fixture.h"
#include "presentation/description_events.h"
#include "tests/support/plain_description.h"

namespace PriestSupportTest {
namespace {

using namespace Brevane;
using P = MultiLanguage::TextParameter;

// Covers two priest skills: a dispel whose perks put extra buffs on the target, and a recovery
// that buffs its caster. The tests send an apply event and look at the buffs' records, slots and
// source chains, or send a description request and look at the key and parameters that come back.
// Perk components are added to the skills inside the tests, so the plain skill and the extended
// one can be compared. Slots matter throughout: a buff carries one only under certain conditions.
class PriestDispel : public PriestSupportFixture {
protected:
    void SetUp() override {
        PriestSupportFixture::SetUp();
        // An odd power gives the description test a product with a fraction, which makes the
        // truncation visible.
        priest = Hero("priest", 101);
        ally = Member("ally");
        dispel = Skill<PriestDispelSkillComponent>("dispel", priest);
        auto data = OstrumEcs::NewComponent<DispelSkillComponent>();
        data->DispelPower = 2;
        dispel->AddComponent(data);
    }
    // Adds both perk components to the dispel itself. The two records differ, so the order of the
    // resulting buffs can be read from their paths.
    void WithPerks() {
        auto shield = OstrumEcs::NewComponent<PriestDispelSkillShieldComponent>();
        shield->BuffConfigPath = "shields/plain";
        dispel->AddComponent(shield);
        auto bonus = OstrumEcs::NewComponent<PriestDispelBonusHealComponent>();
        bonus->BuffConfigPath = "marker-buff";
        dispel->AddComponent(bonus);
    }
    std::vector<std::string> Given(const EntityPtr& unit) {
        std::vector<std::string> out;
        // Buffs are listed by record path, so a buff looked at here must have been made from one;
        // an empty path can't be dereferenced.
        for (const EntityPtr& buff : BuffsUtils::GetBuffs(unit)) out.push_back(*buff->ConfigPath);
        return out;
    }
    EntityPtr priest, ally, dispel;
};

TEST_F(PriestDispel, PerkBuffsGoOnTheLivingTargetShieldFirstInTheSkillsSlot) {
    WithPerks();
    Equip(dispel, 2);
    Apply(dispel, priest, ally);
    EXPECT_EQ(Given(ally), (std::vector<std::string>{"shields/plain", "marker-buff"}));
    for (const EntityPtr& buff : BuffsUtils::GetBuffs(ally)) {
        EXPECT_EQ(SlotOf(buff), 2);
        EXPECT_EQ(Names(buff->Get<SourceComponent>()->Sources), (std::vector<std::string>{"priest", "dispel"}));
    }
    EXPECT_FLOAT_EQ(Shield(ally), 80.0f);
}

TEST_F(PriestDispel, TheGenericDispelCleansesBeforeThePerkBuffsCome) {
    // A buff the dispel may remove: negative, dispelable and ending when its stacks are gone. Its
    // one stack is within the dispel power of 2.
    EntityPtr curse = PathBuff(ally, "curse");
    auto stack = OstrumEcs::NewComponent<StackComponent>();
    stack->Count = 1;
    stack->MaxCount = 5;
    curse->AddComponent(stack);
    curse->Add<NoStacksEndBuffComponent>();
    curse->Add<NegativeComponent>();
    curse->Add<DispelableComponent>();
    WithPerks();
    Apply(dispel, priest, ally);
    // The curse is gone, and the buffs given by the same cast are still there.
    EXPECT_EQ(Given(ally), (std::vector<std::string>{"shields/plain", "marker-buff"}));
}

TEST_F(PriestDispel, UnequippedDispelGivesItsBuffsNoSlot) {
    WithPerks();
    Apply(dispel, priest, ally);
    ASSERT_EQ(Given(ally).size(), 2u);
    for (const EntityPtr& buff : BuffsUtils::GetBuffs(ally)) EXPECT_EQ(SlotOf(buff), std::nullopt);
    EXPECT_TRUE(errors.empty());
}

TEST_F(PriestDispel, DeadTargetOrNoPerkGetsNothing) {
    // First a living target without perks, then perks with a dead target: either condition alone
    // is enough to leave the unit without buffs.
    Apply(dispel, priest, ally);
    EXPECT_TRUE(Given(ally).empty());
    WithPerks();
    ally->Add<DeadComponent>();
    Apply(dispel, priest, ally);
    EXPECT_TRUE(Given(ally).empty());
}

TEST_F(PriestDispel, DescribesTheDescribedShieldOnTheOwnersPowerAndTheDispelPower) {
    GetDescriptionEvent request(DescriptionTypes::NARRATIVE);
    dispel->SendEvent(request);
    ASSERT_EQ(request.Result.size(), 1u);
    EXPECT_EQ(request.Result[0].TranslationKey, "skills.dispel");
    // 1.5 x 101 = 151.5, truncated.
    EXPECT_EQ(request.Result[0].Parameters, (std::vector<P>{P(int64_t{151}), P(int64_t{2})}));

    // A dispel no hero owns is left to its plain key.
    EntityPtr loose = Skill<PriestDispelSkillComponent>("loose");
    loose->Add<DispelSkillComponent>();
    GetDescriptionEvent unowned(DescriptionTypes::NARRATIVE);
    loose->SendEvent(unowned);
    TestSupport::ExpectPlainDescriptionOrNone(loose, unowned);
    EXPECT_TRUE(errors.empty());
}

// The recovery skill names its buff by record path. The buff goes to the caster, whoever the skill
// is aimed at.
class PriestRecover : public PriestSupportFixture {
protected:
    void SetUp() override {
        PriestSupportFixture::SetUp();
        priest = Hero("priest", 100);
        recover = Skill<>("recover", priest);
        auto kind = OstrumEcs::NewComponent<PriestRecoverSkillComponent>();
        kind->BuffConfigPath = "recovery";
        recover->AddComponent(kind);
    }
    EntityPtr priest, recover;
};

TEST_F(PriestRecover, PutsTheRecoveryBuffOnTheCasterWithItsEffect) {
    Equip(recover, 4);
    // Aimed at an ally on purpose, to show that the buff still lands on the priest.
    Apply(recover, priest, Member("ally"));
    const auto buffs = BuffsOf(priest, "recovery");
    ASSERT_EQ(buffs.size(), 1u);
    // The skill sits in slot 4, but the buff gets that slot only once the skill has the
    // SelfComponent, as the second half of the test shows.
    EXPECT_EQ(SlotOf(buffs[0]), std::nullopt) << "not the player's own skill";
    EXPECT_EQ(Names(buffs[0]->Get<SourceComponent>()->Sources), (std::vector<std::string>{"priest", "recover"}));
    ASSERT_EQ(effects.size(), 1u);
    EXPECT_EQ(effects[0].Unit, "priest");
    EXPECT_EQ(effects[0].Name, "priest-recover");
    EXPECT_EQ(effects[0].Source, "recover");
    EXPECT_TRUE(effects[0].IsScalable);
    EXPECT_FALSE(effects[0].IsContinious);

    recover->Add<SelfComponent>();
    Apply(recover, priest, priest);
    // The newest buff is the last in the list, which makes this the one from the second cast.
    EXPECT_EQ(SlotOf(BuffsOf(priest, "recovery").back()), 4);
}

TEST_F(PriestRecover, PrayManaUsesItsSkillOnTheCasterAfterTheBuff) {
    auto perk = OstrumEcs::NewComponent<PrayManaComponent>();
    perk->SkillConfigPath = "skills/pray-mana";
    recover->AddComponent(perk);
    // With no caster in the event, the priest is taken from the skill's source chain, both for the
    // buff and for the perk's skill.
    Apply(recover, nullptr, nullptr); // the caster from the skill's chain
    EXPECT_EQ(BuffsOf(priest, "recovery").size(), 1u);
    // The marker buff is the visible trace of the perk's skill having run on the priest.
    EXPECT_EQ(BuffsOf(priest, "marker-buff").size(), 1u);

    // Whatever the perk skill's gate decides, the recovery buff stays.
    perk->SkillConfigPath = "skills/missing";
    Apply(recover, priest, nullptr);
    EXPECT_FALSE(BuffsOf(priest, "recovery").empty());
}

TEST_F(PriestRecover, NoCasterIsLoggedAndChangesNothing) {
    // With the chain emptied and no caster in the event, there's nobody left to take as caster.
    recover->Get<SourceComponent>()->Sources.clear();
    Apply(recover, nullptr, nullptr);
    EXPECT_TRUE(BuffsUtils::GetBuffs(priest).empty());
    EXPECT_EQ(errors.size(), 1u);
}

TEST_F(PriestRecover, DescribesTheBonusInPercentAndTheDuration) {
    struct Case {
        const char* record;
        double percent;
        double duration;
    };
    for (const Case& c : {Case{"recovery", 50.0, 8.0}, Case{"weaker-recovery", 25.0, 5.0}}) {
        SCOPED_TRACE(c.record);
        // The description reads its numbers from the buff record named at the time of the request,
        // so switching the path changes both parameters.
        recover->Get<PriestRecoverSkillComponent>()->BuffConfigPath = c.record;
        GetDescriptionEvent request(DescriptionTypes::NARRATIVE);
        recover->SendEvent(request);
        ASSERT_EQ(request.Result.size(), 1u);
        EXPECT_EQ(request.Result[0].TranslationKey, "skills.recover");
        EXPECT_EQ(request.Result[0].Parameters, (std::vector<P>{P(c.percent), P(c.duration)}));
    }
}

} // namespace
} // namespace PriestSupportTest
