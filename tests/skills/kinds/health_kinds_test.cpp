/*
 * Exercises the auto attack with its party-wide damage bonus, the skills that kill, set, swap or
 * give away health, and the shield granted when a cast starts. A test builds units and skills in
 * code, sends ApplySkillEvent through Apply or StartCastEvent straight to the skill, then reads
 * components and the hits, changes and errors vectors that the fixture fills. Those vectors grow
 * through a whole test, so a later check clears the vector, notes its size first, or counts on
 * from earlier entries.
 */
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "ai/unit_ai_components.h"
#include "battle/shield_components.h"
#include "classes/shaman/totem_component.h"
#include "platform/random.h"
#include "skills/cast_components.h"
#include "skills/kinds/auto_attack_skill_system.h"
#include "skills/kinds/health_skill_components.h"
#include "skills/unit_skill_components.h"
#include "tests/skills/kinds/kinds_fixture.h"

namespace KindsTest {
namespace {

using namespace Brevane;
using Names = std::vector<std::string>;

// Attacker makes a unit with its own factors, AttackSkill the entity holding the damage record,
// and Bonus reads the cache shared by all attackers. Attackers get no PartyMemberComponent, yet
// the cache totals count them, so one more attacker in a test shifts the numbers checked for the
// others.
class AutoAttackTest : public KindsFixture {
protected:
    // An attacker on the field with its own auto-attack factors (no skill is made for it here).
    static EntityPtr Attacker(const std::string& name, float base = 1.0f, float factor = 1.0f, float bonus = 0.0f) {
        EntityPtr unit = Unit(name);
        // The factors are filled in before the component is attached, so anything reacting to the
        // attachment sees the final values.
        auto attack = OstrumEcs::NewComponent<AutoAttackComponent>();
        attack->BaseDamageFactor = base;
        attack->DamageFactor = factor;
        attack->DamageBonus = bonus;
        unit->AddComponent(attack);
        return unit;
    }
    static EntityPtr AttackSkill(const EntityPtr& owner, DamageData record) {
        EntityPtr skill = OstrumEcs::Ecs::CreateEntity(std::string("attack"));
        skill->Add<AutoAttackSkillComponent>();
        auto data = OstrumEcs::NewComponent<DamageDataComponent>();
        data->DamageData = std::move(record);
        skill->AddComponent(data);
        // The owner is the one source listed here; the hit reports the skill's own name after it,
        // as in {"fighter", "attack"}.
        skill->AddComponent(std::make_shared<SourceComponent>(std::vector<EntityPtr>{owner}));
        return skill;
    }
    static float Bonus() { return AutoAttackSkillSystem::GetPartyDamageCache().DamageBonusFactor; }
};

TEST_F(AutoAttackTest, AttackersOwnFactorsScaleEachEntryAfterItsBonus) {
    // The bonus is added first and the sum is then scaled: (20 + 5) * 1.2 * 1.1 = 33 for EARTH,
    // and (0 + 5) * 1.2 * 1.1 = 6.6 for FIRE, so an entry of zero still gains damage.
    EntityPtr attacker = Attacker("fighter", 1.2f, 1.1f, 5.0f);
    SetBonusFactor(attacker, 3.0f); // never read by this kind
    EntityPtr target = Unit("boss");
    EntityPtr skill = AttackSkill(attacker, Record({{DamageType::EARTH, 20.0f}, {DamageType::FIRE, 0.0f}}));
    Apply(skill, attacker, target);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_NEAR(hits[0].Damages[0].Value, 33.0f, 1e-3f);
    EXPECT_NEAR(hits[0].Damages[1].Value, 6.6f, 1e-3f);
    EXPECT_EQ(hits[0].Sources, (Names{"fighter", "attack"}));
    // The scaling must work on a copy: if it wrote into the skill's own record, the next attack
    // would start from 33 instead of 20.
    EXPECT_EQ(skill->Get<DamageDataComponent>()->DamageData.Damages[0].Value, 20.0f);
}

TEST_F(AutoAttackTest, PartyBonusFollowsDeathsAtOnceAndRemovalsAtTheNextRecount) {
    std::vector<EntityPtr> party;
    for (const char* name : {"a", "b", "c", "d"}) party.push_back(Attacker(name));
    EXPECT_EQ(Bonus(), 0.0f);
    party[3]->Add<DeadComponent>();
    EXPECT_EQ(Bonus(), 0.0f);
    // The bonus does not grow evenly with deaths: of four equal attackers the first death gives 0,
    // the second about 0.16 and the third 1.0.
    party[2]->Add<DeadComponent>();
    EXPECT_NEAR(Bonus(), 0.1604f, 1e-4f);
    party[1]->Add<DeadComponent>();
    EXPECT_NEAR(Bonus(), 1.0f, 1e-3f);
    // This accessor gives 2.0 while the cached factor is 1.0, so the two must not be used in place
    // of each other.
    EXPECT_NEAR(AutoAttackSkillSystem::GetPartyAliveDamageBonus(), 2.0f, 1e-3f);

    // A dead attacker taken off the field still counts while it leaves; the next recount drops it.
    party[3]->Remove<ActiveComponent>();
    EXPECT_EQ(AutoAttackSkillSystem::GetPartyDamageCache().TotalBaseDamageFactor, 4.0f);
    // This removal triggers the recount that drops the unit removed before it, while the one
    // leaving now is still included: 4 becomes 3, not 2.
    party[2]->Remove<ActiveComponent>();
    EXPECT_EQ(AutoAttackSkillSystem::GetPartyDamageCache().TotalBaseDamageFactor, 3.0f);

    // All dead: finite, no bonus, and an attacker that comes back hits as its record says.
    party[0]->Add<DeadComponent>();
    // With no living attacker the share of the living is zero, so this guards against a division
    // result that is infinite or NaN and would carry over into the hit made after the revival.
    EXPECT_EQ(Bonus(), 0.0f);
    party[0]->Remove<DeadComponent>();
    EntityPtr target = Unit("boss");
    Apply(AttackSkill(party[0], Record({{DamageType::EARTH, 10.0f}})), party[0], target);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_TRUE(std::isfinite(hits[0].Damages[0].Value));
}

TEST_F(AutoAttackTest, ALoneAttackerDealsItsRecord) {
    EntityPtr fighter = Attacker("fighter");
    EXPECT_EQ(Bonus(), 0.0f);
    // With neutral factors and no party bonus the damage is (12 + 0) * 1 * 1, which is why an
    // exact comparison works here.
    Apply(AttackSkill(fighter, Record({{DamageType::EARTH, 12.0f}})), fighter, Unit("boss"));
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].Damages[0].Value, 12.0f);
    fighter->Add<DeadComponent>();
    EXPECT_EQ(Bonus(), 0.0f);
    EXPECT_EQ(OstrumEcs::Ecs::NodesOf<AutoAttackSkillSystem::PartyDamageCacheNode>().size(), 1u);
}

