// The boss information dialog in the shipped battle: the boss frame opens it for the battle's
// boss, game time stands still until it is closed, the battle's end closes it, and the next
// countdown keeps it closed until the fight starts.
#include <gtest/gtest.h>

#include <memory>

#include "battle/health_components.h"
#include "battle/unit_state_markers.h"
#include "battle/vitals_events.h"
#include "ecs/engine/time_controller.h"
#include "platform/time.h"
#include "presentation/description_components.h"
#include "presentation/ui_group_components.h"
#include "tests/support/battle_harness.h"
#include "ui/battle/battle_boss_info_opener.h"
#include "ui/screens/boss_info_dialog.h"

namespace {

using OstrumEcs::EntityPtr;
using TestSupport::BattleHarness;

class BossInfoBattleTest : public ::testing::Test {
protected:
    void SetUp() override {
        battle = std::make_unique<BattleHarness>(5);
        ASSERT_TRUE(battle->IsMainOpen());
    }
    void TearDown() override { battle.reset(); }

    Brevane::UI::BossInfoDialog* Dialog() const { return battle->Main().bossInfoDialog.dialog; }
    void PressBossFrame() const { battle->Main().battleScreen.bossInfoOpener->button.Get()->Click(); }
    static float Channel() {
        const auto& m = Utils::TimeController::Modifiers();
        const auto it = m.find(Brevane::UI::BossInfoDialog::TIME_FACTOR_ID);
        return it == m.end() ? 1.0f : it->second;
    }
    void StepUntilFighting() {
        for (int i = 0; i < 60 * 10 && !battle->IsFighting(); ++i) battle->Step();
        ASSERT_TRUE(battle->IsFighting());
    }
    static void Kill(const EntityPtr& unit) {
        auto data = std::make_shared<Brevane::DamageData>(
            std::vector<Brevane::DamageTypeFloatTuple>{{Brevane::DamageType::PURE, 1.0e7f}}, false);
        unit->SendEvent(Brevane::DealDamageEvent({}, data));
    }

    std::unique_ptr<BattleHarness> battle;
};

TEST_F(BossInfoBattleTest, TheBossFrameOpensTheDialogThatHoldsTheGameUntilClosedOrTheBattleEnds) {
    battle->LoadBattle();
    StepUntilFighting();
    const EntityPtr boss = battle->Boss();
    ASSERT_TRUE(boss);

    PressBossFrame();
    ASSERT_TRUE(Dialog()->IsShown());
    EXPECT_EQ(Dialog()->bossName.Get()->TextData()->TranslationKey, boss->Get<Brevane::NameComponent>()->NameKey);
    const float health = boss->Get<Brevane::HealthComponent>()->CurrentHealth;
    const float before = Platform::Time::GameTime();
    battle->StepSeconds(2.0f);
    EXPECT_EQ(Platform::Time::GameTime(), before);
    EXPECT_EQ(boss->Get<Brevane::HealthComponent>()->CurrentHealth, health);
    EXPECT_EQ(Channel(), 0.0f);

    battle->Main().bossInfoDialog.closeButton->Click();
    EXPECT_FALSE(Dialog()->IsShown());
    battle->StepSeconds(0.5f);
    EXPECT_GT(Platform::Time::GameTime(), before);

    // Open as the battle ends: the end closes it and the game runs on to the menu.
    PressBossFrame();
    ASSERT_TRUE(Dialog()->IsShown());
    Kill(boss);
    ASSERT_EQ(battle->Record().Ends, std::vector<bool>{true});
    EXPECT_FALSE(Dialog()->IsShown());
    EXPECT_EQ(Channel(), 1.0f);
    ASSERT_TRUE(battle->Play([](BattleHarness&) {}, 30.0f));

    // The next battle's countdown: the press fills the dialog and leaves it closed, the game
    // running; after the countdown the press opens it.
    battle->LoadBattle();
    for (int i = 0; i < 60 * 10 && battle->Record().CountedDown == 0; ++i) {
        battle->Step();
        const EntityPtr frameBoss = battle->Boss();
        if (frameBoss && frameBoss->Has<Brevane::ActiveComponent>()) break;
    }
    ASSERT_EQ(battle->Record().CountedDown, 0);
    PressBossFrame();
    EXPECT_FALSE(Dialog()->IsShown());
    EXPECT_EQ(Channel(), 1.0f);
    EXPECT_EQ(Dialog()->bossName.Get()->TextData()->TranslationKey,
              battle->Boss()->Get<Brevane::NameComponent>()->NameKey);
    StepUntilFighting();
    PressBossFrame();
    EXPECT_TRUE(Dialog()->IsShown());
    EXPECT_EQ(Platform::Time::TimeScale(), 0.0f);
}

} // namespace
