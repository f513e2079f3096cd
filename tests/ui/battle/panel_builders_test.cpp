/*
 * Builds the statistics panel, the boss queue bar and the buff display with their default layouts
 * and the shipped art, then feeds them entities and reads back the texts, pictures and icons. The
 * panels are created inside a build scope that closes before anything is read from them. From
 * there the data flows from components to views: some results appear as soon as a component is
 * added, while the boss bar needs engine steps. The art library and the animator's instant mode
 * are global, so the fixture sets them up before each test and resets them after it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ai/boss_components.h"
#include "ui/battle/boss_queue_ui_builder.h"
#include "ai/unit_ai_components.h"
#include "battle/battle_statistics.h"
#include "battle/unit_state_markers.h"
#include "buffs/buff_components.h"
#include "ui/battle/buffs_ui_builder.h"
#include "ui/battle/buffs_ui_component.h"
#include "items/group_components.h"
#include "platform/animation.h"
#include "platform/art/art_library.h"
#include "platform/engine.h"
#include "platform/files.h"
#include "platform/log.h"
#include "skills/skill_components.h"
#include "skills/unit_skill_components.h"
#include "skills/unit_stage_components.h"
#include "tests/ui/battle/hud_fixture.h"
#include "ui/battle/battle_statistics_ui_builder.h"
#include "ui/battle/panel_building.h"
#include "presentation/visibility_component.h"
#include "presentation/description_components.h"

namespace {

using namespace HudTest;
using Platform::SceneObject;
using Platform::Art::ArtLibrary;

// The panels as the battle screen builds them, from the shipped art catalogue.
class PanelBuildersTest : public HudFixture {
protected:
    void SetUp() override {
        HudFixture::SetUp();
        // The library is emptied before the content folder is set, so pictures looked up by
        // earlier tests can't answer for the shipped catalogue.
        ArtLibrary::Reset();
        Platform::Paths::SetContentFolder(std::string(BREVANE_SOURCE_DIR) + "/content");
        // Animations finish at once in this mode, so a fade doesn't add a number of frames that
        // the tests would have to wait out.
        Platform::Animator::SetInstantMode(true);
    }
    // Undone in the opposite order to the set-up, with the base fixture last. Instant mode left on
    // would change the timing of other tests in the same program.
    void TearDown() override {
        Platform::Animator::SetInstantMode(false);
        ArtLibrary::Reset();
        HudFixture::TearDown();
    }
};

TEST_F(PanelBuildersTest, EveryPictureOfThePanelsIsInTheArtCatalogue) {
    // The capture starts before the layouts exist, so an error logged by any of the lookups below
    // is counted even when the lookup returns something.
    Platform::ScopedLogCapture log;
    Brevane::BuffIconsLayout buffs;
    Brevane::BossQueueBarLayout bar;
    Brevane::StatisticsPanelLayout statistics;
    for (const std::string& id :
         {buffs.positiveBorderSprite, buffs.negativeBorderSprite, buffs.durationSprite, buffs.segmentBackSprite,
          buffs.segmentSprite, buffs.fallbackSprite, bar.barSprite, bar.nextSlotSprite, bar.emptySprite,
          bar.fallbackSprite, statistics.panelSprite})
        EXPECT_NE(ArtLibrary::FindSprite(id), nullptr) << id;
    EXPECT_EQ(log.Count(Platform::LogLevel::Error), 0);
}

TEST_F(PanelBuildersTest, TheBuiltStatisticsPanelIsFilledWhenShown) {
    auto stats = Ecs::CreateEntity(std::string("statistics"));
    auto s = stats->Add<Brevane::BattleStatisticsComponent>();
    s->StartTime = 10.0f;
    // The battle lasts 135.4 - 10 = 125.4 seconds, which is 2 minutes and 5 seconds with the
    // fraction left out, hence 02:05 below.
    s->EndTime = 135.4f;
    s->DispelledDebuffsCount = 2;
    s->TotalDebuffsCount = 5;
    Brevane::StatisticsPanel panel;
    {
        Platform::ScopedSceneBuild build;
        panel = Brevane::BuildStatisticsPanel(SceneObject::Create("Screen"), {});
    }
    EXPECT_EQ(panel.captions.size(), 7u);
    EXPECT_EQ(panel.view->timeText->GetText(), "02:05");
    EXPECT_EQ(panel.view->debuffsCountText->GetText(), "2/5");
}

TEST_F(PanelBuildersTest, TheBuiltBarShowsTheActiveBossQueueAndRecyclesUsedIcons) {
    Brevane::BossQueueBar bar;
    {
        Platform::ScopedSceneBuild build;
        bar = Brevane::BuildBossQueueBar(SceneObject::Create("Screen"), {});
    }
    auto boss = Unit(1000, 1000, "boss");
    boss->Add<Brevane::BossComponent>();
    auto stages = boss->Add<Brevane::UnitStagesComponent>();
    auto skill = Ecs::CreateEntity(std::string("skill"));
    skill->Add<Brevane::VisibilityComponent>(true);
    Brevane::SkillQueueData entry;
    entry.Skill = skill;
    // No picture has this id, so the icon has to fall back to the one for unknown skills.
    entry.SpriteId = "no-such-skill";
    entry.Delay = 5.0f;
    // Five seconds is half the bar's span, so the icon belongs at local x 0.
    entry.QueueSkillId = 3;
    stages->SkillsQueue = {entry};
    boss->Add<Brevane::AIComponent>();
    boss->Add<Brevane::SkillsGroupComponent>();
    boss->Add<Brevane::StunComponent>();
    boss->Add<Brevane::UIGroupComponent>();
    // Added last, when the boss already has its queue, its stages and its groups, so whatever
    // reacts to the unit becoming active finds it complete.
    boss->Add<Brevane::ActiveComponent>();
    Platform::Engine::Step(kDt);
    Platform::Engine::Step(kDt);

    Brevane::BossQueueElementUI* icon = bar.bar->ElementOf(3);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->skillImage->SpriteId(), "skill-unknown");
    // Half the span away: the middle of the bar.
    EXPECT_NEAR(icon->Rect().LocalPosition().x, 0.0f, 1e-3f);

    // Used, with its cast over: the icon fades out and goes back to the pool.
    stages->SkillsQueue[0].IsAlreadyUsed = true;
    stages->SkillsQueue[0].Delay = 0.0f;
    Platform::Engine::Step(kDt);
    stages->SkillsQueue.clear(); // the rotation drops the entry once its cast is over
    Platform::Engine::Step(kDt);
    Platform::Engine::Step(kDt);
    EXPECT_EQ(bar.bar->ElementOf(3), nullptr);
    // The pointer taken earlier can still be read here because a used icon is deactivated and kept
    // in the pool, not destroyed.
    EXPECT_FALSE(icon->Owner().ActiveSelf());
}

TEST_F(PanelBuildersTest, TheBuiltHexDisplayShowsABuffWithItsPictureAndSegment) {
    auto unit = Place(1, 1, 100, 100, false);
    unit->Add<Brevane::UnitGroupComponent>();
    unit->Add<Brevane::BuffGroupComponent>();
    // The coordinates are filled in before the component is attached, so nothing that reacts to
    // the attachment sees a unit at the wrong place.
    auto position = OstrumEcs::NewComponent<Brevane::UnitUIPositionComponent>();
    position->x = 1;
    position->y = 1;
    unit->AddComponent(position);
    unit->Add<Brevane::ActiveComponent>();

    Brevane::BuffIconsLayout layout;
    layout.buffSprites = {"buff-border-positive"};
    Brevane::HexBuffsUI* view = nullptr;
    {
        Platform::ScopedSceneBuild build;
        SceneObject* frame = SceneObject::Create("HexFrame");
        auto* ui = frame->AddBehaviour<Brevane::UIComponent>();
        // The frame gets the same x and y as the unit, which puts the display on that unit's hex.
        auto* at = frame->AddBehaviour<Brevane::UnitUIPositionComponent>();
        at->x = 1;
        at->y = 1;
        auto* holder = frame->AddBehaviour<Brevane::BuffsUIComponent>();
        view = Brevane::BuildHexBuffsUI(frame, layout, Brevane::MakeBuffImages(layout));
        holder->BuffsUI = view;
        // The frame's entity is attached only after the holder knows its view and the position is
        // set.
        Brevane::PanelBuilding::AttachEntity(frame, "HexFrame", {ui, at, holder});
    }
    ASSERT_EQ(view->skillDebuffsUI.size(), static_cast<std::size_t>(layout.iconPlaces));
    ASSERT_EQ(view->skillBuffsUI.size(), static_cast<std::size_t>(layout.segments));

    auto buff = Ecs::CreateEntity(std::string("buff"));
    buff->Add<Brevane::BuffComponent>();
    buff->Add<Brevane::SpriteComponent>(std::string("buff-border-positive"));
    buff->Add<Brevane::VisibilityComponent>(true);
    // This ties the buff to the unit and comes after its picture and visibility are set. The icon
    // is looked up right away without a step, so it has to be created while the component is being
    // added.
    buff->AddComponent(unit->Get<Brevane::BuffGroupComponent>()->CloneAsChildOf());
    Brevane::BuffUI* icon = view->IconOf(buff->Id());
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->buffImage->SpriteId(), "buff-border-positive");
    // The buff carries no more than its picture, its visibility and its group, and in that state
    // it gets the negative border. Its stack counter stays hidden for the same reason: no stacks
    // were given.
    EXPECT_EQ(icon->border->SpriteId(), "buff-border-negative");
    EXPECT_FALSE(icon->hideableStacks->Owner().ActiveSelf());
}

} // namespace
