/*
 * Checks how skill buttons and tap skill frames follow the skills, cooldowns, casts and mana of a
 * unit. A button attaches to the skill equipped in its segment once the player's unit is active,
 * and from then on component changes and events on the skill or the unit drive its layers. Icons,
 * layers and triggers react at once, whereas the countdown's values are written by a routine that
 * runs with the frames. Tests therefore change a component first, step a frame, and then read the
 * text or the recorded duration calls. The time left stays as the test wrote it, which makes exact
 * comparisons possible.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/end_battle_system.h"
#include "battle/mana_components.h"
#include "battle/self_component.h"
#include "items/equipment_components.h"
#include "platform/engine.h"
#include "skills/cast_components.h"
#include "skills/cooldown_components.h"
#include "skills/skill_components.h"
#include "skills/skill_events.h"
#include "skills/tap_skill_component.h"
#include "presentation/number_formatter.h"
#include "tests/ui/battle/hud_fixture.h"
#include "ui/battle/skill_slots.h"
#include "ui/battle/skill_ui.h"
#include "presentation/description_components.h"

namespace {

using namespace HudTest;

// Stands in for the visible duration display and keeps every pair of full time and time left in
// order. The tests can thus check the latest values and also that no call was made at all.
class RecordingDurationUI : public Platform::BehaviourOf<RecordingDurationUI, Brevane::DurationUI> {
public:
    std::vector<std::pair<float, float>> Calls;
    void Set(float maxValue, float currentValue) override { Calls.push_back({maxValue, currentValue}); }
};

Platform::SpritePtr Picture(const char* id) {
    auto s = std::make_shared<Platform::Sprite>();
    s->id = id;
    return s;
}

// The player's unit with skills equipped in slots, and skill buttons with segments.
class SkillBarTest : public HudFixture {
protected:
    // Bundles a button with its recorder and its entity, and reads the state from the same objects
    // the button writes to. Attached looks for the UI group on the button's entity, which is there
    // only while the button is tied to a unit.
    struct Button {
        Brevane::SkillUI* view = nullptr;
        RecordingDurationUI* cooldown = nullptr;
        OstrumEcs::EntityBehaviour* entity = nullptr;
        std::string Sprite() const { return view->skillImage->SpriteId(); }
        bool NoMana() const { return view->noMana->ActiveSelf(); }
        bool Casting() const { return view->cast->ActiveSelf(); }
        bool TextShown() const { return view->cooldownText->Owner().ActiveSelf(); }
        std::string Text() const { return view->cooldownText->GetText(); }
        bool Trigger(const char* name) const { return view->animator->IsTriggerSet(name); }
        bool Attached() const { return entity->Entity()->Has<Brevane::UIGroupComponent>(); }
    };

    // The segment and the parts are set while the build scope is open, so by the time the button
    // is returned it is complete. If the player's unit is already active, the button may come back
    // attached and filled.
    Button MakeButton(int32_t segment) {
        Platform::ScopedSceneBuild build;
        Button b;
        SceneObject* o = SceneObject::Create("SkillButton");
        b.view = o->AddBehaviour<Brevane::SkillUI>();
        b.view->skillImage = SceneObject::Create("Icon", o)->AddBehaviour<Platform::Image>();
        b.view->defaultSkillImage = Picture("empty-slot");
        // The map knows two ids. Any other, such as "dispel", gets the fallback picture, which
        // differs from the empty slot's, so a test can tell an unknown skill from no skill.
        b.view->imagesMap.collection = {{"heal", Picture("heal-icon")}, {"shield", Picture("shield-icon")}};
        b.view->imagesMap.fallback = Picture("unknown");
        b.cooldown = SceneObject::Create("Cooldown", o)->AddBehaviour<RecordingDurationUI>();
        b.view->cooldown = b.cooldown;
        b.view->cooldownText = SceneObject::Create("Seconds", o)->AddBehaviour<Platform::Text>();
        b.view->cooldownText->Owner().SetActive(false);
        b.view->noMana = SceneObject::Create("NoMana", o);
        b.view->noMana->SetActive(false);
        b.view->cast = SceneObject::Create("Cast", o);
        b.view->cast->SetActive(false);
        b.view->selector = SceneObject::Create("Selector", o);
        b.view->animator = o->AddBehaviour<Platform::Animator>();
        // Called once the icon, the texts and the layers are assigned, so that the button starts
        // out in its empty look.
        b.view->ResetUI();
        auto* component = o->AddBehaviour<Brevane::SkillUIComponent>();
        component->SkillUI = b.view;
        auto* position = o->AddBehaviour<Brevane::SkillUIPositionComponent>();
        position->Segment = segment;
        b.entity = o->AddBehaviour<OstrumEcs::EntityBehaviour>();
        b.entity->entityName = "SkillButton";
        b.entity->autoRegisterOnEnable = true;
        b.entity->componentsToAdd = {component, position};
        // The same components are added and instantly removed with the entity, so the two lists
        // must not drift apart.
        b.entity->componentsToInstantRemoving = b.entity->componentsToAdd;
        return b;
    }

    // The last constructor argument is the current mana, out of 100. The unit is left inactive on
    // purpose, because tests need to choose whether buttons exist before or after it becomes
    // active.
    EntityPtr MakePlayer(float mana = 100) {
        auto unit = Unit(100, 100, "priest");
        unit->Add<Brevane::SelfComponent>();
        unit->Add<Brevane::UIGroupComponent>();
        unit->Add<Brevane::SkillsGroupComponent>();
        unit->AddComponent(std::make_shared<Brevane::ManaComponent>(100.0f, 0.0f, 1.0f, mana));
        return unit;
    }
    static void MakeActive(const EntityPtr& unit) { unit->Add<Brevane::ActiveComponent>(); }
    static std::shared_ptr<Brevane::CooldowningComponent> StartCooldown(const EntityPtr& skill, float time, float left) {
        // Both times are written before the component is attached, since the button reacts to the
        // attachment itself. The shared pointer is handed back so that a test can set the time
        // left frame by frame.
        auto cooling = OstrumEcs::NewComponent<Brevane::CooldowningComponent>();
        cooling->Time = time;
        cooling->TimeLeft = left;
        skill->AddComponent(cooling);
        return cooling;
    }

    // A negative cost means that no mana cost component is added at all, which is different from a
    // cost of 0. The skill component comes last, when picture, owner and slot are already there.
    static EntityPtr MakeSkill(const EntityPtr& owner, int32_t slot, const char* sprite, int32_t cost = -1) {
        auto skill = Ecs::CreateEntity(std::string(sprite));
        skill->Add<Brevane::SpriteComponent>(sprite);
        if (cost >= 0) skill->Add<Brevane::ManaCostComponent>()->ManaCost = cost;
        skill->Add<Brevane::SelfComponent>();
        skill->AddComponent(owner->Get<Brevane::SkillsGroupComponent>()->CloneAsChildOf());
        Equip(skill, slot);
        skill->Add<Brevane::SkillComponent>();
        return skill;
    }
    static void Equip(const EntityPtr& skill, int32_t slot) {
        skill->Add<Brevane::EquippedComponent>(Brevane::EquipmentSlotType::SKILL, slot, nullptr);
    }
    static void Frames(int n = 1) { Platform::Engine::StepFrames(n, kDt); }
};

TEST_F(SkillBarTest, ButtonsFollowThePlayersEquippedSkills) {
    // Made before the unit is active, so it has to be picked up later by the activation, while the
    // buttons further down find an active unit when they are created.
    const Button early = MakeButton(0);
    auto player = MakePlayer();
    auto heal = MakeSkill(player, 0, "heal", 30);
    auto shield = MakeSkill(player, 2, "shield");
    EXPECT_FALSE(early.Attached()) << "no active player unit yet";
    MakeActive(player);
    EXPECT_EQ(Brevane::SkillSlots::GetSkill(2, player), shield);
    EXPECT_EQ(Brevane::SkillSlots::GetSkill(5, player), nullptr);
    EXPECT_EQ(early.Sprite(), "heal-icon");
    // Two buttons share segment 2 to show what happens with duplicates, and segment 4 has no skill
    // yet.
    const Button late = MakeButton(2), twin = MakeButton(2), empty = MakeButton(4);
    EXPECT_EQ(late.Sprite(), "shield-icon");
    EXPECT_EQ(twin.Sprite(), "shield-icon");
    EXPECT_EQ(empty.Sprite(), "empty-slot") << "a slot without a skill stays detached";

    // Taking the skill out of its slot detaches one of the two buttons of segment 2. The other
    // keeps its link, which the checks below pin down.
    shield->Remove<Brevane::EquippedComponent>();
    EXPECT_FALSE(late.Attached());
    EXPECT_EQ(late.Sprite(), "empty-slot");
    EXPECT_TRUE(twin.Attached()) << "only the first button of the segment is detached";

    // Built by hand and not through the helper, because here the slot must be assigned after the
    // skill component, the reverse of the helper's order. The waiting button has to catch the
    // skill either way.
    auto dispel = Ecs::CreateEntity(std::string("dispel"));
    dispel->Add<Brevane::SpriteComponent>("dispel");
    dispel->Add<Brevane::SelfComponent>();
    dispel->AddComponent(player->Get<Brevane::SkillsGroupComponent>()->CloneAsChildOf());
    dispel->Add<Brevane::SkillComponent>();
    Equip(dispel, 4);
    EXPECT_EQ(empty.Sprite(), "unknown") << "equipped later; its icon from the map's fallback";

    Brevane::EndBattleSystem::ResetBattleUI();
    for (const Button* b : {&early, &late, &twin, &empty}) EXPECT_EQ(b->Sprite(), "empty-slot");

    // Deactivating the unit has to release the buttons of all its slots, including the one whose
    // skill was equipped late.
    player->Remove<Brevane::ActiveComponent>();
    EXPECT_FALSE(early.Attached());
    EXPECT_FALSE(empty.Attached());
}

// The seconds are written only when they may change: frame after frame, through values in one
// tenth, on and beside the rounding boundary of a tenth and outside the usual range, the text
// reads as the number format writes the value.
TEST_F(SkillBarTest, CooldownTextFollowsEveryFrameThroughEachTenthsBoundary) {
    auto player = MakePlayer();
    auto heal = MakeSkill(player, 1, "heal");
    MakeActive(player);
    const Button b = MakeButton(1);
    Frames();
    const auto cooling = StartCooldown(heal, 5, 2.37f);
    // The list mixes close neighbours with jumps in both directions. 2.351 and 2.349 lie on either
    // side of a tenth's boundary, -0.04 and -0.06 do the same below zero, and 19.966667, 19.95 and
    // 19.933334 are a sixtieth apart. At 131072, which is 2 to the power of 17, the gap between
    // neighbouring floats doubles from 1/128 to 1/64, so a boundary worked out by adding small
    // amounts behaves differently there.
    const float values[] = {2.37f, 2.36f, 2.351f, 2.35f, 2.349f, 2.3499999f, 2.35f, 2.25f, 0.15f, 0.05f, 0.0f, 0.0f,
                            0.35f, 0.34999f, 1000.05f, 1000.04f, 1000.05f, 999.95f, 999.9f, -0.04f, -0.06f, 0.0f,
                            19.966667f, 19.950001f, 19.95f, 19.949999f, 19.933334f, 131071.95f, 131072.0f, 131072.06f,
                            131072.0f, 0.0f};
    for (const float v : values) {
        SCOPED_TRACE(v);
        cooling->TimeLeft = v;
        Frames();
        // The expected text comes from the number format itself, so the test demands agreement
        // with it and doesn't fix a rounding rule of its own.
        EXPECT_EQ(b.Text(), Brevane::NumberFormatter::GetFloatFormat(v));
    }
}

// A button on a part shrunk to nothing leaves its cooldown's values as they are; the first frame
// that finds the part open shows them again, and so does the part's opening at once (it may come
// after the frame's step). An ended cooldown is not brought back.
TEST_F(SkillBarTest, AButtonOnAShrunkPartRestsUntilThePartOpens) {
    auto player = MakePlayer();
    auto heal = MakeSkill(player, 1, "heal");
    MakeActive(player);
    const Button b = MakeButton(1);
    SceneObject* part = SceneObject::Create("Ring");
    part->Rect().localScale = {0, 0};
    b.view->shrinkingPart = part;
    Frames();
    // Drops the calls made while the button was being set up, so an empty list below means that
    // nothing was shown since the cooldown began.
    b.cooldown->Calls.clear();
    const auto cooling = StartCooldown(heal, 5, 2.37f);
    Frames(3);
    EXPECT_TRUE(b.cooldown->Calls.empty()) << "shrunk: nothing shown";

    cooling->TimeLeft = 1.23f;
    part->Rect().localScale = {0.1f, 0.1f};
    // No frame is stepped between the opening and this call, so the text and the duration must be
    // written by the call alone.
    b.view->WakeFromShrunkPart();
    EXPECT_EQ(b.Text(), "1.2") << "shown at once";
    ASSERT_FALSE(b.cooldown->Calls.empty());
    EXPECT_EQ(b.cooldown->Calls.back(), (std::pair<float, float>{5, 1.23f}));
    cooling->TimeLeft = 0.96f;
    Frames();
    EXPECT_EQ(b.Text(), "1.0") << "followed again";

    // A single axis at zero is enough for the part to count as shrunk.
    part->Rect().localScale = {1, 0};
    Frames();
    // Changed only after a frame has passed with the part closed. The two frames that follow must
    // leave the old text, "1.0", in place.
    cooling->TimeLeft = 0.5f;
    Frames(2);
    EXPECT_EQ(b.Text(), "1.0") << "resting again";
    part->Rect().localScale = {1, 1};
    Frames();
    EXPECT_EQ(b.Text(), "0.5") << "the frame finds the part open";
    EXPECT_EQ(b.cooldown->Calls.back(), (std::pair<float, float>{5, 0.5f}));

    part->Rect().localScale = {0, 0};
    // The text stands at "0.5" now, and 0.96 formats to "1.0", which was written earlier. The wake
    // has to write it again and not take it for already shown.
    cooling->TimeLeft = 0.96f; // back into the span of a text written before
    Frames();
    part->Rect().localScale = {1, 1};
    b.view->WakeFromShrunkPart();
    EXPECT_EQ(b.Text(), "1.0");
    // Before the part closed, the routine had last written "0.5", and the wake has since put "1.0"
    // on the button. A routine that still went by its own last value would see no change at 0.5
    // and leave "1.0" standing.
    cooling->TimeLeft = 0.5f;
    Frames();
    EXPECT_EQ(b.Text(), "0.5") << "the routine goes on from the text the wake wrote";

    part->Rect().localScale = {0, 0};
    Frames();
    // The cooldown ends while the button is resting. The removal itself still reports a full time
    // of 1 with 0 left, and the call count is taken after that, so anything the wake added would
    // show up.
    heal->Remove<Brevane::CooldowningComponent>();
    const auto calls = b.cooldown->Calls.size();
    b.view->WakeFromShrunkPart();
    Frames(2);
    EXPECT_FALSE(b.TextShown());
    EXPECT_EQ(b.cooldown->Calls.size(), calls) << "the ended cooldown stays ended";
    EXPECT_EQ(b.cooldown->Calls.back(), (std::pair<float, float>{1, 0}));
}

TEST_F(SkillBarTest, CooldownShowsTheSecondsLeftFromTheNextFrame) {
    auto player = MakePlayer();
    auto heal = MakeSkill(player, 1, "heal");
    MakeActive(player);
    const Button b = MakeButton(1);
    Frames();
    b.cooldown->Calls.clear();

    // Adding the component shows the text and sets the trigger immediately, but the duration gets
    // its first values one frame later.
    const auto cooling = StartCooldown(heal, 5, 2.37f);
    EXPECT_TRUE(b.TextShown());
    EXPECT_TRUE(b.Trigger("StartCd"));
    EXPECT_TRUE(b.cooldown->Calls.empty()) << "the countdown starts on the next frame";
    Frames();
    EXPECT_EQ(b.Text(), "2.4");
    EXPECT_EQ(b.cooldown->Calls.back(), (std::pair<float, float>{5, 2.37f}));
    // 0.96 rounds up to the next tenth and is shown as "1.0", with the zero kept.
    cooling->TimeLeft = 0.96f;
    Frames();
    EXPECT_EQ(b.Text(), "1.0");

    heal->Remove<Brevane::CooldowningComponent>();
    EXPECT_FALSE(b.TextShown());
    EXPECT_TRUE(b.Trigger("EndCd"));
    // The end is reported as nothing left out of 1, not out of the cooldown's own 5 seconds.
    EXPECT_EQ(b.cooldown->Calls.back(), (std::pair<float, float>{1, 0}));
    const auto calls = b.cooldown->Calls.size();
    Frames(3);
    EXPECT_EQ(b.cooldown->Calls.size(), calls) << "the routine stopped";

    // A button attached while the skill cools down or is cast shows it at once.
    heal->AddComponent(cooling);
    heal->Add<Brevane::CastingComponent>();
    // Created after the cooldown and the cast have begun, so the button can't rely on having seen
    // them start and must read the skill's present state when it attaches.
    const Button late = MakeButton(1);
    EXPECT_TRUE(late.TextShown());
    EXPECT_TRUE(late.Casting());
    Frames();
    // The component was put back with the 0.96 it held when it was removed, hence the same text as
    // before.
    EXPECT_EQ(late.Text(), "1.0");
}

TEST_F(SkillBarTest, CastAndManaLayers) {
    // 50 mana covers the cost of 30, so the first button starts out bright.
    auto player = MakePlayer(50);
    auto heal = MakeSkill(player, 0, "heal", 30);
    auto free = MakeSkill(player, 1, "shield");
    MakeActive(player);
    const Button costly = MakeButton(0), plain = MakeButton(1);
    EXPECT_FALSE(costly.NoMana());

    heal->Add<Brevane::CastingComponent>();
    EXPECT_TRUE(costly.Casting());
    EXPECT_FALSE(plain.Casting());
    heal->Remove<Brevane::CastingComponent>(); // ended or broken alike
    EXPECT_FALSE(costly.Casting());

    // 50 - 25.5 leaves 24.5, which is less than the cost of 30. The button must compare with the
    // new amount; the old 50 would have kept it bright.
    player->SendEvent(Brevane::ManaChangeEvent(-25.5f));
    EXPECT_EQ(player->Get<Brevane::ManaComponent>()->CurrentMana, 24.5f);
    EXPECT_TRUE(costly.NoMana()) << "judged after the change was applied";
    EXPECT_FALSE(plain.NoMana()) << "no cost, never darkened";
    // 24.5 + 5.5 brings the mana to exactly 30. The layer goes away at equality, so only an amount
    // below the cost darkens the button.
    player->SendEvent(Brevane::ManaChangeEvent(5.5f));
    EXPECT_FALSE(costly.NoMana()) << "30 of 30 is enough";

    // Down to 20 before the next button exists, so that one has to judge the mana when it attaches
    // and not at a change.
    player->SendEvent(Brevane::ManaChangeEvent(-10));
    const Button late = MakeButton(0);
    EXPECT_TRUE(late.NoMana()) << "attached while short of mana";
}

TEST_F(SkillBarTest, TapSkillReloadFollowsTheLatestCooldownOnTheMembersFrames) {
    auto member = Unit(100, 100, "knight");
    member->Add<Brevane::UIGroupComponent>();
    member->Add<Brevane::SkillsGroupComponent>();
    auto tap = Ecs::CreateEntity(std::string("tap skill"));
    tap->AddComponent(member->Get<Brevane::SkillsGroupComponent>()->CloneAsChildOf());
    tap->Add<Brevane::TapSkillComponent>();

    // Makes a hex frame whose entity belongs to the member's UI group, which is how a reload finds
    // its way from the skill to the frame.
    auto frameFor = [&](bool visible) {
        Platform::ScopedSceneBuild build;
        SceneObject* o = SceneObject::Create("HexFrame");
        auto* view = SceneObject::Create("Reload", o)->AddBehaviour<Brevane::TapSkillUI>();
        auto* duration = SceneObject::Create("Fill", o)->AddBehaviour<RecordingDurationUI>();
        view->durationUI = duration;
        auto* component = o->AddBehaviour<Brevane::BattleUIUnitComponent>();
        component->TapSkillUI = view;
        auto frame = Ecs::CreateEntity(std::string("frame"));
        frame->AddComponent(member->Get<Brevane::UIGroupComponent>()->CloneAsChildOf());
        // The component is a scene behaviour, so its pointer is built from its own shared
        // ownership. A fresh shared pointer around the raw one would start a second count and
        // delete the object twice.
        frame->AddComponent(std::shared_ptr<Brevane::BattleUIUnitComponent>(component->shared_from_this(), component));
        if (!visible) o->SetActive(false);
        return std::make_pair(frame, duration);
    };
    const auto [frame, shown] = frameFor(true);
    const auto [hiddenFrame, hidden] = frameFor(false);

    auto first = tap->Add<Brevane::CooldowningComponent>();
    // The times are filled in after the component is added but before the event goes out, so the
    // event is the point from which they must be right.
    first->Time = 8;
    first->TimeLeft = 8;
    tap->SendEvent(Brevane::StartCooldownEvent());
    EXPECT_TRUE(shown->Calls.empty()) << "from the next frame on";
    Frames();
    EXPECT_EQ(shown->Calls.back(), (std::pair<float, float>{8, 8}));
    // The hidden frame belongs to the same member and still records nothing, neither at the event
    // nor on the frame after it.
    EXPECT_TRUE(hidden->Calls.empty()) << "a hidden frame shows nothing until the next cooldown";

    tap->Remove<Brevane::CooldowningComponent>();
    auto second = tap->Add<Brevane::CooldowningComponent>();
    second->Time = 3;
    second->TimeLeft = 2;
    tap->SendEvent(Brevane::StartCooldownEvent());
    // The first cooldown has been removed but can still be written through this pointer. If its
    // routine were still running, the frame could record 8 and 7, whereas the check expects the
    // second cooldown's 3 and 2.
    first->TimeLeft = 7;
    Frames();
    EXPECT_EQ(shown->Calls.back(), (std::pair<float, float>{3, 2})) << "the second cooldown replaces the first";
}

} // namespace
