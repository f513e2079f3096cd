/*
 * Asks Necro skills to describe themselves and compares the answers as short texts. The test
 * builds the skills in code for a hero of power 10, sends each one a description request, and
 * turns the filled-in event into a string with its key, its parameters and whether it was
 * cancelled. Some parameters come from the skill's own fields and others from buff records named
 * by path, so both the components and the fixture records decide the expected numbers.
 */
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "classes/necro/necro_skills.h"
#include "items/equipment_components.h"
#include "presentation/description_events.h"
#include "skills/skill_components.h"
#include "presentation/text_state.h"
#include "skills/kinds/dispel_mana_skill_components.h"
#include "tests/classes/necro/necro_fixture.h"

namespace NecroTest {
namespace {

using namespace Brevane;

// "key(6, 30)": the text a description answered, integers bare and floats with a point.
std::string Told(const GetDescriptionEvent& e) {
    // An event nobody answered gives an empty string, whatever its cancel flag says. That is what
    // the cases of another description type expect.
    if (e.Result.empty()) return "";
    std::string out = e.Result[0].TranslationKey.value_or("") + "(";
    bool first = true;
    for (const auto& parameter : e.Result[0].Parameters.value_or(std::vector<MultiLanguage::TextParameter>{})) {
        out += first ? "" : ", ";
        first = false;
        // std::to_string writes six decimals and the cut keeps five characters, so 6 becomes
        // "6.000" and 12 becomes "12.00". Digits are dropped, not rounded. A parameter of another
        // alternative would leave just its separator.
        if (const auto* whole = std::get_if<int64_t>(&parameter)) out += std::to_string(*whole);
        else if (const auto* real = std::get_if<double>(&parameter)) out += "f:" + std::to_string(*real).substr(0, 5);
    }
    // The suffix " open" marks an answer that did not cancel the event. No expected text below has
    // it, so every described skill must also cancel the request.
    return out + ")" + (e.IsCanceled ? "" : " open");
}

TEST_F(NecroFixture, NecroSkillsDescribeThemselvesWithTheirOwnersPower) {
    // Power 10 keeps the products easy to follow: a factor of -1.2 is shown as 12.
    EntityPtr necro = Hero("necro", 10);
    EntityPtr blood = HealSkill<NecroSimpleSkillComponent>("blood", necro, -0.6f);
    blood->Get<NecroSimpleSkillComponent>()->DamageFactor = -0.3f;
    EntityPtr dispel = HealSkill<NecroDispelSkillComponent>("dispel", necro, 0.0f);
    auto data = OstrumEcs::NewComponent<DispelSkillComponent>();
    data->DispelPower = 2;
    data->ShieldBuff = "heroes/necro/skills/dispel/dispel-shield-buff";
    dispel->AddComponent(data);
    EntityPtr skulls = HealSkill<SkullsSkillComponent>("skulls", necro, -0.6f);
    skulls->AddComponent(OstrumEcs::NewComponent<ManaCostComponent>());
    skulls->AddComponent(std::make_shared<EquippedComponent>(EquipmentSlotType::SKILL, 3, nullptr));
    skulls->Get<SkullsSkillComponent>()->ShieldBoneBuffConfig = "heroes/necro/skills/skulls/shield-bones";
    skulls->Get<SkullsSkillComponent>()->SummonBoneBuffConfig = "heroes/necro/skills/skulls/summon-bones";
    // Without an owner there is no power to multiply by, so the factor of -0.6 must not appear in
    // the text.
    EntityPtr unowned = HealSkill<NecroSimpleSkillComponent>("unowned", nullptr, -0.6f);
    EntityPtr pool = HealSkill<BloodPoolSkillComponent>("pool", necro, -1.2f);
    // Heals are stored as negative factors and described by their size: -0.5 x 10 is shown as 5
    // and -0.25 x 10 as 2.5.
    pool->Get<BloodPoolSkillComponent>()->HealPerSummon = -0.5f;
    pool->Get<BloodPoolSkillComponent>()->BonusHealPerSummon = -0.25f;
    EntityPtr curse = HealSkill<NecroCurseSkillComponent>("curse", necro, 0.0f);
    curse->Get<NecroCurseSkillComponent>()->BuffConfig = "curse-buff";

    struct Case {
        const char* what;
        EntityPtr skill;
        DescriptionTypes type;
        std::string told;
    };
    const std::vector<Case> cases = {
        // |-0.6 × 10| and the blood factor as a cost percentage.
        {"blood heal", blood, DescriptionTypes::NARRATIVE, "skills.blood(f:6.000, f:30.00)"},
        // The dispel power, 0.55 × 10 truncated, the shield's duration.
        {"dispel", dispel, DescriptionTypes::NARRATIVE, "skills.dispel(2, 5, f:6.000)"},
        // The plain shield |-0.6 × 10|, |-0.25 × 10 × 3 whole periods|, the heal's 7 s, both bones'.
        {"skulls", skulls, DescriptionTypes::NARRATIVE, "skills.skulls(f:6.000, f:7.500, f:7.000, f:6.000, f:12.00)"},
        {"another kind of skulls", skulls, DescriptionTypes::BUFF_BONUS, ""},
        // The plain heal, per skeleton and per pair, each × the power.
        {"blood pool", pool, DescriptionTypes::NARRATIVE, "skills.pool(f:12.00, f:5.000, f:2.500)"},
        // The slowing of the boss's rotation as a percentage, the curse's duration.
        {"curse", curse, DescriptionTypes::NARRATIVE, "skills.curse(f:30.00, f:8.000)"},
        {"another kind", blood, DescriptionTypes::BUFF_BONUS, ""},
        {"another kind of dispel", dispel, DescriptionTypes::SKILL_TARGET, ""},
        // Left to the plain key.
        {"a skill no hero owns", unowned, DescriptionTypes::NARRATIVE, "skills.unowned()"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new event for each case keeps one answer from leaking into the next. The handlers
        // write into this object while it is being sent, so it can be read straight after
        // SendEvent.
        GetDescriptionEvent request(c.type);
        c.skill->SendEvent(request);
        EXPECT_EQ(Told(request), c.told);
    }
    EXPECT_TRUE(errors.empty());
}

} // namespace
} // namespace NecroTest
