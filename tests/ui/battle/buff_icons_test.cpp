/*
 * Checks how buffs on a unit reach the icons and segments of the battle displays. Displays and
 * units are built separately and meet through components: a hex frame through an equal board
 * position, the hero panel through the mark of the player's own unit. Buffs then join or leave the
 * unit's buff group, and the tests read what the display shows, stepping the engine where
 * durations or layout must follow. The last test drives an icon row directly, without entities.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/self_component.h"
#include "buffs/buff_components.h"
#include "buffs/buff_events.h"
#include "buffs/buff_stack_components.h"
#include "ui/battle/buffs_ui_builder.h"
#include "ui/battle/buffs_ui_component.h"
#include "ui/battle/hex_buffs_ui.h"
#include "items/equipment_components.h"
#include "items/group_components.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "skills/skill_components.h"
#include "tests/ui/battle/hud_fixture.h"
#include "ui/battle/panel_building.h"
#include "presentation/visibility_component.h"
#include "presentation/description_components.h"

namespace {

using namespace HudTest;
using Brevane::BuffUI;
using Platform::SceneObject;

// Stands in for a duration bar and keeps every (max, current) pair it is given, so a test can tell
// a bar that was never touched from one that was reset.
class RecordingDurationUI : public Platform::BehaviourOf<RecordingDurationUI, Brevane::DurationUI> {
public:
    std::vector<std::pair<float, float>> Calls;
    void Set(float maxValue, float currentValue) override { Calls.emplace_back(maxValue, currentValue); }
};

Platform::SpritePtr MakeSprite(const std::string& id) {
    auto s = std::make_shared<Platform::Sprite>();
    s->id = id;
    return s;
}

// One icon: picture, border, duration and a stack number shown only above 0.
BuffUI* MakeIcon(SceneObject* parent, const std::string& name) {
    SceneObject* o = SceneObject::Create(name, parent);
    auto* icon = o->AddBehaviour<BuffUI>();
    icon->buffImage = SceneObject::Create("Picture", o)->AddBehaviour<Platform::Image>();
    icon->border = SceneObject::Create("Border", o)->AddBehaviour<Platform::Image>();
    icon->positiveBorderSprite = MakeSprite("border-positive");
    icon->negativeBorderSprite = MakeSprite("border-negative");
    icon->duration = SceneObject::Create("Duration", o)->AddBehaviour<RecordingDurationUI>();
    SceneObject* stacks = SceneObject::Create("Stacks", o);
    // The text, its checker and the hideable part share one object, so hiding the number means
    // switching that object off, which is what StackShown reads.
    auto* hideable = stacks->AddBehaviour<Brevane::HideableTextInt>();
    hideable->text = stacks->AddBehaviour<Platform::Text>();
    auto* checker = stacks->AddBehaviour<Brevane::FloatChecker>();
    checker->conditionType = Brevane::FloatConditionType::Greater;
    // The comparison is strict: a stack number of 0 hides the text and 1 shows it.
    checker->threshold = 0.0f;
    hideable->checker = checker;
    icon->hideableStacks = hideable;
    // An icon starts switched off, so one found active in a test was switched on by a buff.
    o->SetActive(false);
    return icon;
}

// Only burn and bless have pictures of their own; another name ends at the fallback, "unknown".
std::shared_ptr<const ScriptableObjects::ScriptableImageMap> Images() {
    auto images = std::make_shared<ScriptableObjects::ScriptableImageMap>();
    images->collection = {{"burn", MakeSprite("burn")}, {"bless", MakeSprite("bless")}};
    images->fallback = MakeSprite("unknown");
    return images;
}

class BuffIconsTest : public HudFixture {
protected:
    struct HexDisplay {
        OstrumEcs::EntityBehaviour* behaviour = nullptr;
        Brevane::HexBuffsUI* view = nullptr;
        std::vector<RecordingDurationUI*> segments;
        const EntityPtr& Entity() const { return behaviour->Entity(); }
        // Looks a place up by its position in the row, whoever holds it, while the view's IconOf
        // looks up by buff id. Comparing the two tells which buff sits where.
        BuffUI* Place(std::size_t i) const { return view->skillDebuffsUI[i].Get(); }
    };

    // A hex frame's buff display at (x, y) with three segments and two icon places.
    static HexDisplay MakeHexDisplay(int32_t x, int32_t y) {
        Platform::ScopedSceneBuild build;
        HexDisplay d;
        SceneObject* o = SceneObject::Create("HexFrame");
        auto* ui = o->AddBehaviour<Brevane::UIComponent>();
        auto* position = o->AddBehaviour<Brevane::UnitUIPositionComponent>();
        position->x = x;
        position->y = y;
        auto* holder = o->AddBehaviour<Brevane::BuffsUIComponent>();
        SceneObject* buffs = SceneObject::Create("Buffs", o);
        d.view = buffs->AddBehaviour<Brevane::HexBuffsUI>();
        d.view->buffsImages = Images();
        // The order of adding is the slot number: a buff equipped in slot 2 fills segments[2], and
        // slot 3 has no segment here.
        for (int i = 0; i < 3; ++i) {
            SceneObject* s = SceneObject::Create("Segment", buffs);
            auto* segment = s->AddBehaviour<Brevane::SkillBuffUI>();
            auto* fill = s->AddBehaviour<RecordingDurationUI>();
            segment->duration = fill;
            d.segments.push_back(fill);
            d.view->skillBuffsUI.emplace_back(segment);
        }
        // Two places are few enough for a third buff to push the oldest one out.
        for (int i = 0; i < 2; ++i) d.view->skillDebuffsUI.emplace_back(MakeIcon(buffs, "Icon"));
        holder->BuffsUI = d.view;
        // Attached last, once the position and the view are filled in, since a unit already
        // standing on that hex is connected from here on and its buffs are shown at once.
        d.behaviour = Brevane::PanelBuilding::AttachEntity(o, "HexFrame", {ui, position, holder});
        return d;
    }

    struct ListDisplay {
        OstrumEcs::EntityBehaviour* behaviour = nullptr;
        Brevane::SimpleBuffsUI* view = nullptr;
    };

    // The hero panel's icon list.
    static ListDisplay MakeHeroDisplay() {
        Platform::ScopedSceneBuild build;
        ListDisplay d;
        SceneObject* o = SceneObject::Create("HeroPanel");
        auto* ui = o->AddBehaviour<Brevane::UIComponent>();
        // This takes the place of the hex position: the panel belongs to the player's own unit
        // wherever it stands.
        auto* self = o->AddBehaviour<Brevane::SelfBehaviourComponent>();
        auto* holder = o->AddBehaviour<Brevane::BuffsUIComponent>();
        SceneObject* list = SceneObject::Create("Buffs", o);
        d.view = list->AddBehaviour<Brevane::SimpleBuffsUI>();
        d.view->buffsImages = Images();
        auto* container = list->AddBehaviour<Brevane::SimpleBuffsContainer>();
        // The template comes from MakeIcon switched off, and it lies under the same list that
        // receives the icons.
        container->itemViewTemplate = MakeIcon(list, "IconTemplate");
        container->container = list;
        d.view->buffsContainer = container;
        holder->BuffsUI = d.view;
        d.behaviour = Brevane::PanelBuilding::AttachEntity(o, "HeroPanel", {ui, self, holder});
        return d;
    }

    // An active field unit on (x, y): it carries its hex's position as a frame gives it.
    EntityPtr FieldUnit(int32_t x, int32_t y) {
        auto unit = Place(x, y, 100, 100, false);
        unit->Add<Brevane::UnitGroupComponent>();
        unit->Add<Brevane::BuffGroupComponent>();
        auto position = OstrumEcs::NewComponent<Brevane::UnitUIPositionComponent>();
        position->x = x;
        position->y = y;
        unit->AddComponent(position);
        // Added last, because becoming active is what connects the unit to its display; by then
        // its position and buff group must be there to be matched and read.
        unit->Add<Brevane::ActiveComponent>();
        return unit;
    }

    // The defaults give a visible negative buff with no stack, duration or slot, so a test names
    // only what matters to it. Designated initializers must follow the order of declaration, so
    // moving a field here breaks the tests that name several.
    struct BuffSpec {
        std::string sprite = "burn";
        bool positive = false;
        bool visible = true;
        bool playerVisible = false;
        std::optional<std::pair<int32_t, int32_t>> stack; // count, max count
        // Zero means no duration component at all, not a duration that has run out.
        float duration = 0.0f;
        std::optional<int32_t> slot;
    };

    // A buff joining the owner's buff group, as the buff engine files it.
    static EntityPtr Join(const EntityPtr& owner, const BuffSpec& row) {
        auto buff = Ecs::CreateEntity(std::string("buff"));
        buff->Add<Brevane::BuffComponent>();
        buff->Add<Brevane::SpriteComponent>(row.sprite);
        buff->Add<Brevane::VisibilityComponent>(row.visible);
        if (row.positive) buff->Add<Brevane::PositiveComponent>();
        if (row.playerVisible) buff->Add<Brevane::SpecialPlayerVisibleBuffComponent>();
        if (row.stack) {
            auto stack = buff->Add<Brevane::StackComponent>();
            stack->Count = row.stack->first;
            stack->MaxCount = row.stack->second;
        }
        if (row.duration > 0.0f) {
            auto d = buff->Add<Brevane::DurationComponent>();
            // A buff starts full; tests lower CurrentDuration by hand to stand for time passing.
            d->Duration = d->CurrentDuration = row.duration;
        }
        if (row.slot)
            buff->Add<Brevane::EquippedComponent>(Brevane::EquipmentSlotType::BUFF, *row.slot, nullptr);
        // The group goes on last: joining it is what the display reacts to, and it then reads the
        // sprite, visibility, slot and duration. A component added after this line would come too
        // late for that first look.
        buff->AddComponent(owner->Get<Brevane::BuffGroupComponent>()->CloneAsChildOf());
        return buff;
    }

    // Only the membership ends. The entity lives on, so a test can still ask the view about its id
    // afterwards.
    static void End(const EntityPtr& buff) { buff->Remove<Brevane::BuffGroupComponent>(); }

    static const Platform::Text* StackText(const BuffUI* icon) { return icon->hideableStacks->text.Get(); }
    static bool StackShown(const BuffUI* icon) { return icon->hideableStacks->Owner().ActiveSelf(); }
    static std::pair<float, float> LastDuration(const BuffUI* icon) {
        // The cast holds only for icons made by MakeIcon, which gives each a recording bar, and at
        // least one Set must have come before, since back() on an empty list is undefined.
        return static_cast<RecordingDurationUI*>(icon->duration.Get())->Calls.back();
    }
};

// The same 1 of 1 stack is shown in two ways: a buff joining while the display is connected passes
// 0, and one found already present when the display connects passes its count, 1. The order of
// building display, unit and buff is therefore the point of each half.
TEST_F(BuffIconsTest, AOneStackBuffShowsNoNumberOnJoiningButItsCountOnALaterConnection) {
    HexDisplay early = MakeHexDisplay(0, 0);
    auto first = FieldUnit(0, 0);
    ASSERT_TRUE(early.Entity()->Has<Brevane::UIGroupComponent>());
    auto joined = Join(first, {.stack = std::pair{1, 1}});
    BuffUI* icon = early.view->IconOf(joined->Id());
    ASSERT_NE(icon, nullptr);
    EXPECT_TRUE(icon->Owner().ActiveSelf());
    EXPECT_FALSE(StackShown(icon)) << "stack number 0 fails the check";

    auto second = FieldUnit(1, 0);
    auto present = Join(second, {.stack = std::pair{1, 1}});
    HexDisplay late = MakeHexDisplay(1, 0);
    BuffUI* later = late.view->IconOf(present->Id());
    ASSERT_NE(later, nullptr);
    EXPECT_TRUE(StackShown(later));
    EXPECT_EQ(StackText(later)->GetText(), "1");

    // A stacking buff's count follows its stack changes.
    auto stacking = Join(second, {.stack = std::pair{2, 5}});
    stacking->Get<Brevane::StackComponent>()->Count = 4;
    // Writing Count alone announces nothing; the event tells the display to refresh. The expected
    // text is read from the component after the event, here 4.
    stacking->SendEvent(Brevane::ChangeStackEvent(0, false));
    EXPECT_EQ(StackText(late.view->IconOf(stacking->Id()))->GetText(),
              std::to_string(stacking->Get<Brevane::StackComponent>()->Count));
}

TEST_F(BuffIconsTest, BordersPicturesAndVisibility) {
    HexDisplay display = MakeHexDisplay(2, 1);
    auto unit = FieldUnit(2, 1);
    struct Case {
        BuffSpec row;
        std::string picture, border;
    } cases[] = {
        {{.sprite = "bless", .positive = true}, "bless", "border-positive"},
        {{.sprite = "burn"}, "burn", "border-negative"},
        {{.sprite = "no-such-picture"}, "unknown", "border-negative"},
    };
    // Each buff ends before the next joins, so every row starts from an empty display. The icon
    // pointer outlives the buff because the place is switched off rather than destroyed.
    for (const auto& c : cases) {
        auto buff = Join(unit, c.row);
        BuffUI* icon = display.view->IconOf(buff->Id());
        ASSERT_NE(icon, nullptr) << c.picture;
        EXPECT_EQ(icon->buffImage->SpriteId(), c.picture);
        EXPECT_EQ(icon->border->SpriteId(), c.border);
        EXPECT_EQ(LastDuration(icon), (std::pair{1.0f, 1.0f})) << "a buff without duration keeps a full bar";
        End(buff);
        EXPECT_FALSE(icon->Owner().ActiveSelf());
    }
    auto hidden = Join(unit, {.visible = false});
    // A buff that is not visible gets no place at all, rather than a place switched off.
    EXPECT_EQ(display.view->IconOf(hidden->Id()), nullptr);
}

TEST_F(BuffIconsTest, AnIconFollowsItsDurationEveryFrameUnlessItsFrameIsHidden) {
    HexDisplay display = MakeHexDisplay(0, 1);
    auto unit = FieldUnit(0, 1);
    auto buff = Join(unit, {.duration = 10.0f});
    BuffUI* icon = display.view->IconOf(buff->Id());
    // The component is changed without an event, so only the per-frame refresh can bring 7.5 to
    // the bar.
    buff->Get<Brevane::DurationComponent>()->CurrentDuration = 7.5f;
    Platform::Engine::Step(kDt);
    EXPECT_EQ(LastDuration(icon), (std::pair{10.0f, 7.5f}));

    display.view->Owner().SetActive(false);
    End(buff);
    // A buff joining while the view is off still gets its icon, and the bar starts at (1, 1).
    // Three frames later it still reads that, although the component says 3 of 10, because a view
    // that is off does no refresh.
    auto onHidden = Join(unit, {.duration = 10.0f});
    BuffUI* still = display.view->IconOf(onHidden->Id());
    onHidden->Get<Brevane::DurationComponent>()->CurrentDuration = 3.0f;
    for (int i = 0; i < 3; ++i) Platform::Engine::Step(kDt);
    EXPECT_EQ(LastDuration(still), (std::pair{1.0f, 1.0f})) << "a hidden frame's bar does not run down";
}

TEST_F(BuffIconsTest, ABuffEquippedInSlotTwoFillsSegmentTwoAndNoIcon) {
    HexDisplay display = MakeHexDisplay(1, 1);
    auto unit = FieldUnit(1, 1);
    auto buff = Join(unit, {.duration = 8.0f, .slot = 2});
    EXPECT_TRUE(display.view->ShowsSegmentOf(buff->Id()));
    EXPECT_EQ(display.view->IconOf(buff->Id()), nullptr);
    buff->Get<Brevane::DurationComponent>()->CurrentDuration = 6.0f;
    Platform::Engine::Step(kDt);
    EXPECT_EQ(display.segments[2]->Calls.back(), (std::pair{8.0f, 6.0f}));
    // Nothing at all was sent to the segments of other slots, neither a value nor a reset.
    EXPECT_TRUE(display.segments[0]->Calls.empty());
    End(buff);
    // An ended segment is emptied with (1, 0), unlike an icon without duration, which is kept full
    // with (1, 1).
    EXPECT_EQ(display.segments[2]->Calls.back(), (std::pair{1.0f, 0.0f}));
    EXPECT_FALSE(display.view->ShowsSegmentOf(buff->Id()));

    auto timeless = Join(unit, {.slot = 1});
    EXPECT_FALSE(display.view->ShowsSegmentOf(timeless->Id())) << "no running duration, nothing on the hex";
}

TEST_F(BuffIconsTest, ASlotBeyondTheFramesSegmentsShowsNothingAndIsLogged) {
    HexDisplay display = MakeHexDisplay(2, 0);
    auto unit = FieldUnit(2, 0);
    // Capturing starts before the buff joins, since the error is logged during the join.
    Platform::ScopedLogCapture log;
    auto buff = Join(unit, {.duration = 5.0f, .slot = 3});
    EXPECT_FALSE(display.view->ShowsSegmentOf(buff->Id()));
    EXPECT_EQ(display.view->IconOf(buff->Id()), nullptr);
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "slot 3"));
    // A further frame shows that the rejected buff was not kept for the duration refresh either.
    Platform::Engine::Step(kDt);
    for (auto* segment : display.segments) EXPECT_TRUE(segment->Calls.empty());
    End(buff);
}

// With two places, newest first, a, b and c joining in turn leave c in place 0, b in place 1 and a
// without an icon, though a is still on the unit.
TEST_F(BuffIconsTest, TheNewestBuffTakesTheFirstPlaceAndTheOldBuffLetsGoOfIt) {
    HexDisplay display = MakeHexDisplay(0, 0);
    auto unit = FieldUnit(0, 0);
    auto a = Join(unit, {.sprite = "burn", .duration = 10.0f});
    auto b = Join(unit, {.sprite = "burn", .duration = 10.0f});
    auto c = Join(unit, {.sprite = "bless", .positive = true, .duration = 20.0f});
    BuffUI* first = display.Place(0);
    EXPECT_EQ(display.view->IconOf(c->Id()), first);
    EXPECT_EQ(display.view->IconOf(b->Id()), display.Place(1));
    EXPECT_FALSE(display.view->ShowsIconOf(a->Id()));

    // Both durations move, so a stale link would show: if a still drew on its old place, the last
    // pair could be (10, 2) instead of (20, 15).
    a->Get<Brevane::DurationComponent>()->CurrentDuration = 2.0f;
    c->Get<Brevane::DurationComponent>()->CurrentDuration = 15.0f;
    Platform::Engine::Step(kDt);
    EXPECT_EQ(LastDuration(first), (std::pair{20.0f, 15.0f})) << "only the new buff draws on the icon";
    End(a);
    EXPECT_TRUE(first->Owner().ActiveSelf()) << "the old buff's end leaves the new buff's icon";
    EXPECT_EQ(first->buffImage->SpriteId(), "bless");
    // The place of c goes dark although b has not ended: b is not moved up into it.
    End(c);
    EXPECT_FALSE(first->Owner().ActiveSelf());
}

TEST_F(BuffIconsTest, TheHeroDisplayShowsOnlyBuffsMarkedForThePlayer) {
    auto hero = FieldUnit(1, 0);
    // Marked as the player's own before the panel is built, so the panel finds its unit on
    // connecting. The same hero also stands on the hex at (1, 0), so both displays watch one buff
    // group and differ only in what they let through.
    hero->Add<Brevane::SelfComponent>();
    hero->Add<Brevane::SkillsGroupComponent>();
    ListDisplay panel = MakeHeroDisplay();
    HexDisplay hex = MakeHexDisplay(1, 0);
    ASSERT_TRUE(panel.behaviour->Entity()->Has<Brevane::UIGroupComponent>());

    auto plain = Join(hero, {.sprite = "burn"});
    auto marked = Join(hero, {.sprite = "bless", .positive = true, .playerVisible = true, .duration = 4.0f});
    EXPECT_TRUE(hex.view->ShowsIconOf(plain->Id()));
    EXPECT_TRUE(hex.view->ShowsIconOf(marked->Id()));
    EXPECT_FALSE(panel.view->Shows(plain->Id()));
    ASSERT_TRUE(panel.view->Shows(marked->Id()));
    BuffUI* icon = panel.view->IconOf(marked->Id());
    EXPECT_EQ(icon->buffImage->SpriteId(), "bless");
    // The switched-off template was built under this list too, so index 0 puts the new icon ahead
    // of it as well.
    EXPECT_EQ(icon->Owner().SiblingIndex(), 0) << "the newest icon stands first";

    End(marked);
    EXPECT_FALSE(panel.view->Shows(marked->Id()));
    EXPECT_FALSE(icon->Owner().ActiveSelf());
}

// Leaving takes the unit's group off the display entity and clears both kinds of display, the slot
// 0 segment and the icon in place 0. The buffs themselves stay in the unit's group.
TEST_F(BuffIconsTest, AUnitLeavingTheFieldClearsItsDisplay) {
    HexDisplay display = MakeHexDisplay(2, 1);
    auto unit = FieldUnit(2, 1);
    auto buff = Join(unit, {.duration = 5.0f, .slot = 0});
    auto other = Join(unit, {});
    unit->Remove<Brevane::ActiveComponent>();
    EXPECT_FALSE(display.Entity()->Has<Brevane::UIGroupComponent>());
    EXPECT_FALSE(display.view->ShowsSegmentOf(buff->Id()));
    EXPECT_FALSE(display.view->ShowsIconOf(other->Id()));
    EXPECT_FALSE(display.Place(0)->Owner().ActiveSelf());
    EXPECT_EQ(display.segments[0]->Calls.back(), (std::pair{1.0f, 0.0f}));

    // Active again: the display is connected again and shows what the unit holds.
    unit->Add<Brevane::ActiveComponent>();
    // No buff joined again in between: reconnecting alone brings back those the unit still holds.
    EXPECT_TRUE(display.view->ShowsSegmentOf(buff->Id()));
    EXPECT_TRUE(display.view->ShowsIconOf(other->Id()));
}

TEST_F(BuffIconsTest, SeparatedStackNumbersDrawInTheCanvasAndGoWithTheFrame) {
    HexDisplay display = MakeHexDisplay(0, 0);
    SceneObject* canvas = SceneObject::Create("HealthTextCanvas");
    display.view->SeparateDebuffTextToCanvas(canvas);
    // A Ref turns false when its object is destroyed, which the check below relies on; a plain
    // pointer would dangle there.
    Platform::Ref<Brevane::HideableTextInt> stacks = display.Place(1)->hideableStacks;
    EXPECT_EQ(stacks->Owner().Parent(), canvas);
    // The number now hangs under the canvas, so destroying the frame's object tree does not reach
    // it. The view has to take its separated texts along, or they would stay on the canvas.
    SceneObject::Destroy(display.behaviour->GetSceneObject());
    EXPECT_FALSE(stacks);
    EXPECT_EQ(canvas->ChildCount(), 0u);
}

// The panel's row sleeps between changes of its icons: a buff added, ended or cleared after frames
// of sleep is still laid out on the next frame, newest first from the row's left end.
TEST_F(BuffIconsTest, ASleepingRowLaysOutEveryBuffAddedOrEnded) {
    const Brevane::BuffIconsLayout layout; // 4 places 44 apart: a row 176 wide, first centre at -66
    SceneObject* panel = SceneObject::Create("Panel");
    Brevane::SimpleBuffsUI* view = Brevane::BuildSimpleBuffsUI(panel, {0, 0}, layout, Images());
    // Lets the empty row settle before the first change.
    Platform::Engine::StepFrames(5, kDt);
    const auto xOf = [&](uint64_t id) { return view->IconOf(id)->Rect().anchoredPosition.x; };
    struct Change {
        const char* what;
        std::function<void()> apply;
        // Buff id and the x of its icon's centre. Neighbours are 44 apart, giving -66, -22 and 22;
        // when the middle of three ends, the oldest moves from 22 to -22.
        std::vector<std::pair<uint64_t, float>> expected;
    } changes[] = {
        {"first buff", [&] { view->StartBuffDuration(1, nullptr, "burn", false, 0, std::nullopt); }, {{1, -66.0f}}},
        {"second buff, newest first",
         [&] { view->StartBuffDuration(2, nullptr, "bless", true, 0, std::nullopt); },
         {{2, -66.0f}, {1, -22.0f}}},
        {"third buff", [&] { view->StartBuffDuration(3, nullptr, "burn", false, 0, std::nullopt); },
         {{3, -66.0f}, {2, -22.0f}, {1, 22.0f}}},
        {"the middle one ends", [&] { view->EndDuration(2); }, {{3, -66.0f}, {1, -22.0f}}},
        {"all cleared, then one more",
         [&] {
             // Clearing and adding fall within one frame, so the single layout that follows must
             // place the new icon at the left end with no gap left by the old ones.
             view->Clear();
             view->StartBuffDuration(4, nullptr, "bless", true, 0, std::nullopt);
         },
         {{4, -66.0f}}},
    };
    // The changes build on one another, so their order matters: each row expects the icons the
    // rows before it left.
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        Platform::Engine::StepFrames(10, kDt); // long asleep
        change.apply();
        // Exactly one frame: a row that woke a frame late would still show the old places.
        Platform::Engine::Step(kDt);
        for (const auto& [id, x] : change.expected) {
            ASSERT_NE(view->IconOf(id), nullptr) << id;
            EXPECT_FLOAT_EQ(xOf(id), x) << id;
        }
    }
}

} // namespace
