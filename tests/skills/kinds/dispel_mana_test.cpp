/*
 * Tests two skill kinds: one that strips stacks from buffs and may turn unused power into a
 * shield, and one that gives or drains mana. For dispels, the fixture puts stacking buffs on a
 * target, applies the skill, and reads the stacks left, the shields gained and how buffs ended. An
 * extra system reports those endings to the running test through a static pointer. The mana test
 * needs just a target with mana and checks the amount, the description and the error log.
 */
#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/mana_components.h"
#include "battle/spell_power_factor_component.h"
#include "buffs/buff_events.h"
#include "buffs/buff_rule_components.h"
#include "buffs/buff_stack_components.h"
#include "buffs/buffs_utils.h"
#include "skills/kinds/dispel_mana_skill_components.h"
#include "tests/skills/kinds/kinds_fixture.h"
#include "presentation/description_events.h"
#include "ui/text/text_state_view.h"

namespace KindsTest {
namespace {

using namespace Brevane;

// How the buffs ended: each buff's name and whether its duration ran out.
class EndRecorder : public OstrumEcs::EcsSystem {
public:
    static constexpr std::string_view NAME = "DispelEndRecorder";
    // The system is registered by type and holds no link to a test object, so this pointer is the
    // way to the running test's list. Ended writes through it unchecked, so it has to be set
    // before any buff can end.
    static inline std::vector<std::pair<std::string, bool>>* ends = nullptr;
    void Ended(EndBuffEvent& e, Nodes::BuffsSystem_ActiveBuffNode& n) {
        ends->emplace_back(NameOf(n.EntityPtr()), e.IsEndedByDuration);
    }
    static void Bind(OstrumEcs::Binder<EndRecorder>& b) { b.On<&EndRecorder::Ended>(-1000); }
};

struct BuffSpec {
    std::string Path;
    int32_t Stacks;
    bool Harmful;
    bool Dispelable = true;
};

class DispelTest : public KindsFixture {
protected:
    // The fixture's own systems are kept and the recorder is added to them; it must be both
    // registered and bound to receive end events.
    void AddTestSystems(std::vector<OstrumEcs::SystemBindEntry>& entries) override {
        KindsFixture::AddTestSystems(entries);
        OstrumEcs::Ecs::RegisterSystem<EndRecorder>(true);
        entries.push_back(OstrumEcs::BindEntryOf<EndRecorder>());
    }
    void SetUp() override {
        KindsFixture::SetUp();
        EndRecorder::ends = &ends;
        caster = Unit("caster");
        target = Unit("target");
        // Caster and target are both put on the party's side, because a shield is not granted
        // across sides.
        caster->Add<PartyMemberComponent>();
        target->Add<PartyMemberComponent>();
    }
    void TearDown() override {
        EndRecorder::ends = nullptr;
        KindsFixture::TearDown();
    }
    // A stacking buff of the target that ends when its stacks run out.
    EntityPtr StackBuff(const BuffSpec& row) {
        EntityPtr buff = PathBuff(target, row.Path);
        auto stack = OstrumEcs::NewComponent<StackComponent>();
        stack->Count = row.Stacks;
        stack->MaxCount = 10;
        buff->AddComponent(stack);
        // Without this component a buff stripped to zero stacks would have no rule that ends it,
        // and the tests expect it to be gone.
        buff->Add<NoStacksEndBuffComponent>();
        if (row.Harmful) buff->Add<NegativeComponent>();
        if (row.Dispelable) buff->Add<DispelableComponent>();
        return buff;
    }
    // Without a shield path no shield is asked for. Without a list of names, the choice rests on
    // the sign of the buff and its DispelableComponent.
    EntityPtr Dispel(int32_t power, std::optional<std::string> shield = std::nullopt,
                     std::optional<std::vector<std::string>> only = std::nullopt) {
        EntityPtr skill = Skill<DispelSkillComponent>("dispel", caster);
        auto* dispel = skill->Get<DispelSkillComponent>();
        dispel->DispelPower = power;
        dispel->ShieldBuff = std::move(shield);
        dispel->OnlyBuffsToDispel = std::move(only);
        return skill;
    }
    // The stacks left on each buff, -1 for one that is no longer on the target.
    std::vector<int32_t> StacksOf(const std::vector<EntityPtr>& buffs) const {
        // Membership is checked against the target's present buffs because the caller's pointers
        // outlive the buffs. This tells an ended buff, -1, from one that is still there.
        const std::vector<EntityPtr> now = BuffsUtils::GetBuffs(target);
        std::vector<int32_t> out;
        for (const EntityPtr& b : buffs)
            out.push_back(std::find(now.begin(), now.end(), b) == now.end() ? -1 : b->Get<StackComponent>()->Count);
        return out;
    }
    // The factors of the shields on the target.
    std::vector<float> Shields(const std::string& path = "kinds/dispel-shield") const {
        std::vector<float> out;
        for (const EntityPtr& b : BuffsUtils::GetBuffs(target))
            if (b->ConfigPath == path) out.push_back(b->Get<SpellPowerFactorComponent>()->SpellPowerFactor);
        return out;
    }

