// The second kind of skill slot and the ring segment of a skill notice.
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>

#include "interfaces/api/translations.h"
#include "platform/animation.h"
#include "platform/scene_manager.h"
#include "platform/scene_object.h"
#include "platform/widgets.h"
#include "ui/text/i18n.h"
#include "tests/support/game_state.h"
#include "ui/battle/battle_ui_skill_view.h"
#include "ui/battle/skill_notifier_segment.h"

namespace {

using Brevane::BattleUISkillView;
using Platform::SceneObject;

// Each test starts and ends with a reset game state and its own small language text, so neither
// leaks from one test into the next.
class SkillSlotViewsTest : public ::testing::Test {
protected:
    void SetUp() override {
        TestSupport::ResetGameState();
        UseLanguage("battle.skills.cooldown-format={0:F1} s\r\nbattle.skills.cooldown=Cooldown\r\n"
                    "battle.skills.casting=Casting\r\n");
    }
    void TearDown() override {
        Brevane::Translations::Reset();
        TestSupport::ResetGameState();
    }
    // A test may call this again part way through to switch the language under slots that already
    // exist.
    static void UseLanguage(const std::string& file) {
        MultiLanguage::I18N::LoadFromText(file, "the test's language");
    }

    // Builds one slot by hand with the references a scene would hold: icon, cooldown image,
    // selector and timer text. The build scope lives until the return, so the slot has its
    // children and references in place when the scope closes. Init is left to the test, because
    // one of them needs a slot that never had it.
    static BattleUISkillView* View() {
        Platform::ScopedSceneBuild build;
        SceneObject* o = SceneObject::Create("Slot");
        o->Rect().sizeDelta = {100, 100};
        o->AddBehaviour<Platform::Canvas>();
        o->AddBehaviour<Platform::GraphicRaycaster>();
        auto* view = o->AddBehaviour<BattleUISkillView>();
        view->skillIcon = SceneObject::Create("Icon", o)->AddBehaviour<Platform::Image>();
        view->cooldownImage = SceneObject::Create("Cooldown", o)->AddBehaviour<Platform::Image>();
        view->selector = SceneObject::Create("Selector", o);
        view->timerText = SceneObject::Create("Timer", o)->AddBehaviour<Platform::Text>();
        return view;
    }
    static std::string Timer(const BattleUISkillView* view) { return view->timerText.Get()->GetText(); }
    static float Fill(const BattleUISkillView* view) { return view->cooldownImage.Get()->FillAmount(); }
};

TEST_F(SkillSlotViewsTest, TheSecondsFormatReadOnInitIsSharedByEverySlot) {
    BattleUISkillView* first = View();
    BattleUISkillView* second = View();
    auto heal = std::make_shared<Platform::Sprite>();
    heal->id = "skill-heal";
    const Platform::SpritePtr sprite = heal;
    first->Init(sprite);
    EXPECT_EQ(first->skillIcon.Get()->sprite, sprite);
    // The share left is 2.37 / 3.95 = 0.6, and F1 rounds 2.37 to 2.4. This slot had no Init of its
    // own, so the text proves that the format is shared and not kept per slot.
    second->UpdateCooldownTimer(2.37f, 3.95f);
    EXPECT_EQ(Timer(second), "2.4 s") << "a slot that was never initialised uses the format read by another";
    EXPECT_FLOAT_EQ(Fill(second), 0.6f);

    // The format is read again at the next Init, in the language then current.
    UseLanguage("battle.skills.cooldown-format={0:F1} с\r\n");
    second->Init(sprite);
    // Now the roles are swapped: the first slot shows the format read by the second one's Init,
    // although its own Init ran under the old language. 0.04 rounds down to 0.0 and keeps its
    // decimal.
    first->UpdateCooldownTimer(0.04f, 1.0f);
    EXPECT_EQ(Timer(first), "0.0 с");
}

TEST_F(SkillSlotViewsTest, StatesSelectionAndClicks) {
    BattleUISkillView* view = View();
    view->Init(nullptr);
    view->SetCooldownState();
    EXPECT_EQ(Timer(view), "Cooldown");
    // The slot is still in its cooldown state here, so the casting text has to replace the earlier
    // one without any reset in between.
    view->SetCastingState();
    EXPECT_EQ(Timer(view), "Casting");

    view->SetSelection(true);
    EXPECT_TRUE(view->selector->ActiveSelf());
    view->SetSelection(false);
    EXPECT_FALSE(view->selector->ActiveSelf());

    int clicks = 0;
    // The listener receives the slot itself, so one handler can serve several slots and tell them
    // apart. It holds the local counter by reference, which is fine because the click is sent
    // before the test returns.
    view->OnClick.AddListener([&](BattleUISkillView* clicked) {
        EXPECT_EQ(clicked, view);
        ++clicks;
    });
    view->OnPointerClick({});
    EXPECT_EQ(clicks, 1);
}

TEST_F(SkillSlotViewsTest, ACooldownWithoutLengthLeavesTheImageEmpty) {
    BattleUISkillView* view = View();
    view->Init(nullptr);
    // Plain division would give infinity for 1 / 0, -0.5 for 1 / -2 and NaN for the third row;
    // each must end as an empty image. The last row, 3 / 2 = 1.5, is held at a full image instead.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        float seconds, total, fill;
    } cases[] = {{1.0f, 0.0f, 0.0f}, {1.0f, -2.0f, 0.0f}, {nan, 2.0f, 0.0f}, {3.0f, 2.0f, 1.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.seconds) + " of " + std::to_string(c.total));
        // Half full is the expected result of no row, so a call that returned early without
        // writing the image would fail instead of passing on an old value.
        view->cooldownImage.Get()->SetFillAmount(0.5f);
        view->UpdateCooldownTimer(c.seconds, c.total);
        EXPECT_FLOAT_EQ(Fill(view), c.fill);
    }
}

