/*
 * Checks how a boss's main-target mark is created, moved and cleared, both by skills and when the
 * marked unit dies. A test applies skills by path or kills a unit, then compares two views:
 * Holders, which lists the units marked now, and events, which MainTargetRecorder fills in order
 * of arrival. Both matter, since the same final holder can be reached by different event
 * sequences. The recorder writes through a static pointer, so it must be set before a mark changes
 * and is reset in TearDown.
 */
#include <memory>
#include <string>
#include <vector>

#include "ai/boss_components.h"
#include "ai/unit_ai_components.h"
#include "battle/vitals_events.h"
#include "ecs/stub.h"
#include "registry/nodes/skills.h"
#include "skills/kinds/main_target_events.h"
#include "skills/skill_components.h"
#include "skills/skill_events.h"
#include "skills/unit_skill_components.h"
#include "skills/unit_stage_components.h"
#include "tests/skills/targeting/targeting_fixture.h"

namespace TargetingTest {
namespace {

using Brevane::BossMainTargetComponent;

// The main-target events in the order they arrived: "create X", "change X", "remove".
class MainTargetRecorder : public OstrumEcs::EcsSystem {
public:
    static constexpr std::string_view NAME = "MainTargetRecorder";
    using HolderNode = Brevane::Nodes::ChangeMainTargetSkillSystem_BossMainTargetNode;
    // Static, so that the tests can reach it without the system instance. The handlers use it
    // unchecked, so it must point at a live vector whenever a main-target event can arrive.
    static inline std::vector<std::string>* log = nullptr;

    void Created(Brevane::CreateMainTargetEvent&, HolderNode& n) { log->push_back("create " + *n.GetEntity().Name); }
    void Changed(Brevane::ChangeMainTargetEvent&, HolderNode& n) { log->push_back("change " + *n.GetEntity().Name); }
    // Removal arrives on the stub entity and not on a holder, so the line carries no name and can
    // be logged even when nobody was marked.
    void Removed(Brevane::RemoveMainTargetEvent&, OstrumEcs::EntityStubNode&) { log->push_back("remove"); }

    static void Bind(OstrumEcs::Binder<MainTargetRecorder>& b) {
        b.On<&MainTargetRecorder::Created>(0);
        b.On<&MainTargetRecorder::Changed>(0);
        b.On<&MainTargetRecorder::Removed>(0);
    }
};

// A living boss and three living units taking part, the healer being the player's own.
class MainTargetTest : public TargetingFixture {
protected:
    std::vector<std::string> events;
    EntityPtr boss, tank, healer, rogue;

    void AddTestSystems(std::vector<OstrumEcs::SystemBindEntry>& entries) override {
        OstrumEcs::Ecs::RegisterSystem<MainTargetRecorder>(true);
        entries.push_back(OstrumEcs::BindEntryOf<MainTargetRecorder>());
    }
    void SetUp() override {
        TargetingFixture::SetUp();
        MainTargetRecorder::log = &events;
        using namespace Brevane;
        boss = Activate(Living("boss", 1000.0f));
        auto bossComponent = OstrumEcs::NewComponent<BossComponent>();
        // The skill applied when the marked unit dies; tests replace or clear this path to reach
        // the failure cases.
        bossComponent->MainTargetSkillPathOnMainTargetDead = "skills/pick-main-target";
        boss->AddComponent(bossComponent);
        boss->Add<SkillsGroupComponent>();
        boss->Add<UnitStagesComponent>();
        boss->Add<StunComponent>();
        boss->Add<AIComponent>();
        tank = Activate(Living("tank", 100.0f));
        healer = Activate(Living("healer", 100.0f));
        // This marker makes the healer the unit that the after-death skill picks, so the tests
        // expect the mark to move there and not to the rogue.
        healer->Add<SelfComponent>();
        rogue = Activate(Living("rogue", 100.0f));
    }
    void TearDown() override {
        MainTargetRecorder::log = nullptr;
        TargetingFixture::TearDown();
    }

