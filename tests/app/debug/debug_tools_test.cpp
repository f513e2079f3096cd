// The testers' tools, built with the tools switched on into a test executable of their own.
#include <gtest/gtest.h>

#include "app/debug/debug_tools.h"
#include "battle/battle_field_util.h"
#include "battle/battle_loading_system.h"
#include "ecs/ecs.h"
#include "items/daily_quest_components.h"
#include "meta/campaign_events.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/log.h"
#include "registry/filler.h"
#include "tests/battle/battle_flow_fixture.h"
#include "meta/tutorial_events.h"

#if !defined(BREVANE_DEBUG_TOOLS) || !BREVANE_DEBUG_TOOLS
#error "the debug tools' tests are built with BREVANE_DEBUG_TOOLS"
#endif

namespace AppTest {
namespace {

// The counter answers false five times and true on the sixth tap, and that sixth tap also puts the
// count back to 0. The second round of six shows that the restart is complete: a leftover count of
// 1 would make the fifth tap answer true.
TEST(DebugToolsTest, SixthTapOpensAndCountingStartsAgain) {
    Brevane::HiddenTapCounter taps;
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(taps.Tap());
    EXPECT_TRUE(taps.Tap());
    EXPECT_EQ(taps.Count(), 0);
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(taps.Tap());
    EXPECT_TRUE(taps.Tap());
}

// With no quest state entity yet, the skip has nothing to move and returns false. Afterwards the
// timer goes from 100'000'000'000 to 64'000'000'000, a difference of 36'000'000'000, which is 3600
// seconds at 10'000'000 units a second.
TEST(DebugToolsTest, SkipHourMovesEveryDailyQuestTimer) {
    OstrumEcs::Ecs::Reset();
    Brevane::EcsCodeGeneratedFiller::FillEcsData();
    EXPECT_FALSE(Brevane::TestPerkItemConsole::SkipDailyQuestHour());
    auto state = OstrumEcs::Ecs::CreateEntity(std::string("quests"))->Add<Brevane::DailyQuestStateComponent>();
    state->DailyQuestState[Brevane::Rarity::Rare].UnlockingTime = 100'000'000'000LL;
    EXPECT_TRUE(Brevane::TestPerkItemConsole::SkipDailyQuestHour());
    EXPECT_EQ(state->DailyQuestState[Brevane::Rarity::Rare].UnlockingTime, 64'000'000'000LL);
    OstrumEcs::Ecs::Reset();
}

// What the console's skip-tutorial button sends to the stub entity.
struct SkipRecord {
    std::vector<int32_t> Progress;
    std::vector<std::tuple<int32_t, bool, bool, bool>> Locations;
};
// Registered by type, so the test never holds the instance that receives the events. The handlers
// therefore write through a static pointer, which they use without a null check: it must be set
// before the first event is sent.
class SkipRecorder : public OstrumEcs::EcsSystem {
public:
    static constexpr std::string_view NAME = "SkipRecorder";
    static inline SkipRecord* record = nullptr;
    void Progress(Brevane::SetTutorialProgressEvent& e, OstrumEcs::EntityStubNode&) { record->Progress.push_back(e.Progress); }
    void Location(Brevane::SelectCampaignLocationEvent& e, OstrumEcs::EntityStubNode&) {
        record->Locations.emplace_back(e.LocationNumber, e.IsInstant, e.IsNewLocation, e.IsAfterTutorial);
    }
    static void Bind(OstrumEcs::Binder<SkipRecorder>& b) {
        b.On<&SkipRecorder::Progress>(0);
        b.On<&SkipRecorder::Location>(0);
    }
};

TEST(DebugToolsTest, SkipTutorialSendsProgressThenTheFirstLocation) {
    OstrumEcs::Ecs::Reset();
    Brevane::EcsCodeGeneratedFiller::FillEcsData();
    OstrumEcs::Ecs::RegisterSystem<SkipRecorder>(true);
    // The recorder's handlers take the stub entity's node, so the handlers are bound and sorted
    // and the stub entity is created before the click sends anything.
    OstrumEcs::Ecs::FillEventsIds(std::vector<OstrumEcs::SystemBindEntry>{OstrumEcs::BindEntryOf<SkipRecorder>()});
    OstrumEcs::Ecs::SortEventHandlers();
    OstrumEcs::Ecs::InitStubEntity();
    SkipRecord rec;
    SkipRecorder::record = &rec;
    auto* console = Platform::SceneObject::Create("Console")->AddBehaviour<Brevane::TestPerkItemConsole>();
    auto* skip = Platform::SceneObject::Create("Skip")->AddBehaviour<Platform::Button>();
    // The button has to be assigned before the step below, because the console attaches its
    // listeners only when it starts.
    console->skipTutorial = skip;
    Platform::Engine::Step(1.0f / 64); // the console wires its buttons on start
    skip->Click();
    // Comparing the whole list also catches a progress event sent twice.
    EXPECT_EQ(rec.Progress, std::vector<int32_t>{10});
    ASSERT_EQ(rec.Locations.size(), 1u);
    // The tuple follows the order in Location: location 0, instant, not new, not after the
    // tutorial.
    EXPECT_EQ(rec.Locations[0], std::make_tuple(0, true, false, false));
    // The record lives on this test's stack, so the static pointer is dropped before it goes out
    // of scope.
    SkipRecorder::record = nullptr;
    TestSupport::ResetGameState();
}

class DebugBattleTest : public BattleFlowTest::BattleFlowFixture {};

TEST_F(DebugBattleTest, TestLoaderLoadsItsBattleAndTheSixthFastClickWinsOnce) {
    SelectHero();
    auto* testLoader = Platform::SceneObject::Create("TestLoader")->AddBehaviour<Brevane::TESTLEVELLOADER>();
    testLoader->BattleConfigPath = "battles/training/battle";
    testLoader->Level = 1;
    testLoader->OnPointerClick({});
    // A second click while it loads is refused, so one boss and one party are placed.
    Platform::ScopedLogCapture log;
    // The log capture began after the first click, so the error found in it can only come from
    // this one.
    testLoader->OnPointerClick({});
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "while a battle is loading"));
    StepSeconds(1.0f);
    ASSERT_EQ(rec.UILoaded, 1);
    EXPECT_EQ(OstrumEcs::Ecs::NodesOf<Brevane::Nodes::BattleLoadingSystem_BossNode>().size(), 1u);

