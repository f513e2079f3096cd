/*
 * Checks two cast displays by playing casts by hand: a slider bar that belongs to a battle frame,
 * and the player's own bar. For the slider, a test places a caster, builds a frame on the same
 * hex, then starts a cast by adding the cast component to the unit and sending the start event.
 * The tests then write the remaining time themselves and step the engine, since the bars pick up a
 * new time only on a step. The slider empties as time runs out, while the player's bar fills.
 */
#include <gtest/gtest.h>

#include "platform/engine.h"
#include "skills/cast_components.h"
#include "skills/skill_components.h"
#include "skills/skill_events.h"
#include "tests/ui/battle/hud_fixture.h"
#include "presentation/description_components.h"
#include "interfaces/api/translations.h"
#include "tests/support/translation_table.h"

namespace {

using namespace HudTest;

// A frame with a slider cast bar, and a unit whose skill group may hold a skill with a cast time.
// The casts are played by hand: the caster holds the cast component while the bar follows it.
class CastBarTest : public HudFixture {
protected:
    // Builds the frame at the given hex with the holder and the cast bar wired together, and
    // leaves the bar in the fixture's field for the checks. The tests call it after the caster is
    // placed, so the frame meets a unit that already has its skills.
    Frame CastFrame(int32_t x, int32_t y) {
        return MakeFrame(x, y, [this](SceneObject& o) -> std::vector<Platform::Ref<Platform::Behaviour>> {
            auto* holder = o.AddBehaviour<Brevane::CastUIComponent>();
            auto* ui = o.AddBehaviour<Brevane::UIComponent>();
            bar = SceneObject::Create("CastBar", &o)->AddBehaviour<Brevane::CastSliderUI>();
            bar->objectToToggle = SceneObject::Create("Shown", &o);
            bar->slider = SceneObject::Create("Slider", &o)->AddBehaviour<Platform::Slider>();
            bar->nameText = SceneObject::Create("Name", &o)->AddBehaviour<Platform::Text>();
            holder->CastUI = bar;
            return {holder, ui};
        });
    }
    // Places a unit with one skill in its skill group. Only the cast component on the skill
    // differs between the two variants, which isolates what decides whether the bar is shown. The
    // skill is kept in the fixture because Start names it as the skill being cast.
    EntityPtr Caster(int32_t x, int32_t y, bool withCastSkill) {
        auto unit = Place(x, y, 100, 100);
        unit->Add<Brevane::SkillsGroupComponent>();
        skill = Ecs::CreateEntity(std::string("skill"));
        skill->Add<Brevane::NameComponent>()->NameKey = "skills.fireball";
        if (withCastSkill) skill->Add<Brevane::CastComponent>()->CastDuration = 2;
        // The skill joins the unit's group last, when its name and cast duration are already on
        // it.
        skill->AddComponent(unit->Get<Brevane::SkillsGroupComponent>()->CloneAsChildOf());
        return unit;
    }
    // Begins a cast and returns its component, so that a test can move the countdown by writing
    // TimeLeft. Time stays at the full length; the slider shows TimeLeft divided by Time.
    std::shared_ptr<Brevane::CastingCasterComponent> Start(const EntityPtr& unit, float time) {
        auto cast = OstrumEcs::NewComponent<Brevane::CastingCasterComponent>();
        cast->CastingEntity = skill;
        cast->Time = cast->TimeLeft = time;
        // A second start on the same unit must first drop the component of the cast before it.
        unit->RemoveIfPresent<Brevane::CastingCasterComponent>();
        // The component goes on before the event is sent, so whoever handles the start finds the
        // cast already on the unit.
        unit->AddComponent(cast);
        unit->SendEvent(Brevane::StartCastEvent(unit, nullptr));
        return cast;
    }
    bool Shown() const { return bar->objectToToggle.Get()->ActiveSelf(); }
    float Value() const { return bar->slider.Get()->Value(); }

