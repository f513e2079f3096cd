// The four lessons one after another from a fresh guest start, headless, each played by its player
// from what the screen shows, through the menu's campaign button and the win screen's next button.
// The third is lost once by a player who stops healing in its free fight and tried again; after
// the fourth the menu moves on to the first campaign location and its button starts a run.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <yaml-cpp/yaml.h>

#include "app/ecs_initializer.h"
#include "battle/battlefield_components.h"
#include "ecs/ecs.h"
#include "ecs/system.h"
#include "meta/campaign_system.h"
#include "meta/level_components.h"
#include "platform/settings_store.h"
#include "registry/nodes/battle.h"
#include "skills/kinds/auto_attack_components.h"
#include "skills/skill_components.h"
#include "skills/skills_utils.h"
#include "skills/unit_skill_components.h"
#include "tests/support/battle_harness.h"
#include "tests/tutorial/lesson_players.h"
#include "tutorial/scripted_battle/scripted_battle.h"
#include "tutorial/tutorial_battle_lose_ui_controller.h"
#include "tutorial/tutorial_battle_win_ui_controller.h"
#include "meta/tutorial_events.h"
#include "meta/tutorial_progress_components.h"
#include "ui/screens/main_menu_controller.h"
#include "ui/screens/main_menu_view.h"
#include "ui/screens/screen_components.h"

namespace {

using namespace Brevane;
using OstrumEcs::EntityPtr;
using TestSupport::BattleHarness;
namespace Lessons = TestSupport::Lessons;

// The levels of the tutorial battles asked for, in order.
class LessonLoadWatcher : public OstrumEcs::EcsSystem {
public:
    static constexpr std::string_view NAME = "LessonLoadWatcher";
    static inline std::vector<int32_t>* loads = nullptr;
    void Loaded(LoadTutorialBattleEvent& e, OstrumEcs::EntityStubNode&) {
        if (loads) loads->push_back(e.Level);
    }
    static void Bind(OstrumEcs::Binder<LessonLoadWatcher>& b) { b.On<&LessonLoadWatcher::Loaded>(1000); }
};

// The hero's skills as they stand, and as a restart builds them from his record and levels.
std::multiset<std::string> SkillPathsOf(const OstrumEcs::EntityPtr& hero) {
    std::multiset<std::string> paths;
    for (const OstrumEcs::EntityPtr& skill : OstrumEcs::SkillsUtils::GetSkills(hero))
        if (skill->Has<SkillComponent>() && !skill->Has<AutoAttackSkillComponent>()) paths.insert(skill->ConfigPath.value_or(""));
    return paths;
}

class TutorialLessonsRoad : public ::testing::Test {
protected:
    void SetUp() override {
        LessonLoadWatcher::loads = &loads;
        battle = std::make_unique<BattleHarness>(23, [] { Logic::EcsInitializer::AddWatcher<LessonLoadWatcher>(); });
        ASSERT_TRUE(battle->IsMainOpen());
        battle->StepSeconds(1.0f);
    }
    void TearDown() override {
        battle.reset();
        LessonLoadWatcher::loads = nullptr;
    }

    bool StepUntil(const std::function<bool()>& done, float seconds = 20.0f) {
        for (int f = 0; f < static_cast<int>(seconds / BattleHarness::FRAME) && !done(); ++f) battle->Step();
        return done();
    }
    static bool Active(const EntityPtr& screen) { return screen && screen->Has<ActiveComponent>(); }
    bool WinShown() const { return Active(battle->Main().tutorialWin.entity); }
    bool LoseShown() const { return Active(battle->Main().tutorialLose.entity); }
    bool MenuShown() const { return Active(battle->Main().mainMenuScreen); }
    MainMenuView& Menu() const { return *battle->Main().mainMenu.view; }
    int32_t Progress() const { return battle->Hero()->Get<HeroTutorialProgressComponent>()->Progress; }
    std::multiset<std::string> HeroSkills() const { return SkillPathsOf(battle->Hero()); }
    std::multiset<std::string> RebuiltSkills() const {
        const auto& paths = battle->Hero()->Get<SkillsConfigsComponent>()->SkillsConfigPaths;
        return {paths.begin(), paths.end()};
    }
    static std::optional<int32_t> Stored() {
        const std::string text = Platform::SettingsStore::GetString("TutorialProgress");
        if (text.empty()) return std::nullopt;
        const YAML::Node map = YAML::Load(text);
        if (!map["heroes/novice/hero"]) return std::nullopt;
        return map["heroes/novice/hero"].as<int32_t>();
    }
    static int32_t FieldLevel() {
        const auto node = OstrumEcs::Ecs::FirstNode<Nodes::BattleLoadingSystem_TutorialBattleFieldReadyToBattleNode>();
        return node ? node->Get<LevelComponent>().Level : -100;
    }

