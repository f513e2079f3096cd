#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ai/boss_components.h"
#include "ui/battle/boss_queue_ui.h"
#include "ui/battle/boss_queue_ui_controller.h"
#include "ai/unit_ai_components.h"
#include "battle/battle_events.h"
#include "battle/health_components.h"
#include "battle/unit_state_markers.h"
#include "ecs/stub.h"
#include "platform/engine.h"
#include "skills/skill_components.h"
#include "skills/unit_skill_components.h"
#include "skills/unit_stage_components.h"
#include "tests/ui/battle/hud_fixture.h"
#include "ui/battle/panel_building.h"
#include "presentation/visibility_component.h"

namespace {

using namespace HudTest;
using Brevane::BossQueueUIElementData;
using Brevane::SkillQueueData;
using Platform::SceneObject;

Platform::SpritePtr MakeSprite(const std::string& id) {
    auto s = std::make_shared<Platform::Sprite>();
    s->id = id;
    return s;
}

class BossQueueUITest : public HudFixture {
protected:
    void SetUp() override {
        HudFixture::SetUp();
        auto images = std::make_shared<ScriptableObjects::ScriptableImageMap>();
        images->collection = {{"slam", MakeSprite("slam")}, {"roar", MakeSprite("roar")}};
        images->fallback = MakeSprite("unknown");
        this->images = images;
    }

    // A skill the bar shows (or not) in the queue.
    static EntityPtr Skill(bool visible) {
        auto skill = Ecs::CreateEntity(std::string("skill"));
        skill->Add<Brevane::VisibilityComponent>(visible);
        return skill;
    }
    static SkillQueueData Entry(const EntityPtr& skill, const char* sprite, float delay, float cast, uint64_t id,
                                bool used = false) {
        SkillQueueData d;
        d.Skill = skill;
        d.SpriteId = std::string(sprite);
        d.Delay = delay;
        d.CastTime = cast;
        d.QueueSkillId = id;
        d.IsAlreadyUsed = used;
        return d;
    }

    struct Bar {
        OstrumEcs::EntityBehaviour* behaviour = nullptr;
        Brevane::BossQueueUIController* controller = nullptr;
        Brevane::BossQueueUI* ui = nullptr;
        Platform::Animator* animator = nullptr;
    };

    // A bar 500 wide showing 10 seconds, on its own entity.
    Bar MakeBar() {
        Platform::ScopedSceneBuild build;
        Bar bar;
        SceneObject* root = SceneObject::Create("BossQueue");
        auto* holder = root->AddBehaviour<Brevane::BossQueueUIControllerComponent>();
        bar.controller = root->AddBehaviour<Brevane::BossQueueUIController>();
        bar.controller->skillsImages = images;
        SceneObject* view = SceneObject::Create("Bar", root);
        bar.ui = view->AddBehaviour<Brevane::BossQueueUI>();
        bar.animator = view->AddBehaviour<Platform::Animator>();
        bar.ui->animator = bar.animator;
        SceneObject* container = SceneObject::Create("Icons", view);
        container->Rect().sizeDelta = {500, 40};
        bar.ui->container = container;
        SceneObject* tmpl = SceneObject::Create("IconTemplate", view);
        auto* element = tmpl->AddBehaviour<Brevane::BossQueueElementUI>();
        element->skillImage = tmpl->AddBehaviour<Platform::Image>();
        tmpl->SetActive(false);
        bar.ui->elementTemplate = element;
        bar.ui->staticSkill = SceneObject::Create("Next", view)->AddBehaviour<Platform::Image>();
        bar.ui->emptySprite = MakeSprite("empty");
        bar.ui->barSecondsLength = 10.0f;
        bar.controller->bossQueueUI = bar.ui;
        holder->BossQueueUIController = bar.controller;
        bar.behaviour = Brevane::PanelBuilding::AttachEntity(root, "BossQueue", {holder});
        return bar;
    }

