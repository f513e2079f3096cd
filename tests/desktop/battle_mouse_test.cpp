// The shipped battle in the window, played with the mouse as a player does.
#include <string>
#include <vector>

#include "battle/unit_kind_markers.h"
#include "battle/unit_state_markers.h"
#include "platform/time.h"
#include "battle/vitals_events.h"
#include "registry/nodes/ui_battle.h"
#include "skills/cooldown_components.h"
#include "tests/desktop/entrance_window_fixture.h"
#include "ui/battle/battle_field_ui.h"
#include "ui/battle/battle_screen_components.h"
#include "ui/battle/flying_text.h"
#include "ui/battle/skill_slots.h"
#include "ui/battle/skill_ui.h"
#include "presentation/ui_group_components.h"
#include "ui/battle/unit_frame_view_components.h"

namespace DesktopTest {
namespace {

using OstrumEcs::Ecs;
using OstrumEcs::EntityPtr;
using Platform::Vector2;

// Drives the shipped battle with pushed mouse events and judges the outcome from both game state
// and the pixels the window drew. The helpers find a living ally, its hex and a skill bar button,
// then count or average pixels around them. Both tests press on the ally's hex: one drags up and
// releases, the other holds still. Input is pushed before a frame is run, and pixels are read
// after it. Mouse rows count from the top of the window while pixel reads count from the bottom,
// so Y() serves the mouse events only.
class BattleMouseTest : public ShippedBattleWindowFixture {
protected:
    // A living party member other than the own hero.
    static EntityPtr Ally() {
        const EntityPtr hero = Brevane::SkillSlots::PlayerUnit();
        for (const auto& node : Ecs::NodesOf<Brevane::Nodes::BattleUISystem_UnitUINode>()) {
            const EntityPtr unit = node->Get<Brevane::EntityLinkComponent>().LinkedEntity;
            if (unit && unit != hero && unit->Has<Brevane::PartyMemberComponent>() &&
                !unit->Has<Brevane::EmptyUnitComponent>() && !unit->Has<Brevane::DeadComponent>())
                return unit;
        }
        return nullptr;
    }
    // A unit without a screen position gives (0, 0), the window's bottom-left corner; the unit
    // must carry the position component.
    static Vector2 HexOf(const EntityPtr& unit) {
        return unit->Get<Brevane::UnitUIPositionComponent>()->ScreenPosition().value_or(Vector2{});
    }
    // The skill bar's button of a segment.
    static Brevane::SkillUI* BarButton(int32_t segment) {
        // Views of the same segment may hang under other parents, so the parent's name decides
        // which one is the bar's.
        for (const auto& node : Ecs::NodesOf<Brevane::Nodes::SkillUIConnectionSystem_SkillUINode>()) {
            auto* view = node->Get<Brevane::SkillUIComponent>().SkillUI.Get();
            if (view && node->Get<Brevane::SkillUIPositionComponent>().Segment == segment &&
                view->Owner().Parent()->Name() == "SkillBar")
                return view;
        }
        return nullptr;
    }
    static int X(Vector2 p) { return static_cast<int>(p.x); }
    static int Y(Vector2 p) { return kHeight - static_cast<int>(p.y); } // window rows from the top