TEST_F(SkillSlotViewsTest, EachNoticeSegmentOutcomeFiresItsOwnClip) {
    Platform::ScopedSceneBuild build;
    SceneObject* o = SceneObject::Create("Segment");
    auto* segment = o->AddBehaviour<Brevane::SkillNotifierSegment>();
    auto* animator = o->AddBehaviour<Platform::Animator>();
    segment->animator = animator;
    using Play = void (Brevane::SkillNotifierSegment::*)();
    // Pairs each outcome's method with the one trigger it may set. An outcome added to the segment
    // needs a row here, which also puts its trigger under the check of the other rows.
    const struct {
        Play play;
        const char* trigger;
    } cases[] = {
        {&Brevane::SkillNotifierSegment::PlaySuccess, "Success1"},
        {&Brevane::SkillNotifierSegment::PlayCantCastOnDead, "Dead1"},
        {&Brevane::SkillNotifierSegment::PlayNoMana, "NoMana1"},
        {&Brevane::SkillNotifierSegment::PlayCooldown, "Cooldown1"},
        {&Brevane::SkillNotifierSegment::PlayCasting, "Casting1"},
        {&Brevane::SkillNotifierSegment::PlayForbidding, "Block1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.trigger);
        // Clears the triggers of the whole table, since one left set by the previous row would
        // look as if this row's method had fired it.
        for (const auto& other : cases) animator->ResetTrigger(other.trigger);
        (segment->*c.play)();
        // Comparing addresses tells whether this is the row being played. That works because both
        // loops walk the same array by reference; a copy in either loop would have another address
        // and never match.
        for (const auto& other : cases) EXPECT_EQ(animator->IsTriggerSet(other.trigger), &other == &c) << other.trigger;
    }
    // There is nothing to assert afterwards: the test passes if the call returns without touching
    // the missing animator.
    segment->animator = nullptr;
    segment->PlaySuccess(); // without an animator nothing plays
}

} // namespace
