/*
 * Checks how conditions over the units of one class are judged from their health. A test creates
 * units, sends a CheckConditionEvent to an entity that holds the condition, and reads IsPassed
 * from that same event afterwards. The units are not handed to the condition but are found in the
 * world, so they have to exist before the check is sent.
 */
#include <memory>
#include <string>
#include <vector>

#include "battle/health_components.h"
#include "meta/unit_class_components.h"
#include "skills/conditions/condition_components.h"
#include "skills/conditions/condition_events.h"
#include "tests/skills/skills_fixture.h"

namespace SkillsTest {
namespace {

using namespace Brevane;

class ConditionSystemTest : public SkillsFixture {
protected:
    // HealthComponent takes the current value first and then the maximum twice, so a unit made
    // with 10 and 20 is neither at zero nor full.
    static void ClassUnit(UnitClass unitClass, float current, float max) {
        EntityPtr unit = OstrumEcs::Ecs::CreateEntity(std::string("unit"));
        unit->AddComponent(std::make_shared<HealthComponent>(current, max, max));
        auto c = OstrumEcs::NewComponent<UnitClassComponent>();
        c->UnitClass = unitClass;
        unit->AddComponent(c);
    }
    bool Passes(const std::string& path) {
        CheckConditionEvent check;
        configs->CreateEntity(path)->SendEvent(check);
        return check.IsPassed;
    }
};

TEST_F(ConditionSystemTest, EveryUnitOfTheClassDecidesAndNoneOfItPasses) {
    struct Unit {
        UnitClass Class;
        float Current, Max;
    };
    struct Case {
        const char* Name;
        std::vector<Unit> Units;
        bool AtZero, NotFull;
    };
    const std::vector<Case> cases = {
        {"no tank", {{UnitClass::Healer, 0.0f, 10.0f}}, true, true},
        {"tanks at 0 and 10", {{UnitClass::Tank, 0.0f, 20.0f}, {UnitClass::Tank, 10.0f, 20.0f}}, false, true},
        {"every tank at 0", {{UnitClass::Tank, 0.0f, 20.0f}, {UnitClass::Healer, 5.0f, 20.0f}}, true, true},
        {"a full tank", {{UnitClass::Tank, 10.0f, 20.0f}, {UnitClass::Tank, 20.0f, 20.0f}}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Units of the previous case must be gone: "every tank at 0" expects true, which the tank
        // at 10 from the case before would turn false.
        SetUp();
        for (const Unit& u : c.Units) ClassUnit(u.Class, u.Current, u.Max);
        EXPECT_EQ(Passes("kinds/tanks-at-zero"), c.AtZero);
        EXPECT_EQ(Passes("kinds/tanks-not-full"), c.NotFull);
    }
}

TEST_F(ConditionSystemTest, AnEntityWithBothConditionsKeepsTheNotFullAnswerAndOneWithNoneFails) {
    // At 5 of 20 the two conditions disagree, since the tank is neither at zero nor full, so the
    // result shows which answer stands when both judge one event.
    ClassUnit(UnitClass::Tank, 5.0f, 20.0f);
    EntityPtr both = OstrumEcs::Ecs::CreateEntity(std::string("both"));
    both->Add<AllClassesWithZeroHealthConditionComponent>();
    both->Add<AllClassesNotFullHealthConditionComponent>();
    CheckConditionEvent check;
    both->SendEvent(check);
    EXPECT_TRUE(check.IsPassed);
    EntityPtr none = OstrumEcs::Ecs::CreateEntity(std::string("none"));
    none->Add<ConditionComponent>();
    CheckConditionEvent unanswered;
    none->SendEvent(unanswered);
    EXPECT_FALSE(unanswered.IsPassed);
}

} // namespace
} // namespace SkillsTest
