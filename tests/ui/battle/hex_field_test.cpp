/*
 * Checks where the field view puts its unit frames, which template it copies, and how a frame's
 * hex follows the unit it joins. The fixture builds two inactive templates and a view that refers
 * to them; CreateUnitUI then copies the template in use, places the copy and lets its entity join
 * the group of the unit on that hex. From then on the hex state is read from the animator's flags
 * and triggers. Units whose state should show on joining have to be placed and set up before their
 * frame is created.
 */
#include <gtest/gtest.h>

#include "skills/skill_components.h"
#include "skills/tap_skill_component.h"
#include "tests/ui/battle/hud_fixture.h"
#include "ui/battle/battle_field_ui.h"

namespace {

using namespace HudTest;
using Brevane::BattleFieldUI;
using Brevane::BattleUIUnit;
using Brevane::HexUI;

TEST(BattleFieldUITest, FramePlacementAndFieldSize) {
    // 100x80 hexes, 3 by 3, even columns lowered, centred at x 0.
    struct Case {
        int32_t x, y;
        Platform::Vector2 at;
    };
    // The middle one of three columns sits at the centre, so x = 100 * (column - 1). Each row goes
    // down by 80 and a lowered column by 40 more: column 1, row 0 is at 120, and column 2, row 1
    // at 120 - 80 - 40 = 0.
    const Case cases[] = {{0, 0, {-100, 80}}, {1, 0, {0, 120}}, {2, 1, {100, 0}}};
    for (const auto& c : cases) {
        const auto p = BattleFieldUI::FramePosition({100, 80}, 0, c.x, c.y, 0, 3, 3, true);
        EXPECT_FLOAT_EQ(p.x, c.at.x) << c.x << ":" << c.y;
        EXPECT_FLOAT_EQ(p.y, c.at.y) << c.x << ":" << c.y;
    }
    // Odd columns lowered instead, half offsets and a shifted centre.
    const auto p = BattleFieldUI::FramePosition({100, 80}, 30, 1, 0, 2, 3, 3, false);
    // Column 1 is the middle one, so x is the centre itself. For y, two half heights add 2 * 40 =
    // 80 to the top row's 120, and column 1, now a lowered one, loses 40, which gives 160.
    EXPECT_FLOAT_EQ(p.x, 30);
    EXPECT_FLOAT_EQ(p.y, 80 + 120 - 40);

    BattleFieldUI view;
    // The change to small frames lies between 3 and 4; the template test below relies on that
    // border through SetScale.
    EXPECT_FALSE(view.IsBigField(3));
    EXPECT_TRUE(view.IsBigField(4));
}

// A field view with a normal and a small frame template, each with a hex view on an animator.
class HexFieldTest : public HudFixture {
protected:
    // The base comes first because it creates the battlefield that Create reads. The build scope
    // stays open to the end of the method, so templates and view have their links before their
    // behaviours wake, and the inactive parent keeps the templates from registering entities of
    // their own.
    void SetUp() override {
        HudFixture::SetUp();
        Platform::ScopedSceneBuild build;
        SceneObject* templates = SceneObject::Create("Templates");
        templates->SetActive(false);
        normal = MakeTemplate("Frame", {100, 80}, templates);
        small = MakeTemplate("SmallFrame", {50, 40}, templates);
        SceneObject* screen = SceneObject::Create("Screen");
        view = screen->AddBehaviour<BattleFieldUI>();
        view->normalTemplate = normal;
        view->smallTemplate = small;
        view->centerPoint = SceneObject::Create("Center", screen);
        view->unitHealthCanvas = SceneObject::Create("HealthTexts", screen);
    }

