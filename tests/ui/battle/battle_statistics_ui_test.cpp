/*
 * Checks the battle statistics panel from two sides: how numbers turn into text when Set is called
 * directly, and how the panel fills itself from the statistics entity when its object is enabled.
 * MakePanel builds the second kind, wired to an entity of its own.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>

#include "battle/battle_statistics.h"
#include "tests/ui/battle/hud_fixture.h"
#include "ui/battle/battle_screen_components.h"
#include "ui/battle/battle_statistics_ui.h"
#include "ui/battle/panel_building.h"

namespace {

using namespace HudTest;
using Brevane::BattleStatisticsUI;
using Platform::SceneObject;

TEST(BattleStatisticsTextsTest, TheTextsOfThePanel) {
    Platform::ScopedSceneBuild build;
    SceneObject* o = SceneObject::Create("Statistics");
    auto* panel = o->AddBehaviour<BattleStatisticsUI>();
    for (auto* text : {&panel->timeText, &panel->healingText, &panel->hpsText, &panel->overhealText,
                       &panel->deadUnitsCountText, &panel->damageDealtText, &panel->debuffsCountText})
        *text = SceneObject::Create("Text", o)->AddBehaviour<Platform::Text>();

    // Minutes wrap at the hour: 3725 s is 62 min 5 s and reads 02:05. 59.9996 s rounds up to
    // 01:00, while 125.4 s stays 02:05. The overheal share is taken of the healing, 500 of 10000
    // being 5.0%, loses its decimal at 25%, and is 0.0% when both are zero.
    struct Case {
        float time;
        int32_t healing, overheal;
        float hps;
        std::string timeText, overhealText, hpsText;
    } cases[] = {
        {125.4f, 10000, 500, 123.456f, "02:05", "500(5.0%)", "123.5"},
        {3725.0f, 10000, 2500, 0.0f, "02:05", "2500(25%)", "0.0"},
        {59.9996f, 0, 0, 7.26f, "01:00", "0(0.0%)", "7.3"},
        {0.0f, 1000, 1, 0.04f, "00:00", "1(0.1%)", "0.0"},
    };
    // One panel serves every row, so each Set has to replace the texts the row before it left.
    for (const auto& c : cases) {
        panel->Set(c.time, c.healing, c.hps, c.overheal, 2, 18500, 20000, 3, 7);
        EXPECT_EQ(panel->timeText->GetText(), c.timeText) << c.time;
        EXPECT_EQ(panel->overhealText->GetText(), c.overhealText) << c.overheal;
        EXPECT_EQ(panel->hpsText->GetText(), c.hpsText) << c.hps;
        EXPECT_EQ(panel->healingText->GetText(), std::to_string(c.healing));
    }
    EXPECT_EQ(panel->deadUnitsCountText->GetText(), "2");
    EXPECT_EQ(panel->damageDealtText->GetText(), "18500/20000");
    EXPECT_EQ(panel->debuffsCountText->GetText(), "3/7");
    // A negative time loses its sign, and one that is not a number reads as zero.
    EXPECT_EQ(BattleStatisticsUI::TimeText(-65.0f), "01:05");
    EXPECT_EQ(BattleStatisticsUI::TimeText(std::numeric_limits<float>::quiet_NaN()), "00:00");
}

using BattleStatisticsPanelTest = HudFixture;

// The panel on its own entity, built when its object is enabled.
struct Panel {
    OstrumEcs::EntityBehaviour* behaviour = nullptr;
    BattleStatisticsUI* view = nullptr;
};
Panel MakePanel(bool active) {
    Platform::ScopedSceneBuild build;
    Panel p;
    SceneObject* o = SceneObject::Create("Statistics");
    auto* holder = o->AddBehaviour<Brevane::BattleStatisticsUIComponent>();
    p.view = o->AddBehaviour<BattleStatisticsUI>();
    p.view->damageDealtText = SceneObject::Create("Damage", o)->AddBehaviour<Platform::Text>();
    p.view->healingText = SceneObject::Create("Healing", o)->AddBehaviour<Platform::Text>();
    // A marker text: if it is still there later, nothing has filled the panel.
    p.view->healingText->SetText("kept");
    holder->BattleStatisticsUI = p.view;
    p.behaviour = Brevane::PanelBuilding::AttachEntity(o, "Statistics", {holder});
    o->SetActive(active);
    return p;
}

TEST_F(BattleStatisticsPanelTest, ThePanelShowsTheStatisticsWhenEnabled) {
    Panel early = MakePanel(true);
    EXPECT_EQ(early.view->healingText->GetText(), "kept") << "no statistics yet: the texts stay";

    // Built inactive, so that the first enabling comes after the statistics exist.
    Panel panel = MakePanel(false);
    auto stats = Ecs::CreateEntity(std::string("statistics"));
    auto s = stats->Add<Brevane::BattleStatisticsComponent>();
    s->BossHealth = 20000;
    s->BossHealthLeft = 1500;
    // Healing is cut to a whole number, not rounded: 1234.9 shows as 1234. Damage dealt is the
    // health the boss has lost, 20000 - 1500 = 18500.
    s->TotalHeal = 1234.9f;
    panel.view->Owner().SetActive(true);
    EXPECT_EQ(panel.view->damageDealtText->GetText(), "18500/20000");
    EXPECT_EQ(panel.view->healingText->GetText(), "1234");

    // Filled again, as the statistics stand, each time it is enabled.
    s->BossHealthLeft = 0;
    panel.view->Owner().SetActive(false);
    panel.view->Owner().SetActive(true);
    EXPECT_EQ(panel.view->damageDealtText->GetText(), "20000/20000");
}

} // namespace
