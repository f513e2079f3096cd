/*
 * Checks who may be targeted and why not, then how a swipe picks a skill. Most target tests pile
 * up reasons for refusal and lift them one at a time, sending a fresh check event after each, so
 * the order of the rules shows in the answers. Skills, buffs and area filters each have their own
 * order. The swipe test sends targeting events to a unit and reads the recorded use requests.
 */
#include <gtest/gtest.h>

#include <any>
#include <functional>

#include "battle/block_hex_component.h"
#include "battle/mana_components.h"
#include "classes/necro/necro_skills.h"
#include "classes/shaman/totem_component.h"
#include "items/equipment_components.h"
#include "skills/cast_components.h"
#include "skills/charges_component.h"
#include "skills/cooldown_components.h"
#include "skills/targeting/ai_target_component.h"
#include "skills/targeting/target_rules.h"
#include "tests/skills/skills_fixture.h"

namespace SkillsTest {
namespace {

using namespace Brevane;
using R = TargetRestrictionTypes;

// One refusal and what lifts it; the ladders below lift them in turn, so each step shows that its
// test comes after all those lifted before it.
struct Step {
    const char* What;
    R Expected;
    // Run after the refusal has been checked. The lambdas capture the test's locals by reference,
    // so a step must not outlive its test.
    std::function<void()> Lift;
};

class TargetCheckTest : public SkillsFixture {
protected:
    // The preset is what the type holds before anyone answers. A different value afterwards proves
    // that a handler wrote it, while the same odd value, such as SILENCE, shows that the refusal
    // left it alone.
    CheckTargetAvailableEvent Ask(const EntityPtr& entity, const EntityPtr& caster, const EntityPtr& target,
                                  R preset = R::NOT_ENOUGH_MANA) {
        CheckTargetAvailableEvent e(caster, target);
        e.TargetRestrictionType = preset;
        entity->SendEvent(e);
        return e;
    }
    // For each step, asks, expects the refusal named there, then lifts it. Since the later
    // obstacles are still in place, a rule that ran too early would give the wrong type. After the
    // last step the target must be available.
    void Climb(const EntityPtr& entity, const EntityPtr& caster, const EntityPtr& target,
               const std::vector<Step>& steps) {
        for (const Step& step : steps) {
            auto e = Ask(entity, caster, target);
            EXPECT_FALSE(e.IsAvailable) << step.What;
            EXPECT_EQ(e.TargetRestrictionType, step.Expected) << step.What;
            step.Lift();
        }
        // Uses another preset than the steps do, so a type written on success would be noticed.
        auto e = Ask(entity, caster, target, R::USELESS);
        EXPECT_TRUE(e.IsAvailable);
        EXPECT_EQ(e.TargetRestrictionType, R::USELESS) << "a positive answer leaves the type alone";
    }
    static std::shared_ptr<ManaComponent> Mana(float current) {
        auto mana = OstrumEcs::NewComponent<ManaComponent>();
        mana->CurrentMana = current;
        mana->MaxMana = 100.0f;
        return mana;
    }
};

// Every obstacle is set up before the first question. When adding a rule, add its obstacle here
// and its step at the matching place in the ladder.
TEST_F(TargetCheckTest, SkillAnswerRefusesInItsOrder) {
    auto caster = Unit("caster");
    auto target = Unit("target");
    auto skill = Skill("skill", caster);
    auto cost = OstrumEcs::NewComponent<ManaCostComponent>();
    cost->ManaCost = 20;
    skill->AddComponent(cost);
    caster->AddComponent(Mana(12.7f));
    auto rules = OstrumEcs::NewComponent<RestrictTargetByBuffsComponent>();
    rules->RestrictionBuffs = std::vector<std::string>{"buffs/a"};
    skill->AddComponent(rules);
    auto buffA = BuffOn(target, "buffs/a");
    // The unary plus turns each lambda into a plain function pointer. Without it the lambdas have
    // different types and the braced list cannot be deduced.
    for (auto add : {+[](OstrumEcs::Entity& t) { t.Add<BlockHexComponent>(); },
                     +[](OstrumEcs::Entity& t) { t.Add<TotemComponent>(); },
                     +[](OstrumEcs::Entity& t) { t.Add<DeadComponent>(); },
                     +[](OstrumEcs::Entity& t) { t.Add<EmptyUnitComponent>(); }})
        add(*target);
    caster->Add<DeadComponent>();
    caster->Add<CastingCasterComponent>();
    skill->Add<BloodPoolSkillComponent>();
    skill->Add<CooldowningComponent>();
    skill->Add<CastingComponent>();

    // The missing target wins over everything piled up above, and this is asked before the ladder
    // starts lifting.
    auto none = Ask(skill, caster, nullptr, R::SILENCE);
    EXPECT_FALSE(none.IsAvailable);
    EXPECT_EQ(none.TargetRestrictionType, R::SILENCE) << "no target: refused, type unchanged";

    // A step lifts its obstacle either by taking it off the target or caster, or by giving the
    // skill an exception. With an exception the obstacle stays: the caster is still dead on the
    // later steps.
    Climb(skill, caster, target,
          {{"blocked hex", R::NONE, [&] { target->Remove<BlockHexComponent>(); }},
           {"dead caster", R::CANT_CAST_DEAD, [&] { skill->Add<CanBeCastedByDeadComponent>(); }},
           {"totem", R::NONE, [&] { skill->Add<CanTargetTotemComponent>(); }},
           {"dead target", R::CANT_CAST_ON_DEAD, [&] { skill->Add<CanTargetDeadComponent>(); }},
           {"blood pool outside the party", R::NONE, [&] { target->Add<PartyMemberComponent>(); }},
           {"empty hex", R::CANT_CAST_ON_EMPTY,
            [&] {
                // The permission alone would let the target pass as an empty hex. Removing the
                // marker as well makes it an ordinary unit, which the next step needs.
                skill->Add<CanTargetEmptyComponent>();
                target->Remove<EmptyUnitComponent>();
            }},
           {"ordinary unit", R::CANT_CAST_ON_UNIT, [&] { skill->Add<CanTargetUnitComponent>(); }},
           {"forbidding buff", R::USELESS, [&] { OstrumEcs::Ecs::RemoveEntity(buffA); }},
           {"casting caster", R::CANT_CAST_WHILE_CAST, [&] { caster->Add<MultiCasterComponent>(); }},
           {"skill being cast", R::CANT_CAST_WHILE_CAST, [&] { skill->Remove<CastingComponent>(); }},
           {"cooling down", R::SKILL_ON_CD,
            [&] {
                // One charge left of two is enough to use the skill although it is still cooling
                // down; the cooldown component is not removed.
                auto charges = OstrumEcs::NewComponent<ChargesCountComponent>();
                charges->ChargesCount = 1;
                charges->MaxChargesCount = 2;
                charges->InitialCount = 1;
                skill->AddComponent(charges);
            }},
           {"mana", R::NOT_ENOUGH_MANA, [&] { caster->Get<ManaComponent>()->CurrentMana = 20.0f; }}});
}

// The cost is 20 and the caster has 12.7, so 7.3 is missing and 7 is reported: the fraction is
// dropped.
TEST_F(TargetCheckTest, MissingManaIsReasonDataAsAWholeNumber) {
    auto caster = Unit("caster");
    auto target = Unit("target");
    auto skill = Skill("skill", caster);
    skill->Add<CanTargetUnitComponent>();
    auto cost = OstrumEcs::NewComponent<ManaCostComponent>();
    cost->ManaCost = 20;
    skill->AddComponent(cost);
    caster->AddComponent(Mana(12.7f));

    auto e = Ask(skill, caster, target);
    EXPECT_FALSE(e.IsAvailable);
    EXPECT_EQ(e.TargetRestrictionType, R::NOT_ENOUGH_MANA);
    // Checked first because any_cast throws when the held type is not exactly the one asked for.
    ASSERT_EQ(e.ReasonData.type(), typeid(int32_t));
    EXPECT_EQ(std::any_cast<int32_t>(e.ReasonData), 7);
    // Without a caster the caster's tests are skipped and the use may go on.
    EXPECT_TRUE(Ask(skill, nullptr, target).IsAvailable);
    EXPECT_FALSE(Ask(skill, nullptr, target).ReasonData.has_value());
}

// A buff has a shorter order than a skill. It starts with the dead caster, and here the totem
// comes before the dead target.
TEST_F(TargetCheckTest, BuffAnswerRefusesInItsOrder) {
    auto caster = Unit("caster");
    auto target = Unit("target");
    auto owner = Unit("owner");
    auto buff = BuffOn(owner, "buffs/heat");
    auto rules = OstrumEcs::NewComponent<RestrictTargetByBuffsComponent>();
    rules->RestrictionBuffs = std::vector<std::string>{"buffs/a"};
    buff->AddComponent(rules);
    auto buffA = BuffOn(target, "buffs/a");
    target->Add<TotemComponent>();
    target->Add<DeadComponent>();
    target->Add<EmptyUnitComponent>();
    caster->Add<DeadComponent>();
    // A dead caster is refused even where a skill would have an exception.
    buff->Add<CanBeCastedByDeadComponent>();

    // The totem refusal writes no type, so it cannot be a step with an expected reason of its own.
    // It is checked inside the first lift instead, between the dead caster and the dead target,
    // with a preset that would survive.
    auto totem = [&] {
        caster->Remove<DeadComponent>();
        auto e = Ask(buff, caster, target, R::SILENCE);
        EXPECT_FALSE(e.IsAvailable);
        EXPECT_EQ(e.TargetRestrictionType, R::SILENCE) << "a totem is refused without a reason";
        target->Remove<TotemComponent>();
    };
    // The dead caster is refused although the buff carries the exception added above, so the lift
    // has to remove the death itself.
    Climb(buff, caster, target,
          {{"dead caster", R::CANT_CAST_DEAD, totem},
           {"dead target", R::CANT_CAST_ON_DEAD, [&] { buff->Add<CanTargetDeadComponent>(); }},
           {"empty hex", R::CANT_CAST_ON_EMPTY, [&] { target->Remove<EmptyUnitComponent>(); }},
           {"ordinary unit", R::CANT_CAST_ON_UNIT, [&] { buff->Add<CanTargetUnitComponent>(); }},
           {"forbidding buff", R::USELESS, [&] { OstrumEcs::Ecs::RemoveEntity(buffA); }}});
}

TEST_F(TargetCheckTest, AreaFilterAnswerRefusesInItsOrder) {
    auto filter = OstrumEcs::Ecs::CreateEntity(std::string("area-filter"));
    filter->Add<AITargetComponent>();
    auto caster = Unit("caster");
    auto target = Unit("target");
    target->Add<DeadComponent>();
    target->Add<TotemComponent>();
    target->Add<EmptyUnitComponent>();
    // Left dead to the end: the last question of the ladder still gets a positive answer.
    caster->Add<DeadComponent>(); // an area filter has no caster tests

    // Called from the first lift, once dead targets are allowed, because here the totem is tested
    // after the dead target, the other way round than for a buff.
    auto totem = [&] {
        auto e = Ask(filter, caster, target, R::SILENCE);
        EXPECT_FALSE(e.IsAvailable);
        EXPECT_EQ(e.TargetRestrictionType, R::SILENCE);
        filter->Add<CanTargetTotemComponent>();
    };
    Climb(filter, caster, target,
          {{"dead target", R::CANT_CAST_ON_DEAD,
            [&] {
                filter->Add<CanTargetDeadComponent>();
                totem();
            }},
           {"empty hex", R::CANT_CAST_ON_EMPTY, [&] { target->Remove<EmptyUnitComponent>(); }},
           {"ordinary unit", R::CANT_CAST_ON_UNIT, [&] { filter->Add<CanTargetUnitComponent>(); }}});
}

// The skill's own answer runs after the area-filter answer and decides for a skill with chains:
// the area answer lets a blocked hex through, the skill answer does not.
TEST_F(TargetCheckTest, SkillWithTargetChainsEndsWithTheSkillAnswer) {
    auto target = Unit("target");
    target->Add<BlockHexComponent>();
    auto skill = Skill("skill");
    skill->Add<AITargetComponent>();
    skill->Add<CanTargetUnitComponent>();
    // The preset is NOT_ENOUGH_MANA, so the NONE expected below must have been written by the
    // skill's answer.
    auto e = Ask(skill, nullptr, target);
    EXPECT_FALSE(e.IsAvailable);
    EXPECT_EQ(e.TargetRestrictionType, R::NONE);
}

// The target's buffs are scanned in the order they were added, and the first one found in either
// list settles it. With "a" restricted and "b" allowed, a target holding b then a passes, while a
// then b is refused. Buffs in neither list are passed over.
TEST_F(TargetCheckTest, BuffScanFirstListedBuffDecides) {
    struct Case {
        // An absent list is nullopt, which is not the same as an empty one.
        std::optional<std::vector<std::string>> Restricted, Allowed;
        std::vector<std::string> TargetBuffs;
        bool Passes;
    };
    using L = std::vector<std::string>;
    const std::vector<Case> cases = {
        {L{"a"}, L{"b"}, {"b", "a"}, true},
        {L{"a"}, L{"b"}, {"a", "b"}, false},
        {L{"a"}, L{"b"}, {}, true},
        {L{"a"}, L{"b"}, {"c"}, true},
        {std::nullopt, L{"b"}, {"a", "c"}, true},  // an allowed list alone never refuses
        {L{"a"}, L{"a"}, {"a"}, true},             // in both lists: allowed
        {L{"a"}, std::nullopt, {"c", "a"}, false},
        {L{"A"}, std::nullopt, {"a"}, true},       // paths compare exactly
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        auto target = Unit("target");
        auto skill = Skill("skill");
        skill->Add<CanTargetUnitComponent>();
        auto rules = OstrumEcs::NewComponent<RestrictTargetByBuffsComponent>();
        rules->RestrictionBuffs = c.Restricted;
        rules->AllowedBuffs = c.Allowed;
        skill->AddComponent(rules);
        // The order of these calls is the order of the scan, so it must follow the case as
        // written.
        for (const auto& path : c.TargetBuffs) BuffOn(target, path);
        // Without a caster its own tests are skipped, which leaves the buff lists to decide.
        auto e = Ask(skill, nullptr, target);
        EXPECT_EQ(e.IsAvailable, c.Passes) << "case " << i;
        // The type is checked on refusals alone, since a positive answer keeps the preset.
        if (!c.Passes) EXPECT_EQ(e.TargetRestrictionType, R::USELESS) << "case " << i;
    }
}

class SwipeTest : public SkillsFixture {};

TEST_F(SwipeTest, UsesFirstSkillOfTheSegmentInGroupOrderOnTheSwipedUnit) {
    auto player = PlayerUnit();
    // Gives the skill a slot type and number, tied to the player's skill group. The swipe finds
    // skills by that number.
    auto equip = [&](const EntityPtr& skill, EquipmentSlotType type, int32_t number) {
        skill->AddComponent(std::make_shared<EquippedComponent>(type, number, player->Get<SkillsGroupComponent>()
                                                                                   ->CloneAsChildOf()));
    };
    auto first = Skill("first", player);
    auto second = Skill("second", player);
    auto other = Skill("other", player);
    equip(first, EquipmentSlotType::SKILL, 2);
    // Shares number 2 with the first skill under another slot type. Both fit the segment, so the
    // group order has to decide.
    equip(second, EquipmentSlotType::BUFF, 2);
    equip(other, EquipmentSlotType::SKILL, 1);
    auto target = Unit("target");

    // The number is the swiped segment. The event goes to the swiped unit, which becomes the
    // target, while the player becomes the caster.
    target->SendEvent(UnitTargetedEvent(2));
    ASSERT_EQ(rec.Requests.size(), 1u);
    EXPECT_EQ(rec.Requests[0].Skill, first->Id());
    EXPECT_EQ(rec.Requests[0].Caster, player);
    EXPECT_EQ(rec.Requests[0].Target, target);

    target->SendEvent(UnitTargetedEvent(7)); // no skill in that segment
    EXPECT_EQ(rec.Requests.size(), 1u);

    // Segment 1 does hold a skill, so the unchanged count comes from the player being inactive and
    // not from an empty segment.
    player->Remove<ActiveComponent>(); // no active player unit
    target->SendEvent(UnitTargetedEvent(1));
    EXPECT_EQ(rec.Requests.size(), 1u);
}

} // namespace
} // namespace SkillsTest