    // Pixels of the window's rectangle around a point that pass the test.
    template <class Pred>
    int Count(Vector2 centre, float halfWidth, float halfHeight, Pred pred) const {
        // Both ends of each range are included and points outside the window are skipped. Half
        // sizes of 30 and 12 around (200, 100) cover x 170 to 230 and y 88 to 112, which is 61 *
        // 25 = 1525 pixels.
        int n = 0;
        for (int x = X(centre - Vector2{halfWidth, 0}); x <= X(centre + Vector2{halfWidth, 0}); ++x)
            for (int y = static_cast<int>(centre.y - halfHeight); y <= static_cast<int>(centre.y + halfHeight); ++y)
                if (x >= 0 && y >= 0 && x < kWidth && y < kHeight && pred(window.PixelAt(x, y))) ++n;
        return n;
    }
    float Brightness(const Platform::RectTransform& r) const {
        const Platform::Corners c = r.WorldCorners();
        float sum = 0;
        int n = 0;
        // Two pixels are left out on each side to keep the button's edge out of the average:
        // corners at x 100 and 164 give columns 102 to 161.
        for (int x = X(c.points[0]) + 2; x < X(c.points[3]) - 2; ++x)
            for (int y = static_cast<int>(c.points[0].y) + 2; y < static_cast<int>(c.points[1].y) - 2; ++y) {
                const Platform::Color p = window.PixelAt(x, y);
                // The channels are summed, not averaged, so the result runs from 0 to 3 and is
                // only good for comparing with another result of this method.
                sum += p.r + p.g + p.b;
                ++n;
            }
        // A rectangle four pixels wide or high has nothing left inside the margins and gives 0
        // instead of a division by zero.
        return n ? sum / static_cast<float>(n) : 0.0f;
    }
    int CircleGold(Vector2 hex) const {
        return Count(hex, 80, 80, [](Platform::Color p) { return Near(p, Hex(0xf2d16b), 20.0f / 255.0f); });
    }
};

TEST_F(BattleMouseTest, ADragFromAnAllysHexCastsTheSlotsSkillAndTheScreenShowsIt) {
    const EntityPtr ally = Ally();
    ASSERT_TRUE(ally);
    // The ally is wounded first, so that the heal has health to restore.
    auto hit = std::make_shared<Brevane::DamageData>(
        std::vector<Brevane::DamageTypeFloatTuple>{{Brevane::DamageType::PURE, 120}}, false);
    ally->SendEvent(Brevane::DealDamageEvent({}, hit));
    Brevane::SkillUI* button = BarButton(0);
    ASSERT_TRUE(button);
    window.Frame(kDt);
    // Read before the cast, as the reference for the darkened button at the end.
    const float readyBrightness = Brightness(button->Owner().Rect());

    // Up from the hex's middle, out of the dead zone: segment 0, the simple heal.
    const Vector2 hex = HexOf(ally);
    // Press, both moves and release each get their own frame, so the game sees a drag in steps.
    // Subtracting from Y moves the pointer up.
    PushMouse(SDL_MOUSEBUTTONDOWN, X(hex), Y(hex));
    window.Frame(kDt);
    PushMouse(SDL_MOUSEMOTION, X(hex), Y(hex) - 25);
    window.Frame(kDt);
    PushMouse(SDL_MOUSEMOTION, X(hex) + 2, Y(hex) - 60);
    window.Frame(kDt);
    PushMouse(SDL_MOUSEBUTTONUP, X(hex) + 2, Y(hex) - 60);
    window.Frame(kDt);

    // The heal rises over the ally's frame in the heal colour.
    const auto* spawn = ally->Get<Brevane::UnitUIPositionComponent>()->Owner().FindChild("NumbersSpawn");
    ASSERT_TRUE(spawn);
    int healPixels = 0;
    std::string shown;
    // Waits at most 192 frames for the number. The first frame with a matching text ends the wait,
    // so its colour is counted in that same frame.
    for (int i = 0; i < 64 * 3 && healPixels == 0; ++i) {
        window.Frame(kDt);
        for (const auto& node : Ecs::NodesOf<Brevane::Nodes::FlyingTextUnitSystem_UnitWithFlyingTextNode>()) {
            auto* numbers = node->Get<Brevane::FlyingTextControllerComponent>().UnitsFlyingTextController.Get();
            for (auto* o : numbers ? numbers->container->Children() : std::vector<Platform::SceneObject*>{}) {
                auto* view = o->GetBehaviour<Brevane::FlyingAnimatedText>();
                // Texts scaled to zero are not visible, and the leading plus tells a heal from
                // other numbers.
                if (!view || o->Rect().localScale.x == 0 || !view->textMesh->GetText().starts_with("+")) continue;
                // Only a number within one pixel of the spawn point's column belongs to this
                // ally's frame.
                if (std::abs(o->Rect().Position().x - spawn->Rect().Position().x) > 1) continue;
                shown = view->textMesh->GetText();
                healPixels = Count(view->textMesh->Rect().Position(), 30, 12,
                                   [](Platform::Color p) { return Near(p, Hex(0x5ceb6b), 24.0f / 255.0f); });
            }
        }
        if (!shown.empty()) break;
    }
    EXPECT_FALSE(shown.empty()) << "a +N over the healed frame";
    EXPECT_GT(healPixels, 5) << shown;

    // Its button counts the cooldown down, darkened.
    EXPECT_TRUE(Brevane::SkillSlots::GetSkill(0, Brevane::SkillSlots::PlayerUnit())->Has<Brevane::CooldowningComponent>());
    EXPECT_TRUE(button->cooldownText->Owner().ActiveSelf());
    // A ready value of 1.5 would require less than 1.2 here.
    EXPECT_LT(Brightness(button->Owner().Rect()), readyBrightness * 0.8f);
    Keep("battle-after-a-heal");
}

TEST_F(BattleMouseTest, AHoldOpensTheSkillCircleOverTheHexUntilRelease) {
    const EntityPtr ally = Ally();
    ASSERT_TRUE(ally);
    const Vector2 hex = HexOf(ally);
    // The battle's own picture may hold a little of this gold, so the limits are 40 and 150 pixels
    // and not zero and one.
    EXPECT_LT(CircleGold(hex), 40) << "no circle before the hold";
    PushMouse(SDL_MOUSEBUTTONDOWN, X(hex), Y(hex));
    // The pointer stays where it was pressed, which makes this a hold and not a drag.
    for (int i = 0; i < 45; ++i) window.Frame(kDt); // past the hold time and the circle's move
    EXPECT_EQ(Platform::Time::TimeScale(), 0.0f) << "the game is held";
    EXPECT_GT(CircleGold(hex), 150) << "the circle's ring around the hex";
    Keep("battle-skill-circle-open");

    // Released on the pressed point, without choosing a direction; the next 20 frames give the
    // circle time to close.
    PushMouse(SDL_MOUSEBUTTONUP, X(hex), Y(hex));
    for (int i = 0; i < 20; ++i) window.Frame(kDt);
    EXPECT_EQ(Platform::Time::TimeScale(), 1.0f);
    EXPECT_LT(CircleGold(hex), 40) << "the circle went back";
}

} // namespace
} // namespace DesktopTest