    auto* fast = Platform::SceneObject::Create("FastWin")->AddBehaviour<Brevane::FastBattleController>();
    for (int i = 0; i < 5; ++i) fast->OnPointerClick({});
    EXPECT_TRUE(rec.Ends.empty());
    // The sixth click ends the battle as won (true) and resets the count to 0, so the six clicks
    // that follow make up a full round of their own. They reach the threshold again, yet no second
    // end is recorded.
    fast->OnPointerClick({});
    EXPECT_EQ(rec.Ends, std::vector<bool>{true});
    EXPECT_EQ(fast->TapCount(), 0);
    for (int i = 0; i < 6; ++i) fast->OnPointerClick({});
    EXPECT_EQ(rec.Ends, std::vector<bool>{true}); // the battle ends once
}

// Six clicks reach the threshold just as they do in a battle, but with none loaded the result is
// an error in the log and no end event.
TEST_F(DebugBattleTest, FastWinOutsideABattleIsLogged) {
    auto* fast = Platform::SceneObject::Create("FastWin")->AddBehaviour<Brevane::FastBattleController>();
    Platform::ScopedLogCapture log;
    for (int i = 0; i < 6; ++i) fast->OnPointerClick({});
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "no battle is loaded"));
    EXPECT_TRUE(rec.Ends.empty());
}

TEST_F(DebugBattleTest, TestLoaderWithAPathOfNoBattleLogsAndSendsNothing) {
    auto* testLoader = Platform::SceneObject::Create("TestLoader")->AddBehaviour<Brevane::TESTLEVELLOADER>();
    testLoader->BattleConfigPath = "battles/none";
    Platform::ScopedLogCapture log;
    // Load is called directly, without a click. The path has to appear in the error, so that
    // whoever typed it can see which one failed.
    testLoader->Load();
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "battles/none"));
    EXPECT_FALSE(Brevane::BattleFieldUtil::GetBattleFieldEntity());
    // Loading in a battle takes some steps to show, so a second passes before the missing UI event
    // counts as proof.
    StepSeconds(1.0f);
    EXPECT_EQ(rec.UILoaded, 0);
}

TEST(DebugToolsTest, TestInputStartsAGestureOfItsOwn) {
    Platform::Engine::Reset();
    Platform::SceneObject* canvas = Platform::SceneObject::Create("Canvas");
    canvas->AddBehaviour<Platform::Canvas>();
    canvas->AddBehaviour<Platform::GraphicRaycaster>();
    auto* circle = Platform::SceneObject::Create("CircleInput", canvas)->AddBehaviour<Brevane::CircleInputController>();
    Platform::SceneObject* area = Platform::SceneObject::Create("TestInput", canvas);
    area->Rect().sizeDelta = {200, 200};
    area->Rect().SetPosition({500, 500});
    area->AddBehaviour<Platform::Image>();
    // The area receives the pointer, but it passes the gesture to this controller, whose listeners
    // are the ones checked below.
    area->AddBehaviour<Brevane::TestInput>()->input = circle;
    std::vector<std::string> seen;
    circle->OnTouchStart.AddListener([&](const Platform::Ref<Platform::SceneObject>& o) {
        seen.push_back(o.Get() == area ? "start on the area" : "start elsewhere");
    });
    circle->OnTap.AddListener([&](const Platform::Ref<Platform::SceneObject>&) { seen.push_back("tap"); });
    // The tap lands 20 units off the area's position on both axes, well within its 200 by 200
    // size. The start must report the area as the pressed object, not the circle, and exactly one
    // tap must follow it.
    Platform::Input::InjectTap({520, 480});
    Platform::Engine::Step(1.0f / 64.0f);
    EXPECT_EQ(seen, (std::vector<std::string>{"start on the area", "tap"}));
    Platform::Engine::Reset();
}

} // namespace
} // namespace AppTest