    EntityPtr caster, target;
    std::vector<std::pair<std::string, bool>> ends;
};

TEST_F(DispelTest, PowerStripsBuffsOfTheOtherSignAndLeavesTheRestAsAShield) {
    struct Case {
        const char* Name;
        int32_t Power;
        bool HarmfulDispel;
        std::optional<std::vector<std::string>> Only;
        std::vector<BuffSpec> Buffs;
        std::vector<int32_t> Left;
        std::vector<float> ShieldFactors; // the shield's 5 per point of power left over
    };
    // The power is not shared out: curse 3 and hex 1 each face the full 2, and the leftover comes
    // from the last one, 2 − 1 = 1, for a shield of 5. With nothing to strip, all 2 are left and
    // give 10. Naming a buff lets it be stripped without its DispelableComponent and ends the walk
    // there, so "b" keeps its 3 stacks. Power of zero or less does nothing and gives no shield.
    const std::vector<Case> cases = {
        {"power 2 on 3 stacks", 2, false, std::nullopt, {{"curse", 3, true}, {"blessing", 2, false}}, {1, 2}, {}},
        {"a 1-stack buff ends; 1 left over", 2, false, std::nullopt, {{"curse", 1, true}}, {-1}, {5.0f}},
        {"the last chosen buff counts", 2, false, std::nullopt, {{"curse", 3, true}, {"hex", 1, true}},
         {1, -1}, {5.0f}},
        {"not dispellable: left alone", 2, false, std::nullopt, {{"curse", 3, true, false}}, {3}, {10.0f}},
        {"not dispellable but named", 2, false, std::vector<std::string>{"curse"}, {{"curse", 3, true, false}},
         {1}, {}},
        {"the named buff ends the walk", 2, false, std::vector<std::string>{"x"},
         {{"a", 3, true}, {"x", 3, true}, {"b", 3, true}}, {1, 1, 3}, {}},
        {"a harmful dispel strips blessings", 1, true, std::nullopt, {{"curse", 3, true}, {"blessing", 2, false}},
         {3, 1}, {}},
        {"power 0", 0, false, std::nullopt, {{"curse", 3, true}}, {3}, {}},
        {"power below 0", -1, false, std::nullopt, {{"curse", 3, true}}, {3}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Clears the stripped buffs and any shield of the previous row, which would otherwise be
        // stripped or counted again.
        for (const EntityPtr& b : BuffsUtils::GetBuffs(target)) OstrumEcs::Ecs::RemoveEntity(b);
        std::vector<EntityPtr> buffs;
        // The order of adding matters: the row with the leftover and the row that ends the walk
        // depend on which buff comes last.
        for (const BuffSpec& row : c.Buffs) buffs.push_back(StackBuff(row));
        EntityPtr skill = Dispel(c.Power, std::string("kinds/dispel-shield"), c.Only);
        // A dispel that is itself harmful removes the buffs that are not harmful, so the curse
        // stays at 3 and the blessing falls from 2 to 1.
        if (c.HarmfulDispel) skill->Add<NegativeComponent>();
        Apply(skill, caster, target);
        EXPECT_EQ(StacksOf(buffs), c.Left);
        EXPECT_EQ(Shields(), c.ShieldFactors);
        OstrumEcs::Ecs::RemoveEntity(skill);
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(DispelTest, ABuffDispelledToNothingEndsAsDispelledAndTheShieldNamesTheDispel) {
    EntityPtr curse = StackBuff({"curse", 1, true});
    EntityPtr skill = Dispel(2, std::string("kinds/dispel-shield"));
    Apply(skill, caster, target);
    ASSERT_EQ(ends.size(), 1u);
    // The false says that the duration did not run out, so listeners can tell a dispelled buff
    // from an expired one.
    EXPECT_EQ(ends[0], (std::pair<std::string, bool>{"curse", false}));
    for (const EntityPtr& b : BuffsUtils::GetBuffs(target)) {
        if (b->ConfigPath != "kinds/dispel-shield") continue;
        EXPECT_EQ(KindsRecorder::Names(b->Get<SourceComponent>()->Sources), (std::vector<std::string>{"caster", "dispel"}));
    }
    // The loop above says nothing if there is no shield; this line makes sure there is exactly
    // one, worth 5 for the one point left over.
    EXPECT_EQ(Shields(), (std::vector<float>{5.0f}));
}

TEST_F(DispelTest, NoShieldWithoutCasterAcrossSidesOrFactor) {
    // The target has no buffs, so the full power is left over and a shield would be due. What
    // stops it is the missing caster, then the enemy, which is not a party member.
    EntityPtr skill = Dispel(2, std::string("kinds/dispel-shield"));
    Apply(skill, nullptr, target);
    EntityPtr enemy = Unit("enemy");
    Apply(skill, enemy, target);
    EXPECT_TRUE(Shields().empty());
    EXPECT_TRUE(errors.empty());

    // A target without a buff group: the whole power would become the shield, but the shield
    // cannot join a group that does not exist; nothing breaks.
    EntityPtr bare = OstrumEcs::Ecs::CreateEntity(std::string("bare"));
    bare->Add<PartyMemberComponent>();
    Apply(skill, caster, bare);
    Apply(skill, caster, nullptr);
    // Messages from the bare and null targets are not under test, so they are dropped before
    // errors are counted.
    errors.clear();

    // Counted before the dispel skill is created, which explains the one extra entity expected
    // below.
    const std::size_t before = OstrumEcs::Ecs::EntitiesCount();
    EntityPtr broken = Dispel(2, std::string("kinds/factorless-shield"));
    Apply(broken, caster, target);
    EXPECT_TRUE(Shields("kinds/factorless-shield").empty());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("kinds/factorless-shield"), std::string::npos);
    // The rejected shield is not removed at once, so a few frames must pass before the count shows
    // that it is gone.
    Platform::Engine::StepFrames(4, 1.0f / 64.0f);
    EXPECT_EQ(OstrumEcs::Ecs::EntitiesCount(), before + 1); // the dispel skill itself, not the shield

    Apply(Dispel(2, std::string("kinds/no-such-shield")), caster, target);
    EXPECT_EQ(errors.size(), 2u);
}

class ManaSkillTest : public KindsFixture {};

TEST_F(ManaSkillTest, LevelledAmountIsGivenOrDrainedAndDescribed) {
    EntityPtr target = Unit("target");
    auto mana = OstrumEcs::NewComponent<ManaComponent>();
    mana->CurrentMana = 15.0f;
    mana->MaxMana = 100.0f;
    target->AddComponent(mana);
    errors.clear(); // this bare battle has no mana regeneration
    EntityPtr skill = Skill<ChangeManaSkillComponent>("mana");
    skill->Get<ChangeManaSkillComponent>()->ManaDelta = {10.0f, 20.0f};
    // Level 5 lies past the two amounts, so the last one counts: 15 + 20 = 35.
    skill->Get<LevelComponent>()->Level = 5;
    Apply(skill, nullptr, target);
    EXPECT_EQ(target->Get<ManaComponent>()->CurrentMana, 35.0f);

    GetDescriptionEvent narrative(DescriptionTypes::NARRATIVE);
    skill->SendEvent(narrative);
    ASSERT_EQ(narrative.Result.size(), 1u);
    EXPECT_EQ(narrative.Result[0].TranslationKey, "skills.mana");
    ASSERT_TRUE(narrative.Result[0].Parameters);
    // The parameter is compared as a floating-point 20.0, unlike the whole numbers in the damage
    // descriptions.
    EXPECT_EQ((*narrative.Result[0].Parameters)[0], MultiLanguage::TextParameter(20.0));
    GetDescriptionEvent other(DescriptionTypes::SKILL_TARGET);
    skill->SendEvent(other);
    EXPECT_TRUE(other.Result.empty());

    // 35 − 50 would be −15, but mana stops at 0. The single amount also serves level 5.
    skill->Get<ChangeManaSkillComponent>()->ManaDelta = {-50.0f};
    Apply(skill, nullptr, target);
    EXPECT_EQ(target->Get<ManaComponent>()->CurrentMana, 0.0f);

    // An empty list is logged and changes nothing. The null target after it is passed over
    // quietly, so there is one error for the two uses.
    skill->Get<ChangeManaSkillComponent>()->ManaDelta.clear();
    Apply(skill, nullptr, target);
    Apply(skill, nullptr, nullptr);
    EXPECT_EQ(target->Get<ManaComponent>()->CurrentMana, 0.0f);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("ManaDelta"), std::string::npos);
}

} // namespace
} // namespace KindsTest
