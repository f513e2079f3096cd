#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <set>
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

// Frame after frame each skill keeps its picture, found by name only when the skill joins the
// queue: skills leaving, joining, changing places or reusing a serial number with another skill all
// show their own pictures.
TEST_F(BossQueueUITest, RecordsKeepEachQueuedSkillsPictureFrameAfterFrame) {
    Brevane::UnitStagesComponent stages;
    auto a = Skill(true);
    auto b = Skill(true);
    auto other = Skill(true);
    Brevane::BossQueueRecords records;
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
        ++stages.QueueRevision;
        const auto& got = records.Update(stages, 1.0f, kDt, images.get());
        ASSERT_EQ(got.size(), steps[n].expected.size());
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].SkillQueueId, steps[n].expected[i].first);
            ASSERT_NE(got[i].Sprite, nullptr);
            EXPECT_EQ(got[i].Sprite->id, steps[n].expected[i].second);
        }
    }

    // While a skill stays queued its picture is not looked up again: a map changed meanwhile shows
    // only on skills that join afterwards.
    auto changing = std::make_shared<ScriptableObjects::ScriptableImageMap>(*images);
    changing->collection[0].Value = MakeSprite("slam-new");
    stages.SkillsQueue.push_back(Entry(b, "slam", 1.0f, 0.0f, 6));
    ++stages.QueueRevision;
    const auto& got = records.Update(stages, 1.0f, kDt, changing.get());
    ASSERT_EQ(got.size(), 4u);
    EXPECT_EQ(got[2].Sprite->id, "slam") << "queued before the change";
    EXPECT_EQ(got[3].Sprite->id, "slam-new");
}

