// The boss mechanics: berserk stacks, regeneration on party deaths, provocation and the rune curse.
#include <functional>
#include <string>
#include <vector>

#include "ai/berserk_count.h"
#include "ai/boss_berserk_system.h"
#include "ai/boss_components.h"
#include "battle/source_component.h"
#include "buffs/buff_components.h"
#include "buffs/buff_events.h"
#include "buffs/buff_timers_controller.h"
#include "registry/nodes/buffs.h"
#include "ecs/group.h"
#include "skills/unit_skill_components.h"
#include "tests/ai/ai_fixture.h"
#include "presentation/flying_number_component.h"

namespace AITest {
namespace {

using Brevane::HealthComponent;

// The flying-number style each boss heal carried, and a hook run on every skill use request.
struct BossRecord {
    // FlyingId seen on the boss at each heal, in order; -1 stands for a heal with no style
    // component.
    std::vector<int32_t> healStyles;
    std::function<void(Brevane::UseSkillEvent&, OstrumEcs::Entity&)> onUse;
};

// Runs as one more system of the registry, so it sees events in the middle of their dispatch,
// where a test body could only look afterwards. Both handlers do nothing while record is null.
class BossRecorder : public OstrumEcs::EcsSystem {
public:
    static constexpr std::string_view NAME = "BossRecorder";
    static inline BossRecord* record = nullptr;

    void Healed(Brevane::HealthChangeEvent& e, Brevane::Nodes::AISystem_ActiveBossNode& node) {
        // Damage raises the same event with a negative delta; only real gains are recorded.
        if (!record || e.HPDelta <= 0) return;
        // The style has to be read here, during the event: a boss without a style of its own no
        // longer carries one once the heal is over.
        const auto* style = node.GetEntity().Get<Brevane::FlyingNumberComponent>();
        record->healStyles.push_back(style ? style->FlyingId : -1);
    }
    void Used(Brevane::UseSkillEvent& e, Brevane::Nodes::SkillSystem_SkillNode& node) {
        if (record && record->onUse) record->onUse(e, node.GetEntity());
    }
    static void Bind(OstrumEcs::Binder<BossRecorder>& b) {
        b.On<&BossRecorder::Healed>(-1000);
        b.On<&BossRecorder::Used>(-999);
    }
};

class BossFixture : public AIFixture {
protected:
    void StartRegistry() override {
        TestSupport::StartGameRegistry<SkillsTest::SkillsRecorder, BossRecorder>();
        BossRecorder::record = &boss;
    }
    void TearDown() override {
        // The pointer is static and outlives this fixture, so it is cleared first; events raised
        // during the base teardown then find no record.
        BossRecorder::record = nullptr;
        AIFixture::TearDown();
    }
    // Buffs made from the given record that sit in the owner's buff group. The owner is skipped,
    // so only other members count, and an empty result means no such buff is in force.
    static std::vector<EntityPtr> BuffsOf(const EntityPtr& owner, const std::string& path) {
        std::vector<EntityPtr> found;
        for (const EntityPtr& member :
             OstrumEcs::EcsGroupController::GetGrouppedEntities(*owner->Get<Brevane::BuffGroupComponent>()).Values())
            if (member != owner && member->ConfigPath == path) found.push_back(member);
        return found;
    }
    EntityPtr Apply(const std::string& path, const EntityPtr& target, const EntityPtr& source) {
        EntityPtr buff = configs->CreateEntity(path);
        // The source is set before the buff is used, so that whatever answers UseBuffEvent already
        // finds it.
        buff->Get<Brevane::SourceComponent>()->Sources = {source};
        buff->SendEvent(Brevane::UseBuffEvent(target, std::nullopt));
        return buff;
    }