    // Null until CastFrame runs and then the bar of the latest frame, so Shown and Value need a
    // frame first.
    Brevane::CastSliderUI* bar = nullptr;
    EntityPtr skill;
};

TEST_F(CastBarTest, ABarFollowsACastFromTheFrameAfterItsStartUntilItsEnd) {
    auto unit = Caster(0, 0, true);
    CastFrame(0, 0);
    EXPECT_TRUE(Shown());
    // The table is in place only while the cast starts. The name still reads Fireball after the
    // table is taken away, so the text is made at the start and not looked up again.
    Brevane::Translations::Set(std::make_shared<TestSupport::TranslationTable>(
        std::map<std::string, std::string>{{"skills.fireball", "Fireball"}}));
    auto cast = Start(unit, 2);
    Brevane::Translations::Set(nullptr);
    EXPECT_EQ(bar->nameText.Get()->GetText(), "Fireball...") << "the name in the player's language";
    // A marker value: had the bar updated at once, the slider would read 1.5 / 2 = 0.75 instead of
    // 0.25.
    bar->slider.Get()->SetValue(0.25f);
    cast->TimeLeft = 1.5f;
    EXPECT_FLOAT_EQ(Value(), 0.25f) << "nothing on the frame the cast starts";
    Platform::Engine::Step(kDt);
    EXPECT_FLOAT_EQ(Value(), 0.75f);
    cast->TimeLeft = 0.5f;
    Platform::Engine::Step(kDt);
    EXPECT_FLOAT_EQ(Value(), 0.25f);
    unit->SendEvent(Brevane::EndCastEvent(unit, nullptr));
    EXPECT_FALSE(Shown());
    // If the bar still followed the cast, the next step would move the slider to 1 / 2 = 0.5.
    cast->TimeLeft = 1.0f;
    Platform::Engine::Step(kDt);
    EXPECT_FLOAT_EQ(Value(), 0.25f) << "the ended cast is no longer followed";
}

TEST_F(CastBarTest, AUnitWithoutCastSkillsHidesItsBarAndIsNotLinked) {
    auto unit = Caster(1, 0, false);
    Frame frame = CastFrame(1, 0);
    EXPECT_FALSE(Shown());
    // The cast component and the start event are real here; the name stays empty because the frame
    // was not linked to the unit.
    Start(unit, 2);
    EXPECT_EQ(bar->nameText.Get()->GetText(), "") << "no cast event reached the frame";
    EXPECT_TRUE(unit->GetLinkedEntities()[Brevane::StartCastEvent::TYPE_ID].Empty());
}

TEST_F(CastBarTest, ABrokenCastEndsTheBarOnceTheCasterDropsItsCast) {
    auto unit = Caster(0, 1, true);
    CastFrame(0, 1);
    Start(unit, 2);
    Platform::Engine::Step(kDt);
    EXPECT_TRUE(Shown());
    // A break is not announced to the views: the caster just loses the cast.
    unit->Remove<Brevane::CastingCasterComponent>();
    // No end event was sent, so the bar has to notice on this step that the component is gone.
    Platform::Engine::Step(kDt);
    EXPECT_FALSE(Shown());
}

TEST_F(CastBarTest, ANewStartReplacesTheCastShown) {
    auto unit = Caster(2, 1, true);
    CastFrame(2, 1);
    Start(unit, 2);
    // The second start comes before any step, while the first cast is still waiting for its first
    // update. The slider must then read 1 / 4 = 0.25 from the second cast.
    auto second = Start(unit, 4);
    second->TimeLeft = 1;
    Platform::Engine::Step(kDt);
    EXPECT_TRUE(Shown()) << "the first cast's routine does not end the second";
    EXPECT_FLOAT_EQ(Value(), 0.25f);
}

TEST_F(CastBarTest, ThePlayersBarFillsAsTheSecondsCountDownThenEnds) {
    {
        Brevane::PlayerCastUI* playerBar = nullptr;
        {
            // The scope covers creation and wiring, and closes before the bar is given a cast.
            Platform::ScopedSceneBuild build;
            SceneObject* o = SceneObject::Create("PlayerCast");
            playerBar = o->AddBehaviour<Brevane::PlayerCastUI>();
            playerBar->durationImage = SceneObject::Create("Fill", o)->AddBehaviour<Platform::Image>();
            playerBar->timeText = SceneObject::Create("Time", o)->AddBehaviour<Platform::Text>();
            playerBar->animator = o->AddBehaviour<Platform::Animator>();
            // The fill is scaled by this limit: with 0.75 of 1.5 seconds left, half the cast is
            // done and the image stands at 0.5 * 0.8 = 0.4. The text rounds the same 0.75 to one
            // decimal, giving 0.8.
            playerBar->maxFill = 0.8f;
        }
        auto caster = Ecs::CreateEntity(std::string("hero"));
        auto cast = caster->Add<Brevane::CastingCasterComponent>();
        cast->Time = cast->TimeLeft = 1.5f;
        playerBar->StartCast("ignored", cast, caster);
        Platform::Engine::Step(kDt);
        EXPECT_FLOAT_EQ(playerBar->durationImage.Get()->FillAmount(), 0.0f);
        EXPECT_EQ(playerBar->timeText.Get()->GetText(), "1.5");
        cast->TimeLeft = 0.75f;
        Platform::Engine::Step(kDt);
        EXPECT_FLOAT_EQ(playerBar->durationImage.Get()->FillAmount(), 0.4f);
        EXPECT_EQ(playerBar->timeText.Get()->GetText(), "0.8");
        // Ending empties the fill, hides the time text's object and sets the animator's trigger,
        // all without another step.
        playerBar->EndCast();
        EXPECT_FLOAT_EQ(playerBar->durationImage.Get()->FillAmount(), 0.0f);
        EXPECT_FALSE(playerBar->timeText.Get()->Owner().ActiveSelf());
        EXPECT_TRUE(playerBar->animator.Get()->IsTriggerSet("EndCast"));
    }
}

} // namespace
