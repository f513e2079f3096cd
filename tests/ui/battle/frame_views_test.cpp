/*
 * Checks the texts that the armor, health factor and damage views of a unit frame show, along with
 * the number formatting. The fixture tests put a unit on a hex, give it its components and then
 * build a frame at the same coordinates, whose views fill their texts from that unit. The view
 * pointers refer to the frame built last, so a text has to be read before the next frame is made.
 */
#include <gtest/gtest.h>

#include "battle/armor_component.h"
#include "battle/bonus_components.h"
#include "skills/unit_skill_components.h"
#include "tests/ui/battle/hud_fixture.h"
#include "presentation/number_formatter.h"

namespace {

using namespace HudTest;

TEST(NumberFormatterTest, OneDecimalAndPercents) {
    using Brevane::NumberFormatter;
    // Halves round away from zero, as -1.25 gives -1.3, and 2.96 carries over to 3.0. A value that
    // rounds to nothing loses its sign, so -0.04 reads 0.0.
    const std::pair<float, const char*> floats[] = {
        {1.5f, "1.5"}, {1.0f, "1.0"}, {0.0f, "0.0"}, {-0.04f, "0.0"}, {12.34f, "12.3"}, {2.96f, "3.0"}, {-1.25f, "-1.3"}};
    for (auto [value, text] : floats) EXPECT_EQ(NumberFormatter::GetFloatFormat(value), text) << value;
    // Shares are scaled by 100: 0.025 keeps a decimal as 2.5, while 0.375 is 37.5 and drops its
    // fraction instead of rounding up to 38.
    const std::pair<float, const char*> shares[] = {{0.025f, "2.5"}, {0.375f, "37"}, {1.0f, "100"}, {0.0f, "0.0"}};
    for (auto [share, text] : shares) EXPECT_EQ(NumberFormatter::GetPercentFormat(share), text) << share;
}

// A frame with armor, health factor and damage views.
class FrameViewsTest : public HudFixture {
protected:
    // The hook runs while MakeFrame's scene build is still open, so the views are linked before
    // the entity takes its components. A component left out of the returned list would not be
    // added to the entity.
    Frame StatFrame(int32_t x, int32_t y) {
        return MakeFrame(x, y, [this](SceneObject& o) -> std::vector<Platform::Ref<Platform::Behaviour>> {
            auto* armor = o.AddBehaviour<Brevane::ArmorUIComponent>();
            armor->ArmorUI = armorView = SceneObject::Create("Armor", &o)->AddBehaviour<Brevane::ArmorUI>();
            armorView->armorValue = SceneObject::Create("ArmorText", &o)->AddBehaviour<Platform::Text>();
            auto* bonus = o.AddBehaviour<Brevane::HealthBonusUIComponent>();
            bonus->HealthBonusUI = bonusView = SceneObject::Create("Bonus", &o)->AddBehaviour<Brevane::HealthBonusUI>();
            bonusView->factorText = SceneObject::Create("BonusText", &o)->AddBehaviour<Platform::Text>();
            auto* damage = o.AddBehaviour<Brevane::UnitDamageUIComponent>();
            damage->UnitDamageUI = damageView =
                SceneObject::Create("Damage", &o)->AddBehaviour<Brevane::UnitDamageUI>();
            damageView->unitDamageText = SceneObject::Create("DamageText", &o)->AddBehaviour<Platform::Text>();
            return {armor, bonus, damage};
        });
    }
    std::string ArmorText() const { return armorView->armorValue.Get()->GetText(); }
    std::string BonusText() const { return bonusView->factorText.Get()->GetText(); }
    std::string DamageText() const { return damageView->unitDamageText.Get()->GetText(); }

    // Null until the first StatFrame call, so the text getters need a frame to exist.
    Brevane::ArmorUI* armorView = nullptr;
    Brevane::HealthBonusUI* bonusView = nullptr;
    Brevane::UnitDamageUI* damageView = nullptr;
};

// The cap applies to the text, not to the stored value: 135 - 10 = 125 still reads 100%, and 125 -
// 87.5 leaves 37.5. Had the component itself been capped at 100, the same events would leave 2.5.
TEST_F(FrameViewsTest, ArmorIsShownAtMost100AndFollowsItsChanges) {
    auto unit = Place(0, 0, 100, 100);
    unit->Add<Brevane::ArmorComponent>()->ArmorPercent = 135;
    StatFrame(0, 0);
    EXPECT_EQ(ArmorText(), "100%");
    unit->SendEvent(Brevane::ChangeArmorEvent({}, -10));
    EXPECT_EQ(ArmorText(), "100%");
    unit->SendEvent(Brevane::ChangeArmorEvent({}, -87.5f));
    EXPECT_EQ(unit->Get<Brevane::ArmorComponent>()->ArmorPercent, 37.5f);
    EXPECT_EQ(ArmorText(), "37.5%");

    Place(1, 0, 100, 100); // no armor at all
    StatFrame(1, 0);
    EXPECT_EQ(ArmorText(), "0%");
}

TEST_F(FrameViewsTest, HealthFactorHasOneDecimal) {
    auto unit = Place(0, 0, 100, 100);
    auto bonus = unit->Add<Brevane::HealthBonusComponent>();
    // The text matches the product of both factors, 1.25 * 1.2 = 1.5.
    bonus->HealthBaseBonusFactor = 1.25f;
    bonus->HealthBonusFactor = 1.2f;
    StatFrame(0, 0);
    EXPECT_EQ(BonusText(), "(x1.5)");

    auto plain = Place(1, 0, 100, 100);
    auto one = plain->Add<Brevane::HealthBonusComponent>();
    one->HealthBaseBonusFactor = 1;
    one->HealthBonusFactor = 1;
    StatFrame(1, 0);
    EXPECT_EQ(BonusText(), "(x1.0)");
}

// Damage is summed before the factor applies: (40 + 10) * 1.5 = 75. A result of 0 is shown without
// a factor, even when that is 1.5.
TEST_F(FrameViewsTest, AutoAttackDamageFromItsRecord) {
    struct Case {
        const char* path;
        float factor;
        const char* text;
    };
    // 40 STORM + 10 FIRE at a factor of 1.5; a missing or foreign record and no path show 0.
    const Case cases[] = {{"skills/storm-fire-auto-attack", 1.5f, "75(x1.5)"},
                          {"skills/no-such-record", 1.5f, "0"},
                          {"units/knight", 1.0f, "0"},
                          {"", 1.0f, "0"}};
    int32_t column = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // The running number fills the 3 by 2 field row by row: 3 becomes hex (0, 1) and 4 becomes
        // (1, 1). Each owner needs its own hex because a frame finds its unit by position.
        auto unit = Place(column % 3, column / 3, 100, 100);
        auto attack = unit->Add<Brevane::AutoAttackComponent>();
        attack->SkillPath = c.path;
        attack->DamageFactor = c.factor;
        attack->BaseDamageFactor = 1;
        StatFrame(column % 3, column / 3);
        EXPECT_EQ(DamageText(), c.text);
        ++column;
    }
    Place(column % 3, column / 3, 100, 100);
    StatFrame(column % 3, column / 3);
    EXPECT_EQ(DamageText(), "0") << "an owner without an auto-attack";
}

} // namespace
