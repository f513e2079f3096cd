/*
 * Checks that a health trigger, a tap on a party member, a one-shot call and an area cast each end
 * up with targets taken from the units in the battle. The tests share three units with fixed
 * health. In the first three a recording system hears UseSkillEvent and writes caster and target
 * names into the test's own list; the area test reads the targets off the cast entity instead.
 */
#include <memory>
#include <string>
#include <vector>

#include "battle/health_trigger_component.h"
#include "battle/vitals_events.h"
#include "registry/nodes/skills.h"
#include "skills/skill_components.h"
#include "skills/skills_utils.h"
#include "skills/skill_events.h"
#include "tests/skills/targeting/targeting_fixture.h"

namespace TargetingTest {
namespace {

// The skill uses that reached skills: "caster > target" by unit name.
class SkillUseRecorder : public OstrumEcs::EcsSystem {
public:
    static constexpr std::string_view NAME = "SkillUseRecorder";
    // Has to point at a live list whenever a skill is used, since Used writes straight through it.
    static inline std::vector<std::string>* log = nullptr;

    void Used(Brevane::UseSkillEvent& e, Brevane::Nodes::SkillSystem_SkillNode&) {
        auto name = [](const EntityPtr& u) { return u ? u->Name.value_or("?") : std::string("none"); };
        log->push_back(name(e.Caster) + " > " + name(e.Target));
    }
    static void Bind(OstrumEcs::Binder<SkillUseRecorder>& b) { b.On<&SkillUseRecorder::Used>(-100); }
};

// What already asks the target selection gets real targets from the units taking part.
class TargetSendersTest : public TargetingFixture {
protected:
    std::vector<std::string> uses;
    EntityPtr boss, tank, healer;

    void AddTestSystems(std::vector<OstrumEcs::SystemBindEntry>& entries) override {
        // Runs inside TargetingFixture::SetUp, before the event ids are filled and the handlers
        // sorted, so the recorder is bound together with the game's systems.
        OstrumEcs::Ecs::RegisterSystem<SkillUseRecorder>(true);
        entries.push_back(OstrumEcs::BindEntryOf<SkillUseRecorder>());
    }
    void SetUp() override {
        TargetingFixture::SetUp();
        SkillUseRecorder::log = &uses;
        using namespace Brevane;
        boss = Activate(Unit("boss", 1000.0f, 1000.0f));
        tank = Activate(Unit("tank", 100.0f, 100.0f));
        tank->Add<PartyMemberComponent>();
        tank->Add<LivingComponent>();
        // At 30 against the tank's 100 the healer is the party's lowest; the boss gets no
        // PartyMemberComponent.
        healer = Activate(Unit("healer", 30.0f, 100.0f));
        healer->Add<PartyMemberComponent>();
    }
    void TearDown() override {
        SkillUseRecorder::log = nullptr;
        TargetingFixture::TearDown();
    }
};

TEST_F(TargetSendersTest, HealthTriggerUsesItsSkillOnTheChosenTarget) {
    auto triggers = OstrumEcs::NewComponent<Brevane::HealthTriggerComponent>();
    // The threshold lies between the tank's 100 and the 40 left after the hit of 60.
    triggers->HealthTriggers[50].HealthDownSkillPath = "skills/ally-min-hp";
    tank->AddComponent(triggers);
    tank->SendEvent(Brevane::HealthChangeEvent({}, -60.0f, false, false));
    // The tank's side at the lowest health: the healer at 30 before the tank at 40.
    EXPECT_EQ(uses, (Names{"tank > healer"}));
}

TEST_F(TargetSendersTest, TapOnAPartyMemberUsesItsTapSkillOnTheChosenTarget) {
    healer->Add<Brevane::SkillsGroupComponent>();
    EntityPtr tap = configs->CreateEntity("skills/tap-lowest-ally");
    tap->AddComponent(healer->Get<Brevane::SkillsGroupComponent>()->CloneAsChildOf());
    healer->SendEvent(Brevane::UseTapSkillEvent{});
    EXPECT_EQ(uses, (Names{"healer > healer"}));
}

TEST_F(TargetSendersTest, OneShotSkillUseTakesTheChosenTarget) {
    // Neither argument names the healer, so a recorded healer comes from the selection.
    OstrumEcs::SkillsUtils::UseSkillWithAITarget(tank, tank, "skills/ally-min-hp");
    EXPECT_EQ(uses, (Names{"tank > healer"}));
}

TEST_F(TargetSendersTest, AreaCastFixesItsTargetsFromItsFilterRecord) {
    EntityPtr area = configs->CreateEntity("skills/party-area");
    area->SendEvent(Brevane::StartCastEvent(tank, nullptr));
    EXPECT_EQ(NamesOf(area->Get<Brevane::CastTargetDefinitionComponent>()->Targets), (Names{"tank", "healer"}));
}

} // namespace
} // namespace TargetingTest