    // Waits for the next battle's countdown, then plays it with the lesson's player until an end
    // screen shows; answers the real seconds it took.
    double PlayLesson(int32_t lesson, bool healsInFight = true) {
        const auto wall = std::chrono::steady_clock::now();
        ++battles;
        EXPECT_TRUE(StepUntil([&] { return battle->Record().CountedDown >= battles; })) << "no battle began";
        EXPECT_EQ(FieldLevel(), lesson);
        auto ended = [&] { return WinShown() || LoseShown(); };
        const int frames = static_cast<int>(600.0f / BattleHarness::FRAME);
        std::optional<Lessons::FirstLessonPlayer> first;
        std::optional<Lessons::SecondLessonPlayer> second;
        std::optional<Lessons::ThirdLessonPlayer> third;
        std::optional<Lessons::FourthLessonPlayer> fourth;
        if (lesson == 0) first.emplace(*battle);
        if (lesson == 1) second.emplace(*battle);
        if (lesson == 2) third.emplace(*battle, healsInFight);
        if (lesson == 3) fourth.emplace(*battle);
        for (int f = 0; f < frames && !ended(); ++f) {
            if (first && first->Act(healsInFight)) continue;
            if (second) second->Turn();
            if (third) third->Turn();
            if (fourth && battle->IsFighting()) fourth->Frame(healsInFight);
            battle->Step();
        }
        EXPECT_TRUE(ended()) << "lesson " << lesson << " did not end";
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - wall).count();
    }
    void Next() {
        auto* win = battle->Main().tutorialWin.controller;
        ASSERT_TRUE(StepUntil([&] { return win->nextButton.Get()->interactable; })) << "no reward came";
        win->nextButton.Get()->Click();
    }

    std::unique_ptr<BattleHarness> battle;
    std::vector<int32_t> loads;
    int battles = 0;
};

TEST_F(TutorialLessonsRoad, FourLessonsPlayedFromAFreshStartWithTheThirdLostOnceLeadToTheCampaign) {
    ASSERT_EQ(Progress(), 0);
    ASSERT_EQ(Stored(), std::nullopt);
    const auto wall = std::chrono::steady_clock::now();
    Menu().campaignButton.Get()->Click();
    std::vector<double> seconds;
    for (int32_t lesson = 0; lesson < 4; ++lesson) {
        SCOPED_TRACE("lesson " + std::to_string(lesson));
        if (lesson == 2) {
            // Nobody healed once the free fight begins: the party falls, the same lesson is offered.
            PlayLesson(lesson, false);
            ASSERT_TRUE(LoseShown()) << "the unhealed free fight was won";
            EXPECT_EQ(Progress(), 2);
            EXPECT_EQ(Stored(), 2);
            battle->Main().tutorialLose.controller->tryAgainButton.Get()->Click();
            ASSERT_TRUE(StepUntil([&] { return battle->Record().CountedDown >= battles + 1; }));
            const auto* third = Tutorial::ScriptedBattle<Tutorial::PriestThirdTutorial>::ControllerNow();
            ASSERT_TRUE(third);
            // The greeting again, as the countdown ends: the lesson starts from its beginning.
            EXPECT_EQ(third->CurrentStage, PriestThirdTutorialStages::PLAYER_GREETINGS);
        }
        seconds.push_back(PlayLesson(lesson));
        ASSERT_TRUE(WinShown()) << "lesson " << lesson << " was lost";
        EXPECT_EQ(Progress(), lesson + 1);
        EXPECT_EQ(Stored(), lesson + 1);
        // The lesson's prayer was for the lesson: the Priest keeps the skills a restart builds him.
        EXPECT_EQ(HeroSkills(), RebuiltSkills());
        Next();
        ASSERT_FALSE(HasFatalFailure());
    }
    EXPECT_EQ(loads, (std::vector<int32_t>{0, 1, 2, 2, 3}));

    ASSERT_TRUE(StepUntil(
        [&] {
            const auto& selected = CampaignSystem::GetOrCreateSelectedLocationCampaign();
            return MenuShown() && !selected.IsTutorial && selected.LocationNumber == 0;
        },
        10.0f))
        << "the menu did not move on to location 0";
    ASSERT_TRUE(StepUntil([&] { return Menu().campaignButton.Get()->interactable; }, 10.0f)) << "the glide never ended";
    Menu().campaignButton.Get()->Click();
    EXPECT_TRUE(StepUntil([&] { return CampaignSystem::Campaign() != nullptr; }, 5.0f)) << "no campaign run began";
    EXPECT_EQ(loads.size(), 5u) << "no fifth tutorial battle";

    const double total = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall).count();
    RecordProperty("WallSeconds", std::to_string(total));
    std::printf("tutorial road: %.1f s of real time headless (won lessons %.1f, %.1f, %.1f, %.1f s)\n", total,
                seconds[0], seconds[1], seconds[2], seconds[3]);
}

} // namespace