    BossRecord boss;
};

TEST_F(BossFixture, BerserkStacksOnlyWhileSwitchedOn) {
    const EntityPtr bossUnit = ActiveUnit("units/boss");
    const EntityPtr field = OstrumEcs::Ecs::CreateEntity(std::string("field"));
    // Threshold 100, overheal carried over 30, no stacks yet.
    field->Add<Brevane::BerserkCountComponent>(100.0f, 30.0f, 0);
    const auto overheal = [&](float amount) { bossUnit->SendEvent(Brevane::OverhealEvent({}, amount, amount)); };

    // Registered switched off: in play nothing is counted.
    overheal(250.0f);
    EXPECT_FLOAT_EQ(field->Get<Brevane::BerserkCountComponent>()->CurrentOverheal, 30.0f);

    OstrumEcs::Ecs::SetSystemActive<Brevane::BossBerserkSystem>(true);
    overheal(250.0f);
    const auto* counter = field->Get<Brevane::BerserkCountComponent>();
    // 30 carried over plus 250 makes 280: two whole thresholds of 100 become two stacks, each with
    // its own buff, and 80 stays for the next overheal.
    EXPECT_EQ(counter->Stacks, 2);
    EXPECT_FLOAT_EQ(counter->CurrentOverheal, 80.0f);
    EXPECT_EQ(BuffsOf(bossUnit, "buffs/berserker").size(), 2u);

    // A threshold of 0 or less gives no stacks and never hangs.
    field->Get<Brevane::BerserkCountComponent>()->OverhealToStack = 0.0f;
    overheal(500.0f);
    EXPECT_EQ(field->Get<Brevane::BerserkCountComponent>()->Stacks, 2);
    EXPECT_EQ(BuffsOf(bossUnit, "buffs/berserker").size(), 2u);
}

TEST_F(BossFixture, RegenerationOnPartyDeaths) {
    const EntityPtr bossUnit = ActiveUnit("units/boss");
    // Written straight into the component, which leaves room to heal without a damage event.
    bossUnit->Get<HealthComponent>()->CurrentHealth = 5000.0f;
    const auto health = [&] { return bossUnit->Get<HealthComponent>()->CurrentHealth; };

    Kill(Fighter());
    // The first death restores 500 and leaves the marker checked below; with the marker present,
    // the next death restores only 200.
    EXPECT_FLOAT_EQ(health(), 5500.0f);
    EXPECT_TRUE(bossUnit->Has<Brevane::BossAlreadyRestoredHealthByUnitDeathComponent>());
    Kill(Fighter());
    EXPECT_FLOAT_EQ(health(), 5700.0f);
    EXPECT_EQ(boss.healStyles, (std::vector<int32_t>{9999, 9999}));
    // The style 9999 was on the boss only while it was healed.
    EXPECT_FALSE(bossUnit->Has<Brevane::FlyingNumberComponent>());

    // A summoned party member heals nothing.
    const EntityPtr summoned = Fighter();
    // Marked before the kill, since the death is answered while Kill runs.
    summoned->Add<Brevane::SummonedUnitComponent>();
    Kill(summoned);
    EXPECT_FLOAT_EQ(health(), 5700.0f);
}

TEST_F(BossFixture, RegenerationBelowOneHealsNothingAndKeepsTheFirstDeathShare) {
    const EntityPtr bossUnit = ActiveUnit("units/tiny-boss");
    bossUnit->Get<HealthComponent>()->CurrentHealth = 20.0f;
    Kill(Fighter());
    EXPECT_FLOAT_EQ(bossUnit->Get<HealthComponent>()->CurrentHealth, 20.0f);
    // A heal that comes to nothing must not set the marker, or the larger first share would be
    // used up without restoring any health.
    EXPECT_FALSE(bossUnit->Has<Brevane::BossAlreadyRestoredHealthByUnitDeathComponent>());
    Kill(Fighter());
    EXPECT_FLOAT_EQ(bossUnit->Get<HealthComponent>()->CurrentHealth, 20.0f);
}

TEST_F(BossFixture, BossWithItsOwnFlyingNumberStyleKeepsIt) {
    const EntityPtr bossUnit = ActiveUnit("units/boss-with-style");
    bossUnit->Get<HealthComponent>()->CurrentHealth = 5000.0f;
    // Holding the component itself lets the test check that the very same instance is back after
    // the heal, not a copy with equal values.
    const auto own = bossUnit->GetShared<Brevane::FlyingNumberComponent>();
    ASSERT_TRUE(own);
    const EntityPtr fighter = Fighter();
    Kill(fighter);
    EXPECT_FLOAT_EQ(bossUnit->Get<HealthComponent>()->CurrentHealth, 5500.0f);
    // The heal is still shown in style 9999, although the boss's own style is 7.
    EXPECT_EQ(boss.healStyles, std::vector<int32_t>{9999});
    EXPECT_EQ(bossUnit->GetShared<Brevane::FlyingNumberComponent>(), own);
    EXPECT_EQ(own->FlyingId, 7);
    // The death's other handlers ran: the dead member is marked dead and no longer active.
    EXPECT_TRUE(fighter->Has<Brevane::DeadComponent>());
}

TEST_F(BossFixture, ProvocationStrikesEveryPeriodUntilTheBuffEnds) {
    const EntityPtr bossUnit = ActiveUnit("units/boss");
    const EntityPtr first = Fighter();
    const EntityPtr second = Fighter();
    const float start = Platform::Time::GameTime();
    const EntityPtr buff = Apply("buffs/provocation", bossUnit, bossUnit);
    StepSeconds(10.0f);
    for (const EntityPtr& unit : {first, second}) {
        const auto uses = UsesOf("skills/strike", unit);
        // Ten seconds hold three whole periods of 3 s, with strikes at 3, 6 and 9.
        ASSERT_EQ(uses.size(), 3u);
        for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(uses[i] - start, 3.0f * (i + 1), 1.5f * FRAME);
    }
    for (const auto& use : rec.Requests) EXPECT_EQ(use.Target, bossUnit);
    buff->SendEvent(Brevane::EndBuffEvent(false, false));
    // Runs to 15 s, past the strike that would have been due at 12.
    StepSeconds(5.0f);
    EXPECT_EQ(UsesOf("skills/strike", first).size(), 3u);
}

// Frames of 0.07 s do not divide the period of 3 s: each strike still falls on the first frame of
// its whole period, rather than a period after the frame of the one before, which would drift a
// hundredth of a second later each time.
TEST_F(BossFixture, ProvocationStrikesKeepWholePeriodsOnFramesThatDoNotDivideThem) {
    const EntityPtr bossUnit = ActiveUnit("units/boss");
    const EntityPtr fighter = Fighter();
    constexpr float frame = 0.07f;
    const double start = Platform::Time::GameTimeAsDouble();
    Apply("buffs/provocation", bossUnit, bossUnit);
    // 30.5 / 0.07 is cut to 435 frames, about 30.45 s: enough for the tenth strike at 30 s, too
    // short for an eleventh.
    Platform::Engine::StepFrames(static_cast<int>(30.5f / frame), frame);
    const auto uses = UsesOf("skills/strike", fighter);
    ASSERT_EQ(uses.size(), 10u);
    for (std::size_t i = 0; i < uses.size(); ++i) {
        const double late = static_cast<double>(uses[i]) - start - 3.0 * static_cast<double>(i + 1);
        EXPECT_GE(late, -1e-3) << "strike " << i + 1 << " came early";
        // The first strike falls on frame 43, at 3.01 s. If each period were counted from the last
        // strike's frame, the eighth would come at 24.08 s, 0.08 s late, and fail here; counted in
        // whole periods it comes on frame 343, at 24.01 s.
        EXPECT_LT(late, frame + 1e-3) << "strike " << i + 1 << " came more than a frame late";
    }
}

TEST_F(BossFixture, ProvocationEndsWithItsHolderAndSurvivesAKillDuringTheWalk) {
    const EntityPtr bossUnit = ActiveUnit("units/boss");
    const EntityPtr first = Fighter();
    const EntityPtr second = Fighter();
    // The first strike kills the second fighter: it strikes no more, in this walk or later.
    boss.onUse = [&](Brevane::UseSkillEvent& e, OstrumEcs::Entity&) {
        // The kill happens inside the first fighter's own request, while the tick is still going
        // through the party. The dead check keeps later strikes from killing again.
        if (e.Caster == first && !second->Has<Brevane::DeadComponent>()) Kill(second);
    };
    Apply("buffs/provocation", bossUnit, bossUnit);
    StepSeconds(3.1f);
    EXPECT_EQ(UsesOf("skills/strike", first).size(), 1u);
    // Holds only if the first fighter is asked before the second.
    EXPECT_TRUE(UsesOf("skills/strike", second).empty());
    Kill(bossUnit);
    // Covers the strikes that would have been due at 6 and 9 s.
    StepSeconds(7.0f);
    EXPECT_EQ(UsesOf("skills/strike", first).size(), 1u);
    // The tick timer itself must be gone, not merely left running without effect.
    EXPECT_TRUE(OstrumEcs::Ecs::FirstNode<Brevane::Nodes::BuffsSystem_BuffsTimersControllerNode>()
                    ->Get<Brevane::BuffsTimersControllerComponent>()
                    .TickTimers.empty());
}

// One rune record, whether touching it makes the boss punish the healer, and whether it ends the
// curse.
struct CurseCase {
    const char* rune;
    bool punished;
    bool ends;
};

TEST_F(BossFixture, RuneCurse) {
    for (const CurseCase c : {CurseCase{"units/rune-2", false, true}, CurseCase{"units/rune-1", true, true},
                              CurseCase{"units/plain", false, false}}) {
        SCOPED_TRACE(c.rune);
        // All cases share one scene, so the requests of the case before are dropped.
        rec.Requests.clear();
        const EntityPtr bossUnit = ActiveUnit("units/boss");
        const EntityPtr healer = Fighter();
        const EntityPtr rune = ActiveUnit(c.rune);
        const EntityPtr curse = Apply("buffs/curse", healer, bossUnit);
        // Without this check, an empty group below could also mean that the curse never took hold.
        ASSERT_EQ(BuffsOf(healer, "buffs/curse").size(), 1u);
        // A bare entity stands for the skill: the event goes straight to the curse, and no cast
        // takes place.
        const EntityPtr heal = OstrumEcs::Ecs::CreateEntity(std::string("heal"));
        curse->SendEvent(Brevane::AffectApplySkillEvent(heal, healer, rune));
        // The boss, as the curse's source, uses the punishing skill; its target is the healer who
        // carries the curse.
        EXPECT_EQ(UsesOf("skills/punish", bossUnit).size(), c.punished ? 1u : 0u);
        if (c.punished) {
            EXPECT_EQ(rec.Requests.back().Target, healer);
        }
        EXPECT_EQ(BuffsOf(healer, "buffs/curse").empty(), c.ends);
        // Each case makes its own boss, so this one must not live on into the next.
        Kill(bossUnit);
    }
}

} // namespace
} // namespace AITest