class HealthKindsTest : public KindsFixture {
protected:
    // Without an owner the skill joins no skills group and its source list is empty, which the
    // stray well skill below relies on. With an owner it becomes a child of the owner's group and
    // names the owner as its source.
    template <class Kind>
    static EntityPtr HealthSkill(const std::string& name, const EntityPtr& owner = nullptr) {
        EntityPtr skill = OstrumEcs::Ecs::CreateEntity(name);
        if (owner) skill->AddComponent(owner->Get<SkillsGroupComponent>()->CloneAsChildOf());
        skill->Add<Kind>();
        skill->Add<LevelComponent>();
        skill->Add<DescriptionComponent>();
        skill->AddComponent(std::make_shared<SourceComponent>(
            owner ? std::vector<EntityPtr>{owner} : std::vector<EntityPtr>{}));
        return skill;
    }
    // The maximum defaults to 100, not to the 1000 of Unit, so the health numbers in these tests
    // can be read as percentages unless a maximum is passed.
    static EntityPtr Member(const std::string& name, float current, float max = 100.0f) {
        EntityPtr unit = Unit(name, current, max);
        unit->Add<PartyMemberComponent>();
        unit->Add<AggroComponent>();
        unit->Add<LivingComponent>();
        return unit;
    }
    static float HealthOf(const EntityPtr& unit) { return unit->Get<HealthComponent>()->CurrentHealth; }
};