    // A staged boss, not yet active.
    static EntityPtr Boss() {
        auto boss = Unit(1000, 1000, "boss");
        boss->Add<Brevane::BossComponent>();
        boss->Add<Brevane::UnitStagesComponent>();
        return boss;
    }
    static void Activate(const EntityPtr& boss) {
        boss->Add<Brevane::AIComponent>();
        boss->Add<Brevane::SkillsGroupComponent>();
        boss->Add<Brevane::StunComponent>();
        boss->Add<Brevane::UIGroupComponent>();
        boss->Add<Brevane::ActiveComponent>();
    }
    static Brevane::UnitStagesComponent& Stages(const EntityPtr& boss) {
        return *boss->Get<Brevane::UnitStagesComponent>();
    }

    std::shared_ptr<const ScriptableObjects::ScriptableImageMap> images;
};

TEST_F(BossQueueUITest, RecordsCountEveryDelayButShowOnlyVisibleSkills) {
    Brevane::UnitStagesComponent stages;
    auto shown = Skill(true);
    auto hidden = Skill(false);
    stages.SkillsQueue = {
        Entry(shown, "slam", -0.5f, 1.0f, 1, true),  // in its cast: half a second left
        Entry(shown, "slam", 2.5f, 1.0f, 2),         // due in 2.5 s with a 1 s cast
        Entry(hidden, "roar", 1.0f, 0.0f, 3),        // not drawn, but its second counts
        Entry(shown, "nope", 2.0f, 0.0f, 4),         // a sprite the map lacks
        Entry(nullptr, "", 1.0f, 0.0f, 0),           // a delay entry
    };
    const auto records = Brevane::BossQueueUIController::MakeRecords(stages, 1.0f, kDt, images.get());
    ASSERT_EQ(records.size(), 3u);
    struct Expect {
        uint64_t id;
        float timeToUse;
        bool disappear;
        std::string sprite;
    } expected[] = {{1, 0.5f, false, "slam"}, {2, 3.5f, false, "slam"}, {4, 5.5f, false, "unknown"}};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(records[i].SkillQueueId, expected[i].id);
        EXPECT_FLOAT_EQ(records[i].TimeToUse, expected[i].timeToUse) << expected[i].id;
        EXPECT_EQ(records[i].IsTimeToDisappear, expected[i].disappear);
        EXPECT_EQ(records[i].Sprite->id, expected[i].sprite);
        EXPECT_FALSE(records[i].IsAutoAttack);
        EXPECT_EQ(records[i].Duration, 0.0f);
    }

    // The used entry's last hundredth of a second ends within a frame; twice as fast AI, sooner.
    stages.SkillsQueue[0].Delay = -0.99f;
    auto ending = Brevane::BossQueueUIController::MakeRecords(stages, 1.0f, kDt, images.get());
    EXPECT_TRUE(ending[0].IsTimeToDisappear);
    EXPECT_EQ(ending[0].TimeToUse, 0.0f);
    stages.SkillsQueue[0].Delay = -0.98f;
    EXPECT_FALSE(Brevane::BossQueueUIController::MakeRecords(stages, 1.0f, kDt, images.get())[0].IsTimeToDisappear);
    EXPECT_TRUE(Brevane::BossQueueUIController::MakeRecords(stages, 2.0f, kDt, images.get())[0].IsTimeToDisappear);
}

