/*
 * Checks how health change events become flying numbers over units and over a boss. An event sent
 * to a unit reaches the frame or panel in its group, and the amounts are summed by source key
 * until the next engine step launches them as text views from a pool. The tests therefore send
 * changes, step once, and read the container's views back through Take, which also ends them so
 * that the pool can use them again. Colour, position, filtering, pool growth and the linking of
 * frames to units are checked on that path.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ai/boss_components.h"
#include "platform/engine.h"
#include "tests/ui/battle/hud_fixture.h"
#include "presentation/flying_number_component.h"
#include "ui/battle/flying_text.h"

namespace {

using namespace HudTest;
using Brevane::HealthChangeEvent;
using Platform::Color;

// The two colours tell a gain from a loss; a sum takes its colour from its sign.
const Color kHeal{0, 1, 0, 1};
const Color kDamage{1, 0, 0, 1};

// Frames whose numbers go to one launcher; what it launched is read back from its views.
class FlyingNumbersTest : public HudFixture {
protected:
    void SetUp() override {
        HudFixture::SetUp();
        canvas = SceneObject::Create("Canvas");
        canvas->Rect().sizeDelta = {1000, 600};
        numberTemplate = MakeNumberTemplate();
        SceneObject* container = SceneObject::Create("Numbers", canvas);
        launcher = container->AddBehaviour<Brevane::UnitsFlyingTextController>();
        Configure(*launcher, container);
        // One step after the wiring, before a test runs, so the launcher starts with its
        // references set.
        Engine();
    }

    static void Engine(int frames = 1) { Platform::Engine::StepFrames(frames, kDt); }

    // The template hangs on the canvas and not in the container, so Take does not come across it.
    Brevane::FlyingAnimatedText* MakeNumberTemplate() {
        SceneObject* o = SceneObject::Create("NumberTemplate", canvas);
        auto* view = o->AddBehaviour<Brevane::FlyingAnimatedText>();
        view->textMesh = o->AddBehaviour<Platform::Text>();
        view->scalable = o;
        view->defaultFontSize = 40;
        // Zero scale marks a view that is not on show, and Take skips views by this same value.
        o->Rect().localScale = {0, 0};
        return view;
    }
    // Shared by the unit launcher and the boss controller, so both are tested with the same
    // template and colours. Losses are expected in the HEALTH colour; the different FIRE entry
    // would expose a wrong pick from the map.
    void Configure(Brevane::FlyingTextController& c, SceneObject* container) {
        c.flyingText = numberTemplate;
        c.container = container;
        c.healColor = kHeal;
        c.damageTypeColorMap.collection = {{Brevane::DamageType::FIRE, Color{1, 1, 0, 1}},
                                           {Brevane::DamageType::HEALTH, kDamage}};
    }

    // The flying-number entity of the frame at (x, y); its numbers rise from its own rectangle.
    Frame NumberFrame(int32_t x, int32_t y) {
        Platform::ScopedSceneBuild build;
        SceneObject* o = SceneObject::Create("FrameNumbers", canvas);
        // Hexes get places 200 apart, for example (2, 1) at (500, 300), so a number's position
        // tells which frame it rose from.
        o->Rect().SetPosition({100.0f + 200.0f * x, 100.0f + 200.0f * y});
        auto* ui = o->AddBehaviour<Brevane::UIComponent>();
        auto* position = o->AddBehaviour<Brevane::UnitUIPositionComponent>();
        position->x = x;
        position->y = y;
        auto* numbers = o->AddBehaviour<Brevane::FlyingTextControllerComponent>();
        numbers->UnitsFlyingTextController = launcher;
        numbers->SpawnPlace = o;
        Frame f;
        f.behaviour = o->AddBehaviour<OstrumEcs::EntityBehaviour>();
        f.behaviour->entityName = "FrameNumbers";
        f.behaviour->autoRegisterOnEnable = true;
        f.behaviour->componentsToAdd = {ui, position, numbers};
        // The same three components are listed for adding and for instant removal, so the entity
        // gives up all that it was given.
        f.behaviour->componentsToInstantRemoving = f.behaviour->componentsToAdd;
        return f;
    }

    struct Launched {
        std::string text;
        Color color;
        Platform::Vector2 at;
    };
    // The numbers on show, drawing order; each ends at once and goes back to its pool.
    std::vector<Launched> Take(const Brevane::FlyingTextController& c) {
        std::vector<Launched> out;
        for (SceneObject* o : c.container->Children()) {
            // The container can hold other objects too: the boss panel is its own container and
            // also has the bar and the anchor as children. Those have no text view and are passed
            // over.
            auto* view = o->GetBehaviour<Brevane::FlyingAnimatedText>();
            if (!view || o->Rect().localScale.x == 0) continue;
            out.push_back({view->textMesh->GetText(), view->textMesh->color, o->Rect().Position()});
            EXPECT_EQ(view->textMesh->fontSize, 40);
            view->End();
        }
        return out;
    }
    std::vector<std::string> Texts(const Brevane::FlyingTextController& c) {
        std::vector<std::string> out;
        for (const auto& l : Take(c)) out.push_back(l.text);
        return out;
    }

    // Makes a new entity on each call, so two sources with equal keys are still different
    // entities. This lets the tests show that sums follow the key and not the entity.
    static EntityPtr Source(int32_t key) {
        auto e = Ecs::CreateEntity(std::string("skill"));
        e->Add<Brevane::FlyingNumberComponent>()->FlyingId = key;
        return e;
    }
    // Only sends the event and writes no health itself, so the delta can be any amount, whatever
    // the unit's health is.
    static void Change(const EntityPtr& unit, float delta, Brevane::EntityList sources, bool visual = true,
                       bool crit = false) {
        unit->SendEvent(HealthChangeEvent(std::move(sources), delta, crit, visual));
    }

    SceneObject* canvas = nullptr;
    Brevane::FlyingAnimatedText* numberTemplate = nullptr;
    Brevane::UnitsFlyingTextController* launcher = nullptr;
};

TEST_F(FlyingNumbersTest, ChangesOfOneFrameAreSummedPerSourceKey) {
    auto unit = Place(0, 0, 50, 200);
    const Frame frame = NumberFrame(0, 0);
    ASSERT_TRUE(frame.InGroupOf(unit));
    const auto heal = Source(7), hot = Source(7), other = Source(8);

    Change(unit, 30, {heal});
    Change(unit, 20, {hot});
    Engine();
    auto shown = Take(*launcher);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, "+50");
    EXPECT_EQ(shown[0].color, kHeal);
    EXPECT_EQ(shown[0].at, frame.behaviour->Owner().Rect().Position());

    Change(unit, 30, {heal});
    Change(unit, 20, {other});
    Engine();
    auto texts = Texts(*launcher);
    // Different keys give separate numbers, and their order is not part of what is checked.
    std::sort(texts.begin(), texts.end());
    EXPECT_EQ(texts, (std::vector<std::string>{"+20", "+30"}));

    // A gain and a loss under one key are netted before launch: 30 - 45 = -15, shown once in the
    // damage colour.
    Change(unit, 30, {heal});
    Change(unit, -45, {hot});
    Engine();
    shown = Take(*launcher);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, "-15");
    EXPECT_EQ(shown[0].color, kDamage);
    Engine();
    EXPECT_TRUE(Take(*launcher).empty()) << "sums live one frame";
}

TEST_F(FlyingNumbersTest, WhatShowsAndWhatDoesNot) {
    auto unit = Place(0, 0, 50, 200);
    NumberFrame(0, 0);
    // Keys 3 and 4 differ so that the choice among several sources can be seen, and the plain
    // entity carries no key at all.
    const auto key = Source(3), first = Source(4), plain = Ecs::CreateEntity(std::string("no key"));
    struct Case {
        const char* what;
        float delta;
        Brevane::EntityList sources;
        bool visual, crit;
        std::vector<std::string> shown;
    };
    // Each case is flushed and taken before the next one, so the repeated use of one key does not
    // add the amounts together.
    const Case cases[] = {
        {"truncated toward zero", 12.9f, {key}, true, false, {"+12"}},
        {"below one in the damage colour", -0.7f, {key}, true, false, {"0"}},
        {"too small for a unit", 0.4f, {key}, true, false, {}},
        {"not visual", 40, {key}, false, false, {}},
        {"no source", 40, {}, true, false, {}},
        {"no source with a key", 40, {plain}, true, false, {}},
        {"a crit has no mark", 40, {key}, true, true, {"+40"}},
        {"the last keyed source counts", 5, {first, plain, key, plain}, true, false, {"+5"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Change(unit, c.delta, c.sources, c.visual, c.crit);
        Engine();
        const auto shown = Take(*launcher);
        std::vector<std::string> texts;
        for (const auto& l : shown) texts.push_back(l.text);
        EXPECT_EQ(texts, c.shown);
        // Of the cases with a delta below 1 only -0.7 shows a number. Its text is a bare 0 after
        // truncation, so the colour alone tells that it was a loss.
        if (!shown.empty() && c.delta < 1) EXPECT_EQ(shown[0].color, kDamage);
    }
    // Two keys in one frame, first and last sources differing: each sum under the last source's key.
    Change(unit, 5, {first, key});
    Change(unit, 6, {key});
    Engine();
    // Both events end in key 3, so 5 and 6 join. Keying by the first source would give +5 and +6
    // apart.
    EXPECT_EQ(Texts(*launcher), (std::vector<std::string>{"+11"}));

    // This check comes last because the unit stays dead from here on.
    unit->Add<Brevane::DeadComponent>();
    Change(unit, 40, {key});
    Engine();
    EXPECT_TRUE(Take(*launcher).empty()) << "a dead unit shows nothing";
}

TEST_F(FlyingNumbersTest, AFullUnitShowsTheAskedHealAndSkipDelaysOneFlush) {
    auto unit = Place(0, 0, 200, 200);
    NumberFrame(0, 0);
    const auto key = Source(1);
    // The unit is already at 200 of 200, so the number comes from the amount in the event and not
    // from health gained.
    Change(unit, 50, {key});
    EXPECT_EQ(Health(unit).CurrentHealth, 200);
    // The flag holds back one flush and is cleared by it, while the sums are kept: 50 waits, 25
    // joins it under the same key, and +75 goes out.
    launcher->skip = true;
    Engine();
    EXPECT_TRUE(Take(*launcher).empty());
    EXPECT_FALSE(launcher->skip);
    Change(unit, 25, {key});
    Engine();
    EXPECT_EQ(Texts(*launcher), (std::vector<std::string>{"+75"})) << "the skipped sums go out with the next";
}

TEST_F(FlyingNumbersTest, FramesJoinTheUnitOnTheirHexWhicheverComesFirst) {
    const Frame early = NumberFrame(1, 0);
    // The frame exists first here, and the last argument leaves the unit without its active
    // component. Adding that component is what links the two, and removing it takes the group
    // component off the frame's entity again.
    auto late = Place(1, 0, 50, 100, false);
    EXPECT_FALSE(early.InGroupOf(late)) << "the unit is not ready yet";
    late->Add<Brevane::ActiveComponent>();
    EXPECT_TRUE(early.InGroupOf(late));
    late->Remove<Brevane::ActiveComponent>();
    EXPECT_EQ(early.Entity()->Get<Brevane::UIGroupComponent>(), nullptr);

    auto unit = Place(2, 1, 50, 100);
    const Frame frame = NumberFrame(2, 1);
    const auto key = Source(1);
    Change(unit, 10, {key});
    // The frame goes after the event has been summed but before the step that would launch it, so
    // the flush meets a sum whose spawn place no longer exists.
    SceneObject::Destroy(&frame.behaviour->Owner());
    Engine();
    EXPECT_TRUE(Take(*launcher).empty()) << "a place gone before the flush drops its sums";
}

TEST_F(FlyingNumbersTest, PoolGrowsAndReusesViews) {
    auto unit = Place(0, 0, 50, 1000);
    NumberFrame(0, 0);
    EXPECT_EQ(launcher->PoolSize(), 3u) << "three views made at start";
    // Five different keys need five views at once, two more than the pool starts with.
    for (int key = 0; key < 5; ++key) Change(unit, 10, {Source(key)});
    Engine();
    EXPECT_EQ(Take(*launcher).size(), 5u);
    EXPECT_EQ(launcher->PoolSize(), 5u);
    // Take has ended the five views, so four new numbers fit without growth.
    for (int key = 0; key < 4; ++key) Change(unit, -10, {Source(key)});
    Engine();
    EXPECT_EQ(Take(*launcher).size(), 4u);
    EXPECT_EQ(launcher->PoolSize(), 5u) << "views that ended are used again";
}

TEST_F(FlyingNumbersTest, BossNumbersRiseOverTheBarsFillWithinTheCanvas) {
    SceneObject* panel = SceneObject::Create("BossPanel", canvas);
    panel->Rect().sizeDelta = {1000, 200};
    SceneObject* bar = SceneObject::Create("HealthBar", panel);
    bar->Rect().sizeDelta = {800, 40};
    auto* fill = bar->AddBehaviour<Platform::Image>();
    SceneObject* anchor = SceneObject::Create("NumberAnchor", panel);
    // Both anchors sit on the panel's left edge, so anchoredPosition.x is measured from there and
    // can be compared with the expected numbers directly.
    anchor->Rect().anchorMin = anchor->Rect().anchorMax = {0, 0.5f};
    auto* boss = panel->AddBehaviour<Brevane::BossFlyingTextController>();
    Configure(*boss, panel);
    boss->position = anchor;
    boss->health = bar;
    boss->canvas = panel;
    boss->healthBar = fill;
    boss->minToScreenBorder = 150;
    Engine();

    auto bossUnit = Unit(1000, 1000, "boss");
    bossUnit->Add<Brevane::BossComponent>();
    bossUnit->Add<Brevane::UIGroupComponent>();
    auto panelEntity = Ecs::CreateEntity(std::string("boss numbers"));
    auto component = OstrumEcs::NewComponent<Brevane::BossFlyingTextControllerComponent>();
    component->BossFlyingTextController = boss;
    panelEntity->AddComponent(component);
    // The panel's entity is put into the boss's group by hand, which is how the boss's events
    // reach the controller.
    panelEntity->AddComponent(bossUnit->Get<Brevane::UIGroupComponent>()->CloneAsChildOf());
    const auto key = Source(9999);

    struct Case {
        float fill;
        float delta;
        float x;
        const char* text;
    };
    // The bar starts 100 in from the panel's left; the anchor keeps 150 from either side.
    const Case cases[] = {{0.5f, -30, 500, "-30"}, {1.0f, 0.4f, 850, "0"}, {0.0f, 2.5f, 150, "+2"}};
    for (const Case& c : cases) {
        fill->SetFillAmount(c.fill);
        Change(bossUnit, c.delta, {key});
        // Checked before the step: the anchor moves while the event is handled, and the number is
        // launched from it later.
        EXPECT_FLOAT_EQ(anchor->Rect().anchoredPosition.x, c.x) << c.fill;
        Engine();
        const auto shown = Take(*boss);
        ASSERT_EQ(shown.size(), 1u) << "a boss change below 0.5 counts too";
        EXPECT_EQ(shown[0].text, c.text);
        EXPECT_EQ(shown[0].at, anchor->Rect().Position());
    }
}

} // namespace