TEST_F(HealthKindsTest, KillMarksDeadAndLeavesHealth) {
    EntityPtr target = Member("target", 70.0f);
    EntityPtr skill = HealthSkill<KillSkillComponent>("kill");
    Apply(skill, nullptr, target);
    EXPECT_TRUE(target->Has<DeadComponent>());
    // Death is the marker alone here: health stays at 70, so code that asks whether a unit is dead
    // must look for DeadComponent and not for zero health.
    EXPECT_EQ(HealthOf(target), 70.0f);
    Apply(skill, nullptr, target); // already dead: nothing more
    EXPECT_TRUE(target->Has<DeadComponent>());
}

TEST_F(HealthKindsTest, SetHealthThroughTheHealthSystem) {
    EntityPtr caster = Member("caster", 100.0f);
    EntityPtr skill = HealthSkill<SetHealthSkillComponent>("set", caster);
    // A reference to the live component: the assignments further down change what the same skill
    // does at its next Apply.
    auto& kind = *skill->Get<SetHealthSkillComponent>();
    kind.Health = 50;
    kind.IsPercent = true;
    EntityPtr a = Member("a", 200.0f, 300.0f);
    Apply(skill, caster, a);
    ASSERT_EQ(changes.size(), 1u);
    // The percentage is taken of the maximum, not of current health: 50% of 300 is 150, and 150 -
    // 200 = -50.
    EXPECT_EQ(changes[0].HPDelta, -50.0f);
    EXPECT_TRUE(changes[0].IsVisual);
    EXPECT_EQ(changes[0].Sources, (Names{"caster"}));
    EXPECT_EQ(HealthOf(a), 150.0f);

    kind.Health = 150;
    kind.IsPercent = false;
    EntityPtr b = Member("b", 100.0f, 120.0f);
    Apply(skill, caster, b);
    // The reported change is the requested one, 150 - 100 = 50, although the maximum of 120 lets
    // just 20 of it through.
    EXPECT_EQ(changes.back().HPDelta, 50.0f);
    EXPECT_EQ(HealthOf(b), 120.0f);

    // IsPercent is still false, so this sets a flat 0, which goes through the health system and
    // marks the unit dead.
    kind.Health = 0;
    Apply(skill, caster, b);
    EXPECT_TRUE(b->Has<DeadComponent>());

    // A target without health is refused, and the refusal stops the later checks.
    EntityPtr wall = OstrumEcs::Ecs::CreateEntity(std::string("wall"));
    CheckTargetAvailableEvent check(caster, wall);
    skill->SendEvent(check);
    EXPECT_FALSE(check.IsAvailable);
    EXPECT_TRUE(check.IsCanceled);
    CheckTargetAvailableEvent fine(caster, a);
    skill->SendEvent(fine);
    EXPECT_FALSE(fine.IsCanceled);
    const std::size_t before = changes.size();
    Apply(skill, caster, wall);
    EXPECT_EQ(changes.size(), before);
}

TEST_F(HealthKindsTest, SwapDealsThirtyChunksOverTheLivingNonTotemParty) {
    EntityPtr a = Member("a", 90.0f);
    EntityPtr b = Member("b", 10.0f);
    EntityPtr c = Member("c", 50.0f);
    EntityPtr dead = Member("dead", 40.0f);
    dead->Add<DeadComponent>();
    EntityPtr totem = Member("totem", 30.0f);
    totem->Add<TotemComponent>();
    // 27 scripted draws: all to the first share in the pool until it is full, then the next.
    Platform::Random::ScriptInts(std::vector<int>(27, 0));
    // The shared health is 90 + 10 + 50 = 150, so a chunk is 5. Each of the three shares starts
    // with one chunk, leaving 27 to draw: 19 fill the first share to 100, and the other 8 bring
    // the next to 45, with 5 left for the last.
    EntityPtr skill = HealthSkill<SwapHealthSkillComponent>("swap");
    Apply(skill, nullptr, nullptr);
    // Nothing left over shows that all 27 draws were used; a different number of initial chunks or
    // members would change that count.
    EXPECT_EQ(Platform::Random::ScriptedLeft(), 0u);
    float sum = 0.0f;
    for (const EntityPtr& m : {a, b, c}) {
        const float h = HealthOf(m);
        EXPECT_EQ(std::fmod(h, 5.0f), 0.0f);
        EXPECT_GE(h, 5.0f);
        EXPECT_LE(h, 100.0f);
        sum += h;
    }
    EXPECT_EQ(sum, 150.0f);
    EXPECT_EQ(HealthOf(a), 100.0f);
    EXPECT_EQ(HealthOf(dead), 40.0f);
    EXPECT_EQ(HealthOf(totem), 30.0f);
    for (const HealthChange& change : changes) {
        // The new health is not announced as damage or healing: a change that arrives carries a
        // delta of zero and is not meant to be shown.
        EXPECT_EQ(change.HPDelta, 0.0f);
        EXPECT_FALSE(change.IsVisual);
    }
}