    // Builds a whole frame by hand: the linked views, the three bar sprites and the entity
    // behaviour that lists the components. CreateUnitUI copies this object, so whatever a test
    // expects on a made frame has to be attached here.
    BattleUIUnit* MakeTemplate(const std::string& name, Platform::Vector2 size, SceneObject* parent) {
        SceneObject* o = SceneObject::Create(name, parent);
        auto* frame = o->AddBehaviour<BattleUIUnit>();
        frame->size = size;
        auto* marker = o->AddBehaviour<Brevane::UIGroupLinkMarkerComponent>();
        auto* position = o->AddBehaviour<Brevane::UnitUIPositionComponent>();
        auto* link = o->AddBehaviour<Brevane::EntityLinkComponent>();
        auto* hexHolder = o->AddBehaviour<Brevane::HexUIComponent>();
        auto* hex = SceneObject::Create("Hex", o)->AddBehaviour<HexUI>();
        hex->animator = hex->Owner().AddBehaviour<Platform::Animator>();
        hexHolder->HexUI = hex;
        frame->healthBar = SceneObject::Create("Health", o)->AddBehaviour<Platform::Image>();
        frame->healthText = SceneObject::Create("HealthText", o);
        frame->allyHealth = Sprite("ally");
        frame->enemyHealth = Sprite("enemy");
        frame->summonHealth = Sprite("summon");
        auto* entity = o->AddBehaviour<OstrumEcs::EntityBehaviour>();
        entity->entityName = "UnitFrame";
        entity->componentsToAdd = {marker, position, link, hexHolder};
        // Adding and instant removal share one list, so a component put into the line above is
        // covered by both.
        entity->componentsToInstantRemoving = entity->componentsToAdd;
        frame->entity = entity;
        frame->position = position;
        return frame;
    }
    static Platform::SpritePtr Sprite(const std::string& id) {
        auto s = std::make_shared<Platform::Sprite>();
        s->id = id;
        return s;
    }
    // Reaches the animator through the frame's entity, so it works for a made frame but not for a
    // template, which has no entity to dereference.
    static Platform::Animator& AnimatorOf(BattleUIUnit& frame) {
        return *frame.entity->Entity()->Get<Brevane::HexUIComponent>()->HexUI->animator;
    }
    // Hands over the current unit grid. A hex without a unit still gets a frame, as the bar colour
    // and clearing tests use it.
    BattleUIUnit* Create(int32_t x, int32_t y, bool ally = true, bool summon = false) {
        return view->CreateUnitUI(x, y, 0, *field->Get<Brevane::BattleFieldComponent>()->Units, ally, summon);
    }

    BattleUIUnit* normal = nullptr;
    BattleUIUnit* small = nullptr;
    BattleFieldUI* view = nullptr;
};

TEST_F(HexFieldTest, AFrameIsMadeFromTheTemplateInUseAndJoinsTheUnitOnItsHex) {
    auto unit = Place(2, 1, 700, 1000);
    view->SetScale(3);
    BattleUIUnit* frame = Create(2, 1);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->Owner().Name(), "Frame pos 2:1");
    EXPECT_EQ(frame->Owner().Parent(), view->centerPoint.Get());
    // 3 by 2 field, even columns lowered: x = 100 * 2 - 100, y = 80 - (80 + 40).
    EXPECT_FLOAT_EQ(frame->Owner().Rect().LocalPosition().x, 100);
    EXPECT_FLOAT_EQ(frame->Owner().Rect().LocalPosition().y, -40);
    EXPECT_EQ(frame->position->x, 2);
    EXPECT_EQ(frame->position->y, 1);
    // The health text leaves its frame for a separate canvas, so it no longer goes away as a child
    // of the frame; the clearing test depends on this.
    EXPECT_EQ(frame->healthText->Parent(), view->unitHealthCanvas.Get());
    EXPECT_EQ(frame->healthBar->SpriteId(), "ally");
    const auto* group = frame->entity->Entity()->Get<Brevane::UIGroupComponent>();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(OstrumEcs::EcsGroupController::GetGroupOwner(*group), unit);
    EXPECT_FALSE(normal->entity->Entity()) << "the template itself never registers";

    // The scale decides the template for the next CreateUnitUI call, so it has to be set before
    // the frame is made.
    view->SetScale(4);
    EXPECT_EQ(view->CurrentTemplate(), small);
    EXPECT_EQ(Create(0, 0)->Owner().Name(), "SmallFrame pos 0:0");
}

