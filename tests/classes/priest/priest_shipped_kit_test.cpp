/*
 * Runs the real config pack through the battle systems, so a changed record shows up here as a
 * changed number. SetUp loads the pack into a config service of its own and makes the hero; the
 * tests then create skills, buffs and perks from that service by path. Heals are checked twice, in
 * the described numbers and in the damage dealt, and shields by stepping time past their end. The
 * perk test follows the paths from record to record. An error line logged on the way fails each
 * test.
 */
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "ai/unit_ai_components.h"
#include "battle/shield_components.h"
#include "buffs/buff_events.h"
#include "buffs/equipment_buff_component.h"
#include "buffs/granting_buff_components.h"
#include "platform/files.h"
#include "tests/classes/priest/priest_fixture.h"
#include "presentation/description_events.h"

namespace PriestTest {
namespace {

using namespace Brevane;

// The Priest's heal kit as the game ships it: the records of the pack, used on a hero of power 100.
class PriestShippedKitTest : public PriestFixture {
protected:
    void SetUp() override {
        PriestFixture::SetUp();
        // LoadShippedPack takes no path, so the content folder is pointed at the pack's own folder
        // beforehand.
        Platform::Paths::SetContentFolder(std::filesystem::path(BREVANE_CONFIG_PACK_FILE).parent_path());
        shipped = Platform::SceneObject::Create("ShippedConfigs")->AddBehaviour<OstrumEcs::EcsConfigService>();
        shipped->SetRecordTable(Kolvent::Configs::GameRecordTable());
        // A fatal failure in SetUp keeps GoogleTest from running the test body, so no test goes on
        // without records or hero.
        ASSERT_TRUE(shipped->LoadShippedPack());
        shipped->Init();
        hero = Hero("priest", 100);
    }
    EntityPtr Skill(const std::string& path) {
        EntityPtr skill = shipped->CreateEntity("heroes/novice/skills/" + path);
        // The record does not know its user: the chain is replaced by the hero alone, and the
        // skill joins the hero's skills group. The record must bring a SourceComponent, as the
        // pointer is not checked.
        skill->Get<SourceComponent>()->Sources = {hero};
        skill->AddComponent(hero->Get<SkillsGroupComponent>()->CloneAsChildOf());
        return skill;
    }
    static std::vector<double> Narrative(const EntityPtr& skill) {
        GetDescriptionEvent request(DescriptionTypes::NARRATIVE);
        skill->SendEvent(request);
        std::vector<double> out;
        // No answer gives an empty list, which the size check in the caller then reports. A
        // parameter that is not a double makes std::get throw and so fails the test.
        if (request.Result.empty() || !request.Result[0].Parameters) return out;
        for (const auto& p : *request.Result[0].Parameters) out.push_back(std::get<double>(p));
        return out;
    }