// Frame after frame the records keep their room and each skill's picture, found by name only when
// the skill joins the queue: skills leaving, joining, changing places or reusing a serial number
// with another skill all show their own pictures.
TEST_F(BossQueueUITest, RecordsKeepEachQueuedSkillsPictureFrameAfterFrame) {
    Brevane::UnitStagesComponent stages;
    auto a = Skill(true);
    auto b = Skill(true);
    auto other = Skill(true);
    std::vector<BossQueueUIElementData> records;
    std::vector<Brevane::BossQueueUIController::CachedSprite> cache, spare;
    struct Step {
        std::vector<SkillQueueData> queue;
        std::vector<std::pair<uint64_t, std::string>> expected; // id, picture
    } steps[] = {
        {{Entry(a, "slam", 1.0f, 0.0f, 1), Entry(b, "roar", 1.0f, 0.0f, 2)}, {{1, "slam"}, {2, "roar"}}},
        {{Entry(b, "roar", 1.0f, 0.0f, 2), Entry(a, "slam", 1.0f, 0.0f, 3)}, {{2, "roar"}, {3, "slam"}}},
        {{Entry(a, "slam", 1.0f, 0.0f, 3), Entry(b, "roar", 1.0f, 0.0f, 2)}, {{3, "slam"}, {2, "roar"}}},
        {{Entry(other, "nope", 1.0f, 0.0f, 3)}, {{3, "unknown"}}},
        {{}, {}},
        {{Entry(a, "roar", 1.0f, 0.0f, 3), Entry(b, "slam", 1.0f, 0.0f, 4), Entry(a, "slam", 1.0f, 0.0f, 5)},
         {{3, "roar"}, {4, "slam"}, {5, "slam"}}},
    };
    for (std::size_t n = 0; n < std::size(steps); ++n) {
        SCOPED_TRACE(n);
        stages.SkillsQueue = steps[n].queue;
        Brevane::BossQueueUIController::FillRecords(stages, 1.0f, kDt, images.get(), records, cache, spare);
        ASSERT_EQ(records.size(), steps[n].expected.size());
        for (std::size_t i = 0; i < records.size(); ++i) {
            EXPECT_EQ(records[i].SkillQueueId, steps[n].expected[i].first);
            ASSERT_NE(records[i].Sprite, nullptr);
            EXPECT_EQ(records[i].Sprite->id, steps[n].expected[i].second);
        }
        EXPECT_EQ(cache.size(), records.size()) << "the cache holds only the queue's skills";
    }
}

TEST_F(BossQueueUITest, TheBarPlacesIconsByTimeAndFillsTheNextSlotOnce) {
    Bar bar = MakeBar();
    auto boss = Boss();
    auto slam = Skill(true);
    Stages(boss).SkillsQueue = {Entry(slam, "slam", 2.5f, 1.0f, 11), Entry(slam, "roar", 8.5f, 0.0f, 12)};
    Activate(boss);
    ASSERT_TRUE(bar.controller->IsRunning());
    Platform::Engine::Step(kDt); // the bar starts: its pool and width
    Platform::Engine::Step(kDt);

    Brevane::BossQueueElementUI* icon = bar.ui->ElementOf(11);
    ASSERT_NE(icon, nullptr);
    EXPECT_FLOAT_EQ(icon->Rect().LocalPosition().x, 75.0f);
    EXPECT_EQ(icon->skillImage->SpriteId(), "slam");
    EXPECT_EQ(bar.ui->ElementOf(12), nullptr) << "12 s away: beyond the bar";
    EXPECT_EQ(bar.ui->staticSkill->SpriteId(), "roar");
    EXPECT_TRUE(bar.animator->IsTriggerSet("NewStatic"));
    bar.animator->ResetTrigger("NewStatic");
    for (int i = 0; i < 5; ++i) Platform::Engine::Step(kDt);
    EXPECT_FALSE(bar.animator->IsTriggerSet("NewStatic")) << "the same next skill fires once";

    // The skill is used: its icon runs to the end during its cast and disappears.
    auto& queue = Stages(boss).SkillsQueue;
    queue[0].IsAlreadyUsed = true;
    queue[0].Delay = -0.995f;
    Platform::Engine::Step(kDt);
    EXPECT_TRUE(icon->IsDisappearing());
    EXPECT_TRUE(bar.animator->IsTriggerSet("ReachEnd"));
    queue.erase(queue.begin());
    icon->EndDisappearAnim();
    EXPECT_EQ(bar.ui->ElementOf(11), nullptr);
    EXPECT_FALSE(icon->Owner().ActiveSelf()) << "back in the pool";

    // An empty queue leaves the bar as it was.
    queue.clear();
    Platform::Engine::Step(kDt);
    EXPECT_EQ(bar.ui->staticSkill->SpriteId(), "roar");
}