// The records kept from frame to frame are those made afresh, at the frame of every kind of change
// the queue goes through and at the frame after, whatever frames without change came before.
TEST_F(BossQueueUITest, KeptRecordsMatchFreshOnesThroughEveryChangeOfTheQueue) {
    Brevane::UnitStagesComponent stages;
    auto a = Skill(true);
    auto b = Skill(true);
    auto hidden = Skill(false);
    auto wait = Skill(false);
    auto other = Skill(true);
    auto newcomer = Skill(true);
    auto& q = stages.SkillsQueue;
    q = {Entry(a, "slam", -0.98f, 1.0f, 1, true), // 0.02 s of its cast left: ends within a frame at 2x
         Entry(b, "roar", 2.0f, 0.5f, 2), Entry(hidden, "roar", 1.0f, 0.0f, 3), Entry(a, "slam", 3.0f, 0.0f, 4),
         Entry(b, "roar", 4.0f, 0.0f, 5)};
    q.shrink_to_fit(); // a skill joining moves the queue
    float speed = 1.0f;
    using Queue = std::vector<SkillQueueData>;
    // Those that change the queue's shape move its revision, as the rotation does; the others
    // (counting down, using, speed, times) must show without it.
    struct Change {
        const char* what;
        bool reshapes;
        std::function<void(Queue&)> apply;
    } changes[] = {
        {"none", false, [](Queue&) {}},
        {"the used entry and the head count down", false,
         [](Queue& q) {
             q[0].Delay -= 0.001f;
             q[1].Delay -= 0.001f;
         }},
        {"the AI runs twice as fast", false, [&](Queue&) { speed = 2.0f; }},
        {"back to its own speed", false, [&](Queue&) { speed = 1.0f; }},
        {"a later wait changes", false, [](Queue& q) { q[3].Delay = 0.5f; }},
        {"a cast time changes", false, [](Queue& q) { q[4].CastTime = 2.0f; }},
        {"the head is used", false, [](Queue& q) { q[1].IsAlreadyUsed = true; }},
        {"a used entry's cast ends", true, [](Queue& q) { q.erase(q.begin()); }},
        {"a new stage: its wait and its skills join", true,
         [&](Queue& q) {
             q.push_back(Entry(wait, "", 2.0f, 0.0f, 0));
             q.push_back(Entry(other, "slam", 0.5f, 1.0f, 6));
             q.push_back(Entry(a, "nope", 0.5f, 0.0f, 7));
         }},
        {"a skill is cast early", false,
         [](Queue& q) {
             q[1].IsAlreadyUsed = true;
             q[1].Delay = 0.0f;
         }},
        {"a hidden skill shows", true,
         [&](Queue&) { hidden->Get<Brevane::VisibilityComponent>()->IsVisible = true; }},
        {"a shown skill hides", true,
         [&](Queue&) { other->Get<Brevane::VisibilityComponent>()->IsVisible = false; }},
        {"a skill loses its visibility", true, [&](Queue&) { b->Remove<Brevane::VisibilityComponent>(); }},
        {"another skill under a queued serial number", true,
         [&](Queue& q) { q[2] = Entry(newcomer, "roar", q[2].Delay, q[2].CastTime, q[2].QueueSkillId); }},
        {"places swapped", true, [](Queue& q) { std::swap(q[2], q[3]); }},
        {"one skill queued twice", true,
         [&](Queue& q) {
             q = {Entry(a, "slam", 1.0f, 0.0f, 20), Entry(a, "slam", 1.0f, 0.0f, 21)};
         }},
        {"the first leaves as the same skill joins", true,
         [&](Queue& q) {
             q.erase(q.begin());
             q.push_back(Entry(a, "slam", 1.0f, 0.0f, 22));
         }},
        {"emptied", true, [](Queue& q) { q.clear(); }},
        {"filled again", true,
         [&](Queue& q) {
             q = {Entry(a, "roar", 1.0f, 0.0f, 8), Entry(other, "slam", 11.0f, 0.0f, 9)};
         }},
    };
    Brevane::BossQueueRecords kept;
    for (int frame = 0; frame < 3; ++frame) kept.Update(stages, speed, kDt, images.get());
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        change.apply(q);
        if (change.reshapes) ++stages.QueueRevision;
        for (int frame = 0; frame < 2; ++frame) {
            const auto& got = kept.Update(stages, speed, kDt, images.get());
            const auto fresh = Brevane::BossQueueUIController::MakeRecords(stages, speed, kDt, images.get());
            ASSERT_EQ(got.size(), fresh.size());
            for (std::size_t i = 0; i < got.size(); ++i) {
                SCOPED_TRACE(i);
                EXPECT_EQ(got[i].SkillQueueId, fresh[i].SkillQueueId);
                EXPECT_EQ(got[i].TimeToUse, fresh[i].TimeToUse);
                EXPECT_EQ(got[i].IsTimeToDisappear, fresh[i].IsTimeToDisappear);
                EXPECT_EQ(got[i].CastTime, fresh[i].CastTime);
                EXPECT_EQ(got[i].Sprite, fresh[i].Sprite);
                EXPECT_EQ(got[i].IsAutoAttack, fresh[i].IsAutoAttack);
                EXPECT_EQ(got[i].Duration, fresh[i].Duration);
            }
        }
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
    ++Stages(boss).QueueRevision;
    icon->EndDisappearAnim();
    EXPECT_EQ(bar.ui->ElementOf(11), nullptr);
    EXPECT_FALSE(icon->Owner().ActiveSelf()) << "back in the pool";

    // An empty queue leaves the bar as it was.
    queue.clear();
    ++Stages(boss).QueueRevision;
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

// Frame after frame through a fight, the bar shows what its queue holds at that frame: every shown
// skill within the span at its place with its picture, fading from the frame it reaches the end,
// the nearest one beyond in the next slot, no other icon; through a new stage, speed changes, a
// skill cast early, a stun, the boss's fall, and the bar stopped with the battle and started again.
TEST_F(BossQueueUITest, TheBarShowsTheQueueAtEveryFrameOfAFight) {
    Bar bar = MakeBar();
    auto boss = Boss();
    auto speed = boss->Add<Brevane::AISpeedComponent>();
    speed->SpeedFactor = 1.0f;
    auto slam = Skill(true);
    auto roar = Skill(true);
    auto hidden = Skill(false);
    auto& q = Stages(boss).SkillsQueue;
    q = {Entry(slam, "slam", 0.5f, 0.5f, 1), Entry(hidden, "roar", 0.4f, 0.0f, 2), Entry(roar, "roar", 0.6f, 0.3f, 3),
         Entry(slam, "slam", 0.9f, 0.0f, 4), Entry(roar, "roar", 1.2f, 0.2f, 5),
         Entry(slam, "slam", 6.5f, 0.0f, 11)}; // beyond the span at first
    Activate(boss);
    Platform::Engine::Step(kDt); // the bar starts: its pool and width
    Platform::Engine::Step(kDt);

    std::set<uint64_t> placed;  // skills given an icon since the bar was last emptied
    std::set<uint64_t> reached; // skills whose icon has reached the end
    // The rotation's count-down of one frame: the used entries and the head count, the head is
    // used once due, a used entry leaves once its cast is over.
    const auto countDown = [&](float step) {
        for (SkillQueueData& entry : q) {
            entry.Delay -= step;
            if (!entry.IsAlreadyUsed) break;
        }
        const auto head = std::find_if(q.begin(), q.end(), [](const SkillQueueData& e) { return !e.IsAlreadyUsed; });
        if (head != q.end() && head->Delay <= 0.0f) head->IsAlreadyUsed = true;
        if (std::erase_if(
                q, [](const SkillQueueData& e) { return e.Delay < 0.0f && e.Delay < -e.CastTime; }) != 0)
            ++Stages(boss).QueueRevision;
    };
    const auto expectShown = [&] {
        float sum = 0.0f;
        std::optional<std::pair<float, std::string>> next;
        for (const SkillQueueData& entry : q) {
            if (!entry.IsAlreadyUsed) sum += entry.Delay;
            if (!entry.Skill->Get<Brevane::VisibilityComponent>()->IsVisible) continue;
            float t = sum + entry.CastTime + (entry.IsAlreadyUsed ? entry.Delay : 0.0f);
            const std::string sprite = *entry.SpriteId == "nope" ? "unknown" : *entry.SpriteId;
            if (t - speed->SpeedFactor * kDt <= 0.0f) {
                t = 0.0f;
                reached.insert(entry.QueueSkillId);
            }
            if (t > 10.0f) {
                if (!next || t < next->first) next = {t, sprite};
                continue;
            }
            placed.insert(entry.QueueSkillId);
            SCOPED_TRACE(entry.QueueSkillId);
            Brevane::BossQueueElementUI* icon = bar.ui->ElementOf(entry.QueueSkillId);
            ASSERT_NE(icon, nullptr);
            EXPECT_TRUE(icon->Owner().ActiveSelf());
            EXPECT_NEAR(icon->Rect().LocalPosition().x, 500.0f * (1.0f - t / 10.0f) - 250.0f, 1e-3f);
            EXPECT_NEAR(icon->Rect().LocalPosition().y, 0.0f, 1e-3f);
            EXPECT_EQ(icon->skillImage->SpriteId(), sprite);
            EXPECT_EQ(icon->IsDisappearing(), reached.count(entry.QueueSkillId) == 1);
        }
        // Icons stay only for skills that were given one; those that left without reaching the end
        // are none here (this bar's icons have no fade to end).
        EXPECT_EQ(bar.ui->ElementCount(), placed.size());
        if (next) EXPECT_EQ(bar.ui->staticSkill->SpriteId(), next->second);
    };

    bool stunned = false;
    bool dead = false;
    // The frames are chosen so that, at each speed, some icon comes within a frame's reach of the end
    // at a frame where the bar would tell it wrongly at another speed.
    for (int frame = 0; frame < 1000; ++frame) {
        SCOPED_TRACE(frame);
        switch (frame) {
        case 60: // a new stage: its wait and its skills join
            q.push_back(Entry(hidden, "", 1.0f, 0.0f, 0));
            q.push_back(Entry(roar, "nope", 0.25f, 0.75f, 6));
            q.push_back(Entry(slam, "slam", 0.5f, 0.3f, 7));
            q.push_back(Entry(roar, "roar", 0.7f, 0.1f, 8));
            q.push_back(Entry(slam, "slam", 1.0f, 0.0f, 9));
            q.push_back(Entry(roar, "roar", 0.6f, 0.4f, 10));
            q.push_back(Entry(slam, "slam", 1.5f, 0.0f, 12));
            q.push_back(Entry(roar, "roar", 1.2f, 0.5f, 13));
            ++Stages(boss).QueueRevision;
            break;
        case 120: speed->SpeedFactor = 2.0f; break;
        case 400: speed->SpeedFactor = 0.5f; break;
        case 500: { // the coming skill is cast early: it and those after it move up
            const auto head =
                std::find_if(q.begin(), q.end(), [](const SkillQueueData& e) { return !e.IsAlreadyUsed; });
            ASSERT_NE(head, q.end());
            ASSERT_GT(head->Delay, 0.2f);
            head->IsAlreadyUsed = true;
            head->Delay = 0.0f;
            break;
        }
        case 600: stunned = true; break;
        case 660: stunned = false; break;
        case 720: // the boss falls: its rotation ends and the queue stays as it was
            dead = true;
            break;
        case 780: // the battle ends: the bar empties
            OstrumEcs::Ecs::STUB()->SendEvent(Brevane::EndBattleEvent(true));
            EXPECT_FALSE(bar.controller->IsRunning());
            EXPECT_EQ(bar.ui->ElementCount(), 0u);
            EXPECT_EQ(bar.ui->staticSkill->SpriteId(), "empty");
            placed.clear();
            reached.clear();
            break;
        case 800: // a new fight: a queue of its own under serial numbers used before
            boss->Remove<Brevane::ActiveComponent>();
            q = {Entry(roar, "roar", 0.5f, 0.5f, 3), Entry(slam, "slam", 2.0f, 0.0f, 4),
                 Entry(roar, "roar", 9.0f, 0.0f, 8)};
            ++Stages(boss).QueueRevision;
            speed->SpeedFactor = 1.0f;
            dead = false;
            boss->Add<Brevane::ActiveComponent>();
            ASSERT_TRUE(bar.controller->IsRunning());
            break;
        default: break;
        }
        if (!stunned && !dead) countDown(speed->SpeedFactor * kDt);
        Platform::Engine::Step(kDt);
        if (frame >= 780 && frame < 800) {
            EXPECT_EQ(bar.ui->ElementCount(), 0u);
            continue;
        }
        expectShown();
        if (HasFailure()) return; // one frame's failures tell it all
    }
    EXPECT_EQ(reached, (std::set<uint64_t>{3, 4})) << "the new fight ran its first icons to the end";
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