    OstrumEcs::EcsConfigService* shipped = nullptr;
    EntityPtr hero;
};

TEST_F(PriestShippedKitTest, HealsDescribeAndHealByTheHerosPower) {
    struct Case {
        const char* skill;
        std::vector<double> expected;
    };
    for (const Case& c : {Case{"simple-heal/skill", {60.0}}, Case{"strong-heal/skill", {150.0}},
                          Case{"hot/skill", {125.0, 10.0}}}) {
        const std::vector<double> shown = Narrative(Skill(c.skill));
        ASSERT_EQ(shown.size(), c.expected.size()) << c.skill;
        for (size_t i = 0; i < shown.size(); ++i) EXPECT_NEAR(shown[i], c.expected[i], 1e-4) << c.skill;
    }

    EntityPtr ally = Member("ally", 100.0f);
    ally->Add<AggroComponent>();
    Apply(Skill("simple-heal/skill"), hero, ally);
    Apply(Skill("hot/skill"), hero, ally);
    ASSERT_EQ(dealt.size(), 1u);
    EXPECT_NEAR(dealt[0].Damages[0].Value, -60.0f, 1e-4f);
    // Half a second beyond the 10 shown in the text, so the last tick is included. lround keeps a
    // quotient just below a whole number from losing a frame.
    Step(static_cast<int>(std::lround(10.5f / FRAME)));
    // The direct heal is entry 0 and the ticks are entries 1 to 5. Five ticks of 25 make up the
    // 125 the text promises.
    ASSERT_EQ(dealt.size(), 6u) << "five ticks of the heal over time";
    EXPECT_NEAR(dealt[5].Damages[0].Value, -25.0f, 1e-4f);
    // The message is built only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// The shields the dispel and its perk leave, sized by power 100, are gone when their 6 s are over.
TEST_F(PriestShippedKitTest, ShippedShieldsAreGoneWithTheirBuffs) {
    struct Case {
        const char* record;
        float shield;
    };
    for (const Case& c : {Case{"heroes/novice/skills/dispel-shield-buff", 50.0f},
                          Case{"heroes/novice/perks/dispel-shield/shield-buff", 80.0f}}) {
        SCOPED_TRACE(c.record);
        EntityPtr ally = Member("ally");
        ally->Add<ShieldComponent>();
        EntityPtr buff = shipped->CreateEntity(c.record);
        buff->Get<SourceComponent>()->Sources = {hero};
        buff->SendEvent(UseBuffEvent(ally, std::nullopt));
        // Kept across the steps below: the end of the buff empties this component but is expected
        // to leave it on the unit.
        const auto* shield = ally->Get<ShieldComponent>();
        EXPECT_NEAR(shield->TotalShield, c.shield, 1e-4f);
        // 5.9 s and then 0.2 s more put one check on each side of the 6 s, with 0.1 s to spare
        // both ways.
        Step(static_cast<int>(std::lround(5.9f / FRAME)));
        EXPECT_NEAR(shield->TotalShield, c.shield, 1e-4f);
        Step(static_cast<int>(std::lround(0.2f / FRAME)));
        EXPECT_FALSE(buff->Has<BuffGroupComponent>());
        // Compared exactly, since not even a rounding remainder may stay behind.
        EXPECT_EQ(shield->TotalShield, 0.0f);
        EXPECT_TRUE(shield->ShieldsValue.Keys().empty());
    }
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// A dispel on an ally with nothing to dispel is not wasted: its whole power becomes the shield it
// leaves, 50 for power 100, as power left over by a dispel always does.
TEST_F(PriestShippedKitTest, TheDispelOnAnAllyWithNothingToDispelShieldsItWithAllItsPower) {
    EntityPtr ally = Member("ally");
    ally->Add<ShieldComponent>();
    Apply(Skill("dispel/skill"), hero, ally);
    EXPECT_NEAR(ally->Get<ShieldComponent>()->TotalShield, 50.0f, 1e-4f);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(PriestShippedKitTest, EveryPerkGrantsBuffsThatExist) {
    // The list is kept by hand: a perk added to the pack is covered only once its folder name
    // stands here.
    for (const char* name : {"repeat-heal", "heal-adds-hot", "strong-heal-shield", "heal-low-hp-unit", "free-strong-heal",
                             "hot-armor", "hot-attack", "hot-jump", "recovery-crit-buff"}) {
        const std::string perkPath = std::string("heroes/novice/perks/") + name + "/perk";
        EntityPtr perk = shipped->CreateEntity(perkPath);
        ASSERT_TRUE(perk->Has<EquipmentBuffComponent>()) << perkPath;
        for (const std::string& buffPath : perk->Get<EquipmentBuffComponent>()->BuffConfigPaths) {
            EntityPtr buff = shipped->CreateEntity(buffPath);
            EXPECT_TRUE(buff->Has<BuffComponent>()) << buffPath;
            // Only some buffs carry this component. It names further records, and for those it is
            // enough that an entity can be created.
            if (const auto* skills = buff->Get<SkillsBuffComponent>())
                skills->SkillsBuffs.ForEach([&](const std::string&, const std::vector<std::string>& paths) {
                    for (const std::string& path : paths) EXPECT_TRUE(shipped->CreateEntity(path)) << path;
                });
        }
    }
    EXPECT_TRUE(errors.empty()) << errors.front();
}

} // namespace
} // namespace PriestTest