// The icons' places hold whatever shape the icons' container takes between frames: resized,
// re-pivoted, stretched over its parent or back.
TEST_F(BossQueueUITest, IconsKeepTheirPlacesWhenTheContainerChangesShape) {
    Bar bar = MakeBar();
    auto boss = Boss();
    auto slam = Skill(true);
    Stages(boss).SkillsQueue = {Entry(slam, "slam", 2.5f, 1.0f, 11), Entry(slam, "roar", 4.5f, 0.0f, 12)};
    Activate(boss);
    Platform::Engine::Step(kDt);
    Platform::Engine::Step(kDt);
    SceneObject* container = bar.ui->container.Get();
    ASSERT_NE(container, nullptr);
    struct Shape {
        const char* what;
        std::function<void(Platform::RectTransform&)> apply;
    } shapes[] = {
        {"as built", [](Platform::RectTransform&) {}},
        {"wider", [](Platform::RectTransform& r) { r.sizeDelta = {800, 40}; }},
        {"pivot at its left", [](Platform::RectTransform& r) { r.pivot = {0.0f, 0.5f}; }},
        {"stretched",
         [](Platform::RectTransform& r) {
             r.anchorMin = {0, 0};
             r.anchorMax = {1, 1};
             r.sizeDelta = {-40, 0};
         }},
        {"its parent resized", [&](Platform::RectTransform&) { container->Parent()->Rect().sizeDelta = {900, 60}; }},
        {"fixed again", [](Platform::RectTransform& r) { r.anchorMin = r.anchorMax = {0.5f, 0.5f}; }},
    };
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(shape.what);
        shape.apply(container->Rect());
        Platform::Engine::Step(kDt);
        for (const auto& [id, x] : {std::pair<uint64_t, float>{11, 75.0f}, {12, -100.0f}}) {
            Brevane::BossQueueElementUI* icon = bar.ui->ElementOf(id);
            ASSERT_NE(icon, nullptr) << id;
            EXPECT_NEAR(icon->Rect().LocalPosition().x, x, 1e-3f) << id;
        }
    }
}

TEST_F(BossQueueUITest, TheBarFollowsTheActiveBossAndStopsWithTheBattle) {
    auto boss = Boss();
    Bar bar = MakeBar();
    EXPECT_FALSE(bar.ui->Owner().ActiveSelf()) << "a staged boss not yet active hides the bar";
    EXPECT_FALSE(bar.controller->IsRunning());

    auto slam = Skill(true);
    Stages(boss).SkillsQueue = {Entry(slam, "slam", 1.0f, 0.0f, 21), Entry(slam, "slam", 20.0f, 0.0f, 22)};
    Activate(boss);
    EXPECT_TRUE(bar.ui->Owner().ActiveSelf());
    EXPECT_TRUE(bar.controller->IsRunning());
    Platform::Engine::Step(kDt);
    Platform::Engine::Step(kDt);
    EXPECT_EQ(bar.ui->ElementCount(), 1u);

    // The boss stops being active: the bar stays, emptied.
    boss->Remove<Brevane::ActiveComponent>();
    EXPECT_FALSE(bar.controller->IsRunning());
    EXPECT_TRUE(bar.ui->Owner().ActiveSelf());
    EXPECT_EQ(bar.ui->ElementCount(), 0u);
    EXPECT_EQ(bar.ui->staticSkill->SpriteId(), "empty");
    Platform::Engine::Step(kDt);
    EXPECT_EQ(bar.ui->ElementCount(), 0u);

    // Active again, then the battle ends.
    boss->Add<Brevane::ActiveComponent>();
    EXPECT_TRUE(bar.controller->IsRunning());
    OstrumEcs::Ecs::STUB()->SendEvent(Brevane::EndBattleEvent(true));
    EXPECT_FALSE(bar.controller->IsRunning());
    Platform::Engine::Step(kDt);
    EXPECT_EQ(bar.ui->ElementCount(), 0u);
}

} // namespace