    static EntityPtr Living(const std::string& name, float health) {
        EntityPtr unit = Unit(name, health, health);
        unit->Add<Brevane::LivingComponent>();
        return unit;
    }
    static void Apply(const std::string& skillPath, const EntityPtr& caster, const EntityPtr& target) {
        OstrumEcs::EntityCacheSystem::GetFromCacheOrCreate(skillPath)->SendEvent(Brevane::ApplySkillEvent(caster, target));
    }
    // Takes exactly the current health through the normal health event, so the reactions to a
    // death run as well. A failed ASSERT leaves just this function, not the calling test.
    static void Kill(const EntityPtr& unit) {
        unit->SendEvent(Brevane::HealthChangeEvent({}, -unit->Get<Brevane::HealthComponent>()->CurrentHealth, false, false));
        ASSERT_TRUE(unit->Has<Brevane::DeadComponent>());
    }
    // Collects every marked unit instead of the first, so a mark left on the old holder shows up
    // as a second name.
    static Names Holders() {
        Names names;
        for (const auto& node : OstrumEcs::Ecs::NodesOf<MainTargetRecorder::HolderNode>())
            names.push_back(*node->GetEntity().Name);
        return names;
    }
};

TEST_F(MainTargetTest, ChangeSkillCreatesMovesAndKeepsOneHolder) {
    Apply("skills/change-main-target", boss, tank);
    EXPECT_EQ(Holders(), (Names{"tank"}));
    Apply("skills/change-main-target", boss, rogue);
    // Moving the mark is logged as one "change", without a "remove" for the tank or a "create" for
    // the rogue.
    EXPECT_EQ(Holders(), (Names{"rogue"}));
    // The holder marked again loses the mark and regains it.
    Apply("skills/change-main-target", boss, rogue);
    EXPECT_EQ(Holders(), (Names{"rogue"}));
    // Without a target the mark is cleared.
    Apply("skills/change-main-target", boss, nullptr);
    EXPECT_TRUE(Holders().empty());
    EXPECT_EQ(events, (Names{"create tank", "change rogue", "change rogue", "remove"}));
}

TEST_F(MainTargetTest, RemoveSkillClearsTheMarkAndAlwaysTellsTheStub) {
    Apply("skills/change-main-target", boss, tank);
    Apply("skills/remove-main-target", boss, tank);
    EXPECT_TRUE(Holders().empty());
    // Nobody is marked any more, yet a second "remove" is still expected.
    Apply("skills/remove-main-target", boss, nullptr);
    EXPECT_EQ(events, (Names{"create tank", "remove", "remove"}));
    // Cleared, the next mark is a new one.
    Apply("skills/change-main-target", boss, healer);
    EXPECT_EQ(events.back(), "create healer");
}

TEST_F(MainTargetTest, HolderDeathMovesTheMarkToTheNextTarget) {
    Apply("skills/change-main-target", boss, tank);
    // Whatever the cache files on first use is there before counting.
    for (const char* path : {"skills/pick-main-target", "filters/main-target-negative", "filters/player"})
        OstrumEcs::EntityCacheSystem::GetFromCacheOrCreate(path);
    const std::size_t entities = OstrumEcs::Ecs::EntitiesCount();
    // The after-death skill keeps the player's unit of everyone but the dead holder.
    Kill(tank);
    EXPECT_EQ(Holders(), (Names{"healer"}));
    // The mark moves by "change", so the death itself must not clear it before the after-death
    // skill has chosen.
    EXPECT_EQ(events, (Names{"create tank", "change healer"}));
    EXPECT_EQ(OstrumEcs::Ecs::EntitiesCount(), entities) << "the after-death skill leaves nothing behind";
}

TEST_F(MainTargetTest, HolderDeathWithNobodyToChooseClearsTheMark) {
    Apply("skills/change-main-target", boss, healer);
    // The healer is both the dead holder, which is left out, and the one player unit, so no
    // candidate remains and the mark is cleared.
    Kill(healer);
    EXPECT_TRUE(Holders().empty());
    EXPECT_EQ(events, (Names{"create healer", "remove"}));
}

TEST_F(MainTargetTest, HolderDeathAfterTheBossDiedChangesNothing) {
    Apply("skills/change-main-target", boss, tank);
    Kill(boss);
    Kill(tank);
    // With the boss dead, the holder's death starts no new choice, and the mark stays on the dead
    // tank.
    EXPECT_EQ(Holders(), (Names{"tank"}));
    EXPECT_EQ(events, (Names{"create tank"}));
}

TEST_F(MainTargetTest, BossWithoutAfterDeathSkillIsLoggedAndTheMarkCleared) {
    // The path is given so that the logged error can be checked for naming the boss at fault.
    boss->ConfigPath = "bosses/ogre";
    boss->Get<Brevane::BossComponent>()->MainTargetSkillPathOnMainTargetDead.clear();
    Apply("skills/change-main-target", boss, tank);
    // Capturing starts after the mark is set, so the error found below comes from the death and
    // not from the setup.
    Platform::ScopedLogCapture log;
    Kill(tank);
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "bosses/ogre"));
    EXPECT_TRUE(Holders().empty());
    EXPECT_EQ(events, (Names{"create tank", "remove"}));
}

TEST_F(MainTargetTest, AfterDeathSkillMissingIsLoggedAndTheMarkCleared) {
    boss->Get<Brevane::BossComponent>()->MainTargetSkillPathOnMainTargetDead = "skills/missing";
    Apply("skills/change-main-target", boss, tank);
    Platform::ScopedLogCapture log;
    Kill(tank);
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "\"skills/missing\""));
    EXPECT_TRUE(Holders().empty());
    // A skill that cannot be found ends like an empty path: the mark is cleared and does not stay
    // on the dead unit.
    EXPECT_EQ(events, (Names{"create tank", "remove"}));
}

// A skill that may target the dead and keeps choosing the dead holder marks it again; the step
// does not start over from inside itself.
TEST_F(MainTargetTest, DeadUnitMarkedAgainKeepsTheMark) {
    boss->Get<Brevane::BossComponent>()->MainTargetSkillPathOnMainTargetDead = "skills/pick-lowest-even-dead";
    tank->Add<Brevane::RessurectableComponent>();
    Apply("skills/change-main-target", boss, tank);
    // One scripted draw covers one choice; the check for zero draws left shows that it was used.
    Platform::Random::ScriptInts({0});
    Kill(tank);
    EXPECT_EQ(Holders(), (Names{"tank"}));
    // A single "change tank" shows that marking the dead holder did not set off another round; a
    // restart would add more entries.
    EXPECT_EQ(events, (Names{"create tank", "change tank"}));
    EXPECT_EQ(Platform::Random::ScriptedLeft(), 0u);
}

// The main-target filter sees the mark: plain it keeps exactly the holder.
TEST_F(MainTargetTest, MainTargetFilterFollowsTheMark) {
    Apply("skills/change-main-target", boss, rogue);
    Brevane::FilterTargetsEvent step(boss, nullptr, {boss, tank, healer, rogue});
    OstrumEcs::EntityCacheSystem::GetFromCacheOrCreate("filters/main-target-negative")->SendEvent(step);
    // The record applied here is the negative one, so the result is everyone except the marked
    // rogue, in the order given.
    EXPECT_EQ(NamesOf(step.Result), (Names{"boss", "tank", "healer"}));
}

} // namespace
} // namespace TargetingTest
