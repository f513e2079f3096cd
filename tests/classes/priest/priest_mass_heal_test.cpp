// The mass heal: the shared amount, its one critical roll, its perks and its effects.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/hit_modifier_components.h"
#include "battle/spell_power_factor_component.h"
#include "classes/priest/priest_area_heal_skills.h"
#include "classes/priest/priest_perk_components.h"
#include "skills/skill_components.h"
#include "tests/classes/priest/priest_support_fixture.h"
#include "ui/battle/vfx_components.h"
#include "presentation/description_events.h"

namespace PriestSupportTest {
namespace {

using namespace Brevane;
using Entries = std::vector<DamageTypeFloatTuple>;

// A heal is read as a negative damage value throughout, so the stronger heal is the lower number.
// Each test attaches its own set, perk, crit or effect to the one skill before applying it.
class PriestMassHeal : public PriestSupportFixture {
protected:
    void SetUp() override {
        PriestSupportFixture::SetUp();
        priest = Hero("priest", 100);
        skill = Skill<PriestMassHealSkillComponent>("mass-heal", priest);
        auto factor = OstrumEcs::NewComponent<SpellPowerFactorComponent>();
        // Times the priest's power of 100 this gives -300 for the whole cast, the amount every
        // expected share below comes from.
        factor->SpellPowerFactor = -3.0f;
        skill->AddComponent(factor);
        auto area = OstrumEcs::NewComponent<CustomAoeComponent>();
        area->TargetFiltersPath = "filters/party-area";
        skill->AddComponent(area);
    }
    void Fix(std::vector<EntityPtr> targets) {
        auto fixed = OstrumEcs::NewComponent<CastTargetDefinitionComponent>();
        fixed->Targets = std::move(targets);
        skill->AddComponent(fixed);
    }
    void WeakestPerk(float factor) {
        auto perk = OstrumEcs::NewComponent<AoeHealsWeakestPerkBuffComponent>();
        perk->Factor = factor;
        skill->AddComponent(perk);
    }
    // Wants exactly one hit on the unit, so hits must be cleared before a second cast is read with
    // it. A wrong count is reported without ending the test, and the empty case returns 0 instead
    // of reading list[0].
    float HealOf(const std::string& unit) {
        const auto list = HitsOf(unit);
        EXPECT_EQ(list.size(), 1u) << unit;
        return list.empty() ? 0.0f : list[0].Damages[0].Value;
    }
    EntityPtr priest, skill;
};

TEST_F(PriestMassHeal, SharesTheAmountAmongPartyMembersOfTheSet) {
    EntityPtr ally = Member("ally");
    EntityPtr dead = Member("dead", 0.0f);
    dead->Add<DeadComponent>();
    EntityPtr stranger = Unit("stranger");
    Fix({priest, ally, dead, stranger});
    auto perk = OstrumEcs::NewComponent<AoeSkillAutoAttackBuffComponent>();
    perk->BuffConfigPath = "buff-per-member";
    skill->AddComponent(perk);
    AffectionBuff(priest, "double-out", false);
    AffectionBuff(ally, "double-in", true);

    Apply(skill, priest, priest);
    // -300 over three party members (the dead one counted), doubled by the caster's buff.
    EXPECT_FLOAT_EQ(HealOf("priest"), -200.0f);
    EXPECT_FLOAT_EQ(HealOf("ally"), -400.0f) << "its own buff changes its own share only";
    EXPECT_FLOAT_EQ(HealOf("stranger"), -200.0f) << "not a member: a share, not counted";
    EXPECT_TRUE(HitsOf("dead").empty());
    EXPECT_EQ(hits[0].Sources, (std::vector<std::string>{"priest", "mass-heal"}));
    EXPECT_EQ(BuffsOf(ally, "buff-per-member").size(), 1u);
    EXPECT_EQ(SlotOf(BuffsOf(ally, "buff-per-member")[0]), std::nullopt) << "an unequipped skill gives no slot";
    EXPECT_TRUE(BuffsOf(stranger, "buff-per-member").empty());
    EXPECT_TRUE(BuffsOf(dead, "buff-per-member").empty());

    Equip(skill, 5);
    Apply(skill, priest, priest);
    // The first cast's slotless buff may still be in the group, so the last buff in group order is
    // read.
    EXPECT_EQ(SlotOf(BuffsOf(ally, "buff-per-member").back()), 5);
    // Only a line that mentions the mass heal fails the test; other lines are let through.
    for (const std::string& error : errors) EXPECT_EQ(error.find("mass heal"), std::string::npos) << error;
}

TEST_F(PriestMassHeal, WeakestShareAndOneCriticalRollForTheCast) {
    EntityPtr low = Member("low", 300.0f, 1000.0f);  // 0.3
    // With 30 health it is far below low in points but equal as a fraction. The expected numbers
    // therefore show that the weakest is chosen by fraction and that the first in the set wins a
    // tie.
    EntityPtr tie = Member("tie", 30.0f, 100.0f);    // 0.3, later in the set
    EntityPtr full = Member("full", 500.0f, 500.0f); // 1
    Fix({full, low, tie});
    WeakestPerk(1.5f);
    auto crit = OstrumEcs::NewComponent<CritComponent>();
    // A chance of 100 makes the roll certain: each share of -300 / 3 = -100 becomes -200 before
    // the perk multiplies the weakest one.
    crit->CritChance = 100.0f;
    crit->CritPower = 2.0f;
    priest->AddComponent(crit);

    Apply(skill, priest, full);
    EXPECT_FLOAT_EQ(HealOf("full"), -200.0f);
    EXPECT_FLOAT_EQ(HealOf("low"), -300.0f) << "1.5 x 2 x a share";
    EXPECT_FLOAT_EQ(HealOf("tie"), -200.0f);
}

TEST_F(PriestMassHeal, EffectsGoToEveryReceiverButTheEventsTarget) {
    EntityPtr ally = Member("ally");
    Fix({priest, ally});
    auto vfx = OstrumEcs::NewComponent<ApplySkillVfxComponent>();
    vfx->TargetEffectName = "mass-heal-hit";
    vfx->IsScalable = true;
    skill->AddComponent(vfx);
    // The priest is both caster and event target here, so the ally is the only receiver left for
    // the mass heal's own effect.
    Apply(skill, priest, priest);
    // The application effects on the event's target and caster come from the skill itself; the
    // mass heal adds one for each other receiver, caused by that receiver.
    std::vector<Vfx> own;
    for (const Vfx& v : effects)
        if (v.Source != NameOf(skill)) own.push_back(v);
    ASSERT_EQ(own.size(), 1u);
    EXPECT_EQ(own[0].Unit, "ally");
    EXPECT_EQ(own[0].Name, "mass-heal-hit");
    EXPECT_EQ(own[0].Source, "ally");
    EXPECT_TRUE(own[0].IsScalable);
    EXPECT_FALSE(own[0].IsContinious);
}

TEST_F(PriestMassHeal, AreaFromTheFilterAndASetWithoutPartyMembers) {
    EntityPtr ally = Member("ally");
    Unit("enemy");
    // No fixed set is attached, so the filter picks the receivers: -300 over priest and ally is
    // -150 each.
    Apply(skill, priest, ally);
    EXPECT_FLOAT_EQ(HealOf("priest"), -150.0f);
    EXPECT_FLOAT_EQ(HealOf("ally"), -150.0f);
    EXPECT_TRUE(HitsOf("enemy").empty());

    // Nobody to share among: nobody is healed, and no share is infinite.
    hits.clear();
    // The fixed set replaces the filter, which would still have found the priest and the ally. It
    // holds no party member, so the count to divide by is 0.
    Fix({Unit("stranger")});
    Apply(skill, priest, ally);
    EXPECT_TRUE(hits.empty());
    // One line for both casts together: the ordinary cast logs nothing.
    EXPECT_EQ(errors.size(), 1u);
}

TEST_F(PriestMassHeal, DescribesTheWholeAmountOnTheOwnersPower) {
    GetDescriptionEvent request(DescriptionTypes::NARRATIVE);
    skill->SendEvent(request);
    ASSERT_EQ(request.Result.size(), 1u);
    EXPECT_EQ(request.Result[0].TranslationKey, "skills.mass-heal");
    // The undivided amount, 3 x power 100, as a positive number. The kind counts too: a parameter
    // holding the double 300.0 would not compare equal.
    EXPECT_EQ(request.Result[0].Parameters,
              (std::vector<MultiLanguage::TextParameter>{MultiLanguage::TextParameter(int64_t{300})}));
}

} // namespace
} // namespace PriestSupportTest