TEST_F(HealthKindsTest, SwapWithOneMemberKeepsItsHealth) {
    EntityPtr only = Member("only", 60.0f);
    Apply(HealthSkill<SwapHealthSkillComponent>("swap"), nullptr, nullptr);
    // All 30 chunks of 60 / 30 = 2 return to the same unit. The comparison allows for rounding
    // from splitting and summing.
    EXPECT_FLOAT_EQ(HealthOf(only), 60.0f);
}

TEST_F(HealthKindsTest, WellGivesItsHealthAndShieldsToTheOthers) {
    EntityPtr well = Member("well", 40.0f);
    auto shield = OstrumEcs::NewComponent<ShieldComponent>();
    EntityPtr s1 = OstrumEcs::Ecs::CreateEntity(std::string("s1"));
    EntityPtr s2 = OstrumEcs::Ecs::CreateEntity(std::string("s2"));
    shield->ShieldsValue.Insert(s1, 25.0f);
    shield->ShieldsValue.Insert(s2, 35.0f);
    // The total is kept apart from the per-source values, so it is set by hand to match 25 + 35.
    shield->TotalShield = 60.0f;
    well->AddComponent(shield);
    EntityPtr a = Member("a", 10.0f);
    EntityPtr b = Member("b", 20.0f);
    EntityPtr totem = Member("totem", 10.0f);
    totem->Add<TotemComponent>();
    EntityPtr skill = HealthSkill<SunWellSkillComponent>("well-skill", well);
    skill->Get<SunWellSkillComponent>()->Factor = 0.5f;
    Apply(skill, nullptr, nullptr);
    // Each receiver gets the full amount, not a split of it: (40 health + 60 shield) * 0.5 = 50,
    // so 10 becomes 60 and 20 becomes 70.
    EXPECT_EQ(HealthOf(a), 60.0f);
    EXPECT_EQ(HealthOf(b), 70.0f);
    EXPECT_EQ(HealthOf(totem), 10.0f);
    EXPECT_EQ(HealthOf(well), 0.0f);
    EXPECT_TRUE(well->Has<DeadComponent>());
    EXPECT_EQ(well->Get<ShieldComponent>()->ShieldsValue.Size(), 0u);
    // Both the per-source entries and the separate total must be emptied, or the dead well would
    // still report a shield.
    EXPECT_EQ(well->Get<ShieldComponent>()->TotalShield, 0.0f);
    EXPECT_EQ(changes.back().Sources, (Names{"well", "well-skill"}));

    // A well skill of no unit is a record error.
    errors.clear();
    Apply(HealthSkill<SunWellSkillComponent>("stray"), nullptr, nullptr);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("stray"), std::string::npos);

    // A well unit without health: logged, nobody healed.
    EntityPtr hollow = Member("hollow", 10.0f);
    hollow->Remove<HealthComponent>();
    const std::size_t before = changes.size();
    Apply(HealthSkill<SunWellSkillComponent>("hollow-well", hollow), nullptr, nullptr);
    EXPECT_EQ(changes.size(), before);
    // The errors were not cleared since the stray skill, so this is the second entry and sits at
    // index 1.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[1].find("hollow-well"), std::string::npos);
}