TEST_F(HexFieldTest, BarColoursBySide) {
    BattleUIUnit* frame = Create(0, 0);
    // The side is weighed before the summon flag: a summon has its own colour among allies, while
    // an enemy summon looks like any other enemy.
    const std::tuple<bool, bool, const char*> sides[] = {
        {true, true, "summon"}, {true, false, "ally"}, {false, true, "enemy"}, {false, false, "enemy"}};
    for (auto [ally, summon, sprite] : sides) {
        frame->SetHealthBarColor(ally, summon);
        EXPECT_EQ(frame->healthBar->SpriteId(), sprite) << ally << summon;
    }
}

TEST_F(HexFieldTest, ClearDestroysTheMadeFramesWithTheirHealthTexts) {
    BattleUIUnit* frame = Create(0, 0);
    // A Ref tests false once its object is destroyed, so these two can still be asked after Clear,
    // when the plain frame pointer may no longer be used.
    Platform::Ref<SceneObject> text = frame->healthText.Get();
    Platform::Ref<SceneObject> object = &frame->Owner();
    Platform::ScopedSceneBuild build;
    // This copy is also a child of the centre point but was not made by CreateUnitUI. Clear
    // therefore has to go by its own list of frames, not by the children of the centre.
    SceneObject* byHand = SceneObject::Instantiate(normal->Owner(), view->centerPoint.Get());
    view->Clear();
    EXPECT_TRUE(view->Units().empty());
    EXPECT_FALSE(object);
    EXPECT_FALSE(text) << "the text on the other canvas goes with its frame";
    EXPECT_FALSE(byHand->IsDestroyed()) << "frames placed by hand stay";
}

TEST_F(HexFieldTest, HexStateFollowsTheUnitOnJoining) {
    auto living = Place(0, 0, 100, 100);
    auto dead = Place(1, 0, 0, 100);
    dead->Add<Brevane::DeadComponent>();
    // Placed inactive so that the empty marker is on the unit before it becomes active.
    auto empty = Place(2, 0, 100, 100, false);
    empty->Add<Brevane::EmptyUnitComponent>();
    empty->Add<Brevane::ActiveComponent>();
    // The frames are made after the units have their state, so the flags below come from joining
    // and not from a later change.
    Platform::Animator& a0 = AnimatorOf(*Create(0, 0));
    Platform::Animator& a1 = AnimatorOf(*Create(1, 0));
    Platform::Animator& a2 = AnimatorOf(*Create(2, 0));
    EXPECT_FALSE(a0.GetBool(HexUI::EMPTY));
    EXPECT_FALSE(a0.GetBool(HexUI::DEAD));
    EXPECT_TRUE(a0.IsTriggerSet(HexUI::APPEAR));
    EXPECT_TRUE(a1.GetBool(HexUI::DEAD));
    EXPECT_TRUE(a2.GetBool(HexUI::EMPTY));
    EXPECT_TRUE(a2.IsTriggerSet(HexUI::APPEAR));

    HexUI bare; // without an animator nothing happens
    bare.SetUnit(true);
    bare.SetEmpty();
    EXPECT_FALSE(bare.IsEmpty());
}

TEST_F(HexFieldTest, TapSkillReadinessLightsTheHexUnlessTheUnitIsDead) {
    auto unit = Place(0, 0, 100, 100);
    Platform::Animator& a = AnimatorOf(*Create(0, 0));
    auto skill = Ecs::CreateEntity(std::string("tap-skill"));
    skill->Add<Brevane::TapSkillComponent>();
    unit->Add<Brevane::SkillsGroupComponent>();
    // The clone makes the skill a member of the unit's group, the link by which a cooldown event
    // sent to the skill reaches the unit's hex.
    skill->AddComponent(unit->Get<Brevane::SkillsGroupComponent>()->CloneAsChildOf());

    skill->SendEvent(Brevane::EndCooldownEvent{});
    EXPECT_TRUE(a.GetBool(HexUI::TAP_SKILL_READY));
    skill->SendEvent(Brevane::StartCooldownEvent{});
    EXPECT_FALSE(a.GetBool(HexUI::TAP_SKILL_READY));
    // The light is already out at this point, so what is checked is that another finished cooldown
    // does not turn it on again.
    unit->Add<Brevane::DeadComponent>();
    skill->SendEvent(Brevane::EndCooldownEvent{});
    EXPECT_FALSE(a.GetBool(HexUI::TAP_SKILL_READY)) << "a dead unit's hex is never lit";
}

} // namespace