// The caster carries the shield configuration, the ally shares its PartyMemberComponent and the
// enemy lacks it. Tests send StartCastEvent to a skill from CastSkill and look in the target's
// buff group for what was made.
class CastShieldTest : public KindsFixture {
protected:
    EntityPtr caster, ally, enemy;
    void SetUp() override {
        // Runs first because it points the recorder's static pointers at this fixture's vectors,
        // before units exist that could raise recorded events.
        KindsFixture::SetUp();
        caster = Unit("caster");
        caster->Add<PartyMemberComponent>();
        caster->Add<CastShieldComponent>()->ShieldBuffConfig = "kinds/cast-shield";
        ally = Unit("ally");
        ally->Add<PartyMemberComponent>();
        enemy = Unit("enemy");
    }
    // A negative duration means no CastComponent at all, while zero gives a cast that has no
    // length; the two cases are tested apart.
    static EntityPtr CastSkill(float duration) {
        EntityPtr skill = OstrumEcs::Ecs::CreateEntity(std::string("heal"));
        skill->Add<SkillComponent>();
        skill->Add<SourceComponent>();
        if (duration >= 0.0f) skill->Add<CastComponent>()->CastDuration = duration;
        return skill;
    }
    // Errors of the cast shield alone (no cast controller runs here, which the casts report).
    int ShieldErrors() const {
        int count = 0;
        for (const std::string& e : errors) count += e.find("Cast shield") != std::string::npos ? 1 : 0;
        return count;
    }
    static std::vector<EntityPtr> Shields(const EntityPtr& unit) {
        std::vector<EntityPtr> out;
        // Buffs are matched by the record path they were made from, so other buffs in the group do
        // not count.
        for (const EntityPtr& m : OstrumEcs::EcsGroupController::GetGrouppedEntities(*unit->Get<BuffGroupComponent>()).Values())
            if (m->ConfigPath == std::optional<std::string>("kinds/cast-shield")) out.push_back(m);
        return out;
    }
};

TEST_F(CastShieldTest, AnAllyIsShieldedForTheConfiguredCastEachTime) {
    caster->Add<CastSpeedComponent>()->CastDurationFactor = 0.5f;
    EntityPtr skill = CastSkill(2.0f);
    skill->SendEvent(StartCastEvent(caster, ally));
    skill->SendEvent(StartCastEvent(caster, ally));
    const auto shields = Shields(ally);
    ASSERT_EQ(shields.size(), 2u);
    // The duration is the configured 2.0, not the 1.0 that the caster's factor of 0.5 would give.
    // The second cast adds another shield instead of refreshing the first.
    EXPECT_EQ(shields[0]->Get<DurationComponent>()->Duration, 2.0f);
    EXPECT_EQ(shields[0]->Get<DurationComponent>()->CurrentDuration, 2.0f);
    EXPECT_EQ(KindsRecorder::Names(shields[0]->Get<SourceComponent>()->Sources), (Names{"heal"}));
}

TEST_F(CastShieldTest, NoShieldOnEnemiesWithoutCastOrForACastOfNoLength) {
    CastSkill(2.0f)->SendEvent(StartCastEvent(caster, enemy));
    CastSkill(-1.0f)->SendEvent(StartCastEvent(caster, ally));
    CastSkill(0.0f)->SendEvent(StartCastEvent(caster, ally));
    EXPECT_TRUE(Shields(enemy).empty());
    EXPECT_TRUE(Shields(ally).empty());
}

TEST_F(CastShieldTest, BrokenShieldRecordsAreLoggedAndLeaveNothing) {
    // Counted before any skill is made; each skill is removed before the comparison, so a surplus
    // would be a half-built shield left behind.
    const std::size_t before = OstrumEcs::Ecs::EntitiesCount();
    for (const char* path : {"kinds/timeless-shield", "kinds/sourceless-shield", "kinds/no-such-shield"}) {
        errors.clear();
        caster->Get<CastShieldComponent>()->ShieldBuffConfig = path;
        EntityPtr skill = CastSkill(2.0f);
        skill->SendEvent(StartCastEvent(caster, ally));
        EXPECT_EQ(ShieldErrors(), 1) << path;
        OstrumEcs::Ecs::RemoveEntity(skill);
        EXPECT_EQ(OstrumEcs::Ecs::EntitiesCount(), before) << path;
    }
    // The working path is restored so that the next error can come from the ally's missing buff
    // group and not from the record.
    caster->Get<CastShieldComponent>()->ShieldBuffConfig = "kinds/cast-shield";
    ally->Remove<BuffGroupComponent>();
    errors.clear();
    EntityPtr skill = CastSkill(2.0f);
    skill->SendEvent(StartCastEvent(caster, ally));
    EXPECT_EQ(ShieldErrors(), 1);
    OstrumEcs::Ecs::RemoveEntity(skill);
    EXPECT_EQ(OstrumEcs::Ecs::EntitiesCount(), before);
}

} // namespace
} // namespace KindsTest
